#pragma once

#include "core/model/currency.h"

#include <cstdint>

namespace pl {

struct TRepayments {
    Currency PrincipalAndInterest; // repayment per period of a principal-and-interest loan
    Currency InterestOnly; // repayment per period of an interest-only loan
};

struct TElevenSecondResult {
    Currency Price;
    Currency WeeklyRent;
    Currency Percentage; // the rule's price as a percentage of the actual price
};

// Loan mathematics: stateless, never throws; impossible inputs give 0.
// Rates are nominal annual percentages; payments fall at the end of each period.
class TFinance {
public:
    // Repayment per period, to cents, for a loan of `amount` (its absolute value) over
    // `years` at `frequency` periods per year and annual rate `rate` %: the annuity
    // payment, and one period's interest on the full amount. Both are 0 without periods
    // or at a periodic rate of -100 % or less.
    static TRepayments CalculateRepayments(int32_t years, int32_t amount, uint8_t frequency, Currency rate);

    // Repayment per period, to cents as CalculateRepayments rounds it, that repays
    // `amount` (as given, a fraction of a unit included) over `periods` periods at
    // `periodicRate` (a fraction, 0.005 for 0.5 %) a period. 0 without periods, without
    // a positive amount, or at a periodic rate of -1 or less.
    static Currency AnnuityRepayment(long double amount, long double periodicRate, int64_t periods);

    // Principal repaid in periods first..last, each period rounded to 1/10000, the
    // total to cents; what `actualRepayment` pays above the computed repayment (or
    // below it) is added to (or taken from) the principal of each period. The sum stops
    // at the first period outside 1..years x frequency, without that adjustment: a year
    // after the term repays nothing.
    static Currency PrincipalForPeriods(int32_t first, int32_t last, Currency rate, int32_t years, int32_t amount,
        uint8_t frequency, Currency actualRepayment);

    // Interest paid in periods first..last, each period rounded to 1/10000, the total to
    // cents; the sum stops at the first period outside the term. The repayment is
    // accepted and ignored.
    static Currency InterestForPeriods(int32_t first, int32_t last, int32_t years, Currency rate, int32_t amount,
        uint8_t frequency, Currency repayment = Currency());

    // Annual rate in percent at which `payment` per period repays `amount` (its absolute
    // value; wide enough for the sum of two loans); 0 when there are no periods, no amount,
    // no positive payment, or the search does not converge.
    static Currency BreakEvenRate(int32_t years, int64_t amount, uint8_t frequency, Currency payment);

    // Weekly rent spread over the year: rent x min(weeks, 52) / 52 (negative weeks as given).
    static Currency EffectiveWeeklyRent(int32_t weeks, Currency weeklyRent);

    // The rule of thumb that a fair price is half the weekly rent times 1000. A zero price
    // is taken from the rent, a zero rent from the price; the percentage is the rule's
    // price as a percentage of the price (0 unless the price is above 0).
    static TElevenSecondResult ElevenSecondRule(Currency weeklyRent, Currency price);
};

} // namespace pl
