#pragma once

#include "core/model/currency.h"
#include "core/reports/budget_summary.h"

#include <QList>

#include <array>
#include <string>

namespace pl::ui {

class TFigureGrid;
struct TViewServices;

// What the budget and the actuals summary strips share: four grids named as the
// screens name them ("asgSummary", "asgCashFlow", "asgReturn", "asgBreakEven"), and how
// their money is shown (the display currency, the cents preference, the separators and
// the figure options).
class TSummaryStrip {
public:
    // The grids, left to right; the page places them under its columns.
    const std::array<TFigureGrid*, 4>& Grids() const { return m_grids; }
    // The rates of the portfolio's base and display currencies and the display symbol.
    void SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol);

protected:
    // Grids of rows x columns; the label column takes riskShare of the risk grid and
    // labelShare of the others, the value columns share the rest.
    TSummaryStrip(const TViewServices& services, int rows, int columns, double riskShare, double labelShare);

    // The display of a strip divided into periodsPerYear.
    TSummaryDisplay Display(int32_t periodsPerYear) const;

private:
    const TViewServices& m_services;
    std::array<TFigureGrid*, 4> m_grids {};
    Currency m_baseRate = Currency::fromUnits(1);
    Currency m_displayRate = Currency::fromUnits(1);
    std::string m_symbol;
};

} // namespace pl::ui
