#pragma once

#include "core/model/date.h"
#include "core/platform/result.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TJournalItem;

// One tax year: the year it starts in, its first and last days (whole day serials),
// and its name "2025/2026" (a year starting in January is named by its year alone).
struct TTaxYear {
    int FirstYear = 0;
    int StartMonth = 7;
    TDate Start = 0;
    TDate Last = 0;
    std::string Title;

    // The days from Start to Last, both counted.
    int Days() const { return static_cast<int>(Last - Start) + 1; }
    // Whether the day of date falls within the year.
    bool Holds(TDate date) const;
    // The year that follows.
    TTaxYear Next() const;
};

// The tax year starting on the 1st of startMonth (1 to 12; others read as July) of
// firstYear.
TTaxYear TaxYearStarting(int firstYear, int startMonth);
// The tax year that holds the day of date.
TTaxYear TaxYearHolding(TDate date, int startMonth);
// Reads "YYYY/YYYY" (the second year the one after the first), or "YYYY" for a year
// starting in January. Fails with the reason for any other text.
Result<TTaxYear> ParseTaxYear(const std::string& text, int startMonth);

// The day serial of date moved by months, the day of the month kept where the month
// has it and the month's last day otherwise; the time of day is dropped.
TDate AddMonths(TDate date, int months);

// The days from first to last, both counted; 0 when last comes before first. Only the
// day of each counts.
int DaysBetween(TDate first, TDate last);

// Where the items of a tax year's journal came from.
struct TTaxJournal {
    std::vector<const TJournalItem*> Items;
    // "history YEAR-TITLE", "current year" or "items dated in the year".
    std::string Source;
};

// The journal of a tax year for a property: the history year closed on the tax
// year's last day, or titled as the roll-over titles that year, whole; else, while no
// history year closes on or after the tax year's start and the tax year has started
// by today, the current journal whole; else the items dated within the tax year from
// the current journal and every history year, each item once (by its ID).
TTaxJournal JournalOfTaxYear(const TCalculatorData& property, const TTaxYear& year, TDate today);

// Every journal item of the property, from the current journal and every history
// year, each once: an item the roll-over kept in the next journal (same ID) counts
// once. In journal order, the current journal first.
std::vector<const TJournalItem*> AllJournalItems(const TCalculatorData& property);

// When the owner acquired the property (the contract date, else the settlement date)
// and the day from which they hold it (the settlement date, else the contract date);
// 0 when neither is recorded.
TDate AcquiredDate(const TCalculatorData& property);
TDate HeldFromDate(const TCalculatorData& property);

} // namespace pl
