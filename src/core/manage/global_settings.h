#pragma once

#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <cstdint>
#include <optional>

namespace pl {

class TBudgetData;
class TCalculatorDefaults;
class TPropertyManager;

// The settings of new properties as the defaults dialog and the global settings window
// edit them. Every value is optional: a setting that is not chosen (an unchecked group,
// a list with nothing selected) or whose text could not be read is left as it is.
struct TPropertySettings {
    std::optional<Currency> LoanRate;
    std::optional<int32_t> LoanPeriod;
    std::optional<TRepaymentType> LoanRepaymentType;
    std::optional<TFrequency> LoanFrequency;
    std::optional<Currency> EquityRate;
    std::optional<int32_t> EquityPeriod;
    std::optional<TRepaymentType> EquityRepaymentType;
    std::optional<TFrequency> EquityFrequency;
    std::optional<TCostType> BalanceCostType;
    std::optional<Currency> DepositPercent;
    std::optional<TCostType> DepositCostType;
    std::optional<int32_t> Occupancy;
    std::optional<Currency> ManagementFeesPercent;
    std::optional<Currency> MaintenanceCostsPercent;
    // The funding of every closing cost.
    std::optional<TCostType> ClosingCostsCostType;
};

// Sets the chosen settings on the defaults for new properties.
void ApplySettingsToDefaults(TCalculatorDefaults& defaults, const TPropertySettings& settings);

// Sets the chosen settings on one set of budget figures, in this order: the loan's rate,
// period, type and frequency, the same for the equity loan, the balance's funding, the
// deposit percent and funding, the occupancy, the management and maintenance percents,
// and the funding of all closing costs.
void ApplySettingsToBudget(TBudgetData& budget, const TPropertySettings& settings);

// The properties the global settings change: those not sold and of the type shown
// (ptAll: every type).
int CountSettingsTargets(const TPropertyManager& manager, TPropertyType shown);

// Sets the chosen settings on every property CountSettingsTargets counts, in list
// order, on the Budget-mode figures and the What-If copy alike, each property
// recalculating and notifying once. Returns how many properties were changed.
int ApplyGlobalSettings(TPropertyManager& manager, TPropertyType shown, const TPropertySettings& settings);

} // namespace pl
