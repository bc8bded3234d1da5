// The commands on a portfolio's properties: new, create from, rename, delete, copy and
// move to another portfolio, and the roll-over.
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/manage/property_transfer.h"
#include "qtcommon/qt_text.h"
#include "ui/rollover/roll_over_manager.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/views/portfolio_frame.h"

#include <QComboBox>
#include <QTabWidget>

namespace pl::ui {

// Resolves the shown tab to its portfolio; the Home tab at index 0, like any tab without a
// portfolio frame, gives null.
TPortfolio* TFormPlensMain::ActivePortfolio() const
{
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    return tab ? &tab->Portfolio() : nullptr;
}

// Returns -1 when there is no portfolio tab or no current property; callers treat any negative tag
// as no property.
int32_t TFormPlensMain::CurrentPropertyTag() const
{
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    const TCalculatorData* property = tab ? tab->CurrentProperty() : nullptr;
    return property ? property->RuntimeTag() : -1;
}

void TFormPlensMain::showProperty(TPortfolio& portfolio, const TCalculatorData* property)
{
    // Starts at 1 to skip the Home tab, and selects the property in each tab that shows this
    // portfolio. A null property selects nothing, but pcBaseChange still runs.
    for (int index = 1; index < pcBase->count(); ++index) {
        TPortfolioFrame* tab = portfolioFrame(index);
        if (tab && &tab->Portfolio() == &portfolio && property)
            tab->SetCurrentIndex(portfolio.PropertyManager().IndexOfProperty(property->ID()));
    }
    // Refreshes the active tab and the command availability after the selection moved.
    pcBaseChange();
}

void TFormPlensMain::NewProperty(TPortfolio& portfolio)
{
    // The guard lives to the end of the method, so the wizard and showProperty both run inside the
    // update.
    TPortfolioUpdateGuard guard(m_session->Portfolios());
    const int shown = cbPropertyTypeDisplay->currentIndex();
    // A filter of only own or only sold properties is widened to all, and its change handler is
    // run directly, before the property is made.
    if (shown == ptOwn || shown == ptSold) {
        cbPropertyTypeDisplay->setCurrentIndex(ptAll);
        cbPropertyTypeDisplayChange();
    }
    // A null source makes a fresh property; the lambda runs the wizard on the working copy, and
    // its answer goes back to NewProperty. showProperty is given whatever NewProperty returns,
    // including null.
    showProperty(portfolio,
        portfolio.PropertyManager().NewProperty(
            nullptr, [this, &portfolio](TCalculatorData& working) { return showPropertyWizard(portfolio, working); }));
}

void TFormPlensMain::CreateNewPropertyFrom(TPortfolio& portfolio, int32_t tag)
{
    // An unknown tag does nothing; unlike NewProperty, this path takes no update guard.
    const TCalculatorData* source = portfolio.PropertyManager().FindPropertyByTag(tag);
    if (!source)
        return;
    showProperty(portfolio,
        portfolio.PropertyManager().NewProperty(
            source, [this, &portfolio](TCalculatorData& working) { return showPropertyWizard(portfolio, working); }));
}

void TFormPlensMain::RenameProperty(TPortfolio& portfolio, int32_t tag)
{
    TPortfolioUpdateGuard guard(m_session->Portfolios());
    portfolio.PropertyManager().RenamePropertyByTag(tag);
}

void TFormPlensMain::DeleteProperty(TPortfolio& portfolio, int32_t tag)
{
    {
        // The inner block ends the guard before pcBaseChange runs, so the refresh comes after the
        // update has closed.
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        portfolio.PropertyManager().DeletePropertyByTag(tag, true);
    }
    pcBaseChange();
}

void TFormPlensMain::DeleteAllProperties(TPortfolio& portfolio)
{
    {
        // As in DeleteProperty, the guard's scope closes before pcBaseChange refreshes the tab and
        // its commands.
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        portfolio.PropertyManager().DeleteAllProperties(true);
    }
    pcBaseChange();
}

void TFormPlensMain::CopyPropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID)
{
    transferProperty(source, tag, targetPortfolioID, CopyPropertyToPortfolio);
}

void TFormPlensMain::MovePropertyTo(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID)
{
    transferProperty(source, tag, targetPortfolioID, MovePropertyToPortfolio);
}

