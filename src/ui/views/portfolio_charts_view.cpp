/*
 * Holds the two chart views of the Home tab and fills them from PortfolioCharts in the configured
 * display currency. Show stores the portfolio ID and period count and marks the charts stale;
 * build then runs at once when the view is visible, or otherwise from showEvent. The views are
 * created on the first build. The prompt and file chooser pointers are kept so that views made
 * later receive them.
 */
#include "ui/views/portfolio_charts_view.h"

#include "core/manage/currency_manager.h"
#include "core/manage/program_session.h"
#include "core/reports/portfolio_charts.h"
#include "core/store/config_dao.h"
#include "ui/charts/chart_column.h"
#include "ui/charts/chart_view.h"
#include "ui/widgets/number_locale.h"

#include <algorithm>

namespace pl::ui {

namespace {

constexpr int kChartHeight = 300;

} // namespace

TPortfolioChartsView::TPortfolioChartsView(TProgramSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("PortfolioChartsFrame"));
}

void TPortfolioChartsView::SetPrompts(pl::TUserPrompts* prompts)
{
    m_prompts = prompts;
    // The views may not exist yet; the pointer stored above reaches them in makeCharts.
    for (TChartView* chart : m_charts)
        if (chart)
            chart->SetPrompts(prompts);
}

void TPortfolioChartsView::SetFileChooser(TFileChooser* files)
{
    m_files = files;
    for (TChartView* chart : m_charts)
        if (chart)
            chart->SetFileChooser(files);
}

void TPortfolioChartsView::makeCharts()
{
    // The chart views themselves are made the first time the charts show: a start on
    // the property cards never needs them.
    const QList<TChartView*> views
        = MakeChartColumn(*this, { QStringLiteral("chComposition"), QStringLiteral("chYearlyCashFlow") }, kChartHeight);
    // Filling m_charts is what build checks, so the views are made only once.
    std::copy(views.begin(), views.end(), m_charts.begin());
    for (TChartView* chart : m_charts) {
        chart->SetPrompts(m_prompts);
        chart->SetFileChooser(m_files);
    }
}

void TPortfolioChartsView::Show(const std::string& portfolioID, int periodsPerYear)
{
    m_portfolioID = portfolioID;
    m_periodsPerYear = periodsPerYear;
    // Always marked stale, so a hidden view builds with these values when it next shows.
    m_stale = true;
    if (isVisible())
        build();
}

void TPortfolioChartsView::showEvent(QShowEvent* event)
{
    // The base handler runs first, then build fills the charts as they appear.
    QWidget::showEvent(event);
    if (m_stale)
        build();
}

void TPortfolioChartsView::build()
{
    if (!m_charts[0])
        makeCharts();
    m_stale = false;
    ++m_buildCount;
    const std::string currencyID = m_session.Config().CurrencyID();
    const TCurrencyItem& currency = m_session.Currencies().FindCurrency(currencyID);
    TSummaryDisplay display;
    // Each build reads the current configuration and currency, so a change of display currency
    // shows at the next build.
    display.DisplayRate = currency.Rate();
    display.Symbol = currency.CurrencySymbol();
    display.PeriodsPerYear = m_periodsPerYear;
    display.ShowCents = ShowCents();
    display.Locale = ScreenNumberLocale();
    display.Options.UseEquityCashOnCash = m_session.Config().UseEquityCashOnCash();
    const std::vector<TChartData> charts
        = PortfolioCharts(ChartProperties(m_session.Portfolios(), m_session.Currencies(), m_portfolioID), display);
    // Results are matched to views by position; at() throws if fewer charts come back than there
    // are views.
    for (size_t index = 0; index < m_charts.size(); ++index)
        m_charts[index]->SetChart(charts.at(index));
}

} // namespace pl::ui
