/*
 * Turns a property's projection into report tables and a chart. ProjectionReport resolves the
 * settings, runs Project, optionally the after-tax projection, and StressTest, and passes the
 * results to the table builders. Each builder formats its cells through TCells in the display's
 * currency, period and locale. ProjectionPrintTables splits the wide year table into two narrower
 * print tables, and SaveProjectionWorkbook writes four of the tables as workbook sheets. A failed
 * after-tax result still yields every table: its cells read "unknown" and its error is added to
 * the notes.
 */
#include "core/reports/projection_report.h"

#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"
#include "core/reports/workbook_writer.h"
#include "core/tables/calc_table.h"
#include "core/tables/income_tax_table.h"

#include <optional>
#include <utility>

namespace pl {

namespace {

// Makes the cells of the page's tables in the display's currency, period and formats:
// amounts and percentages below zero are red.
class TCells : public TShownCells {
public:
    explicit TCells(const TSummaryDisplay& display)
        : TShownCells(display)
    {
    }

    static TReportCell text(std::string text, bool bold = false) { return TShownCells::label(std::move(text), bold); }
    // A bold cell spanning span columns. keepColumns treats any first cell spanning more than one
    // column as a table title.
    static TReportCell title(std::string caption, int span)
    {
        TReportCell cell = text(std::move(caption), true);
        cell.Span = span;
        return cell;
    }
    static TReportCell heading(std::string text)
    {
        TReportCell cell = TCells::text(std::move(text), true);
        cell.Shaded = true;
        cell.Centred = true;
        return cell;
    }
    // Hides the base class's label and adds shading, so calls inside this class get shaded label
    // cells.
    static TReportCell label(std::string text, bool bold = false)
    {
        TReportCell cell = TCells::text(std::move(text), bold);
        cell.Shaded = true;
        return cell;
    }
    static TReportCell right(TReportCell cell)
    {
        cell.Right = true;
        return cell;
    }
    // Flow cells take a yearly amount and standing cells a standing one. RedBelowZero marks either
    // red when it is negative.
    TReportCell flow(Currency yearly) const { return RedBelowZero(TShownCells::flow(yearly)); }
    TReportCell standing(Currency amount) const { return RedBelowZero(TShownCells::standing(amount)); }
    TReportCell percent(Currency value) const { return TShownCells::percent(value, value < Currency()); }
    TReportCell irr(const TIrrResult& result) const
    {
        // Only an ikRate result is shown as a percentage. Any other kind shows IrrVerdict's text,
        // right-aligned.
        return result.Kind == ikRate ? percent(IrrPercent(result)) : right(text(std::string(IrrVerdict(result))));
    }
    static TReportCell verdict(const TRiskTest& test)
    {
        TReportCell cell = TShownCells::verdict(test);
        // A test that does not apply is never red, whatever its Pass says.
        cell.Red = test.Applicable && !test.Pass;
        return cell;
    }
    static TReportCell year(const std::optional<int32_t>& year)
    {
        // With no year the cell only reads "never". With a year it also becomes a number cell with
        // pattern "0", so year 7 shows "7" and holds the value 7.
        TReportCell cell = right(text(year ? std::to_string(*year) : "never"));
        if (year) {
            cell.Kind = TReportKind::Number;
            cell.Value = Currency::fromUnits(*year);
            cell.Pattern = "0";
        }
        return cell;
    }
};

std::string periodCaption(int32_t periodsPerYear)
{
    const int index = DisplayPeriodIndex(periodsPerYear);
    // A periodsPerYear that DisplayPeriodIndex does not know gives -1, and the caption falls back
    // to "Weekly".
    return index < 0 ? "Weekly" : DisplayPeriods[static_cast<size_t>(index)].Caption;
}

// The risk test's caption as the budget summary shows it.
std::string testCaption(std::string_view key)
{
    // Only these two keys get other captions. Any other key is shown as it is.
    if (key == "ProfitRiskAssessment")
        return "Profit Risk Assesment";
    if (key == "DangerMoneyMultiple")
        return "DMM";
    return std::string(key);
}

// The given columns of a table; a title spanning the table spans the columns kept.
TReportTable keepColumns(const TReportTable& table, const std::vector<size_t>& columns, const std::string& title)
{
    TReportTable kept { table.Name, {} };
    for (const TReportRow& row : table.Rows) {
        if (!row.empty() && row.front().Span > 1) {
            TReportCell heading = row.front();
            heading.Text = title;
            heading.Span = static_cast<int>(columns.size());
            kept.Rows.push_back({ std::move(heading) });
            continue;
        }
        TReportRow cells;
        for (const size_t column : columns)
            cells.push_back(column < row.size() ? row[column] : TReportCell());
        kept.Rows.push_back(std::move(cells));
    }
    return kept;
}

} // namespace

// settings holds the resolved values that are shown. stored only tells which values were set, and
// an unset value is marked "(default)".
TReportTable ProjectionAssumptionsTable(
    const TProjectionAssumptions& stored, const TProjectionSettings& settings, const TSummaryDisplay& display)
{
    const TCells cells(display);
    TReportTable table { "Assumptions", {} };
    table.Rows.push_back({ TCells::title("Assumptions", 3) });
    const auto add = [&](const char* caption, TReportCell value, bool set) {
        table.Rows.push_back({ TCells::label(caption), std::move(value), TCells::text(set ? "" : "(default)") });
    };
    add("Hold period (years)", TCells::right(TCells::text(std::to_string(settings.HoldYears))),
        stored.HoldYears.has_value());
    add("Rent growth", cells.percent(settings.RentGrowth), stored.RentGrowth.has_value());
    add("Cost growth", cells.percent(settings.CostGrowth), stored.CostGrowth.has_value());
    add("Capital growth", cells.percent(settings.CapitalGrowth), stored.CapitalGrowth.has_value());
    add("Selling costs", cells.percent(settings.SellingCosts), stored.SellingCosts.has_value());
    add("Discount rate", cells.percent(settings.DiscountRate), stored.DiscountRate.has_value());
    return table;
}

// The 15 headings and the 15 cells of each year row must stay in the same order.
// ProjectionPrintTables picks columns by index from this table.
TReportTable ProjectionYearsTable(const TProjection& projection, const TSummaryDisplay& display)
{
    const TCells cells(display);
    TReportTable table { "Projection", {} };
    // Short headings that fit the screen's columns, the full names in their hints.
    const std::vector<std::pair<const char*, const char*>> headers { { "Year", "Year of the hold" },
        { "Receipts", "Cash receipts" }, { "Payments", "Cash payments, loan repayments included" },
        { "Cash flow", "Net cash flow" }, { "Principal", "Principal repaid" }, { "Net profit", "Net profit" },
        { "Value", "Market value at the end of the year" }, { "Loan", "Loan balance at the end of the year" },
        { "Equity loan", "Equity loan balance at the end of the year" },
        { "Equity", "Equity: the market value less both balances" },
        { "LVR", "Loan to value ratio: borrowings owed at the start of the year against the value at its end" },
        { "Invested", "Cash invested so far: the cash needed at purchase and every year's shortfall" },
        { "NPPv3I", "NPP v 3X Interest (Must be at least 3 X the average interest rate)" },
        { "PRA", "Profit Risk Assesment (Must be at least 2 X interest paid)" },
        { "DMM", "DMM (See help file for DMM matrix, set your experience level in the preferences)" } };
    // The title spans every column, and its period part starts at " (", which
    // ProjectionPrintTables splits on.
    table.Rows.push_back({ TCells::title(
        "Year by year (" + periodCaption(display.PeriodsPerYear) + " cash flows; balances at the end of the year)",
        static_cast<int>(headers.size())) });
    TReportRow header;
    for (const auto& [caption, hint] : headers) {
        header.push_back(TCells::heading(caption));
        header.back().Hint = hint;
    }
    table.Rows.push_back(std::move(header));
    for (const TProjectionYear& y : projection.Years) {
        TReportCell year = TCells::label(std::to_string(y.Year));
        year.Centred = true;
        table.Rows.push_back(
            { std::move(year), cells.flow(y.CashReceipts), cells.flow(y.CashPayments), cells.flow(y.NetCashFlow),
                cells.flow(y.PrincipalPayments), cells.flow(y.NetProfit), cells.standing(y.MarketValue),
                cells.standing(y.LoanBalance), cells.standing(y.EquityBalance), cells.standing(y.Equity),
                cells.percent(y.LoanToValueRatio), cells.standing(y.CashInvested), TCells::verdict(y.NPPv3I),
                TCells::verdict(y.ProfitRiskAssessment), TCells::verdict(y.DangerMoneyMultiple) });
    }
    return table;
}

// Returns a function that finds the income tax table for a year each time it is called. tables is
// captured by reference, so it must outlive the function, while levelPath is copied.
TTaxOfYear IncomeTaxOfYear(TCalculatorTableManager& tables, const std::string& levelPath)
{
    return [&tables, levelPath](int firstYear) -> Result<TTaxOfIncome> {
        const Result<const TCalcTable*> table = IncomeTaxTableForYear(tables, levelPath, firstYear);
        // A missing table is passed on as a failure carrying the lookup's error.
        if (!table)
            return Result<TTaxOfIncome>::failure(table.error());
        const TCalcTable* chosen = table.value();
        // Keeps only the table's pointer, so the table must stay alive for as long as the tax
        // function is used.
        return TTaxOfIncome([chosen](Currency income) { return chosen->Calculate(income); });
    };
}

// With a null afterTax the tax rows are left out. With a failed one they read "unknown". Only an
// ok result shows amounts.
TReportTable ProjectionReturnTable(
    const TProjection& projection, const TSummaryDisplay& display, const Result<TProjectionAfterTax>* afterTax)
{
    const TCells cells(display);
    const TProjectionExit& exit = projection.Exit;
    TReportTable table { "Exit and Return", {} };
    table.Rows.push_back({ TCells::title("Exit and return", 2) });
    table.Rows.push_back({ TCells::label("Sale price"), cells.standing(exit.SalePrice) });
    table.Rows.push_back({ TCells::label("Selling costs"), cells.standing(exit.SellingCosts) });
    table.Rows.push_back({ TCells::label("Loans repaid"), cells.standing(exit.LoansRepaid) });
    TReportCell proceeds = cells.standing(exit.NetProceeds);
    proceeds.Bold = true;
    table.Rows.push_back({ TCells::label("Net proceeds", true), std::move(proceeds) });
    const bool taxed = afterTax && afterTax->ok();
    const auto unknown = [] { return TCells::right(TCells::text("unknown")); };
    if (afterTax) {
        table.Rows.push_back(
            { TCells::label("Capital gains tax"), taxed ? cells.standing(afterTax->value().Gain.Tax) : unknown() });
        table.Rows.push_back({ TCells::label("Net proceeds after tax"),
            taxed ? cells.standing(afterTax->value().NetProceedsAfterTax) : unknown() });
    }
    table.Rows.push_back({ TCells::label("IRR"), cells.irr(projection.Irr) });
    if (afterTax)
        table.Rows.push_back({ TCells::label("IRR after tax"), taxed ? cells.irr(afterTax->value().Irr) : unknown() });
    table.Rows.push_back(
        { TCells::label("NPV at " + FormatFloat(projection.Settings.DiscountRate, patterns::Percent, display.Locale)),
            cells.standing(projection.NetPresentValue) });
    table.Rows.push_back(
        { TCells::label("First cash-flow-positive year"), TCells::year(projection.FirstPositiveYear) });
    table.Rows.push_back({ TCells::label("Payback year"), TCells::year(projection.PaybackYear) });
    return table;
}

// One row per stress case. The last column names the first failing test and its year, for example
// "DMM in year 4", or "none". The cell is red whenever some test failed.
TReportTable ProjectionStressTable(const std::vector<TStressRow>& rows, const TSummaryDisplay& display)
{
    const TCells cells(display);
    TReportTable table { "Stress Test", {} };
    table.Rows.push_back({ TCells::title("Stress test", 6) });
    table.Rows.push_back({ TCells::heading("Case"), TCells::heading("IRR"), TCells::heading("NPV"),
        TCells::heading("Worst net cash flow"), TCells::heading("Worst year"), TCells::heading("First failing test") });
    for (const TStressRow& row : rows) {
        std::string failure = "none";
        if (row.FirstFailure)
            failure = testCaption(row.FirstFailure->Test) + " in year " + std::to_string(row.FirstFailure->Year);
        TReportCell failing = TCells::text(std::move(failure));
        failing.Red = row.FirstFailure.has_value();
        table.Rows.push_back({ TCells::label(std::string(StressCaseCaption(row.Case))), cells.irr(row.Irr),
            cells.standing(row.NetPresentValue), cells.flow(row.WorstNetCashFlow),
            TCells::right(TCells::text(std::to_string(row.WorstYear))), std::move(failing) });
    }
    return table;
}

// Three line series over the projected years, each made from standing cells so that amounts are
// converted but not divided.
TChartData ProjectionChart(const TProjection& projection, const TSummaryDisplay& display)
{
    TChartData chart;
    chart.Title = "Equity, loans and cash flow";
    chart.Kind = TChartKind::Lines;
    chart.CategoryAxis = "Year";
    chart.ValueAxis = "Amount (" + display.Symbol + ")";
    // With no years there are no categories, so the chart returns just its message.
    if (projection.Years.empty()) {
        chart.Empty = "There is nothing to project.";
        return chart;
    }
    const TCells cells(display);
    TChartSeries equity { "Equity", {}, {} };
    TChartSeries loans { "Loan balance", {}, {} };
    TChartSeries cumulative { "Cumulative cash flow", {}, {} };
    const auto add = [&cells](TChartSeries& series, Currency amount) {
        const TReportCell cell = cells.standing(amount);
        series.Values.push_back(cell.Value);
        series.Texts.push_back(cell.Text);
    };
    // The running total starts at the first of projection.Flows, or at zero when Flows is empty,
    // and adds each year's net cash flow. For example, -50,000 then -2,000 and 1,000 give -52,000
    // and -51,000.
    Currency cash = projection.Flows.empty() ? Currency() : projection.Flows.front();
    for (const TProjectionYear& year : projection.Years) {
        chart.Categories.push_back(std::to_string(year.Year));
        add(equity, year.Equity);
        // Both loans are drawn as one line.
        add(loans, year.LoanBalance + year.EquityBalance);
        cash = cash + year.NetCashFlow;
        add(cumulative, cash);
    }
    chart.Series = { std::move(equity), std::move(loans), std::move(cumulative) };
    return chart;
}

TProjectionReport ProjectionReport(
    const TCalculatorData& property, const TSummaryDisplay& display, const TProjectionTaxContext* tax)
{
    const TBudgetData& budget = property.BudgetData();
    TProjectionReport report;
    // Settings are resolved first because Project, the assumptions table and StressTest all read
    // them.
    report.Settings = ResolveProjectionSettings(property.Projection(), budget);
    const TProjection projection = Project(budget, report.Settings, display.Options);
    report.Assumptions = ProjectionAssumptionsTable(property.Projection(), report.Settings, display);
    report.Years = ProjectionYearsTable(projection, display);
    std::optional<Result<TProjectionAfterTax>> afterTax;
    // The after-tax projection runs only when a tax context is given.
    if (tax)
        afterTax = ProjectAfterTax(property, projection, tax->Settings, tax->OtherIncome, tax->TaxOfYear);
    // Passes a pointer into the optional, so the return table can tell no tax (null) from a failed
    // tax result.
    report.Return = ProjectionReturnTable(projection, display, afterTax ? &*afterTax : nullptr);
    report.Stress = ProjectionStressTable(StressTest(budget, report.Settings, display.Options), display);
    report.Chart = ProjectionChart(projection, display);
    report.Notes = projection.Notes;
    if (afterTax && !afterTax->ok())
        report.Notes.push_back("Capital gains tax at the sale: " + afterTax->error());
    return report;
}

// Reads the years table's title from its first cell and splits it at " (". For example, "Year by
// year (Monthly cash flows; …)" gives "Year by year" and " (Monthly cash flows; …)". The first
// print table keeps the year, the flows, LVR and the three tests. The second keeps the year, the
// balances, equity and the cash invested.
std::vector<TReportTable> ProjectionPrintTables(const TProjectionReport& report)
{
    const std::string& title = report.Years.Rows.empty() || report.Years.Rows.front().empty()
        ? std::string()
        : report.Years.Rows.front().front().Text;
    const size_t open = title.find(" (");
    const std::string heading = open == std::string::npos ? title : title.substr(0, open);
    const std::string period = open == std::string::npos ? std::string() : title.substr(open);
    return { report.Assumptions, report.Return,
        keepColumns(
            report.Years, { 0, 1, 2, 3, 4, 5, 10, 12, 13, 14 }, heading + ": cash flows and risk tests" + period),
        keepColumns(report.Years, { 0, 6, 7, 8, 9, 11 }, heading + ": balances at the end of the year"),
        report.Stress };
}

std::string SaveProjectionWorkbook(const std::string& path, const TProjectionReport& report)
{
    // Writes the assumptions, years, return and stress tables as sheets named by their tables. The
    // chart is not written, and WriteWorkbook's string is returned as it is.
    return WriteWorkbook(path,
        { { report.Assumptions.Name, &report.Assumptions }, { report.Years.Name, &report.Years },
            { report.Return.Name, &report.Return }, { report.Stress.Name, &report.Stress } });
}

} // namespace pl
