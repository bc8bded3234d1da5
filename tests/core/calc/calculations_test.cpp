/*
 * Checks the TCalculations formulas one by one, using the worked budget's numbers and the edge
 * cases where a base or divisor is zero or a sign is negative. Percentages come back as
 * four-decimal Currency values, zero bases give 0, and the risk tests report applicability, value
 * and pass separately.
 */
#include "core/calc/calculations.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

using C = TCalculations;

// Weeks of receipts needed to cover the payments: payments / receipts × 52, rounded half to even.
// 38232.40/26000 × 52 = 76.46 gives 76; 2.5 gives 2 but 3.5 gives 4. Negative payments give −1 and
// zero receipts 0.
TEST(Calculations, BreakEvenWeeks)
{
    struct Case {
        Currency payments;
        Currency receipts;
        int32_t weeks;
    };
    const Case cases[] = {
        { 38232.40_cur, 26000_cur, 76 }, { 37982.4003_cur, 24000.0020_cur, 82 },
        { 26000_cur, 20800_cur, 65 }, // more than a year
        { 2.5_cur, 52_cur, 2 }, // ties go to the even week
        { 3.5_cur, 52_cur, 4 }, { -100_cur, 5200_cur, -1 }, { 26000_cur, 0_cur, 0 }, // nothing received
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::CalcBreakEvenWeeks(c.payments, c.receipts), c.weeks) << c.payments.toString();
}

// Both percent helpers give the second argument as a percentage of the first, 0 for a zero base:
// 4400/520600 = 0.8452 %. CalcPerPeriod and CalcNetCashFlow return 0 when the leading count is 0;
// with 1, the net cash flow is receipts minus payments.
TEST(Calculations, PercentagesAndReturns)
{
    EXPECT_EQ(C::CalcPercentOfBase(520600_cur, 4400_cur), 0.8452_cur);
    EXPECT_EQ(C::CalcPercentOfBase(525000_cur, 4400_cur), 0.8381_cur);
    EXPECT_EQ(C::CalcPercentOfBase(0_cur, 4400_cur), 0_cur);
    EXPECT_EQ(C::CalcPercentOf(520600_cur, 26000_cur), 4.9942_cur);
    EXPECT_EQ(C::CalcPercentOf(124400_cur, 25000_cur), 20.0965_cur);
    EXPECT_EQ(C::CalcPercentOf(0_cur, 25000_cur), 0_cur);
    EXPECT_EQ(C::CalcPerPeriod(1, 38232.40_cur), 38232.40_cur);
    EXPECT_EQ(C::CalcPerPeriod(0, 38232.40_cur), 0_cur);

    EXPECT_EQ(C::CalcNetCashFlow(1, 38232.40_cur, 26000_cur), -12232.40_cur);
    EXPECT_EQ(C::CalcNetCashFlow(1, 37982.4003_cur, 24000.0020_cur), -13982.3983_cur);
    EXPECT_EQ(C::CalcNetCashFlow(0, 1_cur, 2_cur), 0_cur);

    // Capital costs are taken out of the running costs before they count against the receipts.
    EXPECT_EQ(C::CalcNetReturn(520600_cur, 0_cur, 38232.40_cur, 26000_cur), -2.3497_cur);
    EXPECT_EQ(C::CalcNetReturn(520600_cur, 0_cur, 37982.4003_cur, 24000.0020_cur), -2.6858_cur);
    // (15000 − (12000 − 2000))/100000 = 5 %.
    EXPECT_EQ(C::CalcNetReturn(100000_cur, 2000_cur, 12000_cur, 15000_cur), 5_cur);
    EXPECT_EQ(C::CalcNetReturn(0_cur, 0_cur, 1_cur, 2_cur), 0_cur);

    // Appreciation plus receipts over the cost: 51000/520600 = 9.7964 %.
    EXPECT_EQ(C::CalcReturnOnInvestment(520600_cur, 25000_cur, 26000_cur), 9.7964_cur);
    EXPECT_EQ(C::CalcReturnOnInvestment(520600_cur, 25000_cur, 24000.0020_cur), 9.4122_cur);
    EXPECT_EQ(C::CalcReturnOnInvestment(0_cur, 25000_cur, 26000_cur), 0_cur);
}

