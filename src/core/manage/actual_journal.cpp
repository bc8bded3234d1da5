#include "core/manage/actual_journal.h"

#include "core/model/actual_data.h"
#include "core/model/guid.h"

#include <memory>

namespace pl {

TJournalItem* SetTypeTotal(TActualData& actuals, TJournalItemType code, Currency amount, TDate now)
{
    TUpdateGuard guard(actuals);
    return actuals.AddJournalItem(std::make_unique<TJournalItem>(NewGUIDString(), now, code, amount, "", ""), true);
}

TJournalItem* AddJournalEntry(TActualData& actuals, TJournalItemType code, TDate now)
{
    TUpdateGuard guard(actuals);
    return actuals.AddJournalItem(
        std::make_unique<TJournalItem>(NewGUIDString(), now, code, Currency(), "", ""), false);
}

bool DeleteJournalEntry(TActualData& actuals, const TJournalItem* item)
{
    // The bracket's end notifies once.
    TUpdateGuard guard(actuals);
    return actuals.RemoveJournalItem(item);
}

} // namespace pl
