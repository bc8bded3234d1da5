#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pl {

// One dated actual transaction of the journal.
class TJournalItem : public TBaseObject {
public:
    // An empty item with a new GUID as its ID.
    TJournalItem();
    // An empty item with the given ID (readers that set the ID themselves pass an
    // empty one rather than have a GUID made for nothing).
    explicit TJournalItem(std::string id);
    // An item with the given values, set without notifying.
    TJournalItem(std::string id, TDate date, TJournalItemType itemType, Currency amount, std::string description,
        std::string notes);

    // Assigned directly: changing the ID does not notify.
    const std::string& ID() const { return m_id; }
    void SetID(std::string value) { m_id = std::move(value); }

    TDate Date() const { return m_date; }
    void SetDate(TDate value) { setField(m_date, value); }
    TJournalItemType ItemType() const { return m_itemType; }
    void SetItemType(TJournalItemType value) { setField(m_itemType, value); }
    Currency Amount() const { return m_amount; }
    void SetAmount(Currency value) { setField(m_amount, value); }
    // The description (the field name is spelled so).
    // The texts are taken by value, so a reader's freshly read text moves in.
    const std::string& Descritpion() const { return m_descritpion; }
    void SetDescritpion(std::string value) { setText(m_descritpion, std::move(value)); }
    const std::string& Notes() const { return m_notes; }
    void SetNotes(std::string value) { setText(m_notes, std::move(value)); }

    // Copies ID, Date, ItemType, Amount, Descritpion, Notes.
    void Assign(const TJournalItem& source);

private:
    // setField for a text that is moved in.
    void setText(std::string& field, std::string&& value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Changed();
    }

    std::string m_id;
    TDate m_date = 0;
    TJournalItemType m_itemType = 0;
    Currency m_amount;
    std::string m_descritpion;
    std::string m_notes;
};

// A plain, non-notifying list of journal items it does not own: the result of a
// journal filter.
class TJournalItems {
public:
    void Add(TJournalItem* item) { m_items.push_back(item); }
    size_t Count() const { return m_items.size(); }
    TJournalItem* operator[](size_t index) const { return m_items.at(index); }
    // Forgets the references; the items are not touched.
    void Clear() { m_items.clear(); }
    // Sum of the items' amounts; 0 for an empty list.
    Currency Total() const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TJournalItem*> m_items;
};

} // namespace pl
