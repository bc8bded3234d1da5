#include "core/calc/currency_conversion.h"

namespace pl {

namespace {

long double rateOf(Currency rate)
{
    // Rates divide amounts; the currency list never holds 0, but a rate from
    // elsewhere must not divide by zero.
    return rate.isZero() ? 1.0L : ld(rate);
}

} // namespace

Currency ConvertCurrency(Currency amount, Currency fromRate, Currency toRate)
{
    return round4(ld(amount) / rateOf(fromRate) * rateOf(toRate));
}

Currency DisplayAmount(Currency amount, Currency baseRate, Currency displayRate, int32_t periodsPerYear)
{
    if (periodsPerYear == 0)
        return Currency();
    return round4(ld(amount) / rateOf(baseRate) * rateOf(displayRate) / static_cast<long double>(periodsPerYear));
}

} // namespace pl
