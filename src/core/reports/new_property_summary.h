#pragma once

#include "core/model/calculator_data.h"

#include <string>
#include <vector>

namespace pl {

// What the property wizard is about to create, a line a point, for its closing page:
// the title and purchasing entity, the address, the purchase (price, deposit and how
// the balance is paid, closing costs), the rent, each loan that has an amount, the cash
// needed and the ongoing costs of a year. Amounts are money with symbol; a figure still
// at 0 is left out rather than shown as nothing, except the title line, which is always
// there.
std::vector<std::string> NewPropertySummary(const TCalculatorData& property, const std::string& symbol);

} // namespace pl
