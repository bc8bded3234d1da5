#include "core/calc/tax_benefit.h"

#include <algorithm>

namespace pl {

namespace {

Currency perPeriod(Currency annual, int periods)
{
    return Currency::round4(ld(annual) / periods);
}

} // namespace

TTaxBenefit EstimateTaxBenefit(
    const TTaxOfIncome& tax, Currency income, Currency propertyDeductions, Currency otherDeductions, int periods)
{
    TTaxBenefit result;
    result.Periods = periods < 1 ? 1 : periods;
    result.Deductions = propertyDeductions + otherDeductions;
    result.IncomeAfterDeductions = std::max(income - result.Deductions, Currency());
    // Without deductions there is nothing to share out.
    if (result.Deductions.isZero() || !tax)
        return result;

    const Result<Currency> before = tax(income);
    const Result<Currency> after = before ? tax(result.IncomeAfterDeductions) : before;
    if (!before || !after) {
        result.Error = before ? after.error() : before.error();
        return result;
    }
    result.TaxBefore = before.value();
    result.TaxAfter = after.value();
    result.Applicable = true;

    result.Total = result.TaxBefore - result.TaxAfter;
    result.Other = Currency::round4(ld(otherDeductions) / (ld(result.Deductions) / 100) / 100 * ld(result.Total));
    result.Property = result.Total - result.Other;

    result.PerPeriodTotal = perPeriod(result.Total, result.Periods);
    result.PerPeriodOther = perPeriod(result.Other, result.Periods);
    result.PerPeriodProperty = perPeriod(result.Property, result.Periods);
    result.ShownTotal = result.PerPeriodTotal.trunc2();
    result.ShownOther = result.PerPeriodOther.trunc2();
    result.ShownProperty = result.PerPeriodProperty.trunc2();
    result.WeeklyProperty = perPeriod(result.Property, 52).trunc2();
    return result;
}

} // namespace pl
