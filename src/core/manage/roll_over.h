#pragma once

#include "core/model/calculator_data.h"
#include "core/model/date.h"
#include "core/platform/user_prompts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pl {

class TPropertyManager;

// The financial year a roll-over closes.
struct TRollOverPeriod {
    // Its first month (1 = January) and the calendar year in which it starts.
    int Month = 1;
    int Year = 0;
    // "2007" for a year from January, else "2006-2007".
    std::string Title;
    // Its first day, and its closing moment: the last millisecond of its last day.
    TDate Start = 0;
    TDate Date = 0;
};

// The financial year starting on the 1st of month (1 to 12; others read as January)
// of year.
TRollOverPeriod RollOverPeriod(int month, int year);

// The calendar year in which the financial year that holds today started: this year,
// or the previous one when today comes before the 1st of month.
int DefaultRollOverYear(int month, TDate today);

// Whether two closing dates are the same as the portfolio file keeps them (to 1/10000
// of a day): a year closed before a save is found again after loading.
bool SameClosingDate(TDate a, TDate b);

// The per-property step of the roll-over: the property's Budget-mode figures and its
// journal become a new history year with that title and closing date (replacing the
// year closed on the same date), then, as asked, the budget's yearly figures are
// cleared (in Budget mode and What If alike) and the journal keeps only its purchase
// and sale items. The property notifies once, at the end. Returns the new year.
THistoryYear& RollOverProperty(
    TCalculatorData& property, const std::string& title, TDate date, bool clearActuals, bool clearBudget);

// How a roll-over treats a property whose history already holds a year for the
// period, or a later year than the period's.
enum class TRollOverReplace {
    Ask, // one question for all such properties; No leaves them out
    Replace, // roll them over, replacing the year
    Skip, // leave them out
};

struct TRollOverOptions {
    bool ClearBudget = false;
    bool ClearActuals = false;
    TRollOverReplace Replace = TRollOverReplace::Ask;
};

// What happened to one property.
struct TRollOverResult {
    enum class Outcome { Rolled, Skipped, Failed };

    int32_t Tag = 0;
    std::string ID;
    std::string Title;
    Outcome Result = Outcome::Skipped;
    // Skipped: "exists" (the period's year is there) or "earlier" (a later year is
    // there); Failed: the reason. Empty for a property rolled over.
    std::string Reason;
    // The history year replaced, and the one added.
    std::string ReplacedYearID;
    std::string NewYearID;
    size_t JournalItemsKept = 0;
    size_t JournalItemsRemoved = 0;
};

struct TRollOverReport {
    TRollOverPeriod Period;
    std::vector<TRollOverResult> Properties;

    size_t Count(TRollOverResult::Outcome outcome) const;
    // One line per property that failed, with its title and reason; empty when none.
    std::string FailureText() const;
    // What the roll-over did, in one sentence for the user: the period closed and the
    // properties rolled over ("Closed 2025-2026 for 'Unit 4' and 'Villa'."), then those
    // left out; "Nothing was rolled over." when no property was.
    std::string SummaryText() const;
};

// Rolls the properties with those RuntimeTags over into the period, in the order
// given. Everything is checked before anything changes: properties whose history holds
// a year for the period (closed on the same date as the file keeps it, or of the same
// title) or a year after it are replaced or left out as options say, asking once for
// each kind with TRollOverReplace::Ask. Each property is rolled over whole or not at
// all; one that fails is left as it was and the others go on.
TRollOverReport RollOver(TPropertyManager& manager, const std::vector<int32_t>& tags, const TRollOverPeriod& period,
    const TRollOverOptions& options, TUserPrompts& prompts);

} // namespace pl
