#pragma once

#include "core/model/currency.h"

#include <string>
#include <utility>
#include <vector>

namespace pl::test {

// The tables of the dialogs' tests (tests/fixtures/tables/Dialogs.xml):
// "/Calculators/AU/Stamp Duty/NSW/Residential" rates 1.25 % to 14000, 1.5 % to 30000,
// 2 % above, no base amounts; "/Calculators/AU/Income Tax/Federal/Resident" 20 % to
// 60000, then 11000 + 30 % (tax 17000 at 80000, 14000 at 70000).
inline const char* const kStampDutyPath = "/Calculators/AU/Stamp Duty/NSW/Residential";
inline const char* const kIncomeTaxPath = "/Calculators/AU/Income Tax/Federal/Resident";
inline const char* const kIncomeTaxChoice = "[AU][Income Tax][Federal][Resident]";

// Writes a portfolio file (one property per title, in order) whose properties' only
// deductible expenses are the council rates given, in the portfolio's base currency.
void writeDeductiblePortfolio(const std::string& fileName, const std::string& title,
    const std::vector<std::pair<std::string, Currency>>& councilRates, const std::string& baseCurrencyID = {});

} // namespace pl::test
