#pragma once

#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/message_prompts.h"
#include "qtcommon/single_instance.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolBar;

namespace pl {
struct TTaxSettings;
class TPortfolio;
class TProgramSession;
class TPropertyManager;
} // namespace pl

namespace pl::ui {

class TdmMainActions;
class TRelayPrompts;
class TPortfolioManagerAdapter;
class TMasterSummaryFrame;
class TPortfolioFrame;
class TPropertyCommands;
class TReportCommands;
struct TViewServices;

// The main program's window: the Home tab and one tab per portfolio, the calculation
// period and property-type selectors, the menus, the toolbar and the status bar.
//
// Creating it runs the program's start-up on the program folder: the program session
// (folders, pending tools, stores and managers), the tabs (a first portfolio when there is
// none), the preferences, the Tools and Help menus, the start-up clean-up and the
// tables merge, and the fitting to the screen. Closing it asks (when the preference
// "ConfirmExit" is on), stores the calculation period and saves every portfolio.
class TFormPlensMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up on appFolder. Every message and question of the window
    // (damaged files, the screen DPI, failed saves, the exit question) goes through
    // prompts, which must outlive the window; without prompts they are message boxes.
    // Every file and folder it asks for (exports, imports, attachments, saved pictures
    // and workbooks) comes from files, which must outlive the window too; without files
    // they are file dialogs.
    // A session started for appFolder with StartSessionPreload is taken instead of
    // opening the folder again.
    explicit TFormPlensMain(const std::string& appFolder, TUserPrompts* prompts = nullptr,
        TFileChooser* files = nullptr, QWidget* parent = nullptr);
    ~TFormPlensMain() override;

    const std::string& AppFolder() const { return m_appFolder; }
    TdmMainActions& Actions() { return *m_actions; }
    TUserPrompts& Prompts() { return *m_prompts; }
    TProgramSession& Session() { return *m_session; }

    // The manager of the portfolio on the active tab; none on the Home tab.
    TPropertyManager* ActivePropertyManager() const { return m_activePropertyManager; }
    // The calculation period now applied, in periods per year.
    int DivMode() const { return m_divMode; }
    // The height for which the window was last scaled.
    int LastHeight() const { return m_lastHeight; }

    // Writes what is typed in any field, then every portfolio file, advancing the
    // progress bar; refused values and failures are shown. Portfolios whose file could
    // not be read at start are never written.
    void SaveAll();
    // Adds a portfolio with the default header on a new tab (not made active) and
    // writes its file at once. With showOptions its options dialog comes first;
    // cancelling it adds nothing.
    void NewPortfolio(bool showOptions);
    // The options dialog of the portfolio on the active tab.
    void PortfolioProperties();
    // Tax Time on the properties of the active portfolio, with the program's tax
    // settings.
    void TaxTime();
    // The program's tax settings (conf/TaxTime.xml, else the shipped rules); none, with
    // the reason shown, when the file holds settings that cannot be used.
    std::optional<TTaxSettings> taxSettings();
    // The preferences, applied at once after "Ok".
    void Preferences();
    // The defaults for new properties of the active portfolio.
    void PropertyDefaults();
    // The global settings window on the active portfolio (one at a time, not modal).
    void GlobalSettings();
    // The currencies and their exchange rates; every figure follows the new rates.
    void ExchangeRates();
    // Adds the example portfolio on its own tab and shows it; a refusal (already open,
    // not shipped) is told.
    void AddSamplePortfolio();
    // Tools > Import Bank Statement into the portfolio on the active tab; on the Home
    // tab it says to choose a portfolio's tab first.
    void ImportBankStatement();

    // The commands on the portfolios' properties, run by the menus, the toolbar and the
    // property pop-up menu.
    TPropertyCommands& PropertyCommands() { return *m_propertyCommands; }
    // The portfolio on the active tab (none on the Home tab).
    TPortfolio* ActivePortfolio() const;
    // The help context F1 opens when the focus is on no page: the page shown in the
    // active portfolio's tab, the Home tab's or the window's.
    Q_INVOKABLE int HelpContext() const;

