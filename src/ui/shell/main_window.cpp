#include "ui/shell/main_window.h"

#include "core/manage/currency_manager.h"
#include "core/manage/program_session.h"
#include "core/manage/sample_portfolio.h"
#include "core/model/enumerations.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/progress_bridge.h"
#include "qtcommon/qt_text.h"
#include "ui/models/portfolio_manager_adapter.h"
#include "ui/shell/help_menu.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/portfolio_options.h"
#include "ui/shell/property_commands.h"
#include "ui/shell/report_commands.h"
#include "ui/shell/session_preload.h"
#include "ui/shell/splash_window.h"
#include "ui/shell/tool_tips.h"
#include "ui/shell/tools_menu.h"
#include "ui/views/master_summary_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/pending_edits.h"
#include "ui/widgets/screen_fitting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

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

TFormPlensMain::TFormPlensMain(
    const std::string& appFolder, TUserPrompts* prompts, TFileChooser* files, QWidget* parent)
    : QMainWindow(parent)
    , m_appFolder(appFolder)
    , m_messageBoxes(this)
    , m_prompts(prompts ? prompts : &m_messageBoxes)
    , m_files(files ? files : &m_fileDialogs)
{
    setObjectName(QStringLiteral("FormPlensMain"));
    setWindowTitle(QStringLiteral("Proplens"));
    // A fixed single border with a minimise box: the size follows the screen.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(1018, 576);
    m_actions = new TdmMainActions(this);
    SetHelpFolder(m_appFolder);
    InstallHelpKey();
    buildLayout();
    buildMenus();
    buildToolBar();

    openSession();
    // A first start keeps what it shows for the next start, and prefers the currency of
    // the user's territory.
    reportSettingsWrite(m_session->Config().KeepNewInstallationValues(LocalCurrencyID(
        m_session->Currencies(), QLocale::territoryToCode(QLocale::system().territory()).toStdString())));
    const TConfigDAO& config = m_session->Config();
    const QSize monitor = monitorSize(*this);
    ScreenScale() = InitialScreenScale(monitor.width(), monitor.height(), config.FullScreen());
    SetShowCents(config.ShowCents());
    reportOpenErrors();
    buildViewServices();
    BuildPortfolioTabs();
    if (m_session->Portfolios().Portfolios().empty()) {
        offerSamplePortfolio();
        NewPortfolio(false);
    }
    ApplyPreferences();
    BuildToolsMenu(*mnuTools, m_appFolder, *m_prompts);
    addStatementImport();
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
    tmrAutosave->stop();
    // The tabs and the adapters refer to the portfolios; they go before the session.
    while (pcBase->count() > 1) {
        QWidget* page = pcBase->widget(1);
        pcBase->removeTab(1);
        delete page;
    }
    delete m_portfolioEvents;
}

void TFormPlensMain::buildLayout()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    pcBase = new QTabWidget(centre);
    pcBase->setObjectName(QStringLiteral("pcBase"));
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
    // Shown while a save runs.
    pbMain->hide();
    statusBar()->setSizeGripEnabled(false);

    tmrAutosave = new QTimer(this);
    tmrAutosave->setObjectName(QStringLiteral("tmrAutosave"));
    connect(pcBase, &QTabWidget::currentChanged, this, &TFormPlensMain::pcBaseChange);
    connect(tmrAutosave, &QTimer::timeout, this, &TFormPlensMain::autosave);
}

