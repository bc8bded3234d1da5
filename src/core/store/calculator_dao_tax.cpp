#include "core/store/calculator_dao_tax.h"

#include "core/store/custom_dao.h"

#include <string>
#include <string_view>

namespace pl {

namespace {

constexpr const char* kWorks = "CapitalWorks";
constexpr const char* kPlant = "Plant";

// Calls read for each element below group whose name starts with prefix, in order.
template <typename Read> void eachNumbered(pugi::xml_node group, std::string_view prefix, Read read)
{
    if (!group)
        return;
    for (pugi::xml_node element = group.first_child(); element; element = element.next_sibling())
        if (element.type() == pugi::node_element && std::string_view(element.name()).substr(0, prefix.size()) == prefix)
            read(element);
}

TDate positiveDate(const TCustomDAO& dao, pugi::xml_node element, const char* name)
{
    const TDate date = dao.ReadDate(element, name, 0);
    return date > 0 ? date : 0;
}

} // namespace

TTaxDetails ReadTaxDetails(const TCustomDAO& dao, pugi::xml_node property)
{
    TTaxDetails result;
    const pugi::xml_node group = dao.FindChild(property, TaxDetailsElement);
    if (!group)
        return result;
    const Currency share = dao.ReadCurrency(group, "OwnerShare", result.OwnerShare);
    if (share > Currency() && share <= Currency::fromUnits(100))
        result.OwnerShare = share;
    result.DepreciationFromSchedule = dao.ReadBoolean(group, "DepreciationFromSchedule", false);
    eachNumbered(dao.FindChild(group, kWorks), "Works", [&](pugi::xml_node element) {
        TCapitalWorksItem item;
        item.Description = dao.ReadString(element, "Description", "");
        item.Kind = dao.ReadString(element, "Kind", item.Kind);
        item.Cost = dao.ReadCurrency(element, "Cost", Currency());
        item.Started = positiveDate(dao, element, "Started");
        item.Completed = positiveDate(dao, element, "Completed");
        if (item.Cost > Currency())
            result.CapitalWorks.push_back(item);
    });
    eachNumbered(dao.FindChild(group, kPlant), "Item", [&](pugi::xml_node element) {
        TPlantItem item;
        item.Description = dao.ReadString(element, "Description", "");
        item.Cost = dao.ReadCurrency(element, "Cost", Currency());
        item.Acquired = positiveDate(dao, element, "Acquired");
        item.EffectiveLife = dao.ReadCurrency(element, "EffectiveLife", Currency());
        item.Decline
            = dao.ReadInteger(element, "Method", 0) == 1 ? TDeclineMethod::PrimeCost : TDeclineMethod::DiminishingValue;
        item.LowValuePool = dao.ReadBoolean(element, "LowValuePool", false);
        item.PreviouslyUsed = dao.ReadBoolean(element, "PreviouslyUsed", false);
        if (item.Cost > Currency() && item.EffectiveLife > Currency())
            result.Plant.push_back(item);
    });
    return result;
}

void WriteTaxDetails(TCustomDAO& dao, pugi::xml_node property, const TTaxDetails& source)
{
    // Written anew each time, so items removed since the last save leave nothing behind.
    if (const pugi::xml_node group = dao.FindChild(property, TaxDetailsElement))
        dao.RemoveChild(group);
    if (source.Empty())
        return;
    const pugi::xml_node group = dao.GetChild(property, TaxDetailsElement, true);
    dao.WriteCurrency(group, "OwnerShare", source.OwnerShare);
    dao.WriteBoolean(group, "DepreciationFromSchedule", source.DepreciationFromSchedule);
    if (!source.CapitalWorks.empty()) {
        const pugi::xml_node works = dao.GetChild(group, kWorks, true);
        int i = 0;
        for (const TCapitalWorksItem& item : source.CapitalWorks) {
            const pugi::xml_node element = dao.GetChild(works, "Works" + std::to_string(i++), true);
            dao.WriteString(element, "Description", item.Description);
            dao.WriteString(element, "Kind", item.Kind);
            dao.WriteCurrency(element, "Cost", item.Cost);
            dao.WriteDate(element, "Started", item.Started);
            dao.WriteDate(element, "Completed", item.Completed);
        }
    }
    if (!source.Plant.empty()) {
        const pugi::xml_node plant = dao.GetChild(group, kPlant, true);
        int i = 0;
        for (const TPlantItem& item : source.Plant) {
            const pugi::xml_node element = dao.GetChild(plant, "Item" + std::to_string(i++), true);
            dao.WriteString(element, "Description", item.Description);
            dao.WriteCurrency(element, "Cost", item.Cost);
            dao.WriteDate(element, "Acquired", item.Acquired);
            dao.WriteCurrency(element, "EffectiveLife", item.EffectiveLife);
            dao.WriteInteger(element, "Method", item.Decline == TDeclineMethod::PrimeCost ? 1 : 0);
            dao.WriteBoolean(element, "LowValuePool", item.LowValuePool);
            dao.WriteBoolean(element, "PreviouslyUsed", item.PreviouslyUsed);
        }
    }
}

} // namespace pl
