#pragma once

#include "core/reports/history_report.h"

#include <string>

namespace pl::ui {

struct TViewServices;

// The currencies the history pages show: the base symbol for the amounts as entered and
// the display currency's rates and symbol for the converted ones.
struct THistoryCurrencies {
    Currency BaseRate = Currency::fromUnits(1);
    Currency DisplayRate = Currency::fromUnits(1);
    std::string BaseSymbol;
    std::string DisplaySymbol;

    // The display of a property divided into periodsPerYear, with the screen's cents
    // preference, separators and the figure options.
    THistoryDisplay Display(const TViewServices& services, int32_t periodsPerYear) const;
};

} // namespace pl::ui
