// The main window's menus, toolbar and the commands they run.
#include "core/calc/loan_schedule.h"
#include "core/manage/program_session.h"
#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/model/tax_settings.h"
#include "core/store/tax_settings_dao.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/shell/help_menu.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/portfolio_options.h"
#include "ui/shell/report_commands.h"
#include "ui/shell/splash_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/tax_settings_dialog.h"
#include "ui/views/tax_time_dialog.h"
#include "ui/views/view_services.h"
#include "ui/widgets/pending_edits.h"
#include "ui/widgets/standard_icons.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <filesystem>

namespace pl::ui {

namespace {

// A caption label of the toolbar with its hint.
QLabel* toolLabel(const char* caption, const char* hint, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setToolTip(QString::fromUtf8(hint));
    // The wider left margin keeps each caption apart from the control before it on the toolbar.
    label->setContentsMargins(12, 0, 4, 0);
    return label;
}

} // namespace

void TFormPlensMain::buildMenus()
{
    // Builds the File, Options, Calculators, Tools and Help menus in that order; pcBase and
    // m_actions must already exist, since the actions are looked up by name and the tab bar's
    // pop-up is set up here.
    TdmMainActions& actions = *m_actions;
    // The toolbar shows these same actions icons-only, so the standard style icons set here are
    // what its buttons show.
    actions.actExit->setIcon(StandardIcon(QStyle::SP_DialogCloseButton));
    actions.actSave->setIcon(StandardIcon(QStyle::SP_DialogSaveButton));
    actions.actNewPortfolio->setIcon(StandardIcon(QStyle::SP_FileDialogNewFolder));
    actions.actNewProperty->setIcon(StandardIcon(QStyle::SP_FileIcon));
    actions.actRollOver->setIcon(StandardIcon(QStyle::SP_BrowserReload));

    // Commands whose dialogs and views are not part of the program yet are not shown.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(actions.actNewPortfolio);
    file->addAction(actions.actNewProperty);
    file->addSeparator();
    // actions.Action finds each print action by its object name; the submenu keeps the order of
    // this list.
    QMenu* print = file->addMenu(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    for (const char* name : { "actPrintPropertyDetails", "actPrintPropertyDetailsWithGallery", "actPrintPropertyBudget",
             "actPrintPropertyActuals", "actPrintPropertyPerformanceBudget", "actPrintPropertyPerformanceActuals",
             "actPrintPropertyPerformanceAll", "actPrintPortfolioSummary" })
        print->addAction(actions.Action(QString::fromLatin1(name)));
    file->addSeparator();
    file->addAction(actions.Action(QStringLiteral("actExportProperty")));
    file->addAction(actions.Action(QStringLiteral("actImportProperty")));
    file->addSeparator();
    file->addAction(actions.actSave);
    file->addAction(actions.actRollOver);
    file->addAction(actions.Action(QStringLiteral("actTaxTime")));
    file->addSeparator();
    file->addAction(actions.actExit);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QMenu* properties = options->addMenu(QStringLiteral("Properties"));
    properties->addAction(actions.Action(QStringLiteral("actNewPropDefaults")));
    properties->addAction(actions.Action(QStringLiteral("actNewPropGlobalSettings")));
    properties->addAction(actions.Action(QStringLiteral("actCalculateAllRepayments")));

    // Called here so Calculators sits between Options and Tools on the menu bar; the settings
    // entries are then appended to Options, below the Properties submenu.
    buildCalculatorsMenu();
    addSettingsCommands(*options);

    // Tools is created empty here; its entries are added elsewhere.
    mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addSeparator();
    QAction* sample = actions.Action(QStringLiteral("actAddSamplePortfolio"));
    mnuHelp->addAction(sample);
    // Only the sample action is connected here; About is connected in connectCommands.
    connect(sample, &QAction::triggered, this, &TFormPlensMain::AddSamplePortfolio);
    mnuHelp->addAction(actions.actAbout);

    // The portfolio tabs' pop-up menu.
    pcBase->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click first makes that tab current, so the pop-up's commands act on the portfolio
    // clicked; the Home tab, or a click outside every tab (index -1), gives no frame and no menu.
    connect(pcBase->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const int index = pcBase->tabBar()->tabAt(position);
        TPortfolioFrame* tab = portfolioFrame(index);
        if (!tab)
            return;
        pcBase->setCurrentIndex(index);
        // One delete action serves every tab, so its text is set again with the clicked
        // portfolio's title each time the menu opens.
        QAction* remove = m_actions->Action(QStringLiteral("actDeletePortfolio"));
        remove->setText(QStringLiteral("Delete ") + toQt(tab->Portfolio().Title()));
        QMenu popup(this);
        popup.addAction(remove);
        popup.addAction(m_actions->Action(QStringLiteral("actPortfolioProperties")));
        // exec blocks until the menu closes; the pop-up lives on the stack and only lists the
        // shared actions.
        popup.exec(pcBase->tabBar()->mapToGlobal(position));
    });
}

int TFormPlensMain::HelpContext() const
{
    // Outside a page: the property page shown in a portfolio's tab, else the tab itself.
    if (const TPortfolioFrame* frame = portfolioFrame(pcBase->currentIndex()))
        return frame->Calculator().HelpContext();
    // Index 0 is the Home tab; any other index without a portfolio frame, such as -1 when there is
    // no current tab, takes the main window's context.
    return pcBase->currentIndex() == 0 ? help::Home : help::MainWindow;
}

void TFormPlensMain::buildToolBar()
{
    // The toolbar is fixed in place and icons-only; its buttons are the same actions as the menus,
    // so enabling and shortcuts follow them.
    m_toolBar = addToolBar(QStringLiteral("Main"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addAction(m_actions->actExit);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actions->actNewProperty);
    m_toolBar->addAction(m_actions->actSave);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actions->actRollOver);
    m_toolBar->addSeparator();

    m_toolBar->addWidget(toolLabel("Calculation Mode", "Calculate results for period", m_toolBar));
    cbDivMode = new QComboBox(m_toolBar);
    cbDivMode->setObjectName(QStringLiteral("cbDivMode"));
    cbDivMode->setToolTip(QStringLiteral("Calculate results for period"));
    // The periods are added in the order of DisplayPeriods, so cbDivMode's index is the position
    // of the period in that table.
    for (const TDisplayPeriod& period : DisplayPeriods)
        cbDivMode->addItem(QString::fromUtf8(period.Caption));
    cbDivMode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_toolBar->addWidget(cbDivMode);

    m_toolBar->addWidget(toolLabel("Display Property Type", "Show only these property types", m_toolBar));
    cbPropertyTypeDisplay = new QComboBox(m_toolBar);
    cbPropertyTypeDisplay->setObjectName(QStringLiteral("cbPropertyTypeDisplay"));
    cbPropertyTypeDisplay->setToolTip(QStringLiteral("Show only these property types"));
    // This order matches the TPropertyType values that CalculateAllRepayments casts the index to.
    cbPropertyTypeDisplay->addItems(
        { QStringLiteral("All"), QStringLiteral("Evaluating"), QStringLiteral("Own"), QStringLiteral("Sold") });
    cbPropertyTypeDisplay->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_toolBar->addWidget(cbPropertyTypeDisplay);

    // Only the user's choices run the change handlers; the start-up runs them itself.
    connect(cbDivMode, &QComboBox::activated, this, &TFormPlensMain::cbDivModeChange);
    connect(cbPropertyTypeDisplay, &QComboBox::activated, this, &TFormPlensMain::cbPropertyTypeDisplayChange);
}

void TFormPlensMain::connectCommands()
{
    // Qt runs the slots of one signal in the order they were connected, which is why the commit
    // loop below must stay ahead of every other connection.
    TdmMainActions& actions = *m_actions;
    // Every command works on what the user sees, typed values included: connected
    // first, so the commit runs before any command's own handler. Save and close also
    // name a value that could not be kept.
    for (QAction* command : actions.Actions())
        connect(command, &QAction::triggered, this, [] { (void)CommitPendingEdits(); });
    connect(actions.actSave, &QAction::triggered, this, &TFormPlensMain::SaveAll);
    connect(actions.actExit, &QAction::triggered, this, &QWidget::close);
    connect(actions.actNewPortfolio, &QAction::triggered, this, [this] {
        // The guard is held for the whole call, options dialog included, and released when the
        // lambda returns.
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        NewPortfolio(true);
    });
    connect(actions.Action(QStringLiteral("actPortfolioProperties")), &QAction::triggered, this,
        &TFormPlensMain::PortfolioProperties);
    connect(actions.Action(QStringLiteral("actTaxTime")), &QAction::triggered, this, &TFormPlensMain::TaxTime);
    connect(actions.Action(QStringLiteral("actTaxSettings")), &QAction::triggered, this,
        [this] { (void)ShowTaxSettings(this, m_appFolder, *m_prompts, m_viewServices->UseKeypad); });
    connect(actions.actAbout, &QAction::triggered, this,
        [this] { TFormSplash::ShowSplash(TFormSplash::Mode::Credits, this, m_appFolder); });
    connect(actions.Action(QStringLiteral("actDeletePortfolio")), &QAction::triggered, this, [this] {
        // Deletes the portfolio on the current tab by its ID; on the Home tab nothing happens, and
        // a refusal is shown as an error.
        TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
        if (!tab)
            return;
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        const Result<bool> deleted = m_session->Portfolios().DeletePortfolio(tab->Portfolio().ID());
        if (!deleted)
            m_prompts->inform("Error", deleted.error(), TUserPrompts::Kind::Error);
    });
    // Shortcuts of the commands shown work wherever the focus is in the window.
    for (QAction* action :
        { actions.actSave, actions.actExit, actions.actNewPortfolio, actions.actNewProperty, actions.actRollOver })
        addAction(action);
    // The property, report and settings commands are connected after the commit loop, so their
    // handlers also run after any typed value is written.
    connectPropertyCommands();
    // The report commands get the current frame and the calculation period through callbacks, so
    // they read them each time they run, not when they are made.
    m_reportCommands = std::make_unique<TReportCommands>(
        *this, *m_session, *m_viewServices, [this] { return portfolioFrame(pcBase->currentIndex()); },
        [this] { return m_divMode; });
    m_reportCommands->Connect(actions);
    connectSettingsCommands();
}

void TFormPlensMain::showPropertyMenu(const QPoint& globalPosition)
{
    // The menu is built again each time it opens, for the property shown then; with no portfolio
    // tab or no property shown there is no menu.
    TPortfolioFrame* frame = portfolioFrame(pcBase->currentIndex());
    const TCalculatorData* property = frame ? frame->CurrentProperty() : nullptr;
    if (!property)
        return;
    const QString caption = toQt(property->Title());
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("AdvPopupMenu1"));
    // Each entry runs its command of the main menu, named for the property.
    const auto entry = [this, &popup](const char* action, const QString& text) {
        QAction* command = m_actions->Action(QString::fromLatin1(action));
        QAction* item = popup.addAction(text);
        // Each item takes its command's enabled state as the menu opens.
        item->setEnabled(command->isEnabled());
        // Triggering the item triggers the main command, so the pending edits are committed and
        // the command's handlers run just as from the menu.
        connect(item, &QAction::triggered, command, &QAction::trigger);
        return item;
    };
    entry("actCreateNewPropFrom", QStringLiteral("Create New Property From ") + caption);
    entry("actRenameActive", QStringLiteral("Rename ") + caption);
    entry("actCloseActive", QStringLiteral("Delete ") + caption);
    popup.addSeparator();
    for (const auto& [action, text] : { std::pair { "actCopyToPortfolio", QStringLiteral("Copy %1 to") },
             std::pair { "actMoveToPortfolio", QStringLiteral("Move %1 to") } }) {
        QAction* command = m_actions->Action(QString::fromLatin1(action));
        QMenu* targets = popup.addMenu(text.arg(caption));
        targets->setEnabled(command->isEnabled());
        // The target portfolio travels in the command's data. A property is not moved
        // into the portfolio it is in.
        for (int i = 1; i < pcBase->count(); ++i) {
            const TPortfolioFrame* target = portfolioFrame(i);
            if (target == frame && QLatin1String(action) == QLatin1String("actMoveToPortfolio"))
                continue;
            QAction* item = targets->addAction(toQt(target->Portfolio().Title()));
            // The tab index is put in the command's data just before it is triggered, so the
            // command's handler reads the target from data().
            connect(item, &QAction::triggered, command, [command, i] {
                command->setData(i);
                command->trigger();
            });
        }
    }
    popup.addSeparator();
    entry("actCloseAll", QStringLiteral("Delete All"));
    // The loan schedule comes after the property commands, which keep their places.
    popup.addSeparator();
    QAction* schedule = popup.addAction(QStringLiteral("Loan &Schedule..."));
    schedule->setObjectName(QStringLiteral("actLoanSchedule"));
    // The frame is the connection's context, so the connection goes away with the frame.
    connect(schedule, &QAction::triggered, frame, [frame] { frame->Calculator().ShowLoanSchedule(slMain); });
    QAction* depreciation = popup.addAction(QStringLiteral("&Depreciation Schedule..."));
    depreciation->setObjectName(QStringLiteral("actDepreciationSchedule"));
    // The depreciation schedule needs the tax settings; when they cannot be used, taxSettings has
    // already shown why and no schedule opens.
    connect(depreciation, &QAction::triggered, frame, [this, frame] {
        if (const std::optional<TTaxSettings> settings = taxSettings())
            frame->Calculator().ShowDepreciationSchedule(*settings);
    });
    // exec blocks until the menu closes, so the entry lambda's reference to popup stays valid
    // while the items are built and used.
    popup.exec(globalPosition);
}

