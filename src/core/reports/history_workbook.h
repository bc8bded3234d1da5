#pragma once

#include "core/reports/history_report.h"

#include <string>

namespace pl {

// Saves every year of a property to one workbook, newest first: a sheet named after the
// year with its report and one named "<year> - Details" with its journal. Returns an
// empty string on success, else the reason; a failure leaves an earlier file as it was.
std::string SaveHistoryWorkbook(
    const std::string& path, const TCalculatorData& property, const THistoryDisplay& display);

// Saves the history performance columns as one sheet "History Performance".
std::string SavePerformanceWorkbook(const std::string& path, const TCalculatorData& property, bool showBudget,
    bool showActuals, const THistoryDisplay& display);

} // namespace pl
