#pragma once

#include "core/calc/loan_schedule.h"
#include "core/reports/history_report.h"
#include "ui/widgets/pending_edits.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace pl {
class TCalculatorData;
struct TLoanPlan;
struct TLoanScheduleReport;
} // namespace pl

namespace pl::ui {

class TChartView;
class TFigureGrid;
class TNumberEdit;
struct TViewServices;

// The Loan Schedule of a property's main or equity loan: every repayment with the
// year subtotals, the budget's year beside the schedule's, the totals, what the extra repayments, offset and redraws
// save, the balance year by year with and without them, and the loan's own events (its start date, interest-only years,
// rate changes, extras, offset balances and redraws). An edit of the events is stored in the property at once, as any
// edit of the property is, and the schedule follows it. Print and Save write the schedule shown.
class TFormLoanSchedule : public QDialog, public TPendingEdit {
public:
    // property is not owned and must outlive the dialog; firstMonth is the month the
    // portfolio's financial year starts in; display gives the screen's display.
    TFormLoanSchedule(TCalculatorData& property, TScheduleLoan which, int32_t firstMonth,
        std::function<THistoryDisplay()> display, const TViewServices& services, QWidget* parent = nullptr);
    ~TFormLoanSchedule() override;

    // The loan shown.
    TScheduleLoan Loan() const;
    void SetLoan(TScheduleLoan which);
    // The rows as last shown.
    const TLoanScheduleReport& Report() const { return *m_report; }
    // Writes the schedule to a workbook; empty on success, else the reason.
    std::string SaveTo(const QString& fileName) const;

    // Writes a start date or interest-only years typed and not written yet.
    void CommitPending(std::vector<TRefusedEdit>& refused) override;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void fitGrids();
    void showEvents();
    void showSelectedEvent();
    void showEventKind();
    const TLoanPlan& plan() const;
    void storePlan(const TLoanPlan& plan);
    // The event the fields hold; false with the reason shown when it cannot be kept.
    bool readEvent(TLoanEvent& event);
    // Opens the calendar on the date of edit and puts the chosen date there; done runs
    // after a choice.
    void addEvent();
    void changeEvent();
    void deleteEvent();
    int selectedEvent() const;
    void print();
    void save();

    TCalculatorData& m_property;
    int32_t m_firstMonth;
    std::function<THistoryDisplay()> m_display;
    const TViewServices& m_services;
    std::unique_ptr<TLoanScheduleReport> m_report;
    QComboBox* cbLoanScheduleLoan;
    QLabel* lblLoanScheduleProblem;
    TFigureGrid* asgLoanScheduleTotals;
    TFigureGrid* asgLoanScheduleSavings;
    TChartView* chLoanSchedule;
    QTabWidget* pcLoanSchedule;
    QScrollArea* sbLoanScheduleRepayments;
    TFigureGrid* asgLoanScheduleRepayments;
    QScrollArea* sbLoanScheduleBudgetYear;
    TFigureGrid* asgLoanScheduleBudgetYear;
    QLineEdit* editLoanStartDate;
    QSpinBox* seLoanInterestOnlyYears;
    QTableWidget* lvLoanEvents;
    QComboBox* cbLoanEventKind;
    QLineEdit* editLoanEventDate;
    TNumberEdit* editLoanEventAmount;
    QCheckBox* cbLoanEventKeepRepayment;
    QLineEdit* editLoanEventUntil;
    QLabel* lblLoanEventProblem;
    QPushButton* btnLoanEventAdd;
    QPushButton* btnLoanEventChange;
    QPushButton* btnLoanEventDelete;
    QPushButton* btnLoanSchedulePrint;
    QPushButton* btnLoanScheduleSave;
    QPushButton* btnLoanScheduleClose;
};

} // namespace pl::ui
