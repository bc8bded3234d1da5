// The settings commands: preferences, the defaults for new properties, the global
// settings window and the exchange rates.
#include "core/manage/currency_manager.h"
#include "core/manage/currency_use.h"
#include "core/manage/portfolio.h"
#include "core/manage/program_session.h"
#include "core/store/config_dao.h"
#include "ui/settings/exchange_rates_dialog.h"
#include "ui/settings/global_settings_window.h"
#include "ui/settings/preferences_dialog.h"
#include "ui/settings/property_defaults_dialog.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/views/master_summary_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/pending_edits.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

namespace pl::ui {

// Adds the exchange rates entry and then the preferences entry to the given menu.
void TFormPlensMain::addSettingsCommands(QMenu& options)
{
    options.addAction(m_actions->Action(QStringLiteral("actExchangeRates")));
    options.addAction(m_actions->Action(QStringLiteral("actPreferences")));
}

void TFormPlensMain::connectSettingsCommands()
{
    TdmMainActions& actions = *m_actions;
    connect(actions.Action(QStringLiteral("actPreferences")), &QAction::triggered, this, &TFormPlensMain::Preferences);
    connect(actions.Action(QStringLiteral("actNewPropDefaults")), &QAction::triggered, this,
        &TFormPlensMain::PropertyDefaults);
    connect(actions.Action(QStringLiteral("actNewPropGlobalSettings")), &QAction::triggered, this,
        &TFormPlensMain::GlobalSettings);
    connect(
        actions.Action(QStringLiteral("actExchangeRates")), &QAction::triggered, this, &TFormPlensMain::ExchangeRates);
}

void TFormPlensMain::refreshAllViews()
{
    // Starts at 1 to skip Home. Each portfolio ends all its pending updates before its tab
    // refreshes, and the Home tab is rebuilt last so it sees every refreshed portfolio.
    for (int i = 1; i < pcBase->count(); ++i) {
        if (TPortfolioFrame* tab = portfolioFrame(i)) {
            tab->Portfolio().PropertyManager().EndUpdateAll();
            tab->RefreshPortfolio();
        }
    }
    m_home->Rebuild();
}

void TFormPlensMain::Preferences()
{
    // Typed values are committed first. Only a dialog result of 1 applies anything; any other
    // result leaves the views unchanged.
    CommitPendingEdits();
    TConfigDAO& config = m_session->Config();
    if (ShowPreferences(config, m_session->Currencies(), *m_prompts, this) != 1)
        return;
    ApplyPreferences();
    // The cents setting is read back from the config after the preferences are applied.
    SetShowCents(config.ShowCents());
    refreshAllViews();
}

void TFormPlensMain::PropertyDefaults()
{
    if (TPortfolio* portfolio = ActivePortfolio())
        ShowPropertyDefaults(portfolio->PropertyManager().DAO(), *m_prompts, m_viewServices->UseKeypad, this);
}

void TFormPlensMain::GlobalSettings()
{
    CommitPendingEdits();
    // Closes a window that belongs to another portfolio. A window still open after this belongs to
    // the active portfolio, so it is brought forward rather than opened a second time.
    closeGlobalSettings();
    if (m_globalSettings) {
        m_globalSettings->raise();
        m_globalSettings->activateWindow();
        return;
    }
    TPortfolio* portfolio = ActivePortfolio();
    if (!portfolio)
        return;
    // Passed as a callable so the window reads the type filter each time it asks; an empty
    // selector (-1) counts as all types.
    const auto shown = [this] {
        const int index = cbPropertyTypeDisplay->currentIndex();
        return index < 0 ? ptAll : static_cast<TPropertyType>(index);
    };
    m_globalSettings
        = new TFormPropGlobalSettings(portfolio->PropertyManager(), shown, *m_prompts, m_viewServices->UseKeypad, this);
    m_globalSettings->show();
}

void TFormPlensMain::closeGlobalSettings()
{
    // Closes the window only when it edits another portfolio's manager; with no active portfolio,
    // as on the Home tab, it is always closed.
    auto* window = dynamic_cast<TFormPropGlobalSettings*>(m_globalSettings.data());
    if (!window)
        return;
    const TPortfolio* active = ActivePortfolio();
    if (active && &window->Manager() == &active->PropertyManager())
        return;
    // The window frees itself when closed.
    window->close();
    m_globalSettings = nullptr;
}

void TFormPlensMain::ExchangeRates()
{
    CommitPendingEdits();
    // The currencies in use are worked out only when the dialog calls this lambda; all views are
    // refreshed afterwards, whatever the dialog's outcome.
    const auto inUse = [this] { return CurrencyIDsInUse(m_session->Portfolios(), m_session->Config().CurrencyID()); };
    ShowExchangeRates(m_session->Currencies(), inUse, *m_prompts, this);
    refreshAllViews();
}

} // namespace pl::ui
