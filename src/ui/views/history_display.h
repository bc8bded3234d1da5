#pragma once

#include "core/reports/portfolio_display.h"

#include <cstdint>

namespace pl::ui {

struct TViewServices;

// How the screen shows figures divided into periodsPerYear: the cents preference, the
// separators and the figure options, in the default currency.
TSummaryDisplay ScreenSettings(const TViewServices& services, int32_t periodsPerYear);

// The screen's display of a property's figures in its portfolio's currencies.
THistoryDisplay ScreenDisplay(
    const TDisplayCurrencies& currencies, const TViewServices& services, int32_t periodsPerYear);

} // namespace pl::ui
