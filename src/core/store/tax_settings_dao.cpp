#include "core/store/tax_settings_dao.h"

#include "core/model/model_text.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace pl {

namespace {

constexpr const char* kGroup = "TaxTime";

// clang-format off
constexpr std::array<std::pair<TTaxLineKind, const char*>, 4> kKinds = { {
    { TTaxLineKind::Income, "income" },
    { TTaxLineKind::Deduction, "deduction" },
    { TTaxLineKind::CostBase, "cost base" },
    { TTaxLineKind::SaleCost, "sale cost" },
} };
// clang-format on

const char* kindText(TTaxLineKind kind)
{
    for (const auto& [value, text] : kKinds)
        if (value == kind)
            return text;
    return "deduction";
}

bool kindOf(const std::string& text, TTaxLineKind& out)
{
    for (const auto& [value, name] : kKinds) {
        if (compareTextNoCase(text, name) == 0) {
            out = value;
            return true;
        }
    }
    return false;
}

// "dd/mm/yyyy" with " hh:mm" when the moment has a time of day; "" for 0.
std::string momentText(TDate moment)
{
    if (moment == 0)
        return {};
    std::string text = dateToText(moment);
    const CivilDateTime dt = decodeDateTime(moment);
    if (dt.hour != 0 || dt.minute != 0) {
        char time[16];
        std::snprintf(time, sizeof time, " %02d:%02d", dt.hour % 100, dt.minute % 100);
        text += time;
    }
    return text;
}

// Reads momentText's form; false when the text is not one.
bool parseMoment(const std::string& text, TDate& out)
{
    const std::string trimmed = trimText(text);
    const size_t space = trimmed.find(' ');
    TDate day = 0;
    if (!tryParseDateText(trimmed.substr(0, space), day))
        return false;
    if (space == std::string::npos) {
        out = day;
        return true;
    }
    int hour = -1;
    int minute = -1;
    char rest = 0;
    if (std::sscanf(trimmed.c_str() + space, " %d:%d%c", &hour, &minute, &rest) != 2 || hour < 0 || hour > 23
        || minute < 0 || minute > 59)
        return false;
    CivilDateTime dt = decodeDateTime(day);
    dt.hour = hour;
    dt.minute = minute;
    out = encodeDateTime(dt);
    return true;
}

// Calls read for each element below list whose name starts with prefix, in order.
template <typename Read> void eachNumbered(pugi::xml_node list, std::string_view prefix, Read read)
{
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling())
        if (element.type() == pugi::node_element && std::string_view(element.name()).substr(0, prefix.size()) == prefix)
            read(element);
}

} // namespace

std::string TTaxSettingsDAO::TaxSettingsFileName(const std::string& appFolder)
{
    return (std::filesystem::path(appFolder) / "conf" / "TaxTime.xml").string();
}

Result<TTaxSettings> TTaxSettingsDAO::ReadTaxSettings() const
{
    TTaxSettings s = DefaultTaxSettings();
    const pugi::xml_node group = FindRootChild(kGroup);
    if (!group)
        return s;
    s.YearStartMonth = ReadInteger(group, "YearStartMonth", s.YearStartMonth);
    s.BorrowingThreshold = ReadCurrency(group, "BorrowingThreshold", s.BorrowingThreshold);
    s.BorrowingYears = ReadInteger(group, "BorrowingYears", s.BorrowingYears);
    s.LowValueLimit = ReadCurrency(group, "LowValueLimit", s.LowValueLimit);
    s.LowValuePoolFirstRate = ReadCurrency(group, "LowValuePoolFirstRate", s.LowValuePoolFirstRate);
    s.LowValuePoolRate = ReadCurrency(group, "LowValuePoolRate", s.LowValuePoolRate);
    s.DiminishingValuePercent = ReadCurrency(group, "DiminishingValuePercent", s.DiminishingValuePercent);
    if (FindChild(group, "UsedPlantCutoff")) {
        const std::string text = ReadString(group, "UsedPlantCutoff", "");
        TDate cutoff = 0;
        if (trimText(text).empty())
            s.UsedPlantCutoff = 0;
        else if (parseMoment(text, cutoff))
            s.UsedPlantCutoff = cutoff;
    }
    s.CgtDiscountPercent = ReadCurrency(group, "CgtDiscountPercent", s.CgtDiscountPercent);
    s.CgtDiscountMonths = ReadInteger(group, "CgtDiscountMonths", s.CgtDiscountMonths);
    s.IncomeTaxTables = ReadString(group, "IncomeTaxTables", s.IncomeTaxTables);
    s.PlantCategory = ReadString(group, "PlantCategory", s.PlantCategory);
    s.CapitalWorksCategory = ReadString(group, "CapitalWorksCategory", s.CapitalWorksCategory);
    s.BorrowingCategory = ReadString(group, "BorrowingCategory", s.BorrowingCategory);

    if (const pugi::xml_node list = FindChild(group, "Categories")) {
        s.Categories.clear();
        eachNumbered(list, "Category", [&](pugi::xml_node element) {
            TTaxCategory category;
            category.Name = trimText(ReadString(element, "Name", ""));
            if (!category.Name.empty() && kindOf(ReadString(element, "Kind", "deduction"), category.Kind))
                s.Categories.push_back(category);
        });
    }
    if (const pugi::xml_node list = FindChild(group, "Mapping")) {
        s.Mapping.clear();
        eachNumbered(list, "Map", [&](pugi::xml_node element) {
            TTaxMapping mapping;
            const int32_t type = ReadInteger(element, "Type", 0);
            mapping.Type = static_cast<TJournalItemType>(type);
            mapping.Category = trimText(ReadString(element, "Category", ""));
            if (type > 0 && type < 1000 && !mapping.Category.empty())
                s.Mapping.push_back(mapping);
        });
    }
    if (const pugi::xml_node list = FindChild(group, "CapitalWorksRates")) {
        s.CapitalWorksRates.clear();
        eachNumbered(list, "Rate", [&](pugi::xml_node element) {
            TCapitalWorksRate rate;
            rate.Kind = trimText(ReadString(element, "Kind", ""));
            rate.Percent = ReadCurrency(element, "Percent", Currency());
            const std::string from = ReadString(element, "From", "");
            const std::string to = ReadString(element, "To", "");
            const bool datesRead = (trimText(from).empty() || parseMoment(from, rate.From))
                && (trimText(to).empty() || parseMoment(to, rate.To));
            if (!rate.Kind.empty() && rate.Percent > Currency() && datesRead)
                s.CapitalWorksRates.push_back(rate);
        });
    }
    const std::string problem = TaxSettingsProblem(s);
    if (!problem.empty())
        return Result<TTaxSettings>::failure(Filename() + ": " + problem);
    return s;
}

