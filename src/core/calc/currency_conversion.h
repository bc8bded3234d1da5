#pragma once

#include "core/model/currency.h"

#include <cstdint>

namespace pl {

// An amount entered in a currency of rate fromRate, shown in a currency of rate
// toRate: amount / fromRate × toRate, rounded to four decimals. A rate is the number
// of units of its currency that make one common unit; a rate of 0 counts as 1.
Currency ConvertCurrency(Currency amount, Currency fromRate, Currency toRate);

// A yearly amount of a currency of rate baseRate as a summary shows it: converted to
// the display currency of rate displayRate and divided into periodsPerYear periods,
// amount / baseRate × displayRate / periodsPerYear, rounded once to four decimals (a
// conversion and a division each rounded could differ in the last place and flip a
// shown cent). 0 periods give 0; a rate of 0 counts as 1.
Currency DisplayAmount(Currency amount, Currency baseRate, Currency displayRate, int32_t periodsPerYear);

} // namespace pl
