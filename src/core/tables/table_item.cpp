#include "core/tables/table_item.h"

namespace pl {

void TTableItem::Assign(const TTableItem& source)
{
    if (&source == this)
        return;
    SetToAmount(source.ToAmount());
    SetStaticAmount(source.StaticAmount());
    SetPercent(source.Percent());
    SetFormula(source.Formula());
    SetStep(source.Step());
}

} // namespace pl
