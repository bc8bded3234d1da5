#include "ui/views/history_display.h"

#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"

namespace pl::ui {

THistoryDisplay THistoryCurrencies::Display(const TViewServices& services, int32_t periodsPerYear) const
{
    THistoryDisplay display;
    display.BaseSymbol = BaseSymbol;
    display.Summary.BaseRate = BaseRate;
    display.Summary.DisplayRate = DisplayRate;
    display.Summary.Symbol = DisplaySymbol;
    display.Summary.PeriodsPerYear = periodsPerYear;
    display.Summary.ShowCents = ShowCents();
    display.Summary.Locale = ScreenNumberLocale();
    if (services.FigureOptions)
        display.Summary.Options = services.FigureOptions();
    return display;
}

} // namespace pl::ui
