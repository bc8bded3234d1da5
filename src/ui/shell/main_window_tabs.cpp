// The main window's portfolio tabs and the two selectors that apply to every portfolio.
#include <QComboBox>
#include <QTabWidget>

#include "core/manage/pl_utils.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/portfolio_tab.h"
#include "ui/shell/shell_stores.h"
#include "ui/widgets/qt_text.h"

namespace pl::ui {

namespace {

// The selector entry of a stored period: its low 7 bits as periods per year; -1 (no
// entry) for any other value.
int divModeIndex(int32_t divMode)
{
    switch (divMode & 0x7F) {
    case 52:
        return 0;
    case 26:
        return 1;
    case 12:
        return 2;
    case 4:
        return 3;
    case 2:
        return 4;
    case 1:
        return 5;
    default:
        return -1;
    }
}

// Gives the focus back to a selector after its change; a selector that cannot take
// the focus (the window is not shown yet) is simply left.
void refocus(QComboBox& selector)
{
    selector.setEnabled(true);
    if (selector.isVisible())
        selector.setFocus();
}

} // namespace

void TFormPlensMain::BuildPortfolioTabs()
{
    TPortfolioManager& portfolios = *m_stores->portfolios;
    {
        TPortfolioUpdateGuard guard(portfolios);
        for (size_t i = 0; i < portfolios.Portfolios().size(); ++i)
            addPortfolioTab(i);
        pcBase->setCurrentIndex(0);
        cbPropertyTypeDisplay->setCurrentIndex(0);
        // The file's raw value: any number outside the six periods selects nothing.
        const pugi::xml_node options = m_stores->connection->ConfigDAO().FindRootChild("Options");
        const int32_t stored = m_stores->connection->ConfigDAO().ReadInteger(options, "DivMode", 52);
        cbDivMode->setCurrentIndex(divModeIndex(stored));
    }
    cbDivModeChange();
}

void TFormPlensMain::addPortfolioTab(size_t index)
{
    TPortfolio& portfolio = *m_stores->portfolios->Portfolios().at(index);
    auto* tab = new TPortfolioTab(portfolio, pcBase);
    const int tabIndex = pcBase->addTab(tab, QString());
    refreshTabCaption(tabIndex);

    TPortfolioEvents& events = portfolio.Events();
    events.OnRefresh = [this, tab] {
        tab->RefreshPortfolio();
        refreshTabCaption(pcBase->indexOf(tab));
    };
    events.OnPropertyTypeDisplayChange = [tab](TPropertyType) { tab->RefreshPortfolio(); };
    TPropertyManagerEvents& propertyEvents = portfolio.PropertyManager().Events();
    propertyEvents.OnPropertyAdded = [tab](TCalculatorData&) { tab->RefreshPortfolio(); };
    propertyEvents.OnPropertyRemoved = [tab](size_t) { tab->RefreshPortfolio(); };
    propertyEvents.OnPropertyRenamed = [tab](TCalculatorData&) { tab->RefreshPortfolio(); };
    propertyEvents.OnPortfolioChanged = [tab] { tab->RefreshPortfolio(); };
    propertyEvents.OnCommandsChanged = [this] { pcBaseChange(); };
}

void TFormPlensMain::refreshTabCaption(int tabIndex)
{
    TPortfolioTab* tab = portfolioTab(tabIndex);
    if (!tab)
        return;
    const TPortfolioHeader& header = tab->Portfolio().Header();
    std::string caption = header.Title;
    // The currencies are named only when one of them is not the default.
    if (!header.BaseCurrencyID.empty() || !header.DisplayCurrencyID.empty()) {
        const TCurrencyManager& currencies = *m_stores->currencies;
        caption += " [" + currencies.FindCurrency(header.BaseCurrencyID).Country() + "/"
                   + currencies.FindCurrency(header.DisplayCurrencyID).Country() + "]";
    }
    pcBase->setTabText(tabIndex, toQt(caption));
}

void TFormPlensMain::pcBaseChange()
{
    TPortfolioTab* tab = portfolioTab(pcBase->currentIndex());
    if (!tab) {
        m_activePropertyManager = nullptr;
        m_actions->SetTabAvailability(false, false);
        return;
    }
    m_activePropertyManager = &tab->Portfolio().PropertyManager();
    tab->RefreshPortfolio();
    m_actions->SetTabAvailability(true, !m_activePropertyManager->PropertyList().empty());
}

void TFormPlensMain::cbDivModeChange()
{
    cbDivMode->setEnabled(false);
    {
        TPortfolioUpdateGuard guard(*m_stores->portfolios);
        const int index = cbDivMode->currentIndex();
        m_divMode = index >= 0 && index <= 5 ? PeriodsPerYear(index) : 52;
        m_stores->portfolios->SetDivMode(static_cast<TFrequency>(m_divMode));
    }
    refocus(*cbDivMode);
}

void TFormPlensMain::cbPropertyTypeDisplayChange()
{
    cbPropertyTypeDisplay->setEnabled(false);
    const int index = cbPropertyTypeDisplay->currentIndex();
    if (index >= 0 && index <= 3)
        m_stores->portfolios->SetPropertyTypeDisplay(static_cast<TPropertyType>(index));
    refocus(*cbPropertyTypeDisplay);
}

} // namespace pl::ui
