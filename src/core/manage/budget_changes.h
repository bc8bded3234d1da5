#pragma once

#include "core/model/enumerations.h"

#include <functional>

namespace pl {

class TBudgetData;
class TCalculatorData;
class TPropertyManager;

// Changes a property's budget for a command that changes many properties at once: the
// Budget-mode figures and, once the property has used What If, the What-If copy alike,
// whichever mode is shown. The mode shown stays, and so the change is never lost at
// the next save or switch of mode. change is called once per set of figures, with the
// live budget holding them. The property notifies once at the end (unless its
// notification was already suspended by the caller).
void ApplyToBudgetFigures(TCalculatorData& property, const std::function<void(TBudgetData&)>& change);

// Recalculates the loan and equity repayments of every property of the manager that
// is not sold and is of the type shown (ptAll: every type), in list order, in both
// sets of figures. Returns how many properties were recalculated.
int CalculateAllRepayments(TPropertyManager& manager, TPropertyType shown);

} // namespace pl
