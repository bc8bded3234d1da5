#pragma once

#include "core/model/currency.h"
#include "core/model/number_input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

// The weekly rent calculator's own list, none chosen at first.
enum class TWeeklyRentPeriod : int8_t { None = -1, Fortnight = 0, Monthly = 1, Annual = 2 };
inline constexpr std::array<std::string_view, 3> WeeklyRentPeriodCaptions { "Fortnight", "Monthly", "Annual" };

// The weekly rent of a rent paid per period: rent / 2, rent x 12 / 52 or rent / 52, to
// 1/10000; 0 while no period is chosen.
Currency WeeklyRentFrom(Currency rent, TWeeklyRentPeriod period);

// amount x percentage / 100 to 1/10000 when the percentage is above 0, else 0.
Currency PercentageOf(Currency amount, Currency percentage);

// A rent paid perYear times a year as a weekly rent: rent x perYear / 52 (1/10000).
Currency WeeklyFromPeriod(Currency rent, uint8_t perYear);
// A weekly rent as a rent paid perYear times a year: rent x 52 / perYear (1/10000); 0
// for no period.
Currency PeriodFromWeekly(Currency weeklyRent, uint8_t perYear);

// The eleven-second rule applied to a price and a rent paid perYear times a year.
struct TElevenSecond {
    Currency WeeklyRent;
    // The rule's price as a percentage of the price; below 100 the price is above
    // what the rule gives.
    Currency Percentage;
    bool BelowHundred = false;
    Currency RulePrice; // the price the rule gives for the rent
    Currency RuleRent; // the rent the rule gives for the price, per the chosen period
};
TElevenSecond ElevenSecond(Currency rent, uint8_t perYear, Currency price);

// What the yield calculator solves for.
enum class TYieldUnknown : uint8_t { Rent, Price, Yield };

// A solved field of the yield calculator, or why it stays as it is.
struct TYieldSolution {
    std::optional<Currency> Value;
    std::string Reason; // "missing input" or "zero divisor" when there is no value
};

// Fills one field of the yield calculator from the other two, for a rent paid perYear
// times a year: rent = price x (yield / 100) / perYear; price = rent x perYear /
// (yield / 100); yield = rent x perYear / price x 100 (each to 1/10000). Nothing is
// solved unless both other fields hold text ("missing input"). A yield or price that
// does not read as a number counts as 1, any other unreadable field as 0; a divisor of
// 0 solves nothing ("zero divisor").
TYieldSolution SolveYield(TYieldUnknown unknown, const TNumberInput& rent, const TNumberInput& price,
    const TNumberInput& yield, uint8_t perYear);

} // namespace pl
