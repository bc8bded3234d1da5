#pragma once

#include "core/manage/report_document.h"

#include <string>
#include <utility>
#include <vector>

namespace pl {

// A report as plain text: the title, then each page under its heading with its tables
// in aligned columns (money and percentages right-aligned), pictures by file name and
// charts by title; pages are separated by a form feed.
std::string ReportText(const TReport& report);

// The sheets of a report's workbook, one per page with tables, in order: a valid, unique
// name (from the page's heading) and the page's tables one under the other, a blank row
// between. Pages of pictures or charts only have no sheet.
std::vector<std::pair<std::string, TReportTable>> ReportSheets(const TReport& report);

// Writes ReportSheets(report) to an .xlsx file with WriteWorkbook (temporary name, then
// renamed). Returns an empty string on success, else the reason.
std::string SaveReportWorkbook(const std::string& path, const TReport& report);

} // namespace pl
