#pragma once

#include "core/calc/portfolio_summary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pl {

class TCurrencyManager;
class TPortfolioManager;

// The budget totals of the open portfolios (or of the one whose ID is portfolioID;
// every portfolio when it is empty), each property as it is shown (its What-If figures
// while What If is on), converted from its portfolio's base currency into the display
// currency of ID displayCurrencyID. Sold properties are in no block.
TPortfolioSummary SummarisePortfolios(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::string& displayCurrencyID, const std::string& portfolioID = {});
// The same for the portfolios whose IDs are listed (none when the list is empty).
TPortfolioSummary SummarisePortfolios(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::string& displayCurrencyID, const std::vector<std::string>& portfolioIDs);

// What the Home tab's card of a property shows, and how it finds the property again.
struct TSummaryCard {
    std::string PortfolioID;
    std::string PortfolioTitle;
    std::string PropertyID;
    std::string Title;
    // The full address, one line per line break.
    std::string Address;
    // The first picture of the property's folder, or empty.
    std::filesystem::path Picture;
    // The property shows its What-If figures (and the summary adds those).
    bool WhatIf = false;

    friend bool operator==(const TSummaryCard&, const TSummaryCard&) = default;
};

// One card per property of the open portfolios (or of the one whose ID is
// portfolioID), in portfolio and list order, of the properties that pass the
// portfolio manager's property-type filter.
std::vector<TSummaryCard> SummaryCards(const TPortfolioManager& portfolios, const std::string& portfolioID = {});

// The first ".jpg" picture (in any letter case) of folder by sorted file name, or empty
// when there is none or the folder cannot be read.
std::filesystem::path FirstPicture(const std::filesystem::path& folder);

} // namespace pl
