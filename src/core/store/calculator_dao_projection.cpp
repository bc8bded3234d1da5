#include "core/store/calculator_dao_projection.h"

#include "core/store/custom_dao.h"

#include <cstdint>
#include <limits>

namespace pl {

namespace {

// Never a stored value: tells a missing or unreadable element from a read one.
constexpr Currency kUnread = Currency::fromRaw(Currency::MinRaw);
constexpr int32_t kUnreadYears = std::numeric_limits<int32_t>::min();

std::optional<Currency> readRate(const TCustomDAO& dao, pugi::xml_node group, const char* name, bool (*valid)(Currency))
{
    const Currency value = dao.ReadCurrency(group, name, kUnread);
    if (value == kUnread || !valid(value))
        return std::nullopt;
    return value;
}

void writeRate(TCustomDAO& dao, pugi::xml_node group, const char* name, const std::optional<Currency>& value)
{
    if (value)
        dao.WriteCurrency(group, name, *value);
    else if (const pugi::xml_node child = dao.FindChild(group, name))
        dao.RemoveChild(child);
}

} // namespace

TProjectionAssumptions ReadProjection(const TCustomDAO& dao, pugi::xml_node property)
{
    TProjectionAssumptions result;
    const pugi::xml_node group = dao.FindChild(property, ProjectionElement);
    if (!group)
        return result;
    const int32_t years = dao.ReadInteger(group, "HoldYears", kUnreadYears);
    if (years != kUnreadYears && TProjectionAssumptions::ValidHoldYears(years))
        result.HoldYears = years;
    result.RentGrowth = readRate(dao, group, "RentGrowth", &TProjectionAssumptions::ValidRate);
    result.CostGrowth = readRate(dao, group, "CostGrowth", &TProjectionAssumptions::ValidRate);
    result.CapitalGrowth = readRate(dao, group, "CapitalGrowth", &TProjectionAssumptions::ValidRate);
    result.SellingCosts = readRate(dao, group, "SellingCosts", &TProjectionAssumptions::ValidSellingCosts);
    result.DiscountRate = readRate(dao, group, "DiscountRate", &TProjectionAssumptions::ValidRate);
    return result;
}

void WriteProjection(TCustomDAO& dao, pugi::xml_node property, const TProjectionAssumptions& source)
{
    if (source.Empty()) {
        if (const pugi::xml_node group = dao.FindChild(property, ProjectionElement))
            dao.RemoveChild(group);
        return;
    }
    const pugi::xml_node group = dao.GetChild(property, ProjectionElement, true);
    if (source.HoldYears)
        dao.WriteWholeAmount(group, "HoldYears", *source.HoldYears);
    else if (const pugi::xml_node child = dao.FindChild(group, "HoldYears"))
        dao.RemoveChild(child);
    writeRate(dao, group, "RentGrowth", source.RentGrowth);
    writeRate(dao, group, "CostGrowth", source.CostGrowth);
    writeRate(dao, group, "CapitalGrowth", source.CapitalGrowth);
    writeRate(dao, group, "SellingCosts", source.SellingCosts);
    writeRate(dao, group, "DiscountRate", source.DiscountRate);
}

} // namespace pl
