#pragma once

#include "ui/views/history_display.h"

#include <QWidget>

class QComboBox;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace pl {
class TCalculatorData;
}

namespace pl::ui {

class TFigureGrid;
struct TViewServices;

// The "History Selection" page: one year of the property at a time, the current one or
// a closed one, as the budget/actual report and the year's journal. The year shown is
// held by its ID, so a rebuilt history keeps it while it exists and falls back to
// "Current" when it is gone. "Save" writes every year to a workbook, "Print" the years
// chosen in the history selection dialog.
class THistorySelectionView : public QWidget {
public:
    THistorySelectionView(const TViewServices& services, QWidget* parent = nullptr);

    // The property shown (not owned); nullptr shows nothing.
    void SetData(pl::TCalculatorData* property);
    void SetCurrencies(const TDisplayCurrencies& currencies);
    // Lists the years again and fills the grids for the year shown.
    void ShowData();

    // Writes every year to fileName; empty on success, else the reason.
    std::string SaveTo(const QString& fileName) const;
    // Prints the years of the selector whose indexes are given to a PDF file.
    bool PrintTo(const QString& fileName, const QList<int>& entries) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays out the columns of the actuals details for the table's width.
    void fitDetails();
    void listYears();
    void fill();
    void save();
    void print();
    bool printYears(QPrinter& printer, const QList<int>& entries) const;
    THistoryDisplay display() const;

    const TViewServices& m_services;
    pl::TCalculatorData* m_data = nullptr;
    TDisplayCurrencies m_currencies;
    std::string m_shownID;
    QComboBox* cbHistorySelection;
    QPushButton* btnSave;
    QPushButton* btnPrint;
    QTabWidget* pcHistorySelection;
    TFigureGrid* asgHistoryReport;
    QTableWidget* asgHistoryReportActualsDetails;
};

} // namespace pl::ui
