/*
 * Builds the history performance comparison: a fixed label column beside one 24-cell column per
 * year and kind. PerformanceColumns walks the years from HistoryEntries and gathers budget or
 * actual figures into the same TColumnFigures shape. column() then turns those figures into cells,
 * using that data's own display division as its period count. PerformanceTable joins the labels
 * and every column row by row. Because of that join, a cell index in column() must match the label
 * row it sits beside.
 */
#include "core/reports/history_performance.h"

#include "core/calc/actual_figures.h"
#include "core/calc/budget_figures.h"
#include "core/calc/currency_conversion.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/number_format.h"

namespace pl {

namespace {

// The figures of one column, in the units of the data they come from.
struct TColumnFigures {
    // budgetFigures and actualFigures fill these members by brace initialisation in declaration
    // order. Reordering the members would place figures in the wrong cells without any compile
    // error.
    Currency Receipts, Payments, CashFlow, Principal, Capital, Depreciation, Profit, AfterAppreciation;
    Currency GrossReturn, NetReturn, ROI, CashOnCash, GoER, NPP;
    Currency GrossEquity, GrossEquityPercent, NetEquity;
};

// Budget columns take the full-year (bvFull) variant of each figure that has one. Capital costs
// and depreciation are read straight from the budget's ongoing costs.
TColumnFigures budgetFigures(const TBudgetData& budget, const TFigureOptions& options)
{
    const TBudgetFigures f(budget, options);
    return { f.CashReceipts(bvFull), f.CashPayments(bvFull), f.NetCashFlow(bvFull), f.PrincipalPayments(),
        budget.OngoingCosts().CapitalCosts(), budget.OngoingCosts().Depreciation(), f.NetProfit(bvFull),
        f.NetProfitAfterAppreciation(bvFull), f.GrossReturn(bvFull), f.NetReturn(bvFull), f.ROI(bvFull),
        f.CashOnCash(bvFull), f.Goer(), f.NPP(bvFull), f.GrossEquityAmount(), f.GrossEquityPercent(),
        f.NetEquityPercent() };
}

TColumnFigures actualFigures(const TActualData& actuals, const TFigureOptions& options)
{
    const TActualFigures f(actuals, options);
    const Currency profit = f.NetProfit();
    // Capital and Depreciation are read as the journal totals of types 911 and 912. These are the
    // same types the history report uses for its capital costs and depreciation rows.
    return { f.CashReceipts(), f.CashPayments(), f.NetCashFlow(), f.PrincipalPayments(), actuals.TotalOfType(911),
        actuals.TotalOfType(912), profit, f.NetProfitAfterAppreciation(), f.GrossReturn(), f.NetReturn(), f.ROI(),
        f.CashOnCash(), f.Goer(), f.NPP(), f.GrossEquityAmount(), f.GrossEquityPercent(), f.NetEquityPercent() };
}

TReportCell heading(const std::string& text, bool shaded)
{
    TReportCell cell;
    cell.Kind = TReportKind::Text;
    cell.Text = text;
    cell.Bold = true;
    cell.Centred = true;
    cell.Shaded = shaded;
    return cell;
}

// Copies the summary display and overrides its period count, so each column divides flows by its
// own data's division. A budget with 52 and actuals with 12 therefore sit side by side in weekly
// and monthly amounts.
TPerformanceColumn column(const char* kind, const std::string& title, const TColumnFigures& f, int32_t periods,
    const THistoryDisplay& display)
{
    TSummaryDisplay perColumn = display.Summary;
    perColumn.PeriodsPerYear = periods;
    const TShownCells shown(perColumn);
    // Cells start default-constructed. Rows 10-12, 19 and 20 are never set, so they stay default
    // cells beside the blank and heading rows of the label column.
    TPerformanceColumn result { kind, title, {} };
    auto& cells = result.Cells;
    cells[0] = heading(kind, true);
    cells[1] = heading(title, false);
    cells[2] = shown.flow(f.Receipts);
    cells[3] = shown.flow(f.Payments);
    cells[4] = TShownCells::Bold(shown.flow(f.CashFlow));
    cells[5] = shown.flow(f.Principal);
    cells[6] = shown.flow(f.Capital);
    cells[7] = shown.flow(f.Depreciation);
    cells[8] = TShownCells::Bold(shown.flow(f.Profit));
    cells[9] = shown.flow(f.AfterAppreciation);
    // Rows 13-18 and the equity percentages go through percent() rather than flow().
    cells[13] = shown.percent(f.GrossReturn);
    cells[14] = shown.percent(f.NetReturn);
    cells[15] = shown.percent(f.ROI);
    cells[16] = shown.percent(f.CashOnCash);
    cells[17] = shown.percent(f.GoER);
    cells[18] = shown.percent(f.NPP);
    // The gross equity is what the property holds, not a flow of the year.
    cells[21] = shown.standing(f.GrossEquity);
    cells[22] = shown.percent(f.GrossEquityPercent);
    cells[23] = shown.percent(f.NetEquity);
    return result;
}

} // namespace

std::array<TReportCell, kPerformanceRows> PerformanceLabels()
{
    std::array<TReportCell, kPerformanceRows> labels;
    // set() changes only the text fields of a row and leaves the shading applied by the loop
    // below.
    const auto set = [&](int row, const char* text, bool bold = false, bool centred = false, const char* hint = "") {
        TReportCell& cell = labels[static_cast<size_t>(row)];
        cell.Kind = TReportKind::Text;
        cell.Text = text;
        cell.Bold = bold;
        cell.Centred = centred;
        cell.Hint = hint;
    };
    // Every label cell is shaded, including the rows set() never touches (1, 10 and 19), so the
    // label column reads as one band.
    for (TReportCell& cell : labels)
        cell.Shaded = true;
    set(0, "PROFITABILITY", true, true);
    set(2, "Cash Receipts", false, false, "The total annual income");
    set(3, "- Cash Payments", false, false, "Annual cash costs associated with the ongoing ownership of the property");
    set(4, " = Net Cash Flow", true, false, "Net Cash Flow");
    set(5, " + Principal Payments", false, false, "Principal Payments");
    set(6, "+ Capital Costs", false, false, "Capital Costs");
    set(7, "- Depreciation", false, false, "Depreciation");
    set(8, " = Net Profit", true, false, "Net Profit");
    set(9, " = After Appreciation", false, false, "Net Profit + Capital Appreciation after Costs");
    set(11, "RETURN", true, true);
    set(12, "Earnings", true);
    set(13, "Gross Return");
    set(14, "Net Return");
    set(15, "ROI");
    set(16, "Cash on Cash");
    set(17, "GoER");
    set(18, "NPP");
    set(20, "Equity", true);
    set(21, "Gross Equity");
    set(22, "Gross Equity");
    set(23, "Net Equity");
    return labels;
}

std::vector<TPerformanceColumn> PerformanceColumns(
    const TCalculatorData& property, bool showBudget, bool showActuals, const THistoryDisplay& display)
{
    std::vector<TPerformanceColumn> columns;
    const TFigureOptions& options = display.Summary.Options;
    // Within each year the budget column comes before the actuals column. With both flags false
    // the result is empty, and the table holds only labels.
    for (const THistoryEntry& entry : HistoryEntries(property)) {
        // HistoryEntries fills Budget and Actuals from the property for every entry, and these
        // dereferences rely on that.
        if (showBudget)
            columns.push_back(column("Budget", entry.Title, budgetFigures(*entry.Budget, options),
                entry.Budget->DisplayDivision(), display));
        if (showActuals)
            columns.push_back(column("Actuals", entry.Title, actualFigures(*entry.Actuals, options),
                entry.Actuals->DisplayDivision(), display));
    }
    return columns;
}

TReportTable PerformanceTable(const std::vector<TPerformanceColumn>& columns)
{
    TReportTable table { "History Performance", {} };
    const auto labels = PerformanceLabels();
    for (size_t row = 0; row < labels.size(); ++row) {
        // Each row starts with its label cell, so a column at position j in the list lands at
        // index j + 1.
        TReportRow cells { labels[row] };
        for (const TPerformanceColumn& column : columns)
            cells.push_back(column.Cells[row]);
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace pl
