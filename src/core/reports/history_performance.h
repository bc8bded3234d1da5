#pragma once

#include "core/reports/history_report.h"

#include <array>
#include <string>
#include <vector>

namespace pl {

class TCalculatorData;

inline constexpr int kPerformanceRows = 24;

// One column of the history performance: the kind ("Budget" or "Actuals"), the year's
// title and the 24 cells beside the labels (rows 0 and 1 hold the kind and the title).
struct TPerformanceColumn {
    std::string Kind;
    std::string Title;
    std::array<TReportCell, kPerformanceRows> Cells;
};

// The labels of the performance rows, column 0.
std::array<TReportCell, kPerformanceRows> PerformanceLabels();

// The columns for the current year and then the closed years from the last to the
// first: a budget column (full-year figures) when showBudget, an actuals column
// (year-to-date figures) when showActuals. Money is converted and divided into each
// data's own display periods; display.Summary.PeriodsPerYear is not used.
std::vector<TPerformanceColumn> PerformanceColumns(
    const TCalculatorData& property, bool showBudget, bool showActuals, const THistoryDisplay& display);

// The labels and the columns as one table named "History Performance".
TReportTable PerformanceTable(const std::vector<TPerformanceColumn>& columns);

} // namespace pl
