#include "core/model/journal_item.h"

#include "core/model/guid.h"

#include <utility>

namespace pl {

TJournalItem::TJournalItem()
    : m_id(NewGUIDString())
{
}

TJournalItem::TJournalItem(std::string id)
    : m_id(std::move(id))
{
}

TJournalItem::TJournalItem(
    std::string id, TDate date, TJournalItemType itemType, Currency amount, std::string description, std::string notes)
    : m_id(std::move(id))
    , m_date(date)
    , m_itemType(itemType)
    , m_amount(amount)
    , m_descritpion(std::move(description))
    , m_notes(std::move(notes))
{
}

void TJournalItem::Assign(const TJournalItem& source)
{
    if (&source == this)
        return;
    SetID(source.ID());
    SetDate(source.Date());
    SetItemType(source.ItemType());
    SetAmount(source.Amount());
    SetDescritpion(source.Descritpion());
    SetNotes(source.Notes());
}

Currency TJournalItems::Total() const
{
    // Currency addition is exact, which is the rounding after every addition.
    Currency total;
    for (const TJournalItem* item : m_items)
        total += item->Amount();
    return total;
}

} // namespace pl
