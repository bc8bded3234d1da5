#include "core/manage/budget_change.h"

namespace pl {

void ChangeBudgetFigures(TCalculatorData& property, const std::function<void(TBudgetData&)>& change)
{
    change(property.BudgetData());
    const uint8_t mode = property.WhatIfMode();
    const bool twoModes = mode == TCalculatorData::ModeBudget || mode == TCalculatorData::ModeWhatIf;
    if (!property.WhatIfCopiesReady() || !twoModes)
        return;
    // The other mode's figures become live for the change, then go back to their copy.
    const uint8_t other
        = mode == TCalculatorData::ModeBudget ? TCalculatorData::ModeWhatIf : TCalculatorData::ModeBudget;
    property.ChangeWhatIfMode(other);
    change(property.BudgetData());
    property.ChangeWhatIfMode(mode);
}

const TBudgetData& BudgetModeFigures(const TCalculatorData& property)
{
    const bool showsBudget = property.WhatIfMode() == TCalculatorData::ModeBudget || !property.WhatIfCopiesReady();
    return showsBudget ? property.BudgetData() : property.BaseBudget();
}

} // namespace pl