std::optional<TTaxSettings> TFormPlensMain::taxSettings()
{
    // A program folder without the settings file takes the shipped rules; reading
    // never creates the file.
    const std::string fileName = TTaxSettingsDAO::TaxSettingsFileName(m_appFolder);
    std::error_code error;
    // This overload of is_regular_file reports failures through error instead of throwing; a
    // failure counts as no file and gives the shipped rules.
    if (!std::filesystem::is_regular_file(fileName, error))
        return DefaultTaxSettings();
    const Result<TTaxSettings> read = TTaxSettingsDAO(fileName).ReadTaxSettings();
    // A file that exists but cannot be read or used gives no settings; TaxTime and the
    // depreciation schedule then stop.
    if (!read) {
        m_prompts->inform("Tax Time", read.error(), TUserPrompts::Kind::Error);
        return std::nullopt;
    }
    return read.value();
}

void TFormPlensMain::TaxTime()
{
    // On the Home tab there is no frame and Tax Time does not open.
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    if (!tab)
        return;
    std::optional<TTaxSettings> settings = taxSettings();
    if (!settings)
        return;
    // The list holds pointers into the portfolio's property manager, used while the modal dialog
    // runs; the properties stay in the manager.
    std::vector<const TCalculatorData*> properties;
    for (const auto& property : tab->Portfolio().PropertyManager().PropertyList())
        properties.push_back(property.get());
    TFormTaxTime dialog(std::move(properties), std::move(*settings), todayLocal(), *m_viewServices, this);
    // The settings editor opens the tax settings dialog over Tax Time; it refers to dialog, which
    // lives until exec returns.
    dialog.SetSettingsEditor(
        [this, &dialog] { return ShowTaxSettings(&dialog, m_appFolder, *m_prompts, m_viewServices->UseKeypad); });
    dialog.exec();
}

void TFormPlensMain::PortfolioProperties()
{
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    if (!tab)
        return;
    // The guard covers the options dialog and the recalculation below, and is released when the
    // method returns.
    TPortfolioUpdateGuard guard(m_session->Portfolios());
    ShowPortfolioOptions(tab->Portfolio(), m_session->Currencies(), this);
    // Every figure is computed again with the currencies as they are now.
    tab->Portfolio().PropertyManager().EndUpdateAll();
}

} // namespace pl::ui
