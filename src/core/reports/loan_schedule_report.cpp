/*
 * Builds one loan's schedule screen as report tables and a balance chart, then prints them or
 * writes them to a workbook. LoanScheduleReport drives the rest. It schedules the loan with all
 * its events and builds a second schedule from the budget loan with only the plan's rate changes
 * as the baseline. It then fills the repayments, totals, savings and budget-year tables and the
 * chart from the two schedules. A failed schedule sets Problem and leaves the tables built from an
 * empty schedule. LoanSchedulePrintReport and SaveLoanScheduleWorkbook only rearrange the tables
 * of a finished TLoanScheduleReport.
 */
#include "core/reports/loan_schedule_report.h"

#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/property_details.h"
#include "core/reports/report_cells.h"
#include "core/reports/workbook_writer.h"

#include <algorithm>
#include <map>
#include <utility>

namespace pl {

namespace {

// Column heading cell: bold, shaded and centred text.
TReportCell heading(const std::string& text)
{
    TReportCell cell = TReportCells::text(text);
    cell.Bold = true;
    cell.Shaded = true;
    cell.Centred = true;
    return cell;
}

// Row label cell: shaded text, bold for subtotal and total labels.
TReportCell label(const std::string& text, bool bold = false)
{
    TReportCell cell = TReportCells::text(text);
    cell.Bold = bold;
    cell.Shaded = true;
    return cell;
}

// A count shown as a plain integer: a Number cell with pattern "0", right-aligned, whose value
// goes through Currency::fromUnits while its text stays the decimal digits.
TReportCell whole(int64_t value, bool bold = false)
{
    TReportCell cell = TReportCells::text(std::to_string(value));
    cell.Kind = TReportKind::Number;
    cell.Value = Currency::fromUnits(value);
    cell.Pattern = "0";
    cell.Right = true;
    cell.Bold = bold;
    return cell;
}

// "March 2031", or "never" for a loan without repayments.
std::string monthYear(TDate date)
{
    static const char* const months[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    // A date of zero or less is what lastDate gives for a schedule without rows.
    if (date <= 0)
        return "never";
    const CivilDateTime day = decodeDateTime(date);
    // The decoded month is clamped to 1..12 so it cannot index outside the month table.
    return std::string(months[std::clamp(day.month, 1, 12) - 1]) + " " + std::to_string(day.year);
}

// "2024" for calendar years, "2024/25" for years starting in another month.
std::string yearCaption(int32_t year, int32_t firstMonth)
{
    // Month 1, or any value outside 1..12, gives a calendar-year caption.
    if (firstMonth <= 1 || firstMonth > 12)
        return std::to_string(year);
    // Only the next year's last two digits are shown, zero-padded: 2008 gives "2008/09", 2009
    // gives "2009/10" and 2099 gives "2099/00".
    const int32_t next = (year + 1) % 100;
    return std::to_string(year) + "/" + (next < 10 ? "0" : "") + std::to_string(next);
}

TDate lastDate(const TLoanSchedule& schedule)
{
    return schedule.Rows.empty() ? 0 : schedule.Rows.back().Date;
}

// The plan with its rate changes alone: the loan the savings are measured against.
TLoanPlan rateChangesOnly(TLoanPlan plan)
{
    // The plan is taken by value, so the caller's plan keeps all its events.
    std::erase_if(plan.Events, [](const TLoanEvent& e) { return e.Kind != leRateChange; });
    return plan;
}

// True for any event that is not a rate change, judged by kind alone, so an event that cannot take
// effect still counts.
bool hasExtras(const TLoanPlan& plan)
{
    return std::any_of(
        plan.Events.begin(), plan.Events.end(), [](const TLoanEvent& e) { return e.Kind != leRateChange; });
}

// Any value other than slEquity is named the main loan.
const char* loanName(TScheduleLoan which)
{
    return which == slEquity ? "Equity loan" : "Main loan";
}

} // namespace

std::string LoanEventKindCaption(TLoanEventKind kind)
{
    static const char* const captions[LoanEventKindCount]
        = { "Rate change", "Extra repayment", "Recurring extra", "Offset balance", "Redraw" };
    // The caption table is indexed by the enum value; a kind at or past LoanEventKindCount gives
    // an empty caption instead of reading past the array.
    return kind < LoanEventKindCount ? captions[kind] : "";
}

TReportTable LoanEventsTable(const TLoanPlan& plan, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    TReportTable table { "Events", {} };
    for (const TLoanEvent& e : plan.Events) {
        std::string detail;
        // Only rate changes and recurring extras get a note; other kinds show an empty detail
        // unless the event fails Valid(), which replaces any note with a red "cannot take effect".
        if (e.Kind == leRateChange)
            detail = e.KeepRepayment ? "keeps the repayment" : "works out a new repayment";
        else if (e.Kind == leRecurringExtra)
            detail = e.Until > 0 ? "until " + dateToText(e.Until) : "while the loan runs";
        TReportCell note = TReportCells::text(e.Valid() ? detail : "cannot take effect");
        note.Red = !e.Valid();
        table.Rows.push_back({ TReportCells::text(LoanEventKindCaption(e.Kind)), TReportCells::date(e.Date),
            e.Kind == leRateChange ? cells.percent(e.Amount) : cells.base(e.Amount), std::move(note) });
    }
    return table;
}

TReportTable LoanRepaymentsTable(const TLoanSchedule& schedule, int32_t firstMonth, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    TReportTable table { "Repayments", {} };
    // The offset column only for a loan with an offset balance.
    const bool offset = std::any_of(
        schedule.Rows.begin(), schedule.Rows.end(), [](const TLoanScheduleRow& r) { return r.Offset != Currency(); });
    // Every row is built with all nine columns, and index 7 (Offset) is erased here when no row
    // has an offset, so header, repayment and subtotal rows stay aligned.
    const auto withoutOffset = [offset](TReportRow row) {
        if (!offset)
            row.erase(row.begin() + 7);
        return row;
    };
    table.Rows.push_back(withoutOffset({ heading("No."), heading("Date"), heading("Rate"), heading("Repayment"),
        heading("Interest"), heading("Principal"), heading("Extra"), heading("Offset"), heading("Balance") }));
    // ScheduleYears groups the rows into years starting in firstMonth. Each year's Repayments
    // count says how many consecutive rows it takes, so row walks the schedule once across all
    // years.
    const std::vector<TLoanScheduleYear> years = ScheduleYears(schedule.Rows, firstMonth);
    size_t row = 0;
    for (const TLoanScheduleYear& year : years) {
        // The row bound stops a year's count that exceeds the rows left from reading past the end
        // of the schedule.
        for (int32_t i = 0; i < year.Repayments && row < schedule.Rows.size(); ++i, ++row) {
            const TLoanScheduleRow& r = schedule.Rows[row];
            table.Rows.push_back(withoutOffset({ whole(r.Number), TReportCells::date(r.Date), cells.percent(r.Rate),
                cells.base(r.Repayment), cells.base(r.Interest), cells.base(r.Principal), cells.base(r.Extra),
                cells.base(r.Offset), cells.base(r.Balance) }));
        }
        // Subtotal row: the label is followed by two empty cells for the date and rate columns,
        // and the offset column is left blank.
        table.Rows.push_back(withoutOffset({ label("Year " + yearCaption(year.Year, firstMonth), true), TReportCell(),
            TReportCell(), TShownCells::Bold(cells.base(year.Repayment)), TShownCells::Bold(cells.base(year.Interest)),
            TShownCells::Bold(cells.base(year.Principal)), TShownCells::Bold(cells.base(year.Extra)), TReportCell(),
            TShownCells::Bold(cells.base(year.Balance)) }));
        // Span is set after withoutOffset, which only removes column 7, so cell 0 is still the
        // label; spanning 3 covers the number, date and rate columns.
        table.Rows.back()[0].Span = 3;
    }
    return table;
}

TReportTable LoanTotalsTable(const TLoanSchedule& schedule, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    TReportTable table { "Totals", {} };
    table.Rows.push_back(TReportCells::title("Totals", 2));
    table.Rows.push_back({ label("Borrowed"), cells.base(schedule.Amount) });
    table.Rows.push_back({ label("First drawn"), TReportCells::date(schedule.Start) });
    // The repayment count is the number of schedule rows, not the last row's Number.
    table.Rows.push_back({ label("Repayments"), whole(static_cast<int64_t>(schedule.Rows.size())) });
    table.Rows.push_back({ label("Total interest"), cells.base(schedule.TotalInterest) });
    table.Rows.push_back({ label("Total paid", true), TShownCells::Bold(cells.base(schedule.TotalPaid)) });
    table.Rows.push_back({ label("Last repayment"), TReportCells::date(lastDate(schedule)) });
    return table;
}

TReportTable LoanSavingsTable(const TLoanSchedule& schedule, bool extras, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    const TLoanSavings& s = schedule.Savings;
    TReportTable table { "Savings", {} };
    table.Rows.push_back(TReportCells::title("Savings", 2));
    // Without extras, one sentence with the end month replaces the figures; the empty second cell
    // keeps the row two columns wide like the title.
    if (!extras) {
        TReportCell none = TReportCells::text("No extra repayments, offset balance or redraws: the loan ends in "
            + monthYear(lastDate(schedule)) + " as its repayments run.");
        none.Span = 2;
        table.Rows.push_back({ std::move(none), TReportCell() });
        return table;
    }
    table.Rows.push_back({ label("Interest saved"), TShownCells::RedBelowZero(cells.base(s.InterestSaved)) });
    // A negative repayments-saved count is shown red, as the interest saved is when below zero.
    TReportCell fewer = whole(s.RepaymentsSaved);
    fewer.Red = s.RepaymentsSaved < 0;
    table.Rows.push_back({ label("Repayments saved"), std::move(fewer) });
    table.Rows.push_back({ label("Interest without them"), cells.base(s.InterestWithout) });
    table.Rows.push_back({ label("Ends with them"), TReportCells::date(s.EndWith) });
    table.Rows.push_back({ label("Ends without them"), TReportCells::date(s.EndWithout) });
    return table;
}

TReportTable LoanBudgetYearTable(const TBudgetYearComparison& c, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    TReportTable table { "Budget year", {} };
    // BudgetYear is shown one-based: a BudgetYear of 0 is captioned "Budget year 1".
    table.Rows.push_back(TReportCells::title("Budget year " + std::to_string(c.BudgetYear + 1), 4));
    table.Rows.push_back({ label(""), heading("Budget"), heading("Schedule"), heading("Difference") });
    table.Rows.push_back({ label("Interest"), cells.base(c.BudgetInterest), cells.base(c.ScheduleInterest),
        cells.base(c.InterestDifference()) });
    table.Rows.push_back({ label("Principal"), cells.base(c.BudgetPrincipal), cells.base(c.SchedulePrincipal),
        cells.base(c.PrincipalDifference()) });
    // say adds one sentence across all four columns, padded with three empty cells so every row
    // stays four wide.
    const auto say = [&table](const std::string& text) {
        TReportCell cell = TReportCells::text(text);
        cell.Span = 4;
        table.Rows.push_back({ std::move(cell), TReportCell(), TReportCell(), TReportCell() });
    };
    const std::string numbers = "repayments " + std::to_string(c.FirstNumber) + " to " + std::to_string(c.LastNumber);
    // Without events, a zero difference in both interest and principal is stated as agreement; any
    // other difference is reported as whole-cent rounding.
    if (!c.HasEvents()) {
        if (c.InterestDifference() == Currency() && c.PrincipalDifference() == Currency())
            say("The schedule agrees with the budget over " + numbers + ".");
        else
            say("The difference is rounding: the schedule pays every repayment in whole cents.");
        return table;
    }
    say("The budget counts the loan as entered over " + numbers + "; the schedule also counts:");
    // 1 gives "1 interest-only year", 2 gives "2 interest-only years".
    if (c.InterestOnlyYears > 0)
        say("- " + std::to_string(c.InterestOnlyYears) + " interest-only year" + (c.InterestOnlyYears == 1 ? "" : "s")
            + " at the start, after which the repayments repay the loan over the rest of its term");
    for (const TLoanEvent& e : c.RateChanges)
        say("- the rate of " + cells.percent(e.Amount).Text + " from " + dateToText(e.Date)
            + (e.KeepRepayment ? ", keeping the repayment" : ", with a new repayment"));
    for (const TLoanEvent& e : c.OffsetBalances)
        say("- an offset balance of " + cells.base(e.Amount).Text + " from " + dateToText(e.Date)
            + ", on which no interest is charged");
    if (c.ExtraByYearEnd != Currency())
        say("- extra repayments of " + cells.base(c.ExtraByYearEnd).Text + " by the end of the year");
    if (c.RedrawByYearEnd != Currency())
        say("- redraws of " + cells.base(c.RedrawByYearEnd).Text + " by the end of the year");
    if (c.PaidOffEarly)
        say("- the loan paid off after " + std::to_string(c.ScheduleRepayments + c.FirstNumber - 1) + " repayments");
    return table;
}

TChartData LoanBalanceChart(
    const TLoanSchedule& with, const TLoanSchedule& without, int32_t firstMonth, const THistoryDisplay& display)
{
    TChartData chart;
    chart.Name = "loan_balance";
    chart.Title = "Balance owed at the end of each year";
    chart.Kind = TChartKind::Lines;
    chart.CategoryAxis = "Year";
    chart.ValueAxis = "Balance (" + display.BaseSymbol + ")";
    // Each schedule's balance by year; a year one of them no longer reaches owes nothing.
    std::map<int32_t, std::pair<Currency, Currency>> years;
    // The first value of each pair comes from the schedule with events, the second from the
    // baseline; the map keeps the categories in ascending year order whichever schedule runs
    // longer.
    for (const TLoanScheduleYear& year : ScheduleYears(with.Rows, firstMonth))
        years[year.Year].first = year.Balance;
    for (const TLoanScheduleYear& year : ScheduleYears(without.Rows, firstMonth))
        years[year.Year].second = year.Balance;
    // Only when both schedules are empty does the chart carry a message instead of series.
    if (years.empty()) {
        chart.Empty = "The loan has no repayments to chart.";
        return chart;
    }
    const TReportCells cells(display);
    TChartSeries owed { "With extras", {}, {} };
    TChartSeries plain { "Without extras", {}, {} };
    // The value and text both come from the same base-currency cell, so the chart's labels match
    // the tables' formatting.
    const auto add = [&cells](TChartSeries& series, Currency amount) {
        const TReportCell cell = cells.base(amount);
        series.Values.push_back(cell.Value);
        series.Texts.push_back(cell.Text);
    };
    // Categories and both series grow together, one entry per year, so they stay index-aligned.
    for (const auto& [year, balances] : years) {
        chart.Categories.push_back(yearCaption(year, firstMonth));
        add(owed, balances.first);
        add(plain, balances.second);
    }
    chart.Series = { std::move(owed), std::move(plain) };
    return chart;
}

TLoanScheduleReport LoanScheduleReport(
    const TCalculatorData& property, TScheduleLoan which, int32_t firstMonth, const THistoryDisplay& display)
{
    TLoanScheduleReport report;
    const Result<TLoanSchedule> schedule = ScheduleLoan(property, which);
    const TLoanSchedule none;
    // On failure the error becomes Problem and the tables below are built from the empty schedule
    // none.
    if (!schedule)
        report.Problem = schedule.error();
    const TLoanSchedule& shown = schedule ? schedule.value() : none;
    const TLoanPlan& plan = which == slEquity ? property.LoanEvents().Equity : property.LoanEvents().Main;
    const TBudgetData& budget = property.BudgetData();
    // The baseline for the chart and comparison is the budget's loan, with the plan's rate changes
    // only, starting at the purchase settlement date; if it fails, the chart's second line uses an
    // empty schedule.
    const Result<TLoanSchedule> plain = BuildLoanSchedule(which == slEquity ? budget.Equity() : budget.Loan(),
        rateChangesOnly(plan), property.DemographicData().PropertyDetails().PurchaseSettlementDate());
    report.Repayments = LoanRepaymentsTable(shown, firstMonth, display);
    report.Totals = LoanTotalsTable(shown, display);
    report.Savings = LoanSavingsTable(shown, hasExtras(plan), display);
    // BudgetYear stays an empty table when scheduling failed; LoanSchedulePrintReport and
    // SaveLoanScheduleWorkbook rely on its rows being empty then.
    if (schedule)
        report.BudgetYear = LoanBudgetYearTable(CompareBudgetYear(property, which, shown), display);
    report.Chart = LoanBalanceChart(shown, plain ? plain.value() : none, firstMonth, display);
    return report;
}

TReport LoanSchedulePrintReport(const TCalculatorData& property, TScheduleLoan which, const TLoanScheduleReport& report)
{
    TReportPage page;
    page.Title = property.Title() + " - " + loanName(which) + " schedule";
    page.Tables = { report.Totals, report.Savings };
    if (!report.BudgetYear.Rows.empty())
        page.Tables.push_back(report.BudgetYear);
    page.Tables.push_back(report.Repayments);
    // An empty chart carries only its Empty message, so it is left off the page.
    if (report.Chart.HasData())
        page.Charts.push_back(report.Chart);
    return { "Proplens: Loan Schedule", { std::move(page) } };
}

std::string SaveLoanScheduleWorkbook(const std::string& path, const TLoanScheduleReport& report)
{
    // Summary starts as a copy of the totals rows, then gets the savings and budget-year rows
    // appended, each table's own title row marking its section; an empty budget year adds nothing.
    TReportTable summary { "Summary", report.Totals.Rows };
    summary.Rows.insert(summary.Rows.end(), report.Savings.Rows.begin(), report.Savings.Rows.end());
    summary.Rows.insert(summary.Rows.end(), report.BudgetYear.Rows.begin(), report.BudgetYear.Rows.end());
    // The worksheets point at summary and report.Repayments, both of which outlive the
    // WriteWorkbook call.
    return WriteWorkbook(path, { { summary.Name, &summary }, { report.Repayments.Name, &report.Repayments } });
}

} // namespace pl
