#pragma once

#include "core/calc/depreciation.h"
#include "core/model/tax_settings.h"
#include "core/reports/report_table.h"
#include "ui/widgets/pending_edits.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

class TNumberEdit;
struct TViewServices;

// The depreciation schedule of a property: the owner's share, whether the budget's
// and the actuals' Depreciation take the year's total from the schedule, the capital
// works and the plant (edited in their lists, each change stored in the property at
// once), and the schedule year by year with the rules applied said beside it.
class TFormDepreciation : public QDialog, public TPendingEdit {
public:
    // property is not owned and must outlive the dialog; the schedule runs through the
    // tax year holding today.
    TFormDepreciation(TCalculatorData& property, TTaxSettings settings, TDate today, const TViewServices& services,
        QWidget* parent = nullptr);
    ~TFormDepreciation() override;

    // The schedule as last shown.
    const TDepreciationSchedule& Schedule() const { return m_schedule; }

    // Writes the share typed and a cell being edited.
    void CommitPending(std::vector<TRefusedEdit>& refused) override;

protected:
    void done(int result) override;

private:
    void showItems();
    void refresh();
    // Reads the lists into the property's details; a cell that cannot be read is
    // named in the problem line and its item keeps its stored value.
    void storeLists();
    void storeShare();
    void addWorks();
    void addPlant();
    void deleteRow(QTableWidget* list);

    TCalculatorData& m_property;
    TTaxSettings m_settings;
    TDate m_today;
    TDepreciationSchedule m_schedule;
    bool m_showing = false;
    TNumberEdit* editTaxOwnerShare;
    QCheckBox* cbDepreciationFromSchedule;
    QTableWidget* lvCapitalWorks;
    QTableWidget* lvPlant;
    QPushButton* btnWorksAdd;
    QPushButton* btnWorksDelete;
    QPushButton* btnPlantAdd;
    QPushButton* btnPlantDelete;
    QLabel* lblDepreciationProblem;
    QTableWidget* asgDepreciation;
    QLabel* lblDepreciationNotes;
    QPushButton* btnDepreciationClose;
};

} // namespace pl::ui
