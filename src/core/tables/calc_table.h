#pragma once

#include "core/model/currency.h"
#include "core/platform/result.h"
#include "core/tables/base_table_object.h"
#include "core/tables/table_item.h"

#include <memory>
#include <string>
#include <vector>

namespace pl {

// A duty or tax table: a list of bands kept in ascending order of ToAmount, normally
// ending with the open top. It is the last level of the hierarchy: its name is the
// calculation type and it has no children, only bands.
class TCalcTable : public TBaseTableObject {
public:
    using TItemList = std::vector<std::unique_ptr<TTableItem>>;

    std::string ChildKind() const override { return "Table Entry"; }
    std::unique_ptr<TBaseTableObject> CreateChild() const override { return nullptr; }

    // The bands, ascending by ToAmount.
    const TItemList& Items() const { return m_items; }

    // The duty or tax for `amount`, truncated toward zero to whole cents.
    //
    // The first band whose ToAmount is at least the amount applies. Its base is the
    // excess over the previous band's bound when the band has a StaticAmount or
    // follows a zero-rate band (a tax-free threshold), and the whole amount
    // otherwise. A band with a Step rounds that base up to a whole number of steps.
    // A band with a Percent gives StaticAmount + base x Percent / 100; a
    // band with a formula gives StaticAmount + the formula with "amount" = base;
    // otherwise the StaticAmount alone. An amount above every band gives 0.
    //
    // Fails with "Error in formula." when the band's formula does not parse, and with
    // the evaluator's fault text when it divides by zero, takes the logarithm or root
    // of a negative number, or the value leaves the range of amounts. Nothing
    // changes on failure.
    Result<Currency> Calculate(Currency amount) const;

    // Inserts a band: when a band with the same ToAmount exists, that band takes the
    // given values and the given item is dropped; otherwise the item (a new open-top
    // band when none is given) is added. The bands are sorted, and a table whose
    // last band is not the open top gains one. Returns the band holding the values.
    TTableItem* AddItem(std::unique_ptr<TTableItem> item = nullptr);
    // Re-inserts a band of this table after it was edited in place. When its new
    // ToAmount equals another band's, that band takes the values and the edited one
    // is freed, so no two bands share a bound. Returns the band holding the values.
    TTableItem* AddItem(TTableItem& band);
    // Removes and frees a band of this table.
    void DeleteItem(TTableItem* band);
    // Replaces the bands by copies of `source`'s bands, as they are.
    void AssignItems(const TCalcTable& source);

    // A band changed: its bound may have moved out of order.
    void ChildChanged(TBaseObject* sender) override;

protected:
    bool hasChildLevel() const override { return false; }

private:
    size_t indexOf(const TTableItem* band) const;

    TItemList m_items;
    // Set when a band changed since the order was last checked.
    bool m_orderInDoubt = false;
};

} // namespace pl
