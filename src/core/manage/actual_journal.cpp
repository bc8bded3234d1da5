#include "core/manage/actual_journal.h"

#include "core/calc/repayment_split.h"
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
    return AddJournalEntries(actuals, { TJournalEntry { code, now, Currency(), {} } }).front();
}

std::vector<TJournalItem*> AddJournalEntries(TActualData& actuals, const std::vector<TJournalEntry>& entries)
{
    TUpdateGuard guard(actuals);
    std::vector<TJournalItem*> added;
    added.reserve(entries.size());
    for (const TJournalEntry& entry : entries)
        added.push_back(actuals.AddJournalItem(std::make_unique<TJournalItem>(NewGUIDString(), entry.Date, entry.Type,
                                                   entry.Amount, entry.Description, ""),
            false));
    return added;
}

bool DeleteJournalEntry(TActualData& actuals, const TJournalItem* item)
{
    // The bracket's end notifies once.
    TUpdateGuard guard(actuals);
    return actuals.RemoveJournalItem(item);
}

TRecordedSplit RecordRepaymentSplit(TActualData& actuals, const TRepaymentSplit& split, TJournalItem* typed)
{
    // One bracket only: brackets do not nest, so the parts are built whole and added
    // here rather than through AddJournalEntry.
    TUpdateGuard guard(actuals);
    const auto part = [&](TJournalItemType code, Currency amount) {
        if (typed && typed->ItemType() == code) {
            typed->SetDate(split.Date);
            typed->SetAmount(amount);
            typed->SetDescritpion(RepaymentSplitDescription);
            return typed;
        }
        return actuals.AddJournalItem(
            std::make_unique<TJournalItem>(NewGUIDString(), split.Date, code, amount, RepaymentSplitDescription, ""),
            false);
    };
    TRecordedSplit recorded;
    recorded.Interest = part(split.InterestType, split.Interest);
    recorded.Principal = part(split.PrincipalType, split.Principal);
    return recorded;
}

} // namespace pl
