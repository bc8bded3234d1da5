/*
 * Fills a column of three charts (cash flow, profit, equity build-up) from the shown property, but
 * only while the page is visible. SetData rebuilds at once when visible and otherwise leaves the
 * charts marked stale. SetCurrencies only marks them stale, and showEvent rebuilds stale charts
 * when the page next shows.
 */
#include "ui/views/history_charts_view.h"

#include "core/model/calculator_data.h"
#include "core/reports/property_charts.h"
#include "ui/charts/chart_column.h"
#include "ui/charts/chart_view.h"
#include "ui/views/view_services.h"

#include <algorithm>

namespace pl::ui {

namespace {

constexpr int kChartHeight = 300;

} // namespace

THistoryChartsView::THistoryChartsView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("HistoryChartsFrame"));
    // One above the other, each as wide as the page.
    const QList<TChartView*> views = MakeChartColumn(
        *this, { QStringLiteral("chCashFlow"), QStringLiteral("chProfit"), QStringLiteral("chEquity") }, kChartHeight);
    // The views come back in the order of the names, so the array holds cash flow, profit, equity.
    std::copy(views.begin(), views.end(), m_charts.begin());
    for (TChartView* chart : m_charts) {
        chart->SetPrompts(m_services.Prompts);
        chart->SetFileChooser(m_services.Files);
    }
}

void THistoryChartsView::SetData(pl::TCalculatorData* property)
{
    m_data = property;
    ShowData();
}

void THistoryChartsView::SetCurrencies(const TDisplayCurrencies& currencies)
{
    m_currencies = currencies;
    m_stale = true;
}

THistoryDisplay THistoryChartsView::display() const
{
    // Without a property, 52 periods per year is used.
    return ScreenDisplay(m_currencies, m_services, m_data ? m_data->DisplayDivision() : 52);
}

void THistoryChartsView::ShowData()
{
    // Marked stale first, so a hidden page catches up in showEvent.
    m_stale = true;
    if (!isVisible())
        return;
    m_stale = false;
    if (!m_data) {
        // No property clears every chart to empty data.
        for (TChartView* chart : m_charts)
            chart->SetChart({});
        return;
    }
    const std::vector<TChartData> charts = PropertyCharts(*m_data, display());
    // at() throws std::out_of_range if PropertyCharts gives fewer than three charts.
    for (size_t index = 0; index < m_charts.size(); ++index)
        m_charts[index]->SetChart(charts.at(index));
}

void THistoryChartsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        ShowData();
}

} // namespace pl::ui