// Net profit = cash flow + principal − depreciation + capital costs: −12232.40 + 4069.33 − 1500 +
// 700 = −8963.07. The percentage is (appreciation + net profit) over equity plus cash:
// 16836.93/150000 = 11.2246 %; a combined base of zero, even from −5000 and 5000, gives 0.
TEST(Calculations, NetProfitAndItsPercentage)
{
    EXPECT_EQ(C::CalcNetProfit(0_cur, 0_cur, 4069.33_cur, -12232.40_cur), -8163.07_cur);
    EXPECT_EQ(C::CalcNetProfit(1500_cur, 700_cur, 4069.33_cur, -12232.40_cur), -8963.07_cur);

    EXPECT_EQ(C::CalcNetProfitPercentage(0_cur, 120000_cur, 25000_cur, -8163.07_cur), 14.0308_cur);
    EXPECT_EQ(C::CalcNetProfitPercentage(0_cur, 120000_cur, 25000_cur, -9913.0683_cur), 12.5724_cur);
    EXPECT_EQ(C::CalcNetProfitPercentage(30000_cur, 120000_cur, 25000_cur, -8163.07_cur), 11.2246_cur);
    EXPECT_EQ(C::CalcNetProfitPercentage(0_cur, 0_cur, 25000_cur, -8163.07_cur), 0_cur);
    EXPECT_EQ(C::CalcNetProfitPercentage(-5000_cur, 5000_cur, 25000_cur, 1_cur), 0_cur);
}

TEST(Calculations, CashOnCashCountsEquityOnlyWhenAsked)
{
    EXPECT_EQ(C::CalcCashOnCash(0_cur, 120000_cur, -12232.40_cur, false), -10.1937_cur);
    EXPECT_EQ(C::CalcCashOnCash(0_cur, 120000_cur, -13982.3983_cur, false), -11.6520_cur);
    EXPECT_EQ(C::CalcCashOnCash(30000_cur, 120000_cur, -12232.40_cur, false), -10.1937_cur);
    EXPECT_EQ(C::CalcCashOnCash(30000_cur, 120000_cur, -12232.40_cur, true), -8.1549_cur);
    // Nothing invested: no return.
    EXPECT_EQ(C::CalcCashOnCash(50000_cur, 0_cur, 5000_cur, false), 0_cur);
    EXPECT_EQ(C::CalcCashOnCash(50000_cur, 0_cur, 5000_cur, true), 10_cur);
    EXPECT_EQ(C::CalcCashOnCash(-50000_cur, 50000_cur, 5000_cur, true), 0_cur);
}

// Years to recover the invested base (cash, plus equity when asked) from the cash flow, rounded up
// after rounding to four decimals; a negative flow gives −1 and a zero flow or base gives 0.
TEST(Calculations, PaybackPeriod)
{
    struct Case {
        Currency ncf;
        Currency equity;
        Currency cash;
        bool useEquity;
        Currency years;
    };
    const Case cases[] = {
        { 30000_cur, 0_cur, 120000_cur, false, 4_cur }, // exactly 4
        { 29990_cur, 0_cur, 120000_cur, false, 5_cur }, // 4.0013 is raised
        { 29999.99_cur, 0_cur, 120000_cur, false, 4_cur }, // 4.0000013 is 4.0000 to 1/10000
        { -12232.40_cur, 0_cur, 120000_cur, false, -1_cur }, // never
        { -50000_cur, 0_cur, 120000_cur, false, -1_cur },
        { 0_cur, 0_cur, 120000_cur, false, 0_cur }, // no cash flow
        { 5000_cur, 0_cur, 0_cur, false, 0_cur }, // nothing invested
        { 30000_cur, 30000_cur, 120000_cur, false, 4_cur },
        { 30000_cur, 30000_cur, 120000_cur, true, 5_cur },
        { 40000_cur, 1_cur, 0_cur, false, 0_cur },
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::CalcPaybackPeriod(c.ncf, c.equity, c.cash, c.useEquity), c.years) << c.ncf.toString();
    // A period beyond the range stays at its end.
    EXPECT_EQ(C::CalcPaybackPeriod(0.0001_cur, 0_cur, 900000000000000_cur, false), Currency::fromRaw(Currency::MaxRaw));
}

