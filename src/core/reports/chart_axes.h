#pragma once

#include "core/reports/budget_summary.h"
#include "core/reports/chart_data.h"

#include <cstdint>
#include <string>

namespace pl {

// The value axis's title of a chart of flows: "Amount ($ per Week)"; a year's flows read
// "per Year".
std::string FlowAxisTitle(const std::string& symbol, int32_t periodsPerYear);

// The value axis's title of a chart of what is held (values, balances): "Amount ($)".
std::string HoldingAxisTitle(const std::string& symbol);

// Adds a value and its shown text (money with the display's symbol and cents) to series.
void AddChartValue(TChartSeries& series, Currency value, const TSummaryDisplay& display);

// Whether every value of every series is 0.
bool AllZero(const TChartData& chart);

} // namespace pl