Status TTaxSettingsDAO::WriteTaxSettings(const TTaxSettings& s)
{
    if (IsDamaged())
        return Save();
    if (const pugi::xml_node old = FindRootChild(kGroup))
        RemoveChild(old);
    const pugi::xml_node group = GetRootChild(kGroup, true);
    WriteInteger(group, "YearStartMonth", s.YearStartMonth);
    WriteCurrency(group, "BorrowingThreshold", s.BorrowingThreshold);
    WriteInteger(group, "BorrowingYears", s.BorrowingYears);
    WriteCurrency(group, "LowValueLimit", s.LowValueLimit);
    WriteCurrency(group, "LowValuePoolFirstRate", s.LowValuePoolFirstRate);
    WriteCurrency(group, "LowValuePoolRate", s.LowValuePoolRate);
    WriteCurrency(group, "DiminishingValuePercent", s.DiminishingValuePercent);
    WriteString(group, "UsedPlantCutoff", momentText(s.UsedPlantCutoff));
    WriteCurrency(group, "CgtDiscountPercent", s.CgtDiscountPercent);
    WriteInteger(group, "CgtDiscountMonths", s.CgtDiscountMonths);
    WriteString(group, "IncomeTaxTables", s.IncomeTaxTables);
    WriteString(group, "PlantCategory", s.PlantCategory);
    WriteString(group, "CapitalWorksCategory", s.CapitalWorksCategory);
    WriteString(group, "BorrowingCategory", s.BorrowingCategory);
    const pugi::xml_node categories = GetChild(group, "Categories", true);
    for (size_t i = 0; i < s.Categories.size(); ++i) {
        const pugi::xml_node element = GetChild(categories, "Category" + std::to_string(i), true);
        WriteString(element, "Name", s.Categories[i].Name);
        WriteString(element, "Kind", kindText(s.Categories[i].Kind));
    }
    const pugi::xml_node mapping = GetChild(group, "Mapping", true);
    for (size_t i = 0; i < s.Mapping.size(); ++i) {
        const pugi::xml_node element = GetChild(mapping, "Map" + std::to_string(i), true);
        WriteInteger(element, "Type", s.Mapping[i].Type);
        WriteString(element, "Category", s.Mapping[i].Category);
    }
    const pugi::xml_node rates = GetChild(group, "CapitalWorksRates", true);
    for (size_t i = 0; i < s.CapitalWorksRates.size(); ++i) {
        const TCapitalWorksRate& rate = s.CapitalWorksRates[i];
        const pugi::xml_node element = GetChild(rates, "Rate" + std::to_string(i), true);
        WriteString(element, "Kind", rate.Kind);
        WriteString(element, "From", momentText(rate.From));
        WriteString(element, "To", momentText(rate.To));
        WriteCurrency(element, "Percent", rate.Percent);
    }
    return Save();
}

std::string TaxSettingsProblem(const TTaxSettings& s)
{
    if (s.YearStartMonth < 1 || s.YearStartMonth > 12)
        return "the tax year's first month must be 1 to 12, not " + std::to_string(s.YearStartMonth);
    if (s.BorrowingYears < 1)
        return "borrowing expenses must be spread over at least one year";
    if (s.CgtDiscountPercent < Currency() || s.CgtDiscountPercent > Currency::fromUnits(100))
        return "the capital gains discount must be 0 to 100 %";
    if (s.CgtDiscountMonths < 0)
        return "the months an asset is held for the discount must not be negative";
    for (const TTaxMapping& mapping : s.Mapping)
        if (!s.Category(mapping.Category))
            return "journal type " + std::to_string(mapping.Type) + " is mapped to \"" + mapping.Category
                + "\", which is not a category";
    return {};
}

} // namespace pl
