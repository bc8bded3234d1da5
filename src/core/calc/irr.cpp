#include "core/calc/irr.h"

#include <cmath>
#include <limits>
#include <vector>

namespace pl {

namespace {

// The flows discounted by x = 1 / (1 + rate): sum of flows[t] x^t, by Horner's rule.
// Searching in x keeps every rate above -100 % inside (0, infinity).
double valueAt(std::span<const double> flows, double x)
{
    double total = 0;
    for (size_t t = flows.size(); t-- > 0;)
        total = total * x + flows[t];
    return total;
}

int sign(double v)
{
    return (v > 0) - (v < 0);
}

// The x in [lo, hi] where the value crosses 0, given opposite signs at the ends.
double bisect(std::span<const double> flows, double lo, double hi)
{
    const int loSign = sign(valueAt(flows, lo));
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        const int s = sign(valueAt(flows, mid));
        if (s == 0)
            return mid;
        (s == loSign ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

TIrrResult rateAt(double x)
{
    return { ikRate, 1.0 / x - 1.0 };
}

// The search range in x: rates from about -99.99 % up to 999900 %.
constexpr double kLowX = 1e-4;
constexpr double kHighX = 1e4;

// One change of sign: the value keeps the sign of the first non-zero flow near x = 0
// and takes that of the last one for large x, with one crossing between.
TIrrResult singleRoot(std::span<const double> flows)
{
    if (sign(valueAt(flows, 1.0)) == 0)
        return rateAt(1.0);
    double lo = 1.0;
    double hi = 1.0;
    const int nearZero = sign(valueAt(flows, kLowX / 1e4));
    if (sign(valueAt(flows, 1.0)) == nearZero) {
        while (hi < kHighX * 1e4 && sign(valueAt(flows, hi)) == nearZero)
            hi *= 2;
        if (sign(valueAt(flows, hi)) == nearZero)
            return {};
        lo = hi / 2;
    } else {
        while (lo > kLowX / 1e4 && sign(valueAt(flows, lo)) != nearZero)
            lo /= 2;
        if (sign(valueAt(flows, lo)) != nearZero)
            return {};
        hi = lo * 2;
    }
    return rateAt(bisect(flows, lo, hi));
}

// Several changes of sign: count the crossings on a fine logarithmic grid.
TIrrResult scanRoots(std::span<const double> flows)
{
    constexpr int kSteps = 4000;
    const double step = std::log(kHighX / kLowX) / kSteps;
    std::vector<double> roots;
    double prevX = kLowX;
    int prevSign = sign(valueAt(flows, prevX));
    for (int i = 1; i <= kSteps; ++i) {
        const double x = kLowX * std::exp(step * i);
        const int s = sign(valueAt(flows, x));
        if (s == 0) {
            roots.push_back(x);
        } else if (prevSign != 0 && s != prevSign) {
            roots.push_back(bisect(flows, prevX, x));
        }
        if (s != 0)
            prevSign = s;
        prevX = x;
        if (roots.size() > 1)
            return { ikNotUnique, 0 };
    }
    if (roots.empty())
        return {};
    return rateAt(roots.front());
}

} // namespace

Currency IrrPercent(const TIrrResult& irr)
{
    return irr.Kind == ikRate ? round4(static_cast<long double>(irr.Rate) * 100.0L) : Currency();
}

std::string_view IrrVerdict(const TIrrResult& irr)
{
    switch (irr.Kind) {
    case ikRate:
        return {};
    case ikNone:
        return "none";
    case ikNotUnique:
        return "not unique";
    }
    return "none";
}

double NetPresentValue(std::span<const double> flows, double rate)
{
    if (!(rate > -1.0))
        return std::numeric_limits<double>::quiet_NaN();
    return valueAt(flows, 1.0 / (1.0 + rate));
}

int32_t SignChanges(std::span<const double> flows)
{
    int32_t changes = 0;
    int last = 0;
    for (const double flow : flows) {
        const int s = sign(flow);
        if (s == 0)
            continue;
        if (last != 0 && s != last)
            ++changes;
        last = s;
    }
    return changes;
}

TIrrResult InternalRateOfReturn(std::span<const double> flows)
{
    const int32_t changes = SignChanges(flows);
    if (changes == 0)
        return {};
    if (changes == 1)
        return singleRoot(flows);
    return scanRoots(flows);
}

} // namespace pl
