#include "core/tables/tables_dao.h"

#include "core/store/connection.h"
#include "core/store/value_encoding.h"
#include "core/tables/calc_table.h"

namespace pl {

namespace {

constexpr const char* kCalculatorTables = "CalculatorTables";

// One level of the file: the element names of its groups, of its name value and of
// the group holding its children.
struct Level {
    const char* element;
    const char* nameValue;
    const char* childGroup;
};

constexpr Level kLevels[] = {
    { "Country", "CountryName", "Calculators" },
    { "Calculator", "CalculatorName", "CalcRegions" },
    { "CalcRegion", "RegionName", "CalcTables" },
    { "CalcTable", "CalcType", "TableItems" },
};
constexpr size_t kTableLevel = 3;

} // namespace

std::string TTablesDAO::TablesFileName(const std::string& appFolder)
{
    return confFolder(appFolder) + "Tables.xml";
}

std::string TTablesDAO::MergeFileName(const std::string& appFolder)
{
    return confFolder(appFolder) + "Tables.merge";
}

TTablesDAO::TTablesDAO(const std::string& fileName)
    : TAbstractDAO(fileName)
{
}

namespace {

const char* const kStepAttribute = "Step";

void readBands(const TAbstractDAO& dao, pugi::xml_node group, TCalcTable& table)
{
    for (pugi::xml_node e = group.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        auto band = std::make_unique<TTableItem>();
        band->SetToAmount(dao.ReadCurrency(e, "ToAmount", Currency()));
        band->SetStaticAmount(dao.ReadCurrency(e, "StaticAmount", Currency()));
        band->SetPercent(dao.ReadCurrency(e, "Percent", Currency()));
        band->SetFormula(dao.ReadString(e, "Formula", ""));
        // The rounding step is an attribute of the band so that readers without it
        // still read the band; an unreadable or negative step is no step.
        Currency step;
        if (tryDecodeCurrency(e.attribute(kStepAttribute).as_string(), step) && step > Currency())
            band->SetStep(step);
        table.AddItem(std::move(band));
    }
}

// Reads the children of `group` as objects of the level below `parent`.
void readLevel(const TAbstractDAO& dao, pugi::xml_node group, size_t level, TBaseTableObject& parent)
{
    const Level& l = kLevels[level];
    for (pugi::xml_node e = group.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        TBaseTableObject* child = parent.AppendChild(parent.CreateChild());
        child->SetDisplayName(dao.ReadString(e, l.nameValue, ""));
        const pugi::xml_node children = dao.FindChild(e, l.childGroup);
        if (level == kTableLevel)
            readBands(dao, children, static_cast<TCalcTable&>(*child));
        else
            readLevel(dao, children, level + 1, *child);
    }
}

} // namespace

std::unique_ptr<TCalculatorTables> TTablesDAO::ReadTables() const
{
    auto root = std::make_unique<TCalculatorTables>();
    readLevel(*this, FindRootChild(kCalculatorTables), 0, *root);
    return root;
}

namespace {

void writeLevel(TAbstractDAO& dao, pugi::xml_node group, size_t level, const TBaseTableObject& parent)
{
    const Level& l = kLevels[level];
    size_t i = 0;
    for (const auto& child : parent.List()) {
        pugi::xml_node e = dao.GetChild(group, l.element + std::to_string(i++), true);
        dao.WriteString(e, l.nameValue, child->DisplayName());
        pugi::xml_node children = dao.GetChild(e, l.childGroup, true);
        if (level != kTableLevel) {
            writeLevel(dao, children, level + 1, *child);
            continue;
        }
        size_t b = 0;
        for (const auto& band : static_cast<const TCalcTable&>(*child).Items()) {
            pugi::xml_node item = dao.GetChild(children, "TableItem" + std::to_string(b++), true);
            dao.WriteCurrency(item, "ToAmount", band->ToAmount());
            dao.WriteCurrency(item, "StaticAmount", band->StaticAmount());
            dao.WriteCurrency(item, "Percent", band->Percent());
            dao.WriteString(item, "Formula", band->Formula());
            item.remove_attribute(kStepAttribute);
            if (band->Step() > Currency())
                item.append_attribute(kStepAttribute).set_value(band->Step().toString().c_str());
        }
    }
}

} // namespace

Status TTablesDAO::WriteTables(const TCalculatorTables& root)
{
    // Without its ".bak" copy the file is not rewritten; the next save tries again.
    Status status = Clear();
    if (!status)
        return status;
    writeLevel(*this, GetRootChild(kCalculatorTables, true), 0, root);
    return Save();
}

} // namespace pl
