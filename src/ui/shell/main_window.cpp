#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/manage/pl_utils.h"
#include "ui/shell/help_menu.h"
#include "ui/shell/help_viewer.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/money_format.h"
#include "ui/shell/portfolio_options.h"
#include "ui/shell/portfolio_tab.h"
#include "ui/shell/screen_fitting.h"
#include "ui/shell/shell_stores.h"
#include "ui/shell/splash_window.h"
#include "ui/shell/startup_files.h"
#include "ui/shell/tool_tips.h"
#include "ui/shell/tools_menu.h"
#include "ui/widgets/qt_text.h"

namespace pl::ui {

namespace {

constexpr int kDefaultAutosave = 900000;

const char* const kDisclaimer = "DISCLAIMER: The information provided by this software is intended as a guide only. "
                                "Please consult your financial adviser before purchasing any property.";

QSize monitorSize(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

TFormPlensMain::TFormPlensMain(const std::string& appFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_appFolder(appFolder)
    , m_prompts(this)
    , m_stores(std::make_unique<TShellStores>())
{
    setObjectName(QStringLiteral("FormPlensMain"));
    setWindowTitle(QStringLiteral("Proplens"));
    // A fixed single border with a minimise box: the size follows the screen.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(1018, 576);
    m_actions = new TdmMainActions(this);
    SetHelpFolder(m_appFolder);
    buildLayout();
    buildMenus();
    buildToolBar();

    CreateFolders(m_appFolder);
    InstallPendingTools(m_appFolder);
    openStores();
    const TConfigDAO& config = m_stores->connection->ConfigDAO();
    const QSize monitor = monitorSize(*this);
    ScreenScale() = InitialScreenScale(monitor.width(), monitor.height(), config.FullScreen());
    SetMoneyFormat(config.ShowCents());
    createManagers();
    BuildPortfolioTabs();
    if (m_stores->portfolios->Portfolios().empty())
        NewPortfolio(false);
    ApplyPreferences();
    BuildToolsMenu(*mnuTools, m_appFolder, this);
    BuildHelpMenu(*mnuHelp, m_appFolder);
    CleanUpAtStart();
    FitToScreen();
    connectCommands();
    // The command module's first tab change sets which commands are available.
    pcBaseChange();
    if (TFormSplash* splash = TFormSplash::Current())
        splash->StartCloseTimer();
}

TFormPlensMain::~TFormPlensMain()
{
    tmrAutosave.stop();
    // The tabs refer to the portfolios; they go first.
    while (pcBase->count() > 1) {
        QWidget* page = pcBase->widget(1);
        pcBase->removeTab(1);
        delete page;
    }
}

void TFormPlensMain::buildLayout()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    pcBase = new QTabWidget(centre);
    pcBase->setObjectName(QStringLiteral("pcBase"));
    m_home = new QLabel(QStringLiteral("Welcome to Proplens.\n\n"
                                       "Each portfolio has a tab of its own beside this one; "
                                       "choose a tab to see the portfolio's properties."),
                        pcBase);
    m_home->setObjectName(QStringLiteral("tsHome"));
    m_home->setAlignment(Qt::AlignCenter);
    m_home->setWordWrap(true);
    pcBase->addTab(m_home, QStringLiteral("Home"));
    auto* disclaimer = new QLabel(QString::fromUtf8(kDisclaimer), centre);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setAlignment(Qt::AlignCenter);
    disclaimer->setWordWrap(true);
    disclaimer->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(pcBase, 1);
    layout->addWidget(disclaimer);
    setCentralWidget(centre);

    pbMain = new QProgressBar(this);
    pbMain->setObjectName(QStringLiteral("pbMain"));
    pbMain->setRange(0, 0);
    pbMain->setValue(0);
    pbMain->setTextVisible(false);
    // An empty bar until a save gives it a maximum.
    pbMain->setMaximum(1);
    statusBar()->addWidget(pbMain, 1);
    statusBar()->setSizeGripEnabled(false);

    connect(pcBase, &QTabWidget::currentChanged, this, &TFormPlensMain::pcBaseChange);
    connect(&tmrAutosave, &QTimer::timeout, this, &TFormPlensMain::SaveAll);
}

void TFormPlensMain::openStores()
{
    m_stores->connection = std::make_unique<TProgramConnection>(m_appFolder);
}

void TFormPlensMain::createManagers()
{
    TShellStores& stores = *m_stores;
    TProgramConnection& connection = *stores.connection;
    stores.currencies = std::make_unique<TCurrencyManager>(&connection.CurrencyDAO());
    stores.tables = std::make_unique<TCalculatorTableManager>(connection.TablesDAO().ReadTables(),
                                                              &connection.TablesDAO());
    stores.portfolios = std::make_unique<TPortfolioManager>(
        m_appFolder, std::move(connection.PortfolioDAOs()), m_prompts, [](const std::string& title) {
            if (TFormSplash* splash = TFormSplash::Current())
                splash->AddLoadingTitle(title);
        });
    stores.contacts = std::make_unique<TContactsManager>(&connection.ContactsDAO());

    TPortfolioManagerEvents& events = stores.portfolios->Events();
    events.OnPortfolioAdded = [this](TPortfolio&) { addPortfolioTab(m_stores->portfolios->Portfolios().size() - 1); };
    events.OnPortfolioRemoving = [this](TPortfolio& portfolio) {
        for (int i = 1; i < pcBase->count(); ++i) {
            if (&portfolioTab(i)->Portfolio() == &portfolio) {
                QWidget* page = pcBase->widget(i);
                pcBase->removeTab(i);
                delete page;
                break;
            }
        }
    };
    events.OnPortfolioDeleted = [this] {
        pcBase->setCurrentIndex(0);
        pcBaseChange();
    };

    // Files that could not be read: the program goes on without them and never
    // writes over them.
    std::vector<std::string> errors = connection.OpenErrors();
    errors.insert(errors.end(), stores.portfolios->LoadErrors().begin(), stores.portfolios->LoadErrors().end());
    for (const std::string& error : errors)
        ShowMessage(this, "Error", error + "\r\rProplens carries on without this file and leaves it as it is.",
                    TUserPrompts::Kind::Error);
}

int TFormPlensMain::PortfolioCount() const
{
    return pcBase->count() - 1;
}

TPortfolioTab* TFormPlensMain::portfolioTab(int tabIndex) const
{
    return tabIndex > 0 ? qobject_cast<TPortfolioTab*>(pcBase->widget(tabIndex)) : nullptr;
}

void TFormPlensMain::NewPortfolio(bool showOptions)
{
    TPortfolioManager::TPortfolioOptions options;
    if (showOptions)
        options = [this](TPortfolio& portfolio) {
            return ShowPortfolioOptions(portfolio, *m_stores->currencies, this) == 1;
        };
    const Result<TPortfolio*> made = m_stores->portfolios->NewPortfolio(options);
    if (!made) {
        ShowMessage(this, "Error", made.error(), TUserPrompts::Kind::Error);
        return;
    }
    // Cancelled in the options dialog: no portfolio, no file.
    if (!made.value())
        return;
    // Written at once: a file left empty by a program that ends before its next save
    // would read as a portfolio of the first layout and lose its ID and title.
    const Status saved = made.value()->PropertyManager().SavePortfolio();
    if (!saved)
        ShowMessage(this, "Error", saved.error(), TUserPrompts::Kind::Error);
}

Status TFormPlensMain::saveAll()
{
    const Status saved = m_stores->portfolios->SaveAll([this](size_t done, size_t total) {
        pbMain->setMaximum(total == 0 ? 1 : static_cast<int>(total));
        pbMain->setValue(static_cast<int>(done));
        // Painted at once: no other events run while the files are written.
        pbMain->repaint();
    });
    pbMain->setMaximum(1);
    pbMain->setValue(0);
    return saved;
}

void TFormPlensMain::SaveAll()
{
    const Status saved = saveAll();
    if (!saved)
        ShowMessage(this, "Error", saved.error(), TUserPrompts::Kind::Error);
}

void TFormPlensMain::ApplyPreferences()
{
    TConfigDAO& config = m_stores->connection->ConfigDAO();
    TToolTipFilter::Instance().SetEnabled(config.ShowHint());
    int32_t interval = config.Autosave();
    if (interval < 0) {
        ShowMessage(this, "Warning",
                    "The autosave interval in the preferences is negative (" + std::to_string(interval)
                        + " ms).\rProplens saves every 15 minutes instead.",
                    TUserPrompts::Kind::Warning);
        interval = kDefaultAutosave;
        config.SetAutosave(interval);
    }
    tmrAutosave.stop();
    tmrAutosave.setInterval(interval);
    // An interval of 0 switches autosave off rather than saving without pause.
    if (interval > 0)
        tmrAutosave.start();
}

void TFormPlensMain::CleanUpAtStart()
{
    DeleteLooseImages(m_appFolder);
    DeleteWorkFolders(m_appFolder);
    const Status merged = m_stores->tables->MergeTables(TTablesDAO::MergeFileName(m_appFolder));
    if (!merged)
        ShowMessage(this, "Error", merged.error(), TUserPrompts::Kind::Error);
}

bool TFormPlensMain::FormCloseQuery()
{
    if (!m_stores->connection->ConfigDAO().ConfirmExit())
        return true;
    return AskQuestion(this, "Confirm", "Are you sure you want to exit?", TUserPrompts::Kind::Question, true);
}

Status TFormPlensMain::FormClose()
{
    // Moving the focus commits an edit still in progress.
    cbDivMode->setFocus();
    const int index = cbDivMode->currentIndex();
    if (index >= 0 && index <= 5)
        m_stores->connection->ConfigDAO().SetDivMode(PeriodsPerYear(index));
    return saveAll();
}

void TFormPlensMain::closeEvent(QCloseEvent* event)
{
    // A second close while the question is open (a close request, say) is ignored.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    bool close = FormCloseQuery();
    if (close) {
        // Closing after a failed save would lose the changes without a word: the
        // user decides.
        const Status saved = FormClose();
        if (!saved)
            close = AskQuestion(this, "Error",
                                saved.error() + "\r\rThe changes could not be saved. Exit without saving them?",
                                TUserPrompts::Kind::Error, true);
    }
    m_closing = false;
    if (close) {
        tmrAutosave.stop();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace pl::ui
