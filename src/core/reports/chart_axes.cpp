/*
 * Builds the value-axis titles and tooltip texts of charts. Flow titles name a period from a
 * periods-per-year count, and holding titles name only the currency symbol. AddChartValue appends
 * one value and one text together, so a series's Values and Texts stay the same length.
 */
#include "core/reports/chart_axes.h"

#include "core/model/number_format.h"

#include <algorithm>

namespace pl {

namespace {

// Any count other than 52, 26, 12, 4 or 2 is named a year. That includes 1, 0 and negative counts.
std::string periodName(int32_t periodsPerYear)
{
    switch (periodsPerYear) {
    case 52:
        return "Week";
    case 26:
        return "Fortnight";
    case 12:
        return "Month";
    case 4:
        return "Quarter";
    case 2:
        return "Half-Year";
    default:
        return "Year";
    }
}

std::string amountIn(const std::string& unit)
{
    return unit.empty() ? std::string("Amount") : "Amount (" + unit + ")";
}

} // namespace

std::string FlowAxisTitle(const std::string& symbol, int32_t periodsPerYear)
{
    const std::string per = "per " + periodName(periodsPerYear);
    // Example: symbol "$" with 52 periods gives "Amount ($ per Week)". An empty symbol gives
    // "Amount (per Week)".
    return amountIn(symbol.empty() ? per : symbol + " " + per);
}

std::string HoldingAxisTitle(const std::string& symbol)
{
    return amountIn(symbol);
}

void AddChartValue(TChartSeries& series, Currency value, const TSummaryDisplay& display)
{
    series.Values.push_back(value);
    series.Texts.push_back(FormatMoney(value, display.Symbol, display.ShowCents, display.Locale));
}

bool AllZero(const TChartData& chart)
{
    // A chart with no series, or whose series have no values, counts as all zero.
    return std::all_of(chart.Series.begin(), chart.Series.end(), [](const TChartSeries& series) {
        return std::all_of(series.Values.begin(), series.Values.end(), [](Currency value) { return value.isZero(); });
    });
}

} // namespace pl