void TFormPlensMain::openSession()
{
    // A session the program started opening while the splash showed is taken as it is;
    // its questions come to this window from now on.
    if (std::optional<TPreloadedSession> preloaded = TakePreloadedSession(m_appFolder)) {
        m_sessionPrompts = std::move(preloaded->Prompts);
        m_sessionPrompts->SetTarget(m_prompts);
        m_session = std::move(preloaded->Session);
        if (TFormSplash* splash = TFormSplash::Current())
            splash->AddLoadingTitles(preloaded->Steps);
    } else {
        m_session = std::make_unique<TProgramSession>(m_appFolder, *m_prompts, [](const TProgressStep& step) {
            if (TFormSplash* splash = TFormSplash::Current())
                splash->AddLoadingTitle(std::string(step.Text));
            return true;
        });
    }

    m_portfolioEvents = new TPortfolioManagerAdapter(m_session->Portfolios());
    connect(m_portfolioEvents, &TPortfolioManagerAdapter::portfolioAdded, this,
        [this] { addPortfolioTab(m_session->Portfolios().Portfolios().size() - 1); });
    connect(m_portfolioEvents, &TPortfolioManagerAdapter::portfolioRemoving, this, [this](TPortfolio* portfolio) {
        for (int i = 1; i < pcBase->count(); ++i) {
            if (&portfolioFrame(i)->Portfolio() == portfolio) {
                QWidget* page = pcBase->widget(i);
                pcBase->removeTab(i);
                delete page;
                break;
            }
        }
    });
    connect(m_portfolioEvents, &TPortfolioManagerAdapter::portfolioDeleted, this, [this] {
        m_home->Rebuild();
        pcBase->setCurrentIndex(0);
        pcBaseChange();
    });
}

void TFormPlensMain::reportOpenErrors()
{
    // Files that could not be read: the program goes on without them and never
    // writes over them.
    for (const std::string& error : m_session->OpenErrors())
        m_prompts->inform("Error", error + "\r\rProplens carries on without this file and leaves it as it is.",
            TUserPrompts::Kind::Error);
}

void TFormPlensMain::offerSamplePortfolio()
{
    // A first start: the example sits beside the investor's own first portfolio.
    const Result<TPortfolio*> added = OfferSamplePortfolio(m_session->Portfolios(), *m_prompts);
    if (!added)
        m_prompts->inform("Error", added.error(), TUserPrompts::Kind::Error);
}

void TFormPlensMain::AddSamplePortfolio()
{
    const Result<TPortfolio*> added = pl::AddSamplePortfolio(m_session->Portfolios(), *m_prompts);
    if (!added) {
        m_prompts->inform("Sample portfolio", added.error(), TUserPrompts::Kind::Information);
        return;
    }
    pcBase->setCurrentIndex(pcBase->count() - 1);
    statusBar()->showMessage(QStringLiteral("Added the sample portfolio \"%1\" with its two example properties.")
                                 .arg(toQt(added.value()->Title())),
        kStatusMessageTime);
}

void TFormPlensMain::reportSettingsWrite(const Status& written)
{
    if (!written)
        m_prompts->inform("Error",
            written.error() + "\r\rThe setting is used now but could not be kept for the next start.",
            TUserPrompts::Kind::Error);
}

int TFormPlensMain::PortfolioCount() const
{
    return pcBase->count() - 1;
}

TPortfolioFrame* TFormPlensMain::portfolioFrame(int tabIndex) const
{
    return tabIndex > 0 ? qobject_cast<TPortfolioFrame*>(pcBase->widget(tabIndex)) : nullptr;
}

void TFormPlensMain::NewPortfolio(bool showOptions)
{
    TPortfolioManager::TPortfolioOptions options;
    if (showOptions)
        options = [this](TPortfolio& portfolio) {
            return ShowPortfolioOptions(portfolio, m_session->Currencies(), this) == 1;
        };
    const Result<TPortfolio*> made = m_session->Portfolios().NewPortfolio(options);
    if (!made) {
        m_prompts->inform("Error", made.error(), TUserPrompts::Kind::Error);
        return;
    }
    // Cancelled in the options dialog: no portfolio, no file.
    if (!made.value())
        return;
    // Written at once: a file left empty by a program that ends before its next save
    // would read as a portfolio of the first layout and lose its ID and title.
    const Status saved = made.value()->PropertyManager().SavePortfolio();
    if (!saved)
        m_prompts->inform("Error", saved.error(), TUserPrompts::Kind::Error);
}

