#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/model/enumerations.h"
#include "core/platform/result.h"
#include "ui/shell/message_prompts.h"

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace pl {
class TConfigDAO;
class TContactsManager;
class TCurrencyManager;
class TCalculatorTableManager;
class TPortfolioManager;
class TPropertyManager;
} // namespace pl

namespace pl::ui {

class TdmMainActions;
class TPortfolioTab;
struct TShellStores;

// The main program's window: the Home tab and one tab per portfolio, the calculation
// period and property-type selectors, the menus, the toolbar and the status bar.
//
// Creating it runs the program's start-up on the program folder: the folders, the
// pending tools, the stores and managers, the tabs (a first portfolio when there is
// none), the preferences, the Tools and Help menus, the start-up clean-up and the
// tables merge, and the fitting to the screen. Closing it asks (when the preference
// "ConfirmExit" is on), stores the calculation period and saves every portfolio.
class TFormPlensMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up on appFolder. Messages of the start-up (damaged files, the
    // screen DPI) are shown with their message boxes.
    explicit TFormPlensMain(const std::string& appFolder, QWidget* parent = nullptr);
    ~TFormPlensMain() override;

    const std::string& AppFolder() const { return m_appFolder; }
    TdmMainActions& Actions() { return *m_actions; }
    TUserPrompts& Prompts() { return m_prompts; }

    // The manager of the portfolio on the active tab; none on the Home tab.
    TPropertyManager* ActivePropertyManager() const { return m_activePropertyManager; }
    // The calculation period now applied, in periods per year.
    int DivMode() const { return m_divMode; }
    // The height for which the window was last scaled.
    int LastHeight() const { return m_lastHeight; }

    QTabWidget* pcBase = nullptr;
    QComboBox* cbDivMode = nullptr;
    QComboBox* cbPropertyTypeDisplay = nullptr;
    QProgressBar* pbMain = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    QTimer tmrAutosave;

    // Writes every portfolio file, advancing the progress bar; failures are shown.
    // Portfolios whose file could not be read at start are never written.
    void SaveAll();
    // Adds a portfolio with the default header on a new tab (not made active) and
    // writes its file at once. With showOptions its options dialog comes first;
    // cancelling it adds nothing.
    void NewPortfolio(bool showOptions);
    // The options dialog of the portfolio on the active tab.
    void PortfolioProperties();
    // The current property into a package file the user names.
    void ExportProperty();
    // A property from a package file the user chooses, into the active portfolio.
    void ImportProperty();
    // After asking, every loan and equity repayment of the active portfolio's
    // properties that are shown and not sold.
    void CalculateAllRepayments();

    // The event handlers of the window's controls.
    void pcBaseChange();
    void cbDivModeChange();
    void cbPropertyTypeDisplayChange();
    // Number of portfolio tabs (after Home).
    int PortfolioCount() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createFolders();
    void openStores();
    void createManagers();
    void buildLayout();
    void buildMenus();
    void buildToolBar();
    void connectCommands();
    void BuildPortfolioTabs();
    void addPortfolioTab(size_t index);
    void refreshTabCaption(int tabIndex);
    void ApplyPreferences();
    void CleanUpAtStart();
    void FitToScreen();
    void RescaleForScreen();
    bool FormCloseQuery();
    Status FormClose();
    Status saveAll();
    TPortfolioTab* portfolioTab(int tabIndex) const;

    std::string m_appFolder;
    TMessageBoxPrompts m_prompts;
    std::unique_ptr<TShellStores> m_stores;
    TdmMainActions* m_actions = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_home = nullptr;
    TPropertyManager* m_activePropertyManager = nullptr;
    int m_divMode = 52;
    int m_lastHeight = 738;
    bool m_closing = false;
};

} // namespace pl::ui
