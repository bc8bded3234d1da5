#include "ui/shell/property_commands.h"

#include "core/manage/budget_changes.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/manage/property_package.h"
#include "core/manage/property_transfer.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/qt_text.h"
#include "ui/rollover/roll_over_manager.h"
#include "ui/settings/property_wizard.h"
#include "ui/shell/main_actions.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/view_services.h"

#include <QAction>

namespace pl::ui {

namespace {

// The chooser of a property package, titled caption.
TFileRequest packageRequest(const QString& caption)
{
    TFileRequest request;
    request.Caption = caption;
    request.Filter = QStringLiteral("Proplens Property (*.plp)");
    request.Kind = QStringLiteral("package");
    request.Native = true;
    return request;
}

} // namespace

TPropertyCommands::TPropertyCommands(QWidget& parent, std::string appFolder, TProgramSession& session,
    const TViewServices& services, TPropertyCommandsWindow window)
    : m_parent(parent)
    , m_appFolder(std::move(appFolder))
    , m_session(session)
    , m_services(services)
    , m_window(std::move(window))
{
}

TPortfolioFrame* TPropertyCommands::activeTab() const
{
    return m_window.Tab(m_window.ActiveIndex());
}

TPortfolio* TPropertyCommands::ActivePortfolio() const
{
    TPortfolioFrame* tab = activeTab();
    return tab ? &tab->Portfolio() : nullptr;
}

int32_t TPropertyCommands::CurrentPropertyTag() const
{
    TPortfolioFrame* tab = activeTab();
    const TCalculatorData* property = tab ? tab->CurrentProperty() : nullptr;
    return property ? property->RuntimeTag() : -1;
}

bool TPropertyCommands::showPropertyWizard(const TPortfolio& portfolio, TCalculatorData& working)
{
    const std::string& symbol = m_session.Currencies().FindCurrency(portfolio.Header().BaseCurrencyID).CurrencySymbol();
    return ShowPropertyWizard(working, m_services, symbol, &m_parent);
}

void TPropertyCommands::showProperty(TPortfolio& portfolio, const TCalculatorData* property)
{
    for (int index = 1; index < m_window.TabCount(); ++index) {
        TPortfolioFrame* tab = m_window.Tab(index);
        if (tab && &tab->Portfolio() == &portfolio && property)
            tab->SetCurrentIndex(portfolio.PropertyManager().IndexOfProperty(property->ID()));
    }
    m_window.Refresh();
}

void TPropertyCommands::NewProperty(TPortfolio& portfolio)
{
    TPortfolioUpdateGuard guard(m_session.Portfolios());
    const TPropertyType shown = m_window.ShownType();
    if (shown == ptOwn || shown == ptSold)
        m_window.ShowAllTypes();
    showProperty(portfolio,
        portfolio.PropertyManager().NewProperty(
            nullptr, [this, &portfolio](TCalculatorData& working) { return showPropertyWizard(portfolio, working); }));
}

void TPropertyCommands::CreateNewPropertyFrom(TPortfolio& portfolio, int32_t tag)
{
    const TCalculatorData* source = portfolio.PropertyManager().FindPropertyByTag(tag);
    if (!source)
        return;
    showProperty(portfolio,
        portfolio.PropertyManager().NewProperty(
            source, [this, &portfolio](TCalculatorData& working) { return showPropertyWizard(portfolio, working); }));
}

void TPropertyCommands::RenameProperty(TPortfolio& portfolio, int32_t tag)
{
    TPortfolioUpdateGuard guard(m_session.Portfolios());
    portfolio.PropertyManager().RenamePropertyByTag(tag);
}

void TPropertyCommands::DeleteProperty(TPortfolio& portfolio, int32_t tag)
{
    {
        TPortfolioUpdateGuard guard(m_session.Portfolios());
        portfolio.PropertyManager().DeletePropertyByTag(tag, true);
    }
    m_window.Refresh();
}

void TPropertyCommands::DeleteAllProperties(TPortfolio& portfolio)
{
    {
        TPortfolioUpdateGuard guard(m_session.Portfolios());
        portfolio.PropertyManager().DeleteAllProperties(true);
    }
    m_window.Refresh();
}

void TPropertyCommands::CopyPropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID)
{
    transferProperty(source, tag, targetPortfolioID, CopyPropertyToPortfolio);
}

void TPropertyCommands::MovePropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID)
{
    transferProperty(source, tag, targetPortfolioID, MovePropertyToPortfolio);
}

void TPropertyCommands::transferProperty(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID,
    Result<TCalculatorData*> (*transfer)(TPropertyManager&, int32_t, TPropertyManager&, TUserPrompts&))
{
    TPortfolio* target = m_session.Portfolios().FindPortfolio(targetPortfolioID);
    if (!target)
        return;
    Result<TCalculatorData*> made = static_cast<TCalculatorData*>(nullptr);
    {
        TPortfolioUpdateGuard guard(m_session.Portfolios());
        made = transfer(source.PropertyManager(), tag, target->PropertyManager(), *m_services.Prompts);
    }
    if (!made)
        m_services.Prompts->inform("Error", made.error(), TUserPrompts::Kind::Error);
    else if (made.value())
        showProperty(*target, made.value());
}

void TPropertyCommands::RollOver(TPortfolio& portfolio)
{
    ShowRollOverManager(portfolio, m_window.ShownType(), *m_services.Prompts, &m_parent);
    portfolio.RefreshPortfolio();
}