Status TFormPlensMain::saveAll()
{
    // The last step (0 of 0) leaves the bar empty.
    return m_session->Portfolios().SaveAll(progressOnBar(*pbMain));
}

void TFormPlensMain::SaveAll()
{
    // What the user typed is saved too; a value that could not be kept is named before
    // the save goes on with everything else.
    const std::vector<TRefusedEdit> refused = CommitPendingEdits();
    if (!refused.empty())
        m_prompts->inform("Warning",
            DescribeRefusals(refused) + "\r\rThis was not saved; everything else is saved now.",
            TUserPrompts::Kind::Warning);
    const Status saved = saveAll();
    if (!saved)
        m_prompts->inform("Error", saved.error(), TUserPrompts::Kind::Error);
}

void TFormPlensMain::autosave()
{
    // No box interrupts the user: a refused value stays marked on its field.
    const std::vector<TRefusedEdit> refused = CommitPendingEdits();
    const Status saved = saveAll();
    if (!saved)
        m_prompts->inform("Error", saved.error(), TUserPrompts::Kind::Error);
    else if (!refused.empty())
        statusBar()->showMessage(
            QStringLiteral("Saved, except a value that is not a number: ") + toQt(refused.front().Field), 10000);
}

void TFormPlensMain::ApplyPreferences()
{
    TConfigDAO& config = m_session->Config();
    TToolTipFilter::Instance().SetEnabled(config.ShowHint());
    int32_t interval = config.Autosave();
    if (interval < 0) {
        m_prompts->inform("Warning",
            "The autosave interval in the preferences is negative (" + std::to_string(interval)
                + " ms).\rProplens saves every 15 minutes instead.",
            TUserPrompts::Kind::Warning);
        interval = kDefaultAutosave;
        reportSettingsWrite(config.SetAutosave(interval));
    }
    tmrAutosave->stop();
    tmrAutosave->setInterval(interval);
    // An interval of 0 switches autosave off rather than saving without pause.
    if (interval > 0)
        tmrAutosave->start();
}

void TFormPlensMain::CleanUpAtStart()
{
    const Status merged = m_session->CleanUpAtStart();
    if (!merged)
        m_prompts->inform("Error", merged.error(), TUserPrompts::Kind::Error);
}

bool TFormPlensMain::FormCloseQuery()
{
    if (!m_session->Config().ConfirmExit())
        return true;
    return askInClose("Confirm", "Are you sure you want to exit?", TUserPrompts::Kind::Question);
}

bool TFormPlensMain::askInClose(const std::string& caption, const std::string& text, TUserPrompts::Kind kind)
{
    using State = TSingleInstance::CloseState;
    emit closeState(State::Asking);
    const bool goOn = m_prompts->confirm(caption, text, kind, true);
    if (goOn)
        emit closeState(State::Closing);
    return goOn;
}

Status TFormPlensMain::FormClose()
{
    const int index = cbDivMode->currentIndex();
    if (index >= 0 && index <= 5)
        reportSettingsWrite(m_session->Config().SetDivMode(PeriodsPerYear(index)));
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
    // What is typed in a field is saved with the rest, whichever window has the focus
    // now; a value that cannot be kept is named, and the user decides.
    if (close) {
        const std::vector<TRefusedEdit> refused = CommitPendingEdits();
        if (!refused.empty())
            close = askInClose("Warning", DescribeRefusals(refused) + "\r\rThis cannot be saved. Exit without it?",
                TUserPrompts::Kind::Warning);
    }
    if (close) {
        // Closing after a failed save would lose the changes without a word: the
        // user decides.
        const Status saved = FormClose();
        if (!saved)
            close = askInClose("Error", saved.error() + "\r\rThe changes could not be saved. Exit without saving them?",
                TUserPrompts::Kind::Error);
    }
    m_closing = false;
    if (close) {
        tmrAutosave->stop();
        event->accept();
    } else {
        event->ignore();
        emit closeState(TSingleInstance::CloseState::Staying);
    }
}

} // namespace pl::ui
