#include "core/tables/table_levels.h"

#include "core/tables/calc_table.h"

namespace pl {

TCalculatorTables::TCalculatorTables()
{
    SetDisplayName(RootName);
}

std::unique_ptr<TBaseTableObject> TCalculatorTables::CreateChild() const
{
    return std::make_unique<TTableCountry>();
}

Status TCalculatorTables::SaveTables() const
{
    return m_saveHandler ? m_saveHandler() : Status();
}

std::unique_ptr<TBaseTableObject> TTableCountry::CreateChild() const
{
    return std::make_unique<TTableCalculator>();
}

std::unique_ptr<TBaseTableObject> TTableCalculator::CreateChild() const
{
    return std::make_unique<TCalcRegion>();
}

std::unique_ptr<TBaseTableObject> TCalcRegion::CreateChild() const
{
    return std::make_unique<TCalcTable>();
}

} // namespace pl
