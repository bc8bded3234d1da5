#pragma once

#include "ui/views/summary_strip.h"

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

struct TViewServices;

// The strip under the Actual page's columns: the year to date's risk assessment,
// profitability, earnings returns and equity return, one value column each, in the
// display currency and the journal's display period. The rate and loan-to-value ratio
// the tests need come from the same property's budget. The rows come from the core.
class TActualSummaryView : public TSummaryStrip {
public:
    explicit TActualSummaryView(const TViewServices& services);

    void SetData(const TCalculatorData* property) { m_data = property; }
    void ShowData();

private:
    const TCalculatorData* m_data = nullptr;
};

} // namespace pl::ui
