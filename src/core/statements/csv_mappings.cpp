/*
 * Reads and writes the list of CSV mappings as a StatementMappings XML document, with one Mapping
 * element per mapping and its columns and formats as attributes. Parsing goes through
 * ParseSettingsXml and stops at the first bad mapping. Saving writes only columns above 0, so a
 * column left at 0 is absent from the file and reads back as 0. WithCsvMapping and FindCsvMapping
 * match mappings by exact, case-sensitive name, and parsing uses the same match to catch a name
 * given twice.
 */
#include "core/statements/csv_mappings.h"

#include "core/statements/settings_xml.h"
#include "core/store/connection.h"

#include <pugixml.hpp>

namespace pl {

namespace {

// A single character attribute: "tab" for a tab, else exactly one character.
bool tryCharacter(const std::string& text, char& out)
{
    // "tab" is checked before the length test, so a Separator or Decimal of "tab" reads as one tab
    // character; Problem() later refuses a tab as the decimal separator.
    if (text == "tab") {
        out = '\t';
        return true;
    }
    if (text.size() != 1)
        return false;
    out = text[0];
    return true;
}

// The inverse of tryCharacter, so a tab field separator is saved as "tab" rather than as an
// invisible character.
std::string characterText(char c)
{
    return c == '\t' ? "tab" : std::string(1, c);
}

} // namespace

std::string CsvMappingsFile(const std::string& appFolder)
{
    return confFolder(appFolder) + "StatementMappings.xml";
}

Result<std::vector<TCsvMapping>> ParseCsvMappings(const std::string& text)
{
    using TMappings = std::vector<TCsvMapping>;
    pugi::xml_document document;
    const auto parsedRoot = ParseSettingsXml(document, text, "StatementMappings");
    if (!parsedRoot)
        return Result<TMappings>::failure(parsedRoot.error());
    const pugi::xml_node root = parsedRoot.value();
    TMappings mappings;
    for (const pugi::xml_node node : root.children("Mapping")) {
        // Only accepted mappings are in the list, so mappings.size() + 1 is the 1-based position
        // of the mapping being read: a bad third Mapping element fails as "mapping 3: ...".
        const auto fail = [&](const std::string& reason) {
            return Result<TMappings>::failure("mapping " + std::to_string(mappings.size() + 1) + ": " + reason);
        };
        TCsvMapping mapping;
        mapping.Name = node.attribute("Name").as_string();
        if (mapping.Name.empty())
            return fail("it has no name");
        if (FindCsvMapping(mappings, mapping.Name))
            return fail("the name \"" + mapping.Name + "\" is used twice");
        // A missing column attribute gives 0 (no column), not the TCsvMapping defaults of 1, 2 and
        // 3, so a Mapping without Date is refused by Problem().
        mapping.DateColumn = node.attribute("Date").as_int(0);
        mapping.DescriptionColumn = node.attribute("Description").as_int(0);
        mapping.AmountColumn = node.attribute("Amount").as_int(0);
        mapping.DebitColumn = node.attribute("Debit").as_int(0);
        mapping.CreditColumn = node.attribute("Credit").as_int(0);
        mapping.BalanceColumn = node.attribute("Balance").as_int(0);
        mapping.ReferenceColumn = node.attribute("Reference").as_int(0);
        // An absent HeaderRows reads as 0, while a default-built TCsvMapping passes over 1 row;
        // SaveCsvMappings always writes it, so saved mappings keep their value.
        mapping.HeaderRows = node.attribute("HeaderRows").as_int(0);
        mapping.Encoding = node.attribute("Encoding").as_string("UTF-8");
        if (!tryParseDateOrder(node.attribute("DateOrder").as_string("DMY"), mapping.DateOrder))
            return fail("the date order must be DMY, MDY or YMD");
        if (!tryCharacter(node.attribute("Decimal").as_string("."), mapping.DecimalSeparator))
            return fail("the decimal separator must be one character");
        if (!tryCharacter(node.attribute("Separator").as_string(","), mapping.FieldSeparator))
            return fail("the field separator must be one character or \"tab\"");
        // Checked last, after every attribute is read, so Problem() judges the whole mapping.
        if (const std::string problem = mapping.Problem(); !problem.empty())
            return fail(problem);
        mappings.push_back(std::move(mapping));
    }
    return mappings;
}

Result<std::vector<TCsvMapping>> LoadCsvMappings(const std::string& fileName)
{
    return LoadSettingsFile<std::vector<TCsvMapping>>(fileName, ParseCsvMappings);
}

Status SaveCsvMappings(const std::string& fileName, const std::vector<TCsvMapping>& mappings)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("StatementMappings");
    for (const TCsvMapping& mapping : mappings) {
        pugi::xml_node node = root.append_child("Mapping");
        node.append_attribute("Name") = mapping.Name.c_str();
        // Columns of 0 or below are left out, which matches the as_int(0) default used when
        // reading.
        const auto column = [&](const char* name, int value) {
            if (value > 0)
                node.append_attribute(name) = value;
        };
        column("Date", mapping.DateColumn);
        column("Description", mapping.DescriptionColumn);
        column("Amount", mapping.AmountColumn);
        column("Debit", mapping.DebitColumn);
        column("Credit", mapping.CreditColumn);
        column("Balance", mapping.BalanceColumn);
        column("Reference", mapping.ReferenceColumn);
        node.append_attribute("HeaderRows") = mapping.HeaderRows;
        node.append_attribute("DateOrder") = DateOrderText(mapping.DateOrder).c_str();
        node.append_attribute("Decimal") = characterText(mapping.DecimalSeparator).c_str();
        node.append_attribute("Separator") = characterText(mapping.FieldSeparator).c_str();
        node.append_attribute("Encoding") = mapping.Encoding.c_str();
    }
    return SaveSettingsXml(fileName, document);
}

// mappings is taken by value and returned, so the caller's list is unchanged; only the first
// mapping with an equal name is replaced, and the order of the list is kept.
std::vector<TCsvMapping> WithCsvMapping(std::vector<TCsvMapping> mappings, const TCsvMapping& mapping)
{
    for (TCsvMapping& present : mappings)
        if (present.Name == mapping.Name) {
            present = mapping;
            return mappings;
        }
    mappings.push_back(mapping);
    return mappings;
}

// The pointer points into mappings and is valid only while that vector is not changed or
// destroyed.
const TCsvMapping* FindCsvMapping(const std::vector<TCsvMapping>& mappings, const std::string& name)
{
    for (const TCsvMapping& mapping : mappings)
        if (mapping.Name == name)
            return &mapping;
    return nullptr;
}

} // namespace pl
