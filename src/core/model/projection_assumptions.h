#pragma once

#include "core/model/currency.h"

#include <cstdint>
#include <optional>

namespace pl {

// What the owner assumes for the years a property is held: each value is either set
// or empty, and an empty one takes its default when the projection runs (the defaults
// that depend on the budget are worked out there). Rates are percentages a year.
struct TProjectionAssumptions {
    static constexpr int32_t MinHoldYears = 1;
    static constexpr int32_t MaxHoldYears = 40;
    static constexpr int32_t DefaultHoldYears = 10;
    // Rent and cost growth a year, and selling costs as a percentage of the sale price.
    static constexpr Currency DefaultRentGrowth = Currency::fromUnits(3);
    static constexpr Currency DefaultCostGrowth = Currency::fromUnits(3);
    static constexpr Currency DefaultSellingCosts = Currency::fromRaw(25000);

    // Years from now to the sale, 1 to 40; default 10.
    std::optional<int32_t> HoldYears;
    // Growth of the rent and other income, and of the running costs; default 3 %.
    std::optional<Currency> RentGrowth;
    std::optional<Currency> CostGrowth;
    // Growth of the market value; default: the budget's appreciation as a
    // percentage of the current market value.
    std::optional<Currency> CapitalGrowth;
    // Costs of selling at the end of the hold; default 2.5 % of the sale price.
    std::optional<Currency> SellingCosts;
    // Rate at which the net present value discounts; default the main loan's rate.
    std::optional<Currency> DiscountRate;

    // Whether nothing is set: the property keeps every default.
    bool Empty() const;

    // Whether a value is one the projection can use: hold years 1 to 40, growth and
    // discount rates above -100 % and up to 1000 %, selling costs 0 to 100 %.
    static bool ValidHoldYears(int32_t years);
    static bool ValidRate(Currency percent);
    static bool ValidSellingCosts(Currency percent);

    bool operator==(const TProjectionAssumptions&) const = default;
};

} // namespace pl
