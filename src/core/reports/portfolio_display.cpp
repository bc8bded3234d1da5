/*
 * Resolves a portfolio's base and display currencies into rates and symbols and folds them into a
 * THistoryDisplay. PortfolioCurrencies looks both currencies up by the header's IDs.
 * PortfolioDisplay keeps the caller's settings but replaces their rates and display symbol.
 */
#include "core/reports/portfolio_display.h"

#include "core/manage/currency_manager.h"
#include "core/model/currency_item.h"
#include "core/store/properties_dao.h"

#include <utility>

namespace pl {

TDisplayCurrencies DisplayCurrencies(const TCurrencyItem& base, const TCurrencyItem& display)
{
    return { base.Rate(), display.Rate(), base.CurrencySymbol(), display.CurrencySymbol() };
}

TDisplayCurrencies PortfolioCurrencies(const TPortfolioHeader& header, const TCurrencyManager& currencies)
{
    return DisplayCurrencies(
        currencies.FindCurrency(header.BaseCurrencyID), currencies.FindCurrency(header.DisplayCurrencyID));
}

THistoryDisplay PortfolioDisplay(const TDisplayCurrencies& currencies, TSummaryDisplay settings)
{
    THistoryDisplay display;
    display.Summary = std::move(settings);
    // Whatever rates and symbol settings held are overwritten, so the currencies passed in always
    // win.
    display.Summary.BaseRate = currencies.BaseRate;
    display.Summary.DisplayRate = currencies.DisplayRate;
    display.Summary.Symbol = currencies.DisplaySymbol;
    display.BaseSymbol = currencies.BaseSymbol;
    return display;
}

} // namespace pl
