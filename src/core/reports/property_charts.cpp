/*
 * Builds the property's three charts from its history entries, with the years reordered oldest
 * first so that Current is the last category. The cash flow and profit charts copy, for each
 * chosen row, the budget and actual cells of the history performance columns, so their values and
 * texts match that grid in the property's display period. The equity chart projects each year's
 * budget for a single year instead, and stacks the loan, equity loan and equity balances at that
 * year's end, converted but not divided. Each chart sets Empty when it has nothing to draw.
 */
#include "core/reports/property_charts.h"

#include "core/calc/currency_conversion.h"
#include "core/calc/projection.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/number_format.h"
#include "core/reports/chart_axes.h"
#include "core/reports/history_performance.h"

#include <algorithm>

namespace pl {

namespace {

// Rows of the performance columns the charts draw.
constexpr size_t kReceiptsRow = 2;
// These are indices into each performance column's Cells. They must follow the row order
// PerformanceColumns builds, or the series read the wrong figures.
constexpr size_t kPaymentsRow = 3;
constexpr size_t kCashFlowRow = 4;
constexpr size_t kProfitRow = 8;
constexpr size_t kAfterAppreciationRow = 9;

// The years oldest first, as a chart's categories run.
std::vector<THistoryEntry> yearsInOrder(const TCalculatorData& property)
{
    std::vector<THistoryEntry> entries = HistoryEntries(property);
    // HistoryEntries gives the years the other way round, with Current first, so reversing the
    // list puts Current last.
    std::reverse(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> titles(const std::vector<THistoryEntry>& entries)
{
    std::vector<std::string> result;
    for (const THistoryEntry& entry : entries)
        result.push_back(entry.Title);
    return result;
}

// A chart of performance rows: per row a budget and an actuals series, each value the
// cell the performance grid shows for that year.
TChartData performanceChart(const TCalculatorData& property, const THistoryDisplay& display, TChartData chart,
    const std::vector<std::pair<size_t, std::string>>& rows)
{
    const std::vector<THistoryEntry> entries = yearsInOrder(property);
    chart.Categories = titles(entries);
    chart.CategoryAxis = "Year";
    chart.ValueAxis = FlowAxisTitle(display.Summary.Symbol, property.DisplayDivision());
    // The columns run current first, budget then actuals per year.
    THistoryDisplay shown = display;
    // Dividing by the property's own display period keeps the cells in step with the value axis
    // title set above.
    shown.Summary.PeriodsPerYear = property.DisplayDivision();
    const std::vector<TPerformanceColumn> columns = PerformanceColumns(property, true, true, shown);
    for (const auto& [row, caption] : rows)
        for (size_t kind = 0; kind < 2; ++kind) {
            TChartSeries series { caption + (kind == 0 ? " (Budget)" : " (Actual)"), {}, {} };
            // The columns run newest first while the categories run oldest first, so year counts
            // down. With three entries, category 0 reads column pair 2 (columns 4 and 5), which is
            // the oldest year.
            for (size_t year = entries.size(); year-- > 0;) {
                // Each year has two adjacent columns, budget at the even index and actuals at the
                // odd one, matching kind 0 and 1. The at call throws if a row or column is
                // missing.
                const TReportCell& cell = columns.at(year * 2 + kind).Cells.at(row);
                series.Values.push_back(cell.Value);
                series.Texts.push_back(cell.Text);
            }
            chart.Series.push_back(std::move(series));
        }
    return chart;
}

} // namespace

TChartData CashFlowChart(const TCalculatorData& property, const THistoryDisplay& display)
{
    TChartData chart;
    chart.Name = "cash_flow";
    chart.Title = "Cash Flow";
    chart.Kind = TChartKind::Bars;
    chart = performanceChart(property, display, std::move(chart),
        { { kReceiptsRow, "Cash Receipts" }, { kPaymentsRow, "Cash Payments" }, { kCashFlowRow, "Net Cash Flow" } });
    if (AllZero(chart))
        chart.Empty = "There are no receipts or payments to chart for this property yet.";
    return chart;
}

TChartData ProfitChart(const TCalculatorData& property, const THistoryDisplay& display)
{
    TChartData chart;
    chart.Name = "profit";
    chart.Title = "Profit";
    chart.Kind = TChartKind::Lines;
    chart = performanceChart(property, display, std::move(chart),
        { { kProfitRow, "Net Profit" }, { kAfterAppreciationRow, "After Appreciation" } });
    if (AllZero(chart))
        chart.Empty = "There is no profit to chart for this property yet.";
    return chart;
}

TChartData EquityChart(const TCalculatorData& property, const THistoryDisplay& display)
{
    TChartData chart;
    chart.Name = "equity";
    chart.Title = "Equity Build-Up";
    chart.Kind = TChartKind::StackedArea;
    chart.CategoryAxis = "Year";
    chart.ValueAxis = HoldingAxisTitle(display.Summary.Symbol);
    const std::vector<THistoryEntry> entries = yearsInOrder(property);
    chart.Categories = titles(entries);
    TChartSeries loan { "Loan Balance", {}, {} };
    TChartSeries equityLoan { "Equity Loan Balance", {}, {} };
    TChartSeries equity { "Equity", {}, {} };
    bool anyValue = false;
    const TSummaryDisplay& shown = display.Summary;
    // A division of 1 converts a balance without splitting it into display periods.
    const auto held = [&](Currency amount) { return DisplayAmount(amount, shown.BaseRate, shown.DisplayRate, 1); };
    for (const THistoryEntry& entry : entries) {
        // The budget's own year: its value and what both loans owe at its end.
        TProjectionSettings settings = ResolveProjectionSettings({}, *entry.Budget);
        // Empty stored assumptions take the defaults. One hold year is enough, since only the end
        // of the budget's own year is read.
        settings.HoldYears = 1;
        const TProjectionYear year = Project(*entry.Budget, settings, shown.Options).Years.at(0);
        // Only market value decides whether the chart is empty; loan balances alone do not count.
        anyValue = anyValue || !year.MarketValue.isZero();
        AddChartValue(loan, held(year.LoanBalance), shown);
        AddChartValue(equityLoan, held(year.EquityBalance), shown);
        AddChartValue(equity, held(year.Equity), shown);
        // Only the drawn value is raised to 0; the text added with it keeps the negative amount.
        equity.Values.back() = std::max(Currency(), equity.Values.back());
    }
    // Stacking in this order puts equity on top, so the top edge is the loan plus the equity loan
    // plus the equity.
    chart.Series = { std::move(loan), std::move(equityLoan), std::move(equity) };
    if (!anyValue)
        chart.Empty = "There is no market value to chart for this property yet.";
    return chart;
}

std::vector<TChartData> PropertyCharts(const TCalculatorData& property, const THistoryDisplay& display)
{
    return { CashFlowChart(property, display), ProfitChart(property, display), EquityChart(property, display) };
}

} // namespace pl