void TPropertyCommands::ExportProperty()
{
    TPortfolioFrame* tab = activeTab();
    const TCalculatorData* property = tab ? tab->CurrentProperty() : nullptr;
    if (!property)
        return;
    // The save chooser asks before it overwrites a file.
    const QString target = m_services.Files->save(&m_parent, packageRequest(QStringLiteral("Export Property")));
    if (target.isEmpty())
        return;
    const Result<std::filesystem::path> exported = ExportPropertyPackage(m_appFolder, *property, fromQt(target));
    if (!exported) {
        m_services.Prompts->inform("Error", exported.error(), TUserPrompts::Kind::Error);
        return;
    }
    m_window.Status(
        QStringLiteral("Exported '%1' to %2").arg(toQt(property->Title()), toQt(exported.value().string())));
}

void TPropertyCommands::ImportProperty()
{
    if (!activeTab())
        return;
    const QString package = m_services.Files->open(&m_parent, packageRequest(QStringLiteral("Import Property")));
    if (!package.isEmpty())
        ImportPropertyFile(package);
}

void TPropertyCommands::ImportPropertyFile(const QString& package)
{
    TPortfolioFrame* tab = activeTab();
    for (int index = 0; !tab && index < m_window.TabCount(); ++index)
        tab = m_window.Tab(index);
    if (!tab) {
        m_services.Prompts->inform("Import Property",
            "There is no portfolio to import " + fromQt(package)
                + " into.\rMake a portfolio first (File, New Portfolio), then import the property.",
            TUserPrompts::Kind::Information);
        return;
    }
    TPropertyManager* manager = &tab->Portfolio().PropertyManager();
    const Result<TCalculatorData*> imported = ImportPropertyPackage(m_appFolder, fromQt(package),
        [manager](const TCalculatorData& packaged) { return manager->NewProperty(&packaged); });
    if (!imported) {
        m_services.Prompts->inform("Error", imported.error(), TUserPrompts::Kind::Error);
        return;
    }
    if (TPortfolioFrame* shown = activeTab(); shown == tab)
        shown->SetCurrentIndex(manager->IndexOfProperty(imported.value()->ID()));
    m_window.Refresh();
    m_window.Status(
        QStringLiteral("Imported '%1' into %2").arg(toQt(imported.value()->Title()), toQt(tab->Portfolio().Title())));
}

void TPropertyCommands::CalculateAllRepayments()
{
    TPortfolio* portfolio = ActivePortfolio();
    if (!portfolio)
        return;
    if (!m_services.Prompts->confirm("Confirm", "Are you sure you wan't to recalculate all loan and equity repayments?",
            TUserPrompts::Kind::Question, true))
        return;
    const int recalculated = pl::CalculateAllRepayments(portfolio->PropertyManager(), m_window.ShownType());
    m_window.Status(recalculated == 1
            ? QStringLiteral("Recalculated the repayments of 1 property.")
            : QStringLiteral("Recalculated the repayments of %1 properties.").arg(recalculated));
}

void TPropertyCommands::Connect(TdmMainActions& actions)
{
    // Each runs on the active portfolio and, where it needs one, its current property.
    const auto onActive = [this](auto command) {
        return [this, command] {
            if (TPortfolio* portfolio = ActivePortfolio())
                command(*portfolio);
        };
    };
    const auto onCurrent = [this](auto command) {
        return [this, command] {
            TPortfolio* portfolio = ActivePortfolio();
            const int32_t tag = CurrentPropertyTag();
            if (portfolio && tag >= 0)
                command(*portfolio, tag);
        };
    };
    QObject::connect(
        actions.actNewProperty, &QAction::triggered, &m_parent, onActive([this](TPortfolio& p) { NewProperty(p); }));
    QObject::connect(
        actions.actRollOver, &QAction::triggered, &m_parent, onActive([this](TPortfolio& p) { RollOver(p); }));
    QObject::connect(actions.Action(QStringLiteral("actCloseAll")), &QAction::triggered, &m_parent,
        onActive([this](TPortfolio& p) { DeleteAllProperties(p); }));
    QObject::connect(actions.Action(QStringLiteral("actCreateNewPropFrom")), &QAction::triggered, &m_parent,
        onCurrent([this](TPortfolio& p, int32_t tag) { CreateNewPropertyFrom(p, tag); }));
    QObject::connect(actions.Action(QStringLiteral("actRenameActive")), &QAction::triggered, &m_parent,
        onCurrent([this](TPortfolio& p, int32_t tag) { RenameProperty(p, tag); }));
    QObject::connect(actions.Action(QStringLiteral("actCloseActive")), &QAction::triggered, &m_parent,
        onCurrent([this](TPortfolio& p, int32_t tag) { DeleteProperty(p, tag); }));
    // The entries of the pop-up's "Copy to" and "Move to" menus give the target's tab
    // index as the command's data.
    const auto toTarget = [this](QAction* command, auto transfer) {
        QObject::connect(command, &QAction::triggered, &m_parent, [this, command, transfer] {
            TPortfolio* source = ActivePortfolio();
            const TPortfolioFrame* target = m_window.Tab(command->data().toInt());
            const int32_t tag = CurrentPropertyTag();
            if (source && target && tag >= 0)
                (this->*transfer)(*source, tag, target->Portfolio().ID());
        });
    };
    toTarget(actions.Action(QStringLiteral("actCopyToPortfolio")), &TPropertyCommands::CopyPropertyTo);
    toTarget(actions.Action(QStringLiteral("actMoveToPortfolio")), &TPropertyCommands::MovePropertyTo);
    QObject::connect(actions.Action(QStringLiteral("actExportProperty")), &QAction::triggered, &m_parent,
        [this] { ExportProperty(); });
    QObject::connect(actions.Action(QStringLiteral("actImportProperty")), &QAction::triggered, &m_parent,
        [this] { ImportProperty(); });
    QObject::connect(actions.Action(QStringLiteral("actCalculateAllRepayments")), &QAction::triggered, &m_parent,
        [this] { CalculateAllRepayments(); });
}

} // namespace pl::ui
