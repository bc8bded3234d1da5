#pragma once

#include "core/platform/result.h"
#include "core/statements/csv_reader.h"

#include <string>
#include <vector>

namespace pl {

// The CSV mappings file of a program folder: conf/StatementMappings.xml.
std::string CsvMappingsFile(const std::string& appFolder);

// Parses the text of a mappings file. Fails with "mapping N: REASON" for a mapping
// without a name, with a name used before, or one TCsvMapping::Problem refuses.
Result<std::vector<TCsvMapping>> ParseCsvMappings(const std::string& text);

// Reads a mappings file. A missing file gives no mappings; one that does not parse
// fails with the file name and the reason.
Result<std::vector<TCsvMapping>> LoadCsvMappings(const std::string& fileName);

// Writes mappings to fileName atomically.
Status SaveCsvMappings(const std::string& fileName, const std::vector<TCsvMapping>& mappings);

// mappings with mapping put in: it replaces the one of the same name, or is added.
std::vector<TCsvMapping> WithCsvMapping(std::vector<TCsvMapping> mappings, const TCsvMapping& mapping);

// The mapping named name; nullptr when there is none.
const TCsvMapping* FindCsvMapping(const std::vector<TCsvMapping>& mappings, const std::string& name);

} // namespace pl
