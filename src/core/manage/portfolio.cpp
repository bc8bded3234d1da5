#include "core/manage/portfolio.h"

#include "core/calc/portfolio_summary.h"
#include "core/manage/currency_manager.h"

namespace pl {

TPortfolio::TPortfolio(std::unique_ptr<TPropertiesDAO> dao, TUserPrompts& prompts, const TProgress& progress)
    : m_dao(std::move(dao))
    , m_propertyManager(std::make_unique<TPropertyManager>(*m_dao, prompts, progress))
{
}

TPortfolio::~TPortfolio() = default;

void TPortfolio::SetPropertyTypeDisplay(TPropertyType type)
{
    m_propertyTypeDisplay = type;
    if (m_events.OnPropertyTypeDisplayChange)
        m_events.OnPropertyTypeDisplayChange(type);
}

void TPortfolio::SuspendRefresh()
{
    if (m_events.OnSuspendRefresh)
        m_events.OnSuspendRefresh();
}

void TPortfolio::RefreshPortfolio()
{
    if (m_events.OnRefresh)
        m_events.OnRefresh();
}

void AddPortfolioToSummary(TPortfolioSummary& summary, const TPortfolio& portfolio, const TCurrencyManager& currencies,
    const std::string& summaryCurrencyID)
{
    const Currency summaryRate = currencies.FindCurrency(summaryCurrencyID).Rate();
    const Currency baseRate = currencies.FindCurrency(portfolio.Header().BaseCurrencyID).Rate();
    for (const auto& property : portfolio.PropertyManager().PropertyList())
        AddPropertyToSummary(summary, property->PropertyType(), property->BudgetData(), summaryRate, baseRate);
}

} // namespace pl
