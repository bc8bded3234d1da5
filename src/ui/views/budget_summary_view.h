#pragma once

#include "ui/views/summary_strip.h"

namespace pl {
class TBudgetData;
} // namespace pl

namespace pl::ui {

struct TViewServices;

// The strip under the budget columns: the risk assessment, the profitability, the
// earnings returns and the equity return with the break-even figures, for the full year
// and the expected occupancy, in the display currency and period. Its four grids sit
// under the four columns; the rows come from the core.
class TBudgetSummaryView : public TSummaryStrip {
public:
    explicit TBudgetSummaryView(const TViewServices& services);

    void SetData(const TBudgetData* budget) { m_data = budget; }
    void ShowData();

private:
    const TBudgetData* m_data = nullptr;
};

} // namespace pl::ui
