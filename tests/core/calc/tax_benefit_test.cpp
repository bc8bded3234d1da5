#include "core/calc/tax_benefit.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// Tax 20 % up to 60000, then 11000 + 30 % of the excess: 17000 at 80000, 14000 at
// 70000, 11000 at 60000.
Result<Currency> incomeTax(Currency income)
{
    const long double i = ld(income);
    const long double tax = i <= 60000 ? i * 0.2L : 11000 + (i - 60000) * 0.3L;
    return Currency::round4(tax).trunc2();
}

TEST(TaxBenefit, SplitsTheSavingBetweenPropertyAndOtherDeductions)
{
    struct Case {
        const char* name;
        Currency income, property, other;
        int periods;
        Currency after, total, otherPart, shown, shownOther, weekly;
    } cases[] = {
        // 3000 a year, all for the property: 57.6923 a week, shown 57.69.
        { "property only", 80000_cur, 10000_cur, 0_cur, 52, 70000_cur, 3000_cur, 0_cur, 57.69_cur, 0_cur, 57.69_cur },
        // The other half of the deductions takes half of the 5000 (tax 12000 at 60000).
        { "half and half", 80000_cur, 10000_cur, 10000_cur, 52, 60000_cur, 5000_cur, 2500_cur, 48.07_cur, 48.07_cur,
            48.07_cur },
        // Shown per month; the budget still receives the weekly value.
        { "per month", 80000_cur, 10000_cur, 0_cur, 12, 70000_cur, 3000_cur, 0_cur, 250_cur, 0_cur, 57.69_cur },
        { "per year", 80000_cur, 10000_cur, 0_cur, 1, 70000_cur, 3000_cur, 0_cur, 3000_cur, 0_cur, 57.69_cur },
        // Deductions above the income: the income after them is 0 and the saving is the
        // whole tax (17000 a year, split 1:3).
        { "more than the income", 80000_cur, 25000_cur, 75000_cur, 26, 0_cur, 17000_cur, 12750_cur, 163.46_cur,
            490.38_cur, 81.73_cur },
    };
    for (const Case& c : cases) {
        const TTaxBenefit b = EstimateTaxBenefit(incomeTax, c.income, c.property, c.other, c.periods);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(b.Applicable);
        EXPECT_EQ(b.IncomeAfterDeductions, c.after);
        EXPECT_EQ(b.Total, c.total);
        EXPECT_EQ(b.Other, c.otherPart);
        EXPECT_EQ(b.Property, c.total - c.otherPart);
        EXPECT_EQ(b.ShownProperty, c.shown);
        EXPECT_EQ(b.ShownOther, c.shownOther);
        EXPECT_EQ(b.WeeklyProperty, c.weekly);
    }
}

TEST(TaxBenefit, PerPeriodValuesAreCutNotRounded)
{
    // 3000 / 26 = 115.3846 (shown 115.38); the other share 1/3 of 3000 is 1000.
    const TTaxBenefit b = EstimateTaxBenefit(incomeTax, 80000_cur, 5000_cur, 2500_cur, 26);
    EXPECT_EQ(b.TaxAfter, 14750_cur);
    EXPECT_EQ(b.Total, 2250_cur);
    EXPECT_EQ(b.Other, 750_cur);
    EXPECT_EQ(b.PerPeriodTotal, 86.5385_cur);
    EXPECT_EQ(b.ShownTotal, 86.53_cur);
    EXPECT_EQ(b.PerPeriodProperty, 57.6923_cur);
    EXPECT_EQ(b.ShownProperty, 57.69_cur);
}

TEST(TaxBenefit, NoDeductionsNoTableOrAFailingTableGiveNothing)
{
    const TTaxBenefit none = EstimateTaxBenefit(incomeTax, 80000_cur, 0_cur, 0_cur, 52);
    EXPECT_FALSE(none.Applicable);
    EXPECT_EQ(none.Total, 0_cur);
    EXPECT_EQ(none.WeeklyProperty, 0_cur);
    EXPECT_EQ(none.IncomeAfterDeductions, 80000_cur);

    const TTaxBenefit noTable = EstimateTaxBenefit({}, 80000_cur, 10000_cur, 0_cur, 52);
    EXPECT_FALSE(noTable.Applicable);
    EXPECT_TRUE(noTable.Error.empty());

    const TTaxBenefit failing = EstimateTaxBenefit(
        [](Currency) { return Result<Currency>::failure("Error in formula."); }, 80000_cur, 10000_cur, 0_cur, 52);
    EXPECT_FALSE(failing.Applicable);
    EXPECT_EQ(failing.Error, "Error in formula.");
    EXPECT_EQ(failing.ShownProperty, 0_cur);

    // A period count below 1 divides by 1.
    EXPECT_EQ(EstimateTaxBenefit(incomeTax, 80000_cur, 10000_cur, 0_cur, 0).ShownProperty, 3000_cur);
}

} // namespace
} // namespace pl
