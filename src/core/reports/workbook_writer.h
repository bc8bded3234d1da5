#pragma once

#include "core/reports/history_report.h"

#include <string>
#include <utility>
#include <vector>

namespace pl {

// Names a spreadsheet program accepts for the sheets wanted, in order. Each wanted name
// is a base and a suffix (" - Details"); characters a sheet name may not hold
// ([]:*?/\) become "_", leading and trailing apostrophes go, the base is shortened so
// base and suffix fit 31 characters, "History" (reserved) and empty names are changed,
// and a name already given (whatever its letter case) gets " (2)", " (3)" ...
std::vector<std::string> SheetNames(const std::vector<std::pair<std::string, std::string>>& wanted);

// One worksheet: its name (valid and unique, see SheetNames) and its table.
struct TWorksheet {
    std::string Name;
    const TReportTable* Table = nullptr;
};

// Writes the sheets to an .xlsx file at path: money as numbers formatted "0.00",
// percentages as numbers with a literal "%" (so nothing multiplies them by 100), other
// numbers with their cell's Pattern, dates as dates formatted "dd/mm/yyyy" (one before
// 1900, which a spreadsheet cannot hold, as its text), text as text. The workbook is written to a temporary name beside
// path and renamed over it only when complete, so a failure leaves an earlier file as it was. Returns an empty string
// on success, else the reason.
std::string WriteWorkbook(const std::string& path, const std::vector<TWorksheet>& sheets);

} // namespace pl
