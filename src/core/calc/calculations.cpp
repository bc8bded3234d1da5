/*
 * Implements the shared formulas as stateless static functions: each converts Currency to long
 * double, evaluates in the written order and rounds to 1/10000, returning 0 when its divisor is
 * zero. The three risk tests report a rounded ratio for display but decide Pass apart from it with
 * ratioAtLeast on the raw values widened to 128 bits, so the boundary is judged exactly.
 * DangerMoneyMultiple takes its bound from DMMThreshold.
 */
#include "core/calc/calculations.h"

namespace pl {

namespace {

// Wide enough for the products of two raw amounts.
__extension__ typedef __int128 Wide;

// Whether num / den >= bound, decided exactly on raw values (den != 0). The pass tests
// are judged on the true ratio: a result that is exactly on the boundary passes, whatever
// the binary rounding of its decimal parts would make of it.
bool ratioAtLeast(Wide num, Wide den, Wide bound)
{
    // Cross-multiplying avoids a division; multiplying by a negative denominator reverses the
    // inequality, hence the two branches. Example: num -3 and den -3 against bound 1 test -3 <= -3
    // and pass, as the ratio is 1.
    return den > 0 ? num >= bound * den : num <= bound * den;
}

} // namespace

int32_t TCalculations::CalcBreakEvenWeeks(Currency payments, Currency receipts)
{
    if (receipts.isZero())
        return 0;
    // Example: payments 26000 and receipts 52000 give 26000 / 1000 = 26 weeks.
    return roundInt32(ld(payments) / (ld(receipts) / 52.0L));
}

Currency TCalculations::CalcPerPeriod(uint8_t divisor, Currency value)
{
    if (divisor == 0)
        return Currency();
    return round4(ld(value) / static_cast<long double>(divisor));
}

Currency TCalculations::CalcPercentOfBase(Currency base, Currency value)
{
    if (base.isZero())
        return Currency();
    // Divides the base by 100 first, where CalcPercentOf multiplies by 100 last; the long double
    // results can differ in the last place and so in the 1/10000 rounding.
    return round4(ld(value) / (ld(base) / 100.0L));
}

Currency TCalculations::CalcPercentOf(Currency base, Currency value)
{
    if (base.isZero())
        return Currency();
    return round4(ld(value) / ld(base) * 100.0L);
}

Currency TCalculations::CalcNetCashFlow(uint8_t divisor, Currency payments, Currency receipts)
{
    if (divisor == 0)
        return Currency();
    return round4((ld(receipts) - ld(payments)) / static_cast<long double>(divisor));
}

Currency TCalculations::CalcNetReturn(
    Currency base, Currency capitalCosts, Currency totalRunningCosts, Currency receipts)
{
    if (base.isZero())
        return Currency();
    return round4((ld(receipts) - (ld(totalRunningCosts) - ld(capitalCosts))) / (ld(base) / 100.0L));
}

Currency TCalculations::CalcReturnOnInvestment(Currency base, Currency appreciation, Currency receipts)
{
    if (base.isZero())
        return Currency();
    return round4((ld(receipts) + ld(appreciation)) / ld(base) * 100.0L);
}

Currency TCalculations::Invested(Currency equity, Currency cashNeeded, bool useEquityCashOnCash)
{
    // Without the option the cash needed is returned as it is, unrounded.
    return useEquityCashOnCash ? round4(ld(cashNeeded) + ld(equity)) : cashNeeded;
}

Currency TCalculations::CalcCashOnCash(
    Currency equity, Currency cashNeeded, Currency netCashFlow, bool useEquityCashOnCash)
{
    const Currency invested = Invested(equity, cashNeeded, useEquityCashOnCash);
    if (invested.isZero())
        return Currency();
    return round4(ld(netCashFlow) / (ld(invested) / 100.0L));
}

Currency TCalculations::CalcPaybackPeriod(
    Currency netCashFlow, Currency equity, Currency cashNeeded, bool useEquityCashOnCash)
{
    if (netCashFlow.isZero())
        return Currency();
    const Currency invested = Invested(equity, cashNeeded, useEquityCashOnCash);
    // Example: invested 50000 and net cash flow 12000 give 4.1667, raised to 5; invested 48000
    // gives exactly 4, kept. A negative cash flow gives a negative number of years, and any
    // negative result becomes -1.
    const Currency years = round4(ld(invested) / ld(netCashFlow));
    const Currency whole = Currency::fromUnits(years.truncUnits());
    // Only a positive fraction is raised; a negative period means "never" anyway.
    Currency result = years - whole > Currency() ? round4(ld(whole) + 1.0L) : years;
    if (result < Currency())
        result = Currency::fromUnits(-1);
    return result;
}

bool TCalculations::NetProfitPercentageApplies(Currency equity, Currency cashNeeded)
{
    // The same rounded sum as the guard in CalcNetProfitPercentage, so a test found to apply never
    // meets that guard's 0.
    return !round4(ld(equity) + ld(cashNeeded)).isZero();
}

Currency TCalculations::CalcNetProfitPercentage(
    Currency equity, Currency cashNeeded, Currency appreciation, Currency netProfit)
{
    if (round4(ld(equity) + ld(cashNeeded)).isZero())
        return Currency();
    return round4((ld(appreciation) + ld(netProfit)) / (ld(equity) + ld(cashNeeded)) * 100.0L);
}

Currency TCalculations::CalcNetProfit(
    Currency depreciation, Currency capitalCosts, Currency principal, Currency netCashFlow)
{
    return round4(ld(netCashFlow) + ld(principal) + ld(capitalCosts) - ld(depreciation));
}

int32_t TCalculations::DMMThreshold(int32_t experience, Currency loanToValueRatio)
{
    // Rows are the experience levels, columns the loan-to-value bands; exactly 70 and exactly 85
    // fall in the middle band, so an average investor at 80 needs 7.
    static constexpr int32_t thresholds[3][3] = {
        { 5, 8, 12 }, // novice
        { 9, 7, 11 }, // average
        { 8, 6, 10 }, // expert
    };
    if (experience < 0 || experience > 2)
        return 0;
    int band = 1;
    if (loanToValueRatio < Currency::fromUnits(70))
        band = 0;
    else if (loanToValueRatio > Currency::fromUnits(85))
        band = 2;
    return thresholds[experience][band];
}

TRiskTest TCalculations::NPPv3I(Currency npp, Currency averageInterestRate)
{
    TRiskTest test;
    if (averageInterestRate.isZero())
        return test;
    test.Applicable = true;
    test.Value = round4(ld(npp) / (3.0L * ld(averageInterestRate)) * 100.0L);
    // The pass compares npp with three times the rate on raw values. Example: npp 19.5 at a rate
    // of 6.5 gives a value of 100 and passes.
    test.Pass = ratioAtLeast(npp.raw(), 3 * static_cast<Wide>(averageInterestRate.raw()), 1);
    return test;
}

TRiskTest TCalculations::ProfitRiskAssessment(Currency receipts, Currency appreciation, Currency interestPaid)
{
    TRiskTest test;
    if (interestPaid.isZero())
        return test;
    test.Applicable = true;
    test.Value = round4((ld(receipts) + ld(appreciation)) / (2.0L * ld(interestPaid)) * 100.0L);
    // Summed in 128 bits so adding two raw values cannot overflow.
    const Wide income = static_cast<Wide>(receipts.raw()) + appreciation.raw();
    test.Pass = ratioAtLeast(income, 2 * static_cast<Wide>(interestPaid.raw()), 1);
    return test;
}

TRiskTest TCalculations::DangerMoneyMultiple(
    Currency receipts, Currency appreciation, Currency riskFreeReturn, int32_t experience, Currency loanToValueRatio)
{
    TRiskTest test;
    if (riskFreeReturn.isZero())
        return test;
    test.Applicable = true;
    // A multiple, not a percentage, so no factor of 100. Example: receipts 30000 plus appreciation
    // 40000 against 7800 give 8.9744, which passes a threshold of 7.
    test.Value = round4((ld(receipts) + ld(appreciation)) / ld(riskFreeReturn));
    const Wide income = static_cast<Wide>(receipts.raw()) + appreciation.raw();
    test.Pass = ratioAtLeast(income, riskFreeReturn.raw(), DMMThreshold(experience, loanToValueRatio));
    return test;
}

} // namespace pl
