#include "core/model/actual_data.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace pl {

TJournalItem* TActualData::AddJournalItem(std::unique_ptr<TJournalItem> item, bool replace)
{
    if (!item)
        return nullptr;
    if (replace)
        RemoveItemsOfType(item->ItemType());
    wireChild(*item);
    m_items.push_back(std::move(item));
    TJournalItem* added = m_items.back().get();
    Changed();
    return added;
}

void TActualData::RemoveItemsOfType(TJournalItemType code)
{
    std::erase_if(m_items, [code](const std::unique_ptr<TJournalItem>& item) { return item->ItemType() == code; });
}

void TActualData::RemoveJournalItem(const std::string& id)
{
    const auto it = std::find_if(
        m_items.begin(), m_items.end(), [&id](const std::unique_ptr<TJournalItem>& item) { return item->ID() == id; });
    if (it != m_items.end())
        m_items.erase(it);
}

bool TActualData::RemoveJournalItem(const TJournalItem* item)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
        [item](const std::unique_ptr<TJournalItem>& listed) { return listed.get() == item; });
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

size_t TActualData::RemoveJournalItems(const std::vector<TJournalItem*>& items)
{
    const std::unordered_set<const TJournalItem*> gone(items.begin(), items.end());
    const size_t before = m_items.size();
    std::erase_if(
        m_items, [&gone](const std::unique_ptr<TJournalItem>& listed) { return gone.count(listed.get()) > 0; });
    return before - m_items.size();
}

TJournalItems TActualData::ItemsOfType(TJournalItemType code) const
{
    TJournalItems result;
    for (const auto& item : m_items) {
        if (item->ItemType() == code)
            result.Add(item.get());
    }
    return result;
}

Currency TActualData::TotalOfType(TJournalItemType code) const
{
    return ItemsOfType(code).Total();
}

void TActualData::KeepPurchaseAndSaleItems()
{
    std::erase_if(m_items, [](const std::unique_ptr<TJournalItem>& item) { return !RollsOver(item->ItemType()); });
    Changed();
}

void TActualData::Assign(const TActualData& source)
{
    if (&source == this)
        return;
    SetDisplayDivision(source.DisplayDivision());
    m_items.clear();
    for (const auto& from : source.JournalItems()) {
        // The negated test also leaves out a date that is not a number.
        const TDate date = from->Date();
        if (!(date >= 0 && date <= 2147483647.0))
            continue;
        auto item = std::make_unique<TJournalItem>();
        wireChild(*item);
        item->Assign(*from);
        m_items.push_back(std::move(item));
    }
}

void TActualData::forEachListedChild(const std::function<void(TBaseObject&)>& action)
{
    for (const auto& item : m_items)
        action(*item);
}

} // namespace pl
