#include "core/manage/global_settings.h"

#include "core/manage/budget_changes.h"
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/calculator_defaults.h"

namespace pl {

namespace {

// Calls set with the value when there is one.
template <typename T, typename Setter> void setChosen(const std::optional<T>& value, Setter set)
{
    if (value)
        set(*value);
}

bool isTarget(const TCalculatorData& property, TPropertyType shown)
{
    const TPropertyType type = property.PropertyType();
    return type != ptSold && (shown == ptAll || type == shown);
}

} // namespace

void ApplySettingsToDefaults(TCalculatorDefaults& d, const TPropertySettings& s)
{
    setChosen(s.LoanRate, [&](Currency v) { d.SetLoanRate(v); });
    setChosen(s.LoanPeriod, [&](int32_t v) { d.SetLoanPeriod(v); });
    setChosen(s.LoanRepaymentType, [&](TRepaymentType v) { d.SetLoanRepaymentType(v); });
    setChosen(s.LoanFrequency, [&](TFrequency v) { d.SetLoanFrequency(v); });
    setChosen(s.EquityRate, [&](Currency v) { d.SetEquityRate(v); });
    setChosen(s.EquityPeriod, [&](int32_t v) { d.SetEquityPeriod(v); });
    setChosen(s.EquityRepaymentType, [&](TRepaymentType v) { d.SetEquityRepaymentType(v); });
    setChosen(s.EquityFrequency, [&](TFrequency v) { d.SetEquityFrequency(v); });
    setChosen(s.BalanceCostType, [&](TCostType v) { d.SetBalanceCostType(v); });
    setChosen(s.DepositPercent, [&](Currency v) { d.SetDepositPercent(v); });
    setChosen(s.DepositCostType, [&](TCostType v) { d.SetDepositCostType(v); });
    setChosen(s.Occupancy, [&](int32_t v) { d.SetOccupancy(v); });
    setChosen(s.ManagementFeesPercent, [&](Currency v) { d.SetManagementFeesPercent(v); });
    setChosen(s.MaintenanceCostsPercent, [&](Currency v) { d.SetMaintenanceCostsPercent(v); });
    setChosen(s.ClosingCostsCostType, [&](TCostType v) { d.SetOutgoingsCostType(v); });
}

void ApplySettingsToBudget(TBudgetData& b, const TPropertySettings& s)
{
    for (auto [bound, rate, period, type, frequency] :
        { std::tuple { &b.Loan(), &s.LoanRate, &s.LoanPeriod, &s.LoanRepaymentType, &s.LoanFrequency },
            std::tuple { &b.Equity(), &s.EquityRate, &s.EquityPeriod, &s.EquityRepaymentType, &s.EquityFrequency } }) {
        // A structured binding cannot be captured by every compiler in use.
        TLoan* loan = bound;
        setChosen(*rate, [loan](Currency v) { loan->SetRate(v); });
        setChosen(*period, [loan](int32_t v) { loan->SetPeriod(v); });
        setChosen(*type, [loan](TRepaymentType v) { loan->SetRepaymentType(v); });
        setChosen(*frequency, [loan](TFrequency v) { loan->SetFrequency(v); });
    }
    TPropertyCost& costs = b.PropertyCosts();
    setChosen(s.BalanceCostType, [&](TCostType v) { costs.SetBalanceCostType(v); });
    setChosen(s.DepositPercent, [&](Currency v) { costs.SetDepositPercent(v); });
    setChosen(s.DepositCostType, [&](TCostType v) { costs.Deposit().SetCostType(v); });
    setChosen(s.Occupancy, [&](int32_t v) { b.Rent().SetExpectedOccupancy(v); });
    setChosen(s.ManagementFeesPercent, [&](Currency v) { b.OngoingCosts().SetPropertyManagementFeesPercent(v); });
    setChosen(s.MaintenanceCostsPercent, [&](Currency v) { b.OngoingCosts().SetMaintenanceCostsPercent(v); });
    setChosen(s.ClosingCostsCostType, [&](TCostType v) { b.ClosingCosts().SetAllCostTypes(v); });
}

int CountSettingsTargets(const TPropertyManager& manager, TPropertyType shown)
{
    int count = 0;
    for (const auto& property : manager.PropertyList())
        count += isTarget(*property, shown) ? 1 : 0;
    return count;
}

int ApplyGlobalSettings(TPropertyManager& manager, TPropertyType shown, const TPropertySettings& settings)
{
    int count = 0;
    for (const auto& property : manager.PropertyList()) {
        if (!isTarget(*property, shown))
            continue;
        ApplyToBudgetFigures(*property, [&settings](TBudgetData& budget) { ApplySettingsToBudget(budget, settings); });
        ++count;
    }
    return count;
}

} // namespace pl
