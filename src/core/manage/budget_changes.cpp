#include "core/manage/budget_changes.h"

#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

#include <optional>

namespace pl {

void ApplyToBudgetFigures(TCalculatorData& property, const std::function<void(TBudgetData&)>& change)
{
    std::optional<TUpdateGuard> guard;
    if (property.NotifyEnabled())
        guard.emplace(property);

    change(property.BudgetData());
    const uint8_t shown = property.WhatIfMode();
    // Before the first switch there is no other copy; an unknown mode keeps no copy of
    // its own to switch through.
    if (!property.WhatIfCopiesReady() || (shown != TCalculatorData::ModeBudget && shown != TCalculatorData::ModeWhatIf))
        return;
    const uint8_t other
        = shown == TCalculatorData::ModeBudget ? TCalculatorData::ModeWhatIf : TCalculatorData::ModeBudget;
    property.ChangeWhatIfMode(other);
    change(property.BudgetData());
    property.ChangeWhatIfMode(shown);
}

int CalculateAllRepayments(TPropertyManager& manager, TPropertyType shown)
{
    int count = 0;
    for (const auto& property : manager.PropertyList()) {
        const TPropertyType type = property->PropertyType();
        if (type == ptSold || (shown != ptAll && type != shown))
            continue;
        ApplyToBudgetFigures(*property, [](TBudgetData& budget) {
            budget.Loan().CalculateRepayment();
            budget.Equity().CalculateRepayment();
        });
        ++count;
    }
    return count;
}

} // namespace pl
