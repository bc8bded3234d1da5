#include "ui/views/portfolio_charts_view.h"

#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_charts.h"
#include "core/manage/program_session.h"
#include "core/store/config_dao.h"
#include "ui/charts/chart_view.h"
#include "ui/widgets/number_locale.h"

#include <QVBoxLayout>

namespace pl::ui {

TPortfolioChartsView::TPortfolioChartsView(TProgramSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("PortfolioChartsFrame"));
    const char* const names[] = { "chComposition", "chYearlyCashFlow" };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (size_t index = 0; index < m_charts.size(); ++index) {
        m_charts[index] = new TChartView(this);
        m_charts[index]->setObjectName(QLatin1String(names[index]));
        layout->addWidget(m_charts[index], 1);
    }
}

void TPortfolioChartsView::SetPrompts(pl::TUserPrompts* prompts)
{
    for (TChartView* chart : m_charts)
        chart->SetPrompts(prompts);
}

void TPortfolioChartsView::Show(const std::string& portfolioID, int periodsPerYear)
{
    m_portfolioID = portfolioID;
    m_periodsPerYear = periodsPerYear;
    m_stale = true;
    if (isVisible())
        build();
}

void TPortfolioChartsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        build();
}

void TPortfolioChartsView::build()
{
    m_stale = false;
    ++m_buildCount;
    const std::string currencyID = m_session.Config().CurrencyID();
    const TCurrencyItem& currency = m_session.Currencies().FindCurrency(currencyID);
    TSummaryDisplay display;
    display.DisplayRate = currency.Rate();
    display.Symbol = currency.CurrencySymbol();
    display.PeriodsPerYear = m_periodsPerYear;
    display.ShowCents = ShowCents();
    display.Locale = ScreenNumberLocale();
    display.Options.UseEquityCashOnCash = m_session.Config().UseEquityCashOnCash();
    const std::vector<TChartData> charts
        = PortfolioCharts(ChartProperties(m_session.Portfolios(), m_session.Currencies(), m_portfolioID), display);
    for (size_t index = 0; index < m_charts.size(); ++index)
        m_charts[index]->SetChart(charts.at(index));
}

} // namespace pl::ui
