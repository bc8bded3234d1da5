#include "core/manage/tax_benefit_share.h"

#include "core/calc/budget_figures.h"
#include "core/manage/budget_changes.h"
#include "core/manage/currency_manager.h"
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

namespace pl {

Currency DeductibleExpensesOf(const TCalculatorData& property)
{
    return TBudgetFigures(property.BudgetData()).DeductibleExpenses();
}

Result<std::vector<Currency>> ShareTaxBenefit(const std::vector<Currency>& deductibles, Currency total, Currency weekly)
{
    Currency sum;
    for (Currency d : deductibles)
        sum += d;
    // Without expenses to share by, every share would divide by zero.
    if (sum <= Currency() || total <= Currency())
        return Result<std::vector<Currency>>::failure(NoDeductibleExpenses);
    std::vector<Currency> shares;
    shares.reserve(deductibles.size());
    for (Currency d : deductibles) {
        const Currency part = Currency::round4(ld(total) / ld(sum) * ld(d));
        shares.push_back(Currency::round4(ld(part) / (ld(total) / 100) / 100 * ld(weekly)).trunc2());
    }
    return shares;
}

Currency SumDeductibleExpenses(
    const std::vector<TPropertyManager*>& portfolios, const TCurrencyManager& currencies, const std::string& displayID)
{
    Currency sum;
    for (const TPropertyManager* portfolio : portfolios) {
        for (const auto& property : portfolio->PropertyList())
            sum += currencies.Convert(DeductibleExpensesOf(*property), portfolio->Header().BaseCurrencyID, displayID);
    }
    return sum;
}

Result<std::vector<TTaxBenefitShare>> PlanTaxBenefit(const std::vector<TPropertyManager*>& portfolios, Currency weekly,
    const TCurrencyManager& currencies, const std::string& displayID)
{
    std::vector<TTaxBenefitShare> plan;
    std::vector<Currency> deductibles;
    for (TPropertyManager* portfolio : portfolios) {
        for (const auto& property : portfolio->PropertyList()) {
            TTaxBenefitShare share;
            share.Property = property.get();
            share.CurrencyID = portfolio->Header().BaseCurrencyID;
            share.DeductibleExpenses = currencies.Convert(DeductibleExpensesOf(*property), share.CurrencyID, displayID);
            deductibles.push_back(share.DeductibleExpenses);
            plan.push_back(std::move(share));
        }
    }
    Currency total;
    for (Currency d : deductibles)
        total += d;
    const Result<std::vector<Currency>> shares = ShareTaxBenefit(deductibles, total, weekly);
    if (!shares)
        return Result<std::vector<TTaxBenefitShare>>::failure(shares.error());
    for (size_t i = 0; i < plan.size(); ++i)
        plan[i].TaxBenefit = currencies.Convert(shares.value()[i], displayID, plan[i].CurrencyID).trunc2();
    return plan;
}

int CommitTaxBenefit(const std::vector<TTaxBenefitShare>& shares)
{
    for (const TTaxBenefitShare& share : shares) {
        ApplyToBudgetFigures(
            *share.Property, [&share](TBudgetData& budget) { budget.Rent().SetTaxBenefit(share.TaxBenefit); });
    }
    return static_cast<int>(shares.size());
}

} // namespace pl