    // The event handlers of the window's controls.
    void pcBaseChange();
    void cbDivModeChange();
    void cbPropertyTypeDisplayChange();
    // Number of portfolio tabs (after Home).
    int PortfolioCount() const;

signals:
    // How a close goes, for the companion programs that asked for it: Asking before
    // each question of the close (the exit question, an edit that cannot be kept, a
    // failed save), Closing after each answer that lets the close go on, Staying when
    // the window stays open. A close that asks nothing says nothing.
    void closeState(pl::ui::TSingleInstance::CloseState state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Puts "Import Bank Statement..." at the top of the Tools menu, which then shows.
    void addStatementImport();
    void openSession();
    void reportOpenErrors();
    // On a first start, asks whether to add the example portfolio shipped with the program.
    void offerSamplePortfolio();
    // How long a command's message stays in the status bar, in milliseconds.
    static constexpr int kStatusMessageTime = 15000;
    void buildLayout();
    void buildMenus();
    void buildCalculatorsMenu();
    void buildTablesCommands(QMenu& calculators);
    void addTablesServices(TViewServices& services);
    void addDetailsServices(TViewServices& services);
    void buildToolBar();
    void connectCommands();
    // Makes the property commands over the tabs and the selector, and connects them.
    void connectPropertyCommands();
    // Options' Exchange Rates and Preferences entries; the settings commands' handlers.
    void addSettingsCommands(QMenu& options);
    void connectSettingsCommands();
    // Closes the global settings window unless it works on the active portfolio.
    void closeGlobalSettings();
    // Every portfolio's figures computed and shown again (new rates, cents, options).
    void refreshAllViews();
    void BuildPortfolioTabs();
    void addPortfolioTab(size_t index);
    // Shows the property of that ID in the portfolio of that ID, when both are there.
    void openProperty(const QString& portfolioID, const QString& propertyID);
    void refreshTabCaption(int tabIndex);
    void ApplyPreferences();
    void CleanUpAtStart();
    void FitToScreen();
    void RescaleForScreen();
    bool FormCloseQuery();
    // One question of the close, told to the companions first (closeState); true when
    // the answer lets the close go on.
    bool askInClose(const std::string& caption, const std::string& text, TUserPrompts::Kind kind);
    Status FormClose();
    Status saveAll();
    // The autosave timer's save: pending edits and every portfolio, without a question.
    void autosave();
    // Shows the failure of a write to the settings file; nothing for a success.
    void reportSettingsWrite(const Status& written);
    TPortfolioFrame* portfolioFrame(int tabIndex) const;
    // The property tabs' menu of the active portfolio, at globalPosition.
    void showPropertyMenu(const QPoint& globalPosition);
    void buildViewServices();

    // The window's controls, found by tests through their object names.
    QTabWidget* pcBase = nullptr;
    QComboBox* cbDivMode = nullptr;
    QComboBox* cbPropertyTypeDisplay = nullptr;
    QProgressBar* pbMain = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    QTimer* tmrAutosave = nullptr;

    std::string m_appFolder;
    TMessageBoxPrompts m_messageBoxes;
    TUserPrompts* m_prompts;
    TDialogFileChooser m_fileDialogs;
    TFileChooser* m_files;
    // The questions of a session opened before the window (it goes after the session).
    std::unique_ptr<TRelayPrompts> m_sessionPrompts;
    std::unique_ptr<TProgramSession> m_session;
    std::unique_ptr<TViewServices> m_viewServices;
    std::unique_ptr<TPropertyCommands> m_propertyCommands;
    std::unique_ptr<TReportCommands> m_reportCommands;
    TPortfolioManagerAdapter* m_portfolioEvents = nullptr;
    TdmMainActions* m_actions = nullptr;
    QToolBar* m_toolBar = nullptr;
    TMasterSummaryFrame* m_home = nullptr;
    TPropertyManager* m_activePropertyManager = nullptr;
    QPointer<QDialog> m_globalSettings;
    int m_divMode = 52;
    int m_lastHeight = 738;
    bool m_closing = false;
};

} // namespace pl::ui
