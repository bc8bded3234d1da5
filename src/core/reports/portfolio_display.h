#pragma once

#include "core/reports/history_report.h"

#include <string>

namespace pl {

class TCurrencyItem;
class TCurrencyManager;
struct TPortfolioHeader;

// The currencies a portfolio's figures are shown in: the base currency the amounts are
// entered in and the display currency they are converted into.
struct TDisplayCurrencies {
    Currency BaseRate = Currency::fromUnits(1);
    Currency DisplayRate = Currency::fromUnits(1);
    std::string BaseSymbol;
    std::string DisplaySymbol;
};

// The rates and symbols of a base and a display currency.
TDisplayCurrencies DisplayCurrencies(const TCurrencyItem& base, const TCurrencyItem& display);

// The base and display currencies a portfolio header names, looked up in currencies
// (an ID no currency has gives the built-in default currency).
TDisplayCurrencies PortfolioCurrencies(const TPortfolioHeader& header, const TCurrencyManager& currencies);

// How a portfolio's figures are shown: the period, cents, separators and figure options
// of settings, with the rates and symbols of currencies.
THistoryDisplay PortfolioDisplay(const TDisplayCurrencies& currencies, TSummaryDisplay settings);

} // namespace pl
