#pragma once

#include "ui/views/history_display.h"

#include <QWidget>

#include <array>

namespace pl {
class TCalculatorData;
}

namespace pl::ui {

class TChartView;
struct TViewServices;

// The "Charts" page of the History page: the property's cash flow, profit and equity
// build-up by year, in the display currency and the property's display period. The
// charts are built again only while the page is on screen, and once it comes back.
class THistoryChartsView : public QWidget {
public:
    THistoryChartsView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(pl::TCalculatorData* property);
    void SetCurrencies(const TDisplayCurrencies& currencies);
    // Builds the charts again (now when shown, else when next shown).
    void ShowData();

    // The charts in order: cash flow, profit, equity build-up.
    const std::array<TChartView*, 3>& Charts() const { return m_charts; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    THistoryDisplay display() const;

    const TViewServices& m_services;
    pl::TCalculatorData* m_data = nullptr;
    TDisplayCurrencies m_currencies;
    std::array<TChartView*, 3> m_charts {};
    bool m_stale = true;
};

} // namespace pl::ui