// Level 0 gives 5, 8 and 12 at 50, 76.3048 and 90; level 1 gives 9 below 70, 7 from 70 to 85 and
// 11 above; level 2 gives 8, 6 and 10 at 0, 70 and 100; levels outside 0 to 2 give 0.
TEST(Calculations, DMMThresholdBands)
{
    struct Case {
        int32_t experience;
        Currency lvr;
        int32_t multiple;
    };
    const Case cases[] = {
        { 0, 50_cur, 5 },
        { 0, 76.3048_cur, 8 },
        { 0, 90_cur, 12 },
        { 1, 69.9999_cur, 9 },
        { 1, 70_cur, 7 },
        { 1, 85_cur, 7 },
        { 1, 85.0001_cur, 11 },
        { 2, 0_cur, 8 },
        { 2, 70_cur, 6 },
        { 2, 100_cur, 10 },
        { 3, 76_cur, 0 },
        { -1, 76_cur, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::DMMThreshold(c.experience, c.lvr), c.multiple) << c.experience << " " << c.lvr.toString();
}

// NPPv3I divides the NPP by three times the rate, ProfitRiskAssessment divides receipts plus
// appreciation by twice the interest, and DangerMoneyMultiple divides receipts plus appreciation
// by the risk-free return and passes at the threshold for the experience and LVR. Pass compares
// exact values, so a ratio shown as 100 can still fail; a zero divisor makes the test not
// applicable.
TEST(Calculations, RiskTests)
{
    struct Case {
        TRiskTest test;
        bool applicable;
        Currency value;
        bool pass;
        const char* what;
    };
    // 14.0308/(3 × 7) = 66.8133 %; 51000/(2 × 27913.09) = 91.3550 %; 51000/8400 = 6.0714, below
    // the level-0 threshold of 8 at 76.3048 but enough at 60. 67202.4/8400.3 is exactly 8 and
    // passes; unknown level 5 has threshold 0, so 510 passes.
    const Case cases[] = {
        { C::NPPv3I(14.0308_cur, 7_cur), true, 66.8133_cur, false, "example" },
        { C::NPPv3I(21_cur, 7_cur), true, 100_cur, true, "exactly three times" },
        { C::NPPv3I(21.3_cur, 7.1_cur), true, 100_cur, true, "exactly three times, inexact in binary" },
        { C::NPPv3I(2999.9999_cur, 1000_cur), true, 100_cur, false, "shows 100 but is below" },
        { C::NPPv3I(-3_cur, -1_cur), true, 100_cur, true, "negative rate" },
        { C::NPPv3I(-2_cur, -1_cur), true, 66.6667_cur, false, "negative rate" },
        { C::NPPv3I(14_cur, 0_cur), false, 0_cur, false, "no interest" },

        { C::ProfitRiskAssessment(26000_cur, 25000_cur, 27913.09_cur), true, 91.3550_cur, false, "example" },
        { C::ProfitRiskAssessment(20000.1_cur, 10000.2_cur, 15000.15_cur), true, 100_cur, true, "exactly twice" },
        { C::ProfitRiskAssessment(20000.1_cur, 10000.1999_cur, 15000.15_cur), true, 100_cur, false, "just below" },
        { C::ProfitRiskAssessment(26000_cur, 25000_cur, 0_cur), false, 0_cur, false, "no interest" },

        { C::DangerMoneyMultiple(26000_cur, 25000_cur, 8400_cur, 0, 76.3048_cur), true, 6.0714_cur, false, "example" },
        { C::DangerMoneyMultiple(26000_cur, 25000_cur, 8400_cur, 0, 60_cur), true, 6.0714_cur, true,
            "novice, low LVR" },
        { C::DangerMoneyMultiple(60000_cur, 7202.4_cur, 8400.3_cur, 0, 76_cur), true, 8_cur, true,
            "exactly the multiple" },
        { C::DangerMoneyMultiple(60000_cur, 7202.3999_cur, 8400.3_cur, 0, 76_cur), true, 8_cur, false, "just below" },
        { C::DangerMoneyMultiple(26000_cur, 25000_cur, 0_cur, 0, 76_cur), false, 0_cur, false, "no risk-free return" },
        { C::DangerMoneyMultiple(26000_cur, 25000_cur, 100_cur, 5, 76_cur), true, 510_cur, true, "unknown experience" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.test.Applicable, c.applicable) << c.what;
        EXPECT_EQ(c.test.Value, c.value) << c.what;
        EXPECT_EQ(c.test.Pass, c.pass) << c.what;
    }
}

} // namespace
} // namespace pl
