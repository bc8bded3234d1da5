// The main window's portfolio tabs and the two selectors that apply to every portfolio.
#include "core/manage/program_session.h"
#include "qtcommon/qt_text.h"
#include "ui/models/portfolio_adapter.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/property_commands.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/master_summary_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/pending_edits.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

namespace pl::ui {

namespace {

// Gives the focus back to a selector after its change; a selector that cannot take
// the focus (the window is not shown yet) is simply left.
void refocus(QComboBox& selector)
{
    // Re-enables the selector, which its change handler disabled at the start.
    selector.setEnabled(true);
    if (selector.isVisible())
        selector.setFocus();
}

} // namespace

void TFormPlensMain::BuildPortfolioTabs()
{
    TPortfolioManager& portfolios = m_session->Portfolios();
    // The Home summary takes tab 0, and every portfolio tab comes after it, which is why the tab
    // loops start at 1.
    m_home = new TMasterSummaryFrame(*m_session, pcBase);
    m_home->SetPrompts(&Prompts());
    m_home->SetFileChooser(m_files);
    pcBase->insertTab(0, m_home, QStringLiteral("Home"));
    connect(m_home, &TMasterSummaryFrame::propertyOpenRequested, this, &TFormPlensMain::openProperty);
    // A click on a portfolio tab leaves the focus in the edit: commit it first.
    connect(pcBase->tabBar(), &QTabBar::tabBarClicked, this, [] { CommitPendingEdits(); });
    {
        // The tabs and both selectors are set inside one update; cbDivModeChange runs only after
        // the guard ends.
        TPortfolioUpdateGuard guard(portfolios);
        for (size_t i = 0; i < portfolios.Portfolios().size(); ++i)
            addPortfolioTab(i);
        pcBase->setCurrentIndex(0);
        cbPropertyTypeDisplay->setCurrentIndex(0);
        // The file's raw value: any number outside the six periods selects nothing.
        const pugi::xml_node options = m_session->Config().FindRootChild("Options");
        // When no value is stored, 52 is used. Masking keeps the low seven bits, so 52 stays 52
        // and 180 (128 + 52) also gives 52.
        const int32_t stored = m_session->Config().ReadInteger(options, "DivMode", 52);
        // Only the low seven bits name the period.
        cbDivMode->setCurrentIndex(DisplayPeriodIndex(stored & 0x7F));
    }
    // Applies the chosen period to every portfolio and to the Home tab.
    cbDivModeChange();
}

void TFormPlensMain::addPortfolioTab(size_t index)
{
    // at() throws for an index past the end of the portfolio list.
    TPortfolio& portfolio = *m_session->Portfolios().Portfolios().at(index);
    auto* tab = new TPortfolioFrame(portfolio, *m_viewServices, pcBase);
    const int tabIndex = pcBase->addTab(tab, QString());
    refreshTabCaption(tabIndex);
    // Every portfolio shows the same page at the same scroll position.
    if (const TPortfolioFrame* first = portfolioFrame(1); first && first != tab)
        tab->Calculator().SetCurrentPage(first->Calculator().CurrentPage());
    // A page change in any tab is applied to every portfolio tab, including the one that sent it.
    connect(tab, &TPortfolioFrame::pageChanged, this, [this](int page) {
        for (int i = 1; i < pcBase->count(); ++i)
            if (TPortfolioFrame* frame = portfolioFrame(i))
                frame->Calculator().SetCurrentPage(page);
    });
    connect(tab, &TPortfolioFrame::scrolled, this, [this](int horizontal, int vertical) {
        for (int i = 1; i < pcBase->count(); ++i)
            if (TPortfolioFrame* frame = portfolioFrame(i))
                frame->Calculator().SyncScroll(horizontal, vertical);
    });
    connect(tab, &TPortfolioFrame::propertyMenuRequested, this, &TFormPlensMain::showPropertyMenu);
    // The Home tab follows every change of the portfolio's figures and properties.
    connect(tab, &TPortfolioFrame::changed, m_home, &TMasterSummaryFrame::Rebuild);
    // Loops over the two signals that share the same slot.
    for (auto signal : { &TPortfolioAdapter::propertyAdded, &TPortfolioAdapter::propertyRenamed })
        connect(&tab->Adapter(), signal, m_home, &TMasterSummaryFrame::Rebuild);
    connect(&tab->Adapter(), &TPortfolioAdapter::propertyRemoved, m_home, &TMasterSummaryFrame::Rebuild);
    connect(&tab->Adapter(), &TPortfolioAdapter::portfolioChanged, m_home, &TMasterSummaryFrame::Rebuild);
    // Rebuilds at once so the Home tab includes the portfolio just added.
    m_home->Rebuild();

    // indexOf finds the tab's current position, because tab indices are not kept by the closure.
    connect(&tab->Adapter(), &TPortfolioAdapter::refreshRequested, this, [this, tab] {
        tab->RefreshPortfolio();
        refreshTabCaption(pcBase->indexOf(tab));
        m_home->Rebuild();
    });
    connect(&tab->Adapter(), &TPortfolioAdapter::commandsChanged, this, &TFormPlensMain::pcBaseChange);
}

// A portfolio ID that matches no tab does nothing. When the property is not found, the tab still
// becomes current; when several IDs match, the last one is selected.
void TFormPlensMain::openProperty(const QString& portfolioID, const QString& propertyID)
{
    // The card may outlive its portfolio or property until the next rebuild.
    for (int i = 1; i < pcBase->count(); ++i) {
        TPortfolioFrame* frame = portfolioFrame(i);
        if (!frame || toQt(frame->Portfolio().ID()) != portfolioID)
            continue;
        // Pending edits are committed before the tab switch moves the focus away.
        CommitPendingEdits();
        pcBase->setCurrentIndex(i);
        const auto& properties = frame->Portfolio().PropertyManager().PropertyList();
        for (size_t index = 0; index < properties.size(); ++index)
            if (toQt(properties[index]->ID()) == propertyID)
                frame->SetCurrentIndex(static_cast<int>(index));
        return;
    }
}

void TFormPlensMain::refreshTabCaption(int tabIndex)
{
    TPortfolioFrame* tab = portfolioFrame(tabIndex);
    if (!tab)
        return;
    const TPortfolioHeader& header = tab->Portfolio().Header();
    const TCurrencyManager& currencies = m_session->Currencies();
    const TCurrencyItem& base = currencies.FindCurrency(header.BaseCurrencyID);
    const TCurrencyItem& display = currencies.FindCurrency(header.DisplayCurrencyID);
    // With either currency found, the caption becomes the title followed by " [base
    // country/display country]"; otherwise it is the bare title.
    std::string caption = header.Title;
    // The currencies are named only when one of them was found; IDs that name no
    // currency give the default, which is not named.
    if (!base.ID().empty() || !display.ID().empty())
        caption += " [" + base.Country() + "/" + display.Country() + "]";
    pcBase->setTabText(tabIndex, toQt(caption));
    // The tab gets both currencies whether or not they were named in the caption.
    tab->SetCurrencies(base, display);
}

TPortfolio* TFormPlensMain::ActivePortfolio() const
{
    // The Home tab, or any index without a portfolio frame, gives null.
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    return tab ? &tab->Portfolio() : nullptr;
}

void TFormPlensMain::connectPropertyCommands()
{
    // Hands the property commands their view of the window as callbacks, so they read the tab and
    // filter state each time they run rather than once.
    TPropertyCommandsWindow window;
    window.Tab = [this](int index) { return portfolioFrame(index); };
    window.TabCount = [this] { return pcBase->count(); };
    window.ActiveIndex = [this] { return pcBase->currentIndex(); };
    // An empty selector (-1) counts as all types.
    window.ShownType = [this] {
        const int shown = cbPropertyTypeDisplay->currentIndex();
        return shown < 0 ? ptAll : static_cast<TPropertyType>(shown);
    };
    window.ShowAllTypes = [this] {
        // The change handler is called directly after the index is set, so the portfolios and the
        // Home tab follow the new filter.
        cbPropertyTypeDisplay->setCurrentIndex(ptAll);
        cbPropertyTypeDisplayChange();
    };
    window.Refresh = [this] { pcBaseChange(); };
    window.Status = [this](const QString& message) { statusBar()->showMessage(message, kStatusMessageTime); };
    m_propertyCommands
        = std::make_unique<TPropertyCommands>(*this, m_appFolder, *m_session, *m_viewServices, std::move(window));
    // Connect must run after the object is built, because it wires the actions to it.
    m_propertyCommands->Connect(*m_actions);
}

void TFormPlensMain::pcBaseChange()
{
    // A global settings window for another portfolio is closed first.
    closeGlobalSettings();
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    // Without a portfolio tab, the active manager is cleared and both availability flags are
    // false.
    if (!tab) {
        m_activePropertyManager = nullptr;
        m_actions->SetTabAvailability(false, false);
        return;
    }
    m_activePropertyManager = &tab->Portfolio().PropertyManager();
    tab->RefreshPortfolio();
    // The second flag tells whether the active portfolio has any property, which enables the
    // commands that need one.
    m_actions->SetTabAvailability(true, !m_activePropertyManager->PropertyList().empty());
}

void TFormPlensMain::cbDivModeChange()
{
    // Disabled while the change applies; refocus enables it again afterwards.
    cbDivMode->setEnabled(false);
    {
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        const int index = cbDivMode->currentIndex();
        // Indices 0 to 5 go through PeriodsPerYear; any other index, such as -1 for an empty
        // selector, falls back to 52.
        m_divMode = index >= 0 && index <= 5 ? PeriodsPerYear(index) : 52;
        m_session->Portfolios().SetDivMode(static_cast<TFrequency>(m_divMode));
    }
    m_home->SetDivMode(m_divMode);
    refocus(*cbDivMode);
}

void TFormPlensMain::cbPropertyTypeDisplayChange()
{
    cbPropertyTypeDisplay->setEnabled(false);
    const int index = cbPropertyTypeDisplay->currentIndex();
    // Only indices 0 to 3 change the portfolios' filter; the Home tab is rebuilt in every case.
    if (index >= 0 && index <= 3)
        m_session->Portfolios().SetPropertyTypeDisplay(static_cast<TPropertyType>(index));
    m_home->Rebuild();
    refocus(*cbPropertyTypeDisplay);
}

} // namespace pl::ui
