/*
 * Gathers the screen's figure preferences (period count, cents, number locale and, when the
 * services provide them, the figure options) into a summary display, which ScreenDisplay passes
 * with the currencies to PortfolioDisplay.
 */
#include "ui/views/history_display.h"

#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"

namespace pl::ui {

TSummaryDisplay ScreenSettings(const TViewServices& services, int32_t periodsPerYear)
{
    TSummaryDisplay settings;
    settings.PeriodsPerYear = periodsPerYear;
    settings.ShowCents = ShowCents();
    settings.Locale = ScreenNumberLocale();
    if (services.FigureOptions)
        settings.Options = services.FigureOptions();
    return settings;
}

THistoryDisplay ScreenDisplay(
    const TDisplayCurrencies& currencies, const TViewServices& services, int32_t periodsPerYear)
{
    return PortfolioDisplay(currencies, ScreenSettings(services, periodsPerYear));
}

} // namespace pl::ui
