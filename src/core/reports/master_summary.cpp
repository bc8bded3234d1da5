/*
 * Gathers figures across portfolios for the Home tab: budget totals of the chosen portfolios'
 * properties, and one card per property with its address and first picture. The single-ID
 * SummarisePortfolios turns its filter into a list of IDs and calls the list overload. The list
 * overload walks every portfolio's property list and passes each property, with the display and
 * base currency rates, to AddPropertyToSummary. SummaryCards applies the same portfolio filter
 * plus the manager's property-type filter.
 */
#include "core/reports/master_summary.h"

#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/property_manager.h"
#include "core/model/calculator_data.h"
#include "core/model/demographics_data.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace pl {

namespace {

bool chosen(const TPortfolio& portfolio, const std::string& portfolioID)
{
    // An empty ID chooses every portfolio.
    return portfolioID.empty() || portfolio.ID() == portfolioID;
}

bool isJpeg(const std::filesystem::path& file)
{
    // The extension is lower-cased before comparing, so ".JPG" and ".Jpg" match while ".jpeg" does
    // not.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg";
}

// CR LF and lone CR line breaks as single line feeds.
std::string lines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is written as one LF by skipping the LF, and a lone CR also becomes
        // LF: "a\r\nb\rc" gives "a\nb\nc".
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

TPortfolioSummary SummarisePortfolios(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::string& displayCurrencyID, const std::string& portfolioID)
{
    std::vector<std::string> all;
    // IDs are gathered in the manager's order; an unmatched portfolioID leaves the list empty, and
    // the list overload then sums nothing.
    for (const auto& portfolio : portfolios.Portfolios())
        if (chosen(*portfolio, portfolioID))
            all.push_back(portfolio->ID());
    return SummarisePortfolios(portfolios, currencies, displayCurrencyID, all);
}

TPortfolioSummary SummarisePortfolios(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::string& displayCurrencyID, const std::vector<std::string>& portfolioIDs)
{
    TPortfolioSummary summary;
    ClearPortfolioSummary(summary);
    // The display currency's rate is looked up once, each portfolio's base-currency rate once per
    // portfolio; both go to AddPropertyToSummary for the conversion.
    const Currency displayRate = currencies.FindCurrency(displayCurrencyID).Rate();
    for (const auto& portfolio : portfolios.Portfolios()) {
        // The loop runs over portfolios, not IDs, so an ID listed twice still adds its portfolio
        // once, and listed IDs with no portfolio are ignored.
        if (std::find(portfolioIDs.begin(), portfolioIDs.end(), portfolio->ID()) == portfolioIDs.end())
            continue;
        const Currency baseRate = currencies.FindCurrency(portfolio->Header().BaseCurrencyID).Rate();
        for (const auto& property : portfolio->PropertyManager().PropertyList())
            AddPropertyToSummary(summary, *property, displayRate, baseRate);
    }
    return summary;
}

std::vector<TSummaryCard> SummaryCards(const TPortfolioManager& portfolios, const std::string& portfolioID)
{
    const TPropertyType filter = portfolios.PropertyTypeDisplay();
    std::vector<TSummaryCard> cards;
    for (const auto& portfolio : portfolios.Portfolios()) {
        if (!chosen(*portfolio, portfolioID))
            continue;
        for (const auto& property : portfolio->PropertyManager().PropertyList()) {
            // ptAll lets every property through.
            if (filter != ptAll && property->PropertyType() != filter)
                continue;
            TSummaryCard card;
            card.PortfolioID = portfolio->ID();
            card.PortfolioTitle = portfolio->Title();
            card.PropertyID = property->ID();
            card.Title = property->Title();
            card.Address = lines(property->DemographicData().PropertyDetails().Address().Summary());
            // Reads the property's images folder on disk for every card built.
            card.Picture = FirstPicture(property->ImagesFolder());
            card.WhatIf = property->WhatIfMode() == TCalculatorData::ModeWhatIf;
            cards.push_back(std::move(card));
        }
    }
    return cards;
}

std::filesystem::path FirstPicture(const std::filesystem::path& folder)
{
    // An empty folder path returns empty without touching the file system.
    if (folder.empty())
        return {};
    std::error_code error;
    // With the error_code overloads, an unreadable folder leaves error set so the loop never runs,
    // and a failed increment ends it with the best file found so far.
    std::filesystem::directory_iterator entries(folder, error);
    std::filesystem::path first;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& file = entries->path();
        std::error_code kind;
        // is_regular_file returns false when it cannot read the entry's type, so such entries are
        // skipped.
        if (!isJpeg(file) || !entries->is_regular_file(kind))
            continue;
        // The smallest file name wins, compared as a path; the letter case is not folded here.
        if (first.empty() || file.filename() < first.filename())
            first = file;
    }
    return first;
}

} // namespace pl
