#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

namespace pl {

class TActualData;
class TJournalItem;

// Replaces every journal item of the type by one item holding amount, dated now, with
// a new ID and no texts: what typing a total into an actuals field means. One change
// is notified.
TJournalItem* SetTypeTotal(TActualData& actuals, TJournalItemType code, Currency amount, TDate now);

// Adds an item of the type dated now with amount 0 (a new row of the journal dialog),
// keeping the type's other items. One change is notified.
TJournalItem* AddJournalEntry(TActualData& actuals, TJournalItemType code, TDate now);

// Removes exactly this item (never another one sharing its ID) and notifies once.
// Returns whether it was in the journal.
bool DeleteJournalEntry(TActualData& actuals, const TJournalItem* item);

} // namespace pl
