#pragma once

#include "core/calc/calculations.h"
#include "core/reports/budget_summary.h"

#include <array>

namespace pl {

class TActualData;
class TActualFigures;
class TBudgetData;

// The risk figures of a year's journal, judged with what the journal cannot give: the
// average interest rate and the loan-to-value ratio of the same property's budget.
struct TActualRiskFigures {
    Currency AverageInterestRate;
    Currency LoanToValueRatio;
    Currency RiskFreeReturn;
    TRiskTest NPPv3I;
    TRiskTest ProfitRiskAssessment;
    TRiskTest DangerMoneyMultiple;
};

// The risk figures of figures' journal against budget, the budget of the same
// property (or of the same closed year). An experience outside 0..2 counts as novice.
TActualRiskFigures ActualRiskFigures(
    const TActualFigures& figures, const TBudgetData& budget, const TFigureOptions& options);

// The actuals summary strip under the Actual page: the year-to-date risk assessment,
// profitability, earnings returns and equity return of a journal, one value per row
// (Cells[0]). The "Year To Date" and "Earnings" rows are Headers rows whose first cell
// holds the text. Money is converted to the display currency and divided into the
// journal's display periods with one rounding (the gross equity, a standing amount, is
// converted only); percentages and years are neither. The rate and the loan-to-value
// ratio come from budget, which must be the same property's.
std::array<TSummaryGrid, 4> ActualSummaryGrids(
    const TActualData& actuals, const TBudgetData& budget, const TSummaryDisplay& display);

} // namespace pl
