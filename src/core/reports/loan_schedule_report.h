#pragma once

#include "core/calc/loan_schedule.h"
#include "core/reports/chart_data.h"
#include "core/reports/history_report.h"
#include "core/reports/report_document.h"

#include <cstdint>
#include <string>

namespace pl {

class TCalculatorData;

// The Loan Schedule screen of one loan as data: what the dialog shows, what is printed
// and what the workbook holds. Amounts are in the base currency, as the loan is
// entered, with its symbol; nothing is divided into display periods.
struct TLoanScheduleReport {
    TReportTable Repayments;
    TReportTable Totals;
    TReportTable Savings;
    TReportTable BudgetYear;
    TChartData Chart;
    // Why there is no schedule (no start date, a frequency the schedule does not know);
    // empty when there is one.
    std::string Problem;
};

// A header row, then one row per repayment (number, date, rate, repayment, interest,
// principal, extra, offset, balance; the offset only when a row has one), each year closed by a bold subtotal row
// ("Year 2024" and its repayments, interest, principal, extra and the balance at its end). Years start on the 1st of
// firstMonth.
TReportTable LoanRepaymentsTable(const TLoanSchedule& schedule, int32_t firstMonth, const THistoryDisplay& display);

// Borrowed, the start, the number of repayments, total interest, total paid and the
// last repayment's date.
TReportTable LoanTotalsTable(const TLoanSchedule& schedule, const THistoryDisplay& display);

// What the extra repayments, offset and redraws change: interest and repayments saved
// and the last repayment with and without them. Without any of them the table says so
// in words instead of showing zeros.
TReportTable LoanSavingsTable(const TLoanSchedule& schedule, bool hasExtras, const THistoryDisplay& display);

// The budget's interest and principal for its year beside the schedule's for the same
// repayments, with the difference, then in words what makes them differ: the loan's
// interest-only years, rate changes, offset balances, extra repayments and redraws by
// the end of the year, or whole-cent rounding when it has none.
TReportTable LoanBudgetYearTable(const TBudgetYearComparison& comparison, const THistoryDisplay& display);

// The balance at the end of each year with the loan's events and with its rate changes
// alone, as two lines; the years are those of either schedule, and a loan paid off
// shows 0 for the years after its end.
TChartData LoanBalanceChart(
    const TLoanSchedule& with, const TLoanSchedule& without, int32_t firstMonth, const THistoryDisplay& display);

// What the events list calls a kind of event ("Rate change", "Extra repayment",
// "Recurring extra", "Offset balance", "Redraw"); "" for a kind outside them.
std::string LoanEventKindCaption(TLoanEventKind kind);

// One row per event in the order entered: its kind, date, amount (the rate for a rate
// change) and what else it says ("keeps the repayment", "until 30/06/2030"); an event
// that cannot take effect says so in red.
TReportTable LoanEventsTable(const TLoanPlan& plan, const THistoryDisplay& display);

// The whole screen for the property's main or equity loan, its events and the
// portfolio's financial year starting in firstMonth.
TLoanScheduleReport LoanScheduleReport(
    const TCalculatorData& property, TScheduleLoan which, int32_t firstMonth, const THistoryDisplay& display);

// The printed report: the totals, the savings, the budget year, the repayments and the chart on one
// page headed with the property's title and the loan.
TReport LoanSchedulePrintReport(
    const TCalculatorData& property, TScheduleLoan which, const TLoanScheduleReport& report);

// Writes the totals and savings ("Summary") and the repayments ("Repayments") to an
// .xlsx file. Empty on success, else the reason.
std::string SaveLoanScheduleWorkbook(const std::string& path, const TLoanScheduleReport& report);

} // namespace pl
