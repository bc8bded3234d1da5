#pragma once

#include "core/reports/budget_summary.h"
#include "core/reports/chart_data.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TCurrencyManager;
class TPortfolioManager;

// A property a portfolio chart adds, with the rate of its portfolio's base currency.
struct TChartProperty {
    const TCalculatorData* Property = nullptr;
    Currency BaseRate = Currency::fromUnits(1);
};

// The properties of the open portfolios (or of the one whose ID is portfolioID; every
// portfolio when it is empty) that the summary adds: every one but the sold ones, in
// portfolio and list order.
std::vector<TChartProperty> ChartProperties(
    const TPortfolioManager& portfolios, const TCurrencyManager& currencies, const std::string& portfolioID = {});

// "Composition": each property's estimated market value and unrealised equity (its
// value less both loans' amounts) as bars, converted into the display currency
// (display.DisplayRate, display.Symbol) and not divided. Each property shows its
// current figures (What If while What If is on).
TChartData CompositionChart(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display);

// "Yearly Net Cash Flow": the budgeted ("Budget") and the actual ("Actual") net cash
// flow of every year,
// summed over the properties and divided into display.PeriodsPerYear periods. Years
// are told apart by title: the closed years in title order, then "Current".
TChartData YearlyCashFlowChart(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display);

// Both charts: what the Home tab shows for the chosen portfolio.
std::vector<TChartData> PortfolioCharts(const std::vector<TChartProperty>& properties, const TSummaryDisplay& display);

} // namespace pl
