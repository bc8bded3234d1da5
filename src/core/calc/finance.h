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
    // Repayment per period for a loan of `amount` (its absolute value) over `years`
    // at `frequency` periods per year and annual rate `rate` %.
    static TRepayments CalculateRepayments(int32_t years, int32_t amount, uint8_t frequency, Currency rate);

    // Principal repaid in periods first..last, each period rounded to 1/10000, the
    // total to cents; an actual repayment above the computed one goes to principal.
    static Currency PrincipalForPeriods(int32_t first, int32_t last, Currency rate, int32_t years, int32_t amount,
        uint8_t frequency, Currency actualRepayment);

    // Interest paid in periods first..last (the repayment is accepted and ignored).
    static Currency InterestForPeriods(int32_t first, int32_t last, int32_t years, Currency rate, int32_t amount,
        uint8_t frequency, Currency repayment = Currency());

    // Annual rate in percent at which `payment` per period repays `amount` (its absolute
    // value; wide enough for the sum of two loans); 0 when there are no periods, no amount,
    // no positive payment, or the search does not converge.
    static Currency BreakEvenRate(int32_t years, int64_t amount, uint8_t frequency, Currency payment);

    static Currency EffectiveWeeklyRent(int32_t weeks, Currency weeklyRent);
    static TElevenSecondResult ElevenSecondRule(Currency weeklyRent, Currency price);
};

} // namespace pl
