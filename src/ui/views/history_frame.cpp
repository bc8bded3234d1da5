/*
 * Holds the three history pages in tabs and passes each property and currency set on to all three.
 * ShowData reaches the pages only while the frame is visible. Otherwise it sets m_stale, and
 * showEvent calls ShowData again when the frame shows.
 */
#include "ui/views/history_frame.h"

#include "qtcommon/help_viewer.h"
#include "ui/views/history_charts_view.h"
#include "ui/views/history_performance_view.h"
#include "ui/views/history_selection_view.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace pl::ui {

THistoryFiguresFrame::THistoryFiguresFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , pcHistoryFigures(new QTabWidget(this))
    , m_selection(new THistorySelectionView(services, pcHistoryFigures))
    , m_performance(new THistoryPerformanceView(services, pcHistoryFigures))
    , m_charts(new THistoryChartsView(services, pcHistoryFigures))
{
    setObjectName(QStringLiteral("HistoryFiguresFrame"));
    setProperty("helpContext", help::History);
    pcHistoryFigures->setObjectName(QStringLiteral("pcHistoryFigures"));
    pcHistoryFigures->addTab(m_selection, QStringLiteral("History Selection"));
    // Indexes 0 and 1 are the selection and performance pages just added; each page widget carries
    // its tabName.
    pcHistoryFigures->widget(0)->setProperty("tabName", QStringLiteral("tsHistorySelection"));
    pcHistoryFigures->addTab(m_performance, QStringLiteral("History Performance"));
    pcHistoryFigures->widget(1)->setProperty("tabName", QStringLiteral("tsHistoryPerformance"));
    pcHistoryFigures->addTab(m_charts, QStringLiteral("Charts"));
    m_charts->setProperty("tabName", QStringLiteral("tsHistoryCharts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcHistoryFigures);
}

void THistoryFiguresFrame::SetData(pl::TCalculatorData* property)
{
    m_selection->SetData(property);
    m_performance->SetData(property);
    // The pages are told directly whatever the frame's visibility; the charts page defers its own
    // rebuild while hidden.
    m_charts->SetData(property);
}

void THistoryFiguresFrame::SetCurrencies(const TDisplayCurrencies& currencies)
{
    // No rebuild here; the performance page only stores the currencies, so they show at the next
    // ShowData.
    m_selection->SetCurrencies(currencies);
    m_performance->SetCurrencies(currencies);
    m_charts->SetCurrencies(currencies);
}

void THistoryFiguresFrame::ShowData()
{
    // While hidden, repeated calls only set the flag; the next visible call clears it and
    // refreshes all three pages.
    m_stale = !isVisible();
    if (m_stale)
        return;
    m_selection->ShowData();
    m_performance->ShowData();
    m_charts->ShowData();
}

void THistoryFiguresFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        ShowData();
}

} // namespace pl::ui
