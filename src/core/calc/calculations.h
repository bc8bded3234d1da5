#pragma once

#include "core/model/currency.h"

#include <cstdint>

namespace pl {

// One pass/fail risk test of a year's figures.
struct TRiskTest {
    bool Applicable = false; // false when the test's divisor is 0
    Currency Value; // the ratio rounded to 1/10000; 0 when not applicable
    bool Pass = false; // decided on the exact, unrounded ratio; false when not applicable
};

// The formulas shared by the budget and the actual figures: stateless, never throw.
// Every ratio has a zero guard that gives 0. Results are evaluated in long double in the
// order the formula is written and rounded to 1/10000.
class TCalculations {
public:
    // Weeks of letting needed to pay `payments` from `receipts` a year:
    // payments / (receipts / 52) to the nearest whole week (ties to even); 0 when receipts are 0.
    static int32_t CalcBreakEvenWeeks(Currency payments, Currency receipts);

    // value / divisor; 0 for a zero divisor.
    static Currency CalcPerPeriod(uint8_t divisor, Currency value);

    // value / (base / 100); 0 when base is 0.
    static Currency CalcPercentOfBase(Currency base, Currency value);

    // value / base * 100; 0 when base is 0.
    static Currency CalcPercentOf(Currency base, Currency value);

    // (receipts - payments) / divisor; 0 for a zero divisor.
    static Currency CalcNetCashFlow(uint8_t divisor, Currency payments, Currency receipts);

    // (receipts - (totalRunningCosts - capitalCosts)) / (base / 100); 0 when base is 0.
    static Currency CalcNetReturn(Currency base, Currency capitalCosts, Currency totalRunningCosts, Currency receipts);

    // (receipts + appreciation) / base * 100; 0 when base is 0.
    static Currency CalcReturnOnInvestment(Currency base, Currency appreciation, Currency receipts);

    // The money invested: cash needed, plus the equity when `useEquityCashOnCash`.
    static Currency Invested(Currency equity, Currency cashNeeded, bool useEquityCashOnCash);

    // netCashFlow / (invested / 100); 0 when nothing is invested.
    static Currency CalcCashOnCash(
        Currency equity, Currency cashNeeded, Currency netCashFlow, bool useEquityCashOnCash);

    // Whole years for the net cash flow to return the money invested: invested / netCashFlow
    // to 1/10000, raised to the next whole year when it has a fraction; -1 ("never") when
    // negative; 0 when the net cash flow is 0.
    static Currency CalcPaybackPeriod(
        Currency netCashFlow, Currency equity, Currency cashNeeded, bool useEquityCashOnCash);

    // Whether the net profit percentage means anything: equity + cashNeeded (what was
    // put in) is not 0.
    static bool NetProfitPercentageApplies(Currency equity, Currency cashNeeded);
    // (appreciation + netProfit) / (equity + cashNeeded) * 100; 0 when equity + cashNeeded is 0.
    static Currency CalcNetProfitPercentage(
        Currency equity, Currency cashNeeded, Currency appreciation, Currency netProfit);

    // netCashFlow + principal + capitalCosts - depreciation.
    static Currency CalcNetProfit(
        Currency depreciation, Currency capitalCosts, Currency principal, Currency netCashFlow);

    // The danger money multiple an investor of `experience` (0 novice, 1 average, 2 expert)
    // needs at a loan-to-value ratio in percent: bands below 70, 70 to 85 inclusive, above 85.
    // Any other experience gives 0.
    static int32_t DMMThreshold(int32_t experience, Currency loanToValueRatio);

    // Net profit percentage against three times the average interest rate:
    // npp / (3 * averageInterestRate) * 100, passing at 100 or more; not applicable at a zero rate.
    static TRiskTest NPPv3I(Currency npp, Currency averageInterestRate);

    // Income and growth against twice the interest paid:
    // (receipts + appreciation) / (2 * interestPaid) * 100, passing at 100 or more;
    // not applicable when no interest is paid.
    static TRiskTest ProfitRiskAssessment(Currency receipts, Currency appreciation, Currency interestPaid);

    // Income and growth as a multiple of the risk-free return: (receipts + appreciation) /
    // riskFreeReturn, passing when DMMThreshold(experience, loanToValueRatio) is not greater;
    // not applicable when the risk-free return is 0.
    static TRiskTest DangerMoneyMultiple(Currency receipts, Currency appreciation, Currency riskFreeReturn,
        int32_t experience, Currency loanToValueRatio);
};

} // namespace pl
