#pragma once

#include "core/platform/result.h"

#include <string>

namespace pl {

class TCalculatorTableManager;
class TCalcTable;

// The income tax table of the tax year starting in firstYear among the tables below
// the level at levelPath: the table whose name holds the year as "YYYY-YY" ("2025-26"),
// else the latest year before it, else the earliest after it (the nearest rates the
// tables hold). Fails when the path names no level or the level holds no table with
// a year in its name.
Result<const TCalcTable*> IncomeTaxTableForYear(
    TCalculatorTableManager& tables, const std::string& levelPath, int firstYear);

} // namespace pl
