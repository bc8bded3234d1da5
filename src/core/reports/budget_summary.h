#pragma once

#include "core/calc/budget_figures.h"
#include "core/model/currency.h"
#include "core/reports/report_table.h"
#include "core/reports/shown_cells.h"

#include <array>
#include <string>
#include <vector>

namespace pl {

class TBudgetData;

// One row of a summary grid: a title spanning the grid, the column headers, or a
// label with a value per variant (the full year, then the expected occupancy). A
// spanning row has one value across both columns.
struct TSummaryRow {
    enum class Kind : uint8_t { Title, Headers, Values } Type = Kind::Values;
    std::string Label;
    std::string Hint;
    bool Bold = false;
    bool Italic = false;
    bool Spanning = false;
    std::array<TReportCell, 2> Cells;
};

// One of the four grids of the budget summary strip.
struct TSummaryGrid {
    std::string Name;
    std::vector<TSummaryRow> Rows;
};

// The budget summary strip of a budget: the risk assessment, the profitability, the
// earnings returns and the equity return with the break-even figures, each figure for
// the full year and for the expected occupancy. Money is converted to the display
// currency and divided into display periods with one rounding; the gross equity, an
// amount the property holds rather than a flow of the year, is converted but not
// divided; percentages, weeks and years are neither. Red marks and verdicts follow the rules of each row: a test is
// judged on its exact ratio, and a test that does not apply shows nothing. The figures come from TBudgetFigures;
// nothing is computed here but the display.
std::array<TSummaryGrid, 4> BudgetSummaryGrids(const TBudgetData& budget, const TSummaryDisplay& display);

// The text of the occupancy column's header: "@48 Wks".
std::string OccupancyHeader(int32_t weeks);

} // namespace pl
