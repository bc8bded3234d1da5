// The performance report: a budget and an actual row per year, side by side.
#include "core/reports/history_performance.h"
#include "core/reports/property_charts.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"

#include <algorithm>

namespace pl {

namespace {

using C = TReportCells;

// The rows of a performance column shown in the report, in column order: the cash
// flow, the earnings and the equity figures.
constexpr int kShownRows[] = { 2, 3, 4, 5, 6, 7, 8, 13, 14, 16, 21, 22, 23 };

TReportCell heading(const std::string& text, int span)
{
    TReportCell cell = C::title(text, 1)[0];
    cell.Centred = true;
    cell.Span = span;
    return cell;
}

TReportTable performanceTable(const std::vector<TPerformanceColumn>& columns)
{
    TReportTable table { "Performance", {} };
    table.Rows.push_back(
        Padded({ heading("", 2), {}, heading("Profitability", 7), {}, {}, {}, {}, {}, {}, heading("Return", 6) }, 15));
    table.Rows.push_back(Padded({ heading("", 2), {}, heading("Cash Flow", 7), {}, {}, {}, {}, {}, {},
                                    heading("Earnings", 3), {}, {}, heading("Equity", 3) },
        15));
    TReportRow header { heading("Budget / Actual Year", 2), {} };
    for (const char* caption : { "Cash Receipts", "- Cash Payments", "= Net Cash Flow", "+ Principal Payments",
             "+ Capital Costs", "- Depreciation", "= Net Profit", "Gross Return", "Net Return", "Cash On Cash",
             "Gross Equity", "Gross Equity", "Net Equity" })
        header.push_back(heading(caption, 1));
    table.Rows.push_back(header);
    for (const TPerformanceColumn& column : columns) {
        // The kind marks the row as the small picture does on paper.
        TReportCell kind = C::text(column.Kind == "Budget" ? "Budget" : "Actual");
        kind.Italic = column.Kind != "Budget";
        TReportRow row { kind, C::text(column.Title) };
        for (const int shown : kShownRows)
            row.push_back(column.Cells[static_cast<size_t>(shown)]);
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

TReport PerformanceReport(
    const TCalculatorData& property, bool includeBudget, bool includeActuals, const THistoryDisplay& display)
{
    TReport report { "Proplens: Performance Report", {} };
    TReportPage page { "Performance", true, {}, {}, {} };
    page.Tables.push_back(PropertyHeaderTable(property));
    page.Tables.push_back(performanceTable(PerformanceColumns(property, includeBudget, includeActuals, display)));
    report.Pages.push_back(std::move(page));
    // The years at a glance, on a page of their own when there is anything to draw.
    std::vector<TChartData> charts = PropertyCharts(property, display);
    if (std::any_of(charts.begin(), charts.end(), [](const TChartData& chart) { return chart.HasData(); }))
        report.Pages.push_back({ "Charts", true, {}, {}, std::move(charts) });
    return report;
}

} // namespace pl
