#pragma once

#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

#include <functional>

namespace pl {

// Applies change to the property's Budget-mode figures and, once the property has used
// the What If mode, to its what-if figures as well, whichever of them is live now. The
// property ends in the mode it was in. Commands that change many properties at once go
// through here, so that a property shown in What If mode neither loses the change at
// the next save (only the Budget-mode figures are saved) nor hides it from the user.
void ChangeBudgetFigures(TCalculatorData& property, const std::function<void(TBudgetData&)>& change);

// The figures a save writes for the property: the live budget in Budget mode, the
// saved Budget-mode copy while What If is shown.
const TBudgetData& BudgetModeFigures(const TCalculatorData& property);

} // namespace pl
