#pragma once

#include "core/calc/rental_schedule.h"
#include "core/model/tax_settings.h"
#include "core/reports/report_table.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

struct TViewServices;

// Tax Time: the rental schedule of a tax year for the accountant, for every property
// of a portfolio or one of them, with each property's amounts, the owner's share and
// the owner's total. Print shows it in the report preview; Save writes a workbook and
// Export a comma-separated file.
class TFormTaxTime : public QDialog {
public:
    // properties are not owned and must outlive the dialog; today picks the years
    // offered (the latest first) and the journal of the current year.
    TFormTaxTime(std::vector<const TCalculatorData*> properties, TTaxSettings settings, TDate today,
        const TViewServices& services, QWidget* parent = nullptr);
    ~TFormTaxTime() override;

    // The tax year shown, and the table as last shown.
    const TTaxYear& Year() const { return m_year; }
    void SetYear(int firstYear);
    const TReportTable& Table() const { return m_table; }
    // Writes the table as a workbook or as comma-separated text; empty on success,
    // else the reason.
    std::string SaveWorkbook(const QString& fileName) const;
    std::string SaveCsv(const QString& fileName) const;

private:
    void refresh();
    void print();
    void saveWorkbook();
    void saveCsv();

    std::vector<const TCalculatorData*> m_properties;
    TTaxSettings m_settings;
    TDate m_today;
    const TViewServices& m_services;
    TTaxYear m_year;
    TReportTable m_table;
    QComboBox* cbTaxYear;
    QComboBox* cbTaxProperty;
    QTableWidget* asgTaxSchedule;
    QLabel* lblTaxNotes;
    QPushButton* btnTaxPrint;
    QPushButton* btnTaxSave;
    QPushButton* btnTaxExport;
    QPushButton* btnTaxClose;
};

} // namespace pl::ui
