#pragma once

#include "core/calc/portfolio_summary.h"
#include "core/model/currency.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// How a value of the master summary is shown: money in the display currency, a
// percentage ("#0.00%"), whole years ("#0 yrs") or whole weeks ("#0 wks").
enum class TSummaryCellKind : uint8_t { Money, Percent, Years, Weeks };

// One figure row of the master summary: its grid row, a stable key (the command
// line's name for it), the label, and the values of the Evaluating, Own and All blocks
// as they are shown, with the red flag of each.
struct TMasterSummaryRow {
    int Row = 0;
    std::string Key;
    std::string Label;
    TSummaryCellKind Kind = TSummaryCellKind::Money;
    bool Bold = false;
    bool Italic = false;
    std::array<Currency, 3> Values {};
    std::array<bool, 3> Red {};
};

// A title row spanning the grid.
struct TMasterSummaryTitle {
    int Row = 0;
    std::string Text;
};

// The master summary has this many rows and columns (labels, Evaluating, Own, All).
inline constexpr int MasterSummaryRowCount = 34;
inline constexpr int MasterSummaryColumnCount = 4;

// Row 0: "Budget Figures", then each block's name with its count ("Own [2]"). The
// All column counts its own block, so its header always matches the column.
std::array<std::string, 4> MasterSummaryHeaders(const TPortfolioSummary& summary);

// "SUMMARY", "PROFITABILITY", "RETURN", "EQUITY" and "BREAK EVEN" with their rows.
const std::vector<TMasterSummaryTitle>& MasterSummaryTitles();

// Every figure row of the master summary from the blocks' yearly totals (already in
// the display currency). Flows (repayments, costs, rent, cash flow and profit, the
// break-even receipts) are divided into periodsPerYear periods with one rounding;
// prices, borrowings, cash needed and equity stay whole; ratios come from
// SummaryRatios and do not change with the period.
std::vector<TMasterSummaryRow> MasterSummaryRows(
    const TPortfolioSummary& summary, int32_t periodsPerYear, bool useEquityCashOnCash);

} // namespace pl
