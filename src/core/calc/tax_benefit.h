#pragma once

#include "core/model/currency.h"
#include "core/platform/result.h"

#include <functional>
#include <string>

namespace pl {

// The income tax of a table for a taxable amount, in whole cents (the table's own
// calculation), or the table's failure.
using TTaxOfIncome = std::function<Result<Currency>(Currency income)>;

// What the tax benefit estimator shows for one set of inputs. Annual values are
// rounded to 1/10000; per-period values are the annual ones divided by the periods
// (1/10000) and shown truncated to cents.
struct TTaxBenefit {
    // False when there are no deductions (the shares cannot be worked out) or the
    // table failed: every result is then 0.
    bool Applicable = false;
    // The table's failure, when it failed.
    std::string Error;

    Currency Deductions; // property + other deductions
    Currency IncomeAfterDeductions; // income - deductions, not below 0
    Currency TaxBefore; // tax of the income
    Currency TaxAfter; // tax of the income after deductions

    // Annual saving: in all, for the other deductions' share, for the property's.
    Currency Total;
    Currency Other;
    Currency Property;

    int Periods = 52;
    Currency PerPeriodTotal;
    Currency PerPeriodOther;
    Currency PerPeriodProperty;
    // The per-period values truncated to cents, as the result fields show them.
    Currency ShownTotal;
    Currency ShownOther;
    Currency ShownProperty;

    // The property's saving per week truncated to cents: what a budget receives as its
    // weekly tax benefit whatever period the results are shown for.
    Currency WeeklyProperty;
};

// Estimates the tax an investor saves through deductions: the tax of the income less
// the tax of the income after the deductions, split between the property and the
// other deductions in proportion to their amounts. periods (52, 26, 12 or 1; below 1
// counts as 1) is the period the results are shown for.
TTaxBenefit EstimateTaxBenefit(
    const TTaxOfIncome& tax, Currency income, Currency propertyDeductions, Currency otherDeductions, int periods);

} // namespace pl
