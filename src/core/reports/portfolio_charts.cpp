/*
 * Gathers the properties behind the Home tab's charts and builds two charts from them.
 * ChartProperties pairs each unsold property with its portfolio's base rate. The chart functions
 * read named figures through the figure catalog and convert them with DisplayAmount into the
 * display currency. They add each figure to a series with AddChartValue. A chart gets an Empty
 * message when there are no properties or when every value is zero.
 */
#include "core/reports/portfolio_charts.h"

#include "core/calc/actual_figures.h"
#include "core/calc/currency_conversion.h"
#include "core/calc/figure_catalog.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/property_manager.h"
#include "core/model/calculator_data.h"
#include "core/reports/chart_axes.h"
#include "core/reports/history_report.h"

#include <algorithm>
#include <map>

namespace pl {

namespace {

// Key of the open year in the yearly chart. It is also that category's caption.
const std::string kCurrent = "Current";

// Reads a named budget figure at bvFull. The name must be one FindBudgetFigure knows, and its
// value must hold a Currency for std::get to succeed.
Currency budgetFigure(const TBudgetData& budget, const TFigureOptions& options, std::string_view name)
{
    const TBudgetFigures figures(budget, options);
    return std::get<Currency>(FindBudgetFigure(name)->Value(figures, bvFull));
}

Currency actualFigure(const TActualData& actuals, const TFigureOptions& options, std::string_view name)
{
    const TActualFigures figures(actuals, options);
    // Value is a pointer to a member function of TActualFigures, so it is called on the figures
    // built here.
    return (figures.*(FindActualFigure(name)->Value))();
}

} // namespace

std::vector<TChartProperty> ChartProperties(
    const TPortfolioManager& portfolios, const TCurrencyManager& currencies, const std::string& portfolioID)
{
    std::vector<TChartProperty> result;
    for (const auto& portfolio : portfolios.Portfolios()) {
        // An empty portfolioID keeps every portfolio.
        if (!portfolioID.empty() && portfolio->ID() != portfolioID)
            continue;
        // Looked up once per portfolio and shared by all its properties, so each amount is
        // converted from its own portfolio's base currency.
        const Currency baseRate = currencies.FindCurrency(portfolio->Header().BaseCurrencyID).Rate();
        for (const auto& property : portfolio->PropertyManager().PropertyList())
            if (property->PropertyType() != ptSold)
                result.push_back({ property.get(), baseRate });
    }
    return result;
}

TChartData CompositionChart(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display)
{
    TChartData chart;
    chart.Name = "composition";
    chart.Title = "Composition";
    chart.Kind = TChartKind::Bars;
    chart.CategoryAxis = "Property";
    chart.ValueAxis = HoldingAxisTitle(display.Symbol);
    TChartSeries value { "Market Value", {}, {} };
    TChartSeries equity { "Equity", {}, {} };
    for (const TChartProperty& entry : properties) {
        const TBudgetData& budget = entry.Property->BudgetData();
        const auto held = [&](std::string_view name) {
            // One period per year, because market value and equity are standing amounts that are
            // not divided.
            return DisplayAmount(budgetFigure(budget, display.Options, name), entry.BaseRate, display.DisplayRate, 1);
        };
        chart.Categories.push_back(entry.Property->Title());
        AddChartValue(value, held("EstMarketValue"), display);
        AddChartValue(equity, held("UnrealisedEquity"), display);
    }
    chart.Series = { std::move(value), std::move(equity) };
    if (properties.empty())
        chart.Empty = "There are no properties to chart in this portfolio.";
    else if (AllZero(chart))
        chart.Empty = "No market value has been entered for these properties yet.";
    return chart;
}

TChartData YearlyCashFlowChart(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display)
{
    TChartData chart;
    chart.Name = "yearly_cash_flow";
    chart.Title = "Yearly Net Cash Flow";
    chart.Kind = TChartKind::Bars;
    chart.CategoryAxis = "Year";
    chart.ValueAxis = FlowAxisTitle(display.Symbol, display.PeriodsPerYear);
    // Per year title: the budgeted and the actual net cash flow.
    std::map<std::string, std::pair<Currency, Currency>> years;
    for (const TChartProperty& entry : properties)
        for (const THistoryEntry& year : HistoryEntries(*entry.Property)) {
            const auto shown = [&](Currency amount) {
                return DisplayAmount(amount, entry.BaseRate, display.DisplayRate, display.PeriodsPerYear);
            };
            // Years are merged by title across properties, and an entry with an empty ID is the
            // open year. operator[] starts a new year at two zero amounts.
            auto& [budget, actual] = years[year.ID.empty() ? kCurrent : year.Title];
            // The budget side reads the full net cash flow, and the actual side reads the actuals'
            // NetCashFlow. Both go through the same conversion.
            budget = budget + shown(budgetFigure(*year.Budget, display.Options, "NetCashFlowFull"));
            actual = actual + shown(actualFigure(*year.Actuals, display.Options, "NetCashFlow"));
        }
    TChartSeries budget { "Budget", {}, {} };
    TChartSeries actual { "Actual", {}, {} };
    const auto add = [&](const std::string& title, const std::pair<Currency, Currency>& amounts) {
        chart.Categories.push_back(title);
        AddChartValue(budget, amounts.first, display);
        AddChartValue(actual, amounts.second, display);
    };
    // std::map yields the titles in sorted order. "Current" is skipped here and added after the
    // loop, so the open year is always the last category.
    for (const auto& [title, amounts] : years)
        if (title != kCurrent)
            add(title, amounts);
    if (const auto current = years.find(kCurrent); current != years.end())
        add(kCurrent, current->second);
    chart.Series = { std::move(budget), std::move(actual) };
    if (properties.empty())
        chart.Empty = "There are no properties to chart in this portfolio.";
    else if (AllZero(chart))
        chart.Empty = "The properties of this portfolio have no cash flow yet.";
    return chart;
}

std::vector<TChartData> PortfolioCharts(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display)
{
    return { CompositionChart(properties, display), YearlyCashFlowChart(properties, display) };
}

} // namespace pl
