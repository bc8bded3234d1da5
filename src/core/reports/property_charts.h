#pragma once

#include "core/reports/chart_data.h"
#include "core/reports/history_report.h"

#include <vector>

namespace pl {

class TCalculatorData;

// The charts of a property, year by year: the closed years from the first to the last,
// then "Current". Flows are the history performance's full-year figures, converted and
// divided into the property's display period as its columns show them; values and
// balances are converted but not divided. A chart with nothing to draw holds a short
// sentence in Empty instead.

// "Cash Flow": cash receipts, cash payments and net cash flow as bars, the budget and
// the actuals of each side by side.
TChartData CashFlowChart(const TCalculatorData& property, const THistoryDisplay& display);

// "Profit": net profit and the profit after appreciation as lines, budget and actuals.
TChartData ProfitChart(const TCalculatorData& property, const THistoryDisplay& display);

// "Equity Build-Up": the year's budgeted market value at its end split into what is
// owed on the loan, what is owed on the equity loan and the equity left, as stacked
// areas whose top is the market value. Equity below 0 is drawn as 0; its text keeps
// the amount.
TChartData EquityChart(const TCalculatorData& property, const THistoryDisplay& display);

// The three charts above, in that order: what a property's "Charts" page shows and prints.
std::vector<TChartData> PropertyCharts(const TCalculatorData& property, const THistoryDisplay& display);

} // namespace pl
