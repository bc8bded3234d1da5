/*
 * Builds the four figure grids a summary strip lays out, one for each name in kGridNames, and puts
 * together the money display for their figures. Display takes the screen settings from the view
 * services on each call and lays over them the currency rates and symbol last given to
 * SetDisplayCurrency (rates of 1 and no symbol until then).
 */
#include "ui/views/summary_strip.h"

#include "ui/views/history_display.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/number_locale.h"

namespace pl::ui {

namespace {

constexpr const char* kGridNames[] = { "asgSummary", "asgCashFlow", "asgReturn", "asgBreakEven" };

} // namespace

TSummaryStrip::TSummaryStrip(const TViewServices& services, int rows, int columns, double riskShare, double labelShare)
    : m_services(services)
{
    for (size_t g = 0; g < m_grids.size(); ++g) {
        auto* grid = new TFigureGrid(rows, columns);
        grid->setObjectName(QString::fromLatin1(kGridNames[g]));
        // The risk grid gives its labels more room; the value columns share the rest
        // (the last takes what is left).
        const double label = g == 0 ? riskShare : labelShare;
        // The label share comes first, and each value column but the last gets (1 - label) /
        // (columns - 1): with 4 columns and a label share of 0.4 the list is {0.4, 0.2, 0.2} and
        // the fourth column takes the remaining 0.2.
        QList<double> shares { label };
        for (int c = 2; c < columns; ++c)
            shares << (1.0 - label) / (columns - 1);
        grid->SetColumnShares(shares);
        // The minimum height grows by 17 for each row, so 5 rows give 85.
        grid->setMinimumHeight(rows * 17);
        m_grids[g] = grid;
    }
}

void TSummaryStrip::SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol)
{
    m_baseRate = baseRate;
    m_displayRate = displayRate;
    m_symbol = symbol;
}

TSummaryDisplay TSummaryStrip::Display(int32_t periodsPerYear) const
{
    TSummaryDisplay display = ScreenSettings(m_services, periodsPerYear);
    display.BaseRate = m_baseRate;
    display.DisplayRate = m_displayRate;
    display.Symbol = m_symbol;
    return display;
}

} // namespace pl::ui