void TFormPlensMain::transferProperty(TPortfolio& source, int32_t tag, const std::string& targetPortfolioID,
    Result<TCalculatorData*> (*transfer)(TPropertyManager&, int32_t, TPropertyManager&, TUserPrompts&))
{
    // The target is looked up again by ID; a portfolio that is no longer there ends the command
    // silently.
    TPortfolio* target = m_session->Portfolios().FindPortfolio(targetPortfolioID);
    if (!target)
        return;
    // Declared outside the block so the result outlives the guard; it starts as a success holding
    // null.
    Result<TCalculatorData*> made = static_cast<TCalculatorData*>(nullptr);
    {
        TPortfolioUpdateGuard guard(m_session->Portfolios());
        // Only the transfer itself runs under the guard; prompting and showing the property happen
        // after it ends.
        made = transfer(source.PropertyManager(), tag, target->PropertyManager(), *m_prompts);
    }
    // A failure is reported with its message, a success holding null shows nothing, and a success
    // holding a property selects it in the target's tab.
    if (!made)
        m_prompts->inform("Error", made.error(), TUserPrompts::Kind::Error);
    else if (made.value())
        showProperty(*target, made.value());
}

void TFormPlensMain::RollOver(TPortfolio& portfolio)
{
    // An empty selector gives -1, which is clamped to type 0. The portfolio is refreshed after the
    // roll-over manager returns.
    const int shown = cbPropertyTypeDisplay->currentIndex();
    ShowRollOverManager(portfolio, static_cast<TPropertyType>(shown < 0 ? 0 : shown), *m_prompts, this);
    portfolio.RefreshPortfolio();
}

void TFormPlensMain::connectPropertyCommands()
{
    TdmMainActions& actions = *m_actions;
    // Each runs on the active portfolio and, where it needs one, its current property.
    const auto onActive = [this](auto command) {
        // Wraps a portfolio command so it does nothing while no portfolio tab is active.
        return [this, command] {
            if (TPortfolio* portfolio = ActivePortfolio())
                command(*portfolio);
        };
    };
    const auto onCurrent = [this](auto command) {
        // Also requires a current property: a tag of -1 skips the command.
        return [this, command] {
            TPortfolio* portfolio = ActivePortfolio();
            const int32_t tag = CurrentPropertyTag();
            if (portfolio && tag >= 0)
                command(*portfolio, tag);
        };
    };
    connect(actions.actNewProperty, &QAction::triggered, this, onActive([this](TPortfolio& p) { NewProperty(p); }));
    connect(actions.actRollOver, &QAction::triggered, this, onActive([this](TPortfolio& p) { RollOver(p); }));
    connect(actions.Action(QStringLiteral("actCloseAll")), &QAction::triggered, this,
        onActive([this](TPortfolio& p) { DeleteAllProperties(p); }));
    connect(actions.Action(QStringLiteral("actCreateNewPropFrom")), &QAction::triggered, this,
        onCurrent([this](TPortfolio& p, int32_t tag) { CreateNewPropertyFrom(p, tag); }));
    connect(actions.Action(QStringLiteral("actRenameActive")), &QAction::triggered, this,
        onCurrent([this](TPortfolio& p, int32_t tag) { RenameProperty(p, tag); }));
    connect(actions.Action(QStringLiteral("actCloseActive")), &QAction::triggered, this,
        onCurrent([this](TPortfolio& p, int32_t tag) { DeleteProperty(p, tag); }));
    // The entries of the pop-up's "Copy to" and "Move to" menus give the target's tab
    // index as the command's data.
    const auto toTarget = [this](QAction* command, auto transfer) {
        // The target tab index comes from the action's data at trigger time; the Home tab, or an
        // index with no portfolio frame, yields null and skips the transfer. transfer is a
        // member-function pointer, either CopyPropertyTo or MovePropertyTo.
        connect(command, &QAction::triggered, this, [this, command, transfer] {
            TPortfolio* source = ActivePortfolio();
            const TPortfolioFrame* target = portfolioFrame(command->data().toInt());
            const int32_t tag = CurrentPropertyTag();
            if (source && target && tag >= 0)
                (this->*transfer)(*source, tag, target->Portfolio().ID());
        });
    };
    toTarget(actions.Action(QStringLiteral("actCopyToPortfolio")), &TFormPlensMain::CopyPropertyTo);
    toTarget(actions.Action(QStringLiteral("actMoveToPortfolio")), &TFormPlensMain::MovePropertyTo);
    // Adding these actions to the window lets their shortcuts fire from anywhere in it, not only
    // from an open menu.
    for (QAction* action : { actions.actNewProperty, actions.actRollOver })
        addAction(action);
}

} // namespace pl::ui
