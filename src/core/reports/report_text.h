#pragma once

#include "core/reports/report_document.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pl {

// A report as plain text: the title, then each page under its heading with its tables
// in aligned columns (money and percentages right-aligned), pictures by file name and
// charts by title; pages are separated by a form feed.
std::string ReportText(const TReport& report);

// The sheets of a report's workbook, one per page with tables or charts, in order: a
// valid, unique name (from the page's heading) and the page's tables one under the
// other, a blank row between. Each chart adds a table of its series: its title beside
// the value axis's caption, a row of the category axis and the series names, then a row
// per category with the values as drawn (money); a chart with nothing to draw adds its
// title and the sentence shown instead. Pages of pictures only have no sheet.
std::vector<std::pair<std::string, TReportTable>> ReportSheets(const TReport& report);

// Writes ReportSheets(report) to an .xlsx file with WriteWorkbook (temporary name, then
// renamed). Returns an empty string on success, else the reason.
std::string SaveReportWorkbook(const std::string& path, const TReport& report);

// Appends text to out as one comma-separated field: as it is, or in double quotes
// (quotes doubled) when it holds a comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view text);

} // namespace pl
