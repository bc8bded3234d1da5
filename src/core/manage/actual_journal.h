#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

#include <string>
#include <vector>

namespace pl {

class TActualData;
class TJournalItem;
struct TRepaymentSplit;

// What a repayment split is described as in the journal.
inline constexpr const char* RepaymentSplitDescription = "Repayment split by the loan schedule";

// The two journal items a repayment split was recorded as.
struct TRecordedSplit {
    TJournalItem* Interest = nullptr;
    TJournalItem* Principal = nullptr;
};

// Replaces every journal item of the type by one item holding amount, dated now, with
// a new ID and no texts: what typing a total into an actuals field means. One change
// is notified.
TJournalItem* SetTypeTotal(TActualData& actuals, TJournalItemType code, Currency amount, TDate now);

// Adds an item of the type dated now with amount 0 (a new row of the journal dialog),
// keeping the type's other items. One change is notified.
TJournalItem* AddJournalEntry(TActualData& actuals, TJournalItemType code, TDate now);

// One new journal item, as a row of the journal dialog is filled in.
struct TJournalEntry {
    TJournalItemType Type = 0;
    TDate Date = 0;
    Currency Amount;
    std::string Description;
};

// Adds an item per entry, each with a new ID, keeping every item already in the
// journal, in one change (one notification). Returns the items in entry order.
std::vector<TJournalItem*> AddJournalEntries(TActualData& actuals, const std::vector<TJournalEntry>& entries);

// Removes exactly this item (never another one sharing its ID) and notifies once.
// Returns whether it was in the journal.
bool DeleteJournalEntry(TActualData& actuals, const TJournalItem* item);

// Records split in the journal as one item of its interest type and one of its
// principal type, both dated split.Date and described RepaymentSplitDescription, in
// one change. typed, when given, is the journal item the whole repayment was entered
// as: it becomes the part of its own type (keeping its ID and notes) rather than
// counting the repayment twice; an item of neither type is left alone and both parts
// are added. A part of 0 is still recorded, so the split reads as a pair.
TRecordedSplit RecordRepaymentSplit(TActualData& actuals, const TRepaymentSplit& split, TJournalItem* typed = nullptr);

} // namespace pl
