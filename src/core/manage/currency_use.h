#pragma once

#include <string>
#include <vector>

namespace pl {

class TPortfolioManager;

// The currency IDs a currency may not be deleted under: the preferred currency of
// totals and every portfolio's base and display currency (empty IDs left out).
std::vector<std::string> CurrencyIDsInUse(const TPortfolioManager& portfolios, const std::string& preferredID);

} // namespace pl
