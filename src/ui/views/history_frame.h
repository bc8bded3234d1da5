#pragma once

#include "ui/views/history_display.h"

#include <QWidget>

class QShowEvent;
class QTabWidget;

namespace pl {
class TCalculatorData;
}

namespace pl::ui {

class THistoryChartsView;
class THistoryPerformanceView;
class THistorySelectionView;
struct TViewServices;

// The History page of a property: the "History Selection" and "History Performance"
// pages and the "Charts" page, all showing the same property.
class THistoryFiguresFrame : public QWidget {
public:
    THistoryFiguresFrame(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(pl::TCalculatorData* property);
    void SetCurrencies(const TDisplayCurrencies& currencies);
    // Shows the property's years again (after any change of budget, journal or history).
    // While the page is hidden it only notes that it is out of date and catches up when
    // shown: a change of the display period notifies once per year of every property.
    void ShowData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_stale = false;
    QTabWidget* pcHistoryFigures;
    THistorySelectionView* m_selection;
    THistoryPerformanceView* m_performance;
    THistoryChartsView* m_charts;
};

} // namespace pl::ui
