#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"
#include "core/model/journal_item.h"

#include <memory>
#include <string>
#include <vector>

namespace pl {

// The journal of what really happened to a property in the current year (or in a
// closed year of its history): dated, typed amounts in insertion order. The actual
// performance figures are computed from it by the calculations.
class TActualData : public TBaseObject {
public:
    using TItemList = std::vector<std::unique_ptr<TJournalItem>>;

    // The journal in insertion (or load) order. The actuals own the items; editing an
    // item notifies the actuals.
    const TItemList& JournalItems() const { return m_items; }

    // Periods per year by which views divide annual figures. Notifies on change.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value) { setField(m_displayDivision, value); }

    // Takes ownership of item and appends it, then notifies. With replace, every item
    // of the same type is removed first. Returns the item; a null item is ignored and
    // gives nullptr.
    TJournalItem* AddJournalItem(std::unique_ptr<TJournalItem> item, bool replace);

    // Removes and frees every item of the type, without notifying.
    void RemoveItemsOfType(TJournalItemType code);

    // Removes and frees the first item whose ID equals id exactly, without notifying;
    // nothing happens when there is none.
    void RemoveJournalItem(const std::string& id);

    // Removes and frees exactly this item, without notifying; IDs may be empty or
    // shared, so a screen that holds the item itself removes it by identity. Returns
    // whether the item was in the journal.
    bool RemoveJournalItem(const TJournalItem* item);
    // Removes and frees exactly these items in one pass, without notifying; items not in
    // the journal are passed over. Returns how many were removed.
    size_t RemoveJournalItems(const std::vector<TJournalItem*>& items);

    // The items of the type in journal order (the list does not own them; it is valid
    // while the journal is not changed). Each call gives a list of its own.
    TJournalItems ItemsOfType(TJournalItemType code) const;

    // Sum of the amounts of the items of the type; 0 when there are none.
    Currency TotalOfType(TJournalItemType code) const;

    // Keeps only the purchase and sale items (types 301 to 307), which keep their
    // identity, values and order, then notifies. Used when a new year starts with an
    // empty journal.
    void KeepPurchaseAndSaleItems();

    // Whether items of the type are the purchase and sale items a new year keeps.
    static bool RollsOver(TJournalItemType type) { return type >= 301 && type <= 307; }

    // Copies DisplayDivision, replaces the journal by copies of the source's items
    // (IDs included), leaving out items dated before 30 December 1899 (or beyond the
    // day-serial range).
    void Assign(const TActualData& source);

protected:
    // BeginUpdate and EndUpdate reach every item.
    void forEachListedChild(const std::function<void(TBaseObject&)>& action) override;

private:
    TItemList m_items;
    TFrequency m_displayDivision = 52;
};

} // namespace pl
