#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// A building, extension or structural improvement that gives capital works
// deductions: its construction cost, the day its construction started (which picks
// the rate with the kind of building) and the day it was finished (from which it is
// deducted, or from the day the property was acquired when that is later).
struct TCapitalWorksItem {
    std::string Description;
    std::string Kind = "Residential";
    Currency Cost;
    TDate Started = 0;
    TDate Completed = 0;

    bool operator==(const TCapitalWorksItem&) const = default;
};

// How an item of plant declines in value.
enum class TDeclineMethod : uint8_t { DiminishingValue = 0, PrimeCost = 1 };

// An item of plant and equipment: its cost, the day it was first held for the rental,
// its effective life in years, the method, whether it is in the low-value pool, and
// whether it was used before (bought second-hand or acquired with the property).
struct TPlantItem {
    std::string Description;
    Currency Cost;
    TDate Acquired = 0;
    Currency EffectiveLife;
    TDeclineMethod Decline = TDeclineMethod::DiminishingValue;
    bool LowValuePool = false;
    bool PreviouslyUsed = false;

    bool operator==(const TPlantItem&) const = default;
};

// What the owner records about a property for tax time: their share of it, the
// depreciation schedule, and whether the budget's and the actuals' Depreciation take
// the year's total from that schedule.
struct TTaxDetails {
    // The owner's share in percent (100 when the property is held alone).
    Currency OwnerShare = Currency::fromUnits(100);
    bool DepreciationFromSchedule = false;
    std::vector<TCapitalWorksItem> CapitalWorks;
    std::vector<TPlantItem> Plant;

    // Whether nothing differs from a property without records: a full share, no
    // schedule, the option off.
    bool Empty() const
    {
        return OwnerShare == Currency::fromUnits(100) && !DepreciationFromSchedule && CapitalWorks.empty()
            && Plant.empty();
    }

    bool operator==(const TTaxDetails&) const = default;
};

} // namespace pl
