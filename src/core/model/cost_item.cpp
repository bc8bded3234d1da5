#include "core/model/cost_item.h"

namespace pl {

void TCostItem::Assign(const TCostItem& source)
{
    if (&source == this)
        return;
    SetValue(source.Value());
    SetCostType(source.CostType());
}

} // namespace pl
