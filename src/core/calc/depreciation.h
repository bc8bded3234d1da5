#pragma once

#include "core/calc/tax_year.h"
#include "core/model/currency.h"
#include "core/model/tax_details.h"
#include "core/model/tax_settings.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;

// What an item of the depreciation schedule is.
enum class TDepreciationKind : uint8_t { CapitalWorks, Plant, LowValuePool };

// One item's year: its value at the start, the deduction, its value at the end, the
// days it was held for the rental within the year and the yearly rate applied.
struct TDepreciationLine {
    std::string Description;
    TDepreciationKind Kind = TDepreciationKind::Plant;
    // The item's position in the property's capital works or plant list.
    size_t Index = 0;
    Currency Cost;
    Currency Rate;
    int DaysHeld = 0;
    Currency Opening;
    Currency Deduction;
    Currency Closing;
    // Why the item gives no deduction, when it gives none by rule.
    std::string Note;
};

// The schedule's year: a line per item held in it, and the totals.
struct TDepreciationYear {
    TTaxYear Year;
    std::vector<TDepreciationLine> Lines;
    // Decline in value of plant (the low-value pool included), capital works, both.
    Currency Plant;
    Currency CapitalWorks;
    Currency Total;
};

// A property's depreciation schedule from the first tax year it holds an item in.
struct TDepreciationSchedule {
    std::vector<TDepreciationYear> Years;
    // The rules applied that the owner should know about (one line each).
    std::vector<std::string> Notes;
    // Over the whole schedule.
    Currency CapitalWorksClaimed;
    Currency PlantClaimed;

    // The year of that title; nullptr when the schedule does not reach it.
    const TDepreciationYear* Find(int firstYear) const;
};

// The schedule of the property's capital works and plant, year by year, through the
// tax year that starts in lastFirstYear; with a sale date, through the sale (the year
// of the sale counts the days up to it, and nothing is held after it).
//
// Capital works: the cost times the rate of the building's kind and construction start
// (a start before every rate gives no deduction), times the days held over the days
// of the year, from the later of completion and the day the property is held from,
// never beyond the cost. Plant from the later of its date and the day the property is
// held from: prime cost gives the cost times days / 365 times 100 % / effective life,
// diminishing value the opening value times days / 365 times the diminishing value
// percentage / effective life, neither beyond the opening value; plant in the low-value
// pool gives the pool's first-year rate of its cost in its first year (whatever the
// days) and the pool rate of its opening value afterwards. Previously used plant gives
// nothing when it, or the property, was acquired after the settings' cut-off. Each
// deduction is rounded to cents. Items without a date or cost give nothing.
TDepreciationSchedule BuildDepreciationSchedule(
    const TCalculatorData& property, const TTaxSettings& settings, int lastFirstYear, TDate saleDate = 0);

// The year's plant and capital works deductions of the property's schedule; both 0
// when it has no items.
TDepreciationYear DepreciationOfYear(const TCalculatorData& property, const TTaxSettings& settings, int firstYear);

// The note a previously used item carries on the screen.
std::string UsedPlantNote(const TTaxSettings& settings);

// "Capital works", "Plant", "Low-value pool".
std::string DepreciationKindText(TDepreciationKind kind);

} // namespace pl
