#pragma once

#include "core/model/currency.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace pl {

// Whether a series of cash flows has an internal rate of return, and which.
enum TIrrKind : uint8_t {
    ikRate = 0, // exactly one rate above -100 % makes the net present value 0
    ikNone = 1, // no rate does (the flows never change sign, or never cross 0)
    ikNotUnique = 2, // several rates do: no single one describes the flows
};

struct TIrrResult {
    TIrrKind Kind = ikNone;
    // The rate a year as a fraction (0.05 is 5 %); meaningful only for ikRate.
    double Rate = 0;
};

// The rate in percent a year, rounded to 1/10000; 0 unless Kind is ikRate.
Currency IrrPercent(const TIrrResult& irr);
// What to show instead of a rate: "none", "not unique", or empty for a rate.
std::string_view IrrVerdict(const TIrrResult& irr);

// The net present value of flows at rate (a fraction a year): flows[0] falls now,
// flows[t] at the end of year t. A rate of -100 % or below gives NaN.
double NetPresentValue(std::span<const double> flows, double rate);

// How often the flows change sign, zeros skipped.
int32_t SignChanges(std::span<const double> flows);

// The internal rate of return of flows (laid out as for NetPresentValue). Without a
// change of sign there is none. With one change there is exactly one, found by
// bracketing and bisection. With several the net present value is scanned for
// crossings from -99.99 % to 999900 % a year: none found gives ikNone, one gives
// that rate, more give ikNotUnique.
TIrrResult InternalRateOfReturn(std::span<const double> flows);

} // namespace pl
