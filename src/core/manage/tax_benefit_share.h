#pragma once

#include "core/model/currency.h"
#include "core/platform/result.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TCurrencyManager;
class TPropertyManager;

// The failure of a share-out over properties without deductible expenses.
inline constexpr const char* NoDeductibleExpenses = "The selected portfolios have no deductible expenses";

// A property's deductible expenses as its budget shows them.
Currency DeductibleExpensesOf(const TCalculatorData& property);

// Shares a weekly tax benefit out in proportion to deductible expenses: each share is
// (total / sum x deductible, to 1/10000) / (total / 100) / 100 x weekly, truncated to
// cents. Fails, sharing nothing, when the deductibles or the total are not above 0.
Result<std::vector<Currency>> ShareTaxBenefit(
    const std::vector<Currency>& deductibles, Currency total, Currency weekly);

// One property's part of a portfolio commit.
struct TTaxBenefitShare {
    TCalculatorData* Property = nullptr;
    // The base currency of the property's portfolio.
    std::string CurrencyID;
    // In the display currency.
    Currency DeductibleExpenses;
    // The weekly benefit the property receives, in its portfolio's currency.
    Currency TaxBenefit;
};

// The deductible expenses of every property of the portfolios, converted from each
// portfolio's base currency into the display currency, summed.
Currency SumDeductibleExpenses(
    const std::vector<TPropertyManager*>& portfolios, const TCurrencyManager& currencies, const std::string& displayID);

// What a commit of the weekly benefit (in the display currency) gives every property of
// the portfolios, in list order: the shares of ShareTaxBenefit over the converted
// deductible expenses, each converted back into its portfolio's currency and truncated
// to cents. Changes nothing; fails as ShareTaxBenefit does.
Result<std::vector<TTaxBenefitShare>> PlanTaxBenefit(const std::vector<TPropertyManager*>& portfolios, Currency weekly,
    const TCurrencyManager& currencies, const std::string& displayID);

// Stores each share as its property's weekly tax benefit, in the Budget-mode figures
// and the What-If copy alike. Returns the number of properties changed.
int CommitTaxBenefit(const std::vector<TTaxBenefitShare>& shares);

} // namespace pl
