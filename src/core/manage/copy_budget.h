#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

#include <vector>

namespace pl {

class TCalculatorData;

// One journal entry that "Copy Budget to Actual" makes.
struct TBudgetActualItem {
    TJournalItemType Type = 0;
    Currency Amount;
};

// The 38 entries that stand for a property's budget in its actuals, in journal order:
// price, deposit, value and appreciation (301, 302, 308, 309), the year's rent, other
// income and tax benefit (321-323, weekly amounts times 52, the rent not adjusted for
// occupancy), the eleven closing costs (701-711), the loan and the equity with the
// year's interest and principal and the balance left after the principal of every
// closed year and this one (801-804, 811-814), the cash needed (821) and the ongoing
// costs (902-912; management and maintenance at full occupancy). The sale types
// (303-307) and the loan repayments (901) have no budget figure and are not made.
//
// The figures are the Budget-mode ones, also while the property shows What If: the
// actuals record what the investor budgeted, never a hypothesis.
std::vector<TBudgetActualItem> BudgetToActualItems(const TCalculatorData& property);

// Replaces the property's journal by BudgetToActualItems, each entry with a new ID,
// dated now and without description or notes. The actuals notify once.
void CopyBudgetToActual(TCalculatorData& property, TDate now);

} // namespace pl
