#pragma once

#include "core/model/currency.h"

#include <array>
#include <string>

namespace pl {
class TBudgetData;
} // namespace pl

namespace pl::ui {

class TFigureGrid;
struct TViewServices;

// The strip under the budget columns: the risk assessment, the profitability, the
// earnings returns and the equity return with the break-even figures, for the full year
// and the expected occupancy, in the display currency and period. Its four grids sit
// under the four columns; the rows come from the core.
class TBudgetSummaryView {
public:
    explicit TBudgetSummaryView(const TViewServices& services);

    // The grids, left to right; the budget frame places them.
    const std::array<TFigureGrid*, 4>& Grids() const { return m_grids; }
    void SetData(const TBudgetData* budget) { m_data = budget; }
    // The rates of the portfolio's base and display currencies and the display symbol.
    void SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol);
    void ShowData();

private:
    const TViewServices& m_services;
    const TBudgetData* m_data = nullptr;
    std::array<TFigureGrid*, 4> m_grids {};
    Currency m_baseRate = Currency::fromUnits(1);
    Currency m_displayRate = Currency::fromUnits(1);
    std::string m_symbol;
};

} // namespace pl::ui
