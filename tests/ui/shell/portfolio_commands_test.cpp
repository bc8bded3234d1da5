// The commands on a portfolio's properties from the menus, the toolbar and the
// property pop-up menu, answered by scripted prompts.
#include "core/manage/portfolio.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/rollover/roll_over_manager.h"
#include "ui/settings/global_settings_window.h"
#include "ui/settings/property_wizard.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/property_commands.h"
#include "ui/views/portfolio_frame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::ui::TFormPlensMain;

// Houses, on tab 1, holds one property each of Own, Evaluating and Sold, in that order, and Units,
// on tab 2, is empty. The window uses the scripted prompts, so each confirm or text question takes
// the next queued answer.
class PortfolioCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
        folder.writePortfolio("20200101000000.xml", "Houses",
            { { "Own", pl::ptOwn }, { "Evaluating", pl::ptEvaluating }, { "Sold", pl::ptSold } });
        folder.writePortfolio("20200101000001.xml", "Units", {});
        window = std::make_unique<TFormPlensMain>(folder.path(), &prompts);
        child<QTabWidget>(*window, "pcBase").setCurrentIndex(1);
    }

    // The index must name a portfolio tab. For any other tab, qobject_cast yields null and the
    // dereference fails.
    pl::ui::TPortfolioFrame& tab(int index)
    {
        return *qobject_cast<pl::ui::TPortfolioFrame*>(child<QTabWidget>(*window, "pcBase").widget(index));
    }
    pl::TPortfolio& houses() { return tab(1).Portfolio(); }
    pl::TPortfolio& units() { return tab(2).Portfolio(); }
    // The property commands take a property's runtime tag, not its list position. at() throws for
    // a position past the end.
    int32_t tagOf(pl::TPortfolio& portfolio, size_t index)
    {
        return portfolio.PropertyManager().PropertyList().at(index)->RuntimeTag();
    }
    // The property wizard that opens next is finished on its first page.
    static void finishWizardAtOnce()
    {
        // The handler is registered before the command that opens the wizard. Clicking
        // CustomButton1 closes it, so the command returns with the new property made.
        pl::test::whenShown<pl::ui::TFormCalculatorWizard>(
            [](pl::ui::TFormCalculatorWizard& wizard) { wizard.button(QWizard::CustomButton1)->click(); });
    }
    std::vector<std::string> titles(pl::TPortfolio& portfolio)
    {
        std::vector<std::string> out;
        for (const auto& property : portfolio.PropertyManager().PropertyList())
            out.push_back(property->Title());
        return out;
    }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    std::unique_ptr<TFormPlensMain> window;
};

// The File menu and the main toolbar hold the same QAction objects, so enabling or triggering one
// affects both.
TEST_F(PortfolioCommands, FileMenuAndToolbarShowNewPropertyAndRollOver)
{
    const QList<QAction*> file = child<QMenu>(*window, "mnuFile").actions();
    const QList<QAction*> tools = child<QToolBar>(*window, "tbMain").actions();
    for (QAction* action : { window->Actions().actNewProperty, window->Actions().actRollOver }) {
        EXPECT_TRUE(file.contains(action)) << action->objectName().toStdString();
        EXPECT_TRUE(tools.contains(action)) << action->objectName().toStdString();
    }
}

// Checks the Options menu, one level deep, with the Properties submenu's entries listed apart. It
// then shows that the global settings window is bound to the manager of the portfolio on the
// current tab.
TEST_F(PortfolioCommands, OptionsMenuHoldsTheSettingsAndTheGlobalSettingsFollowTheTab)
{
    QStringList options;
    QStringList properties;
    for (QAction* entry : child<QMenu>(*window, "mnuOptions").actions()) {
        options << entry->text();
        if (entry->menu())
            for (QAction* inner : entry->menu()->actions())
                properties << inner->text();
    }
    EXPECT_EQ(options,
        (QStringList { "Properties", "&Tax Time Settings...", "Calculators", "Exchange Rates", "&Preferences" }));
    EXPECT_EQ(properties, (QStringList { "&Defaults", "&Global Settings", "&Calculate All Repayments" }));

    // The window works on the portfolio shown; showing another one closes it.
    const auto globalSettings = [] {
        // Only a visible TFormPropGlobalSettings counts. Returns null when none is shown.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<pl::ui::TFormPropGlobalSettings*>(widget); found && found->isVisible())
                return found;
        return static_cast<pl::ui::TFormPropGlobalSettings*>(nullptr);
    };
    window->Actions().Action(QStringLiteral("actNewPropGlobalSettings"))->trigger();
    ASSERT_TRUE(globalSettings());
    EXPECT_EQ(&globalSettings()->Manager(), &houses().PropertyManager());
    window->Actions().Action(QStringLiteral("actNewPropGlobalSettings"))->trigger();
    child<QTabWidget>(*window, "pcBase").setCurrentIndex(2);
    // Lets the tab change be handled before checking that the settings window has closed.
    QApplication::processEvents();
    EXPECT_FALSE(globalSettings());
}

// Even with the filter on Sold, a new property resets the filter to all types. It is added last as
// "Property 4", of type Evaluating, and it is selected at index 3 with all four titles shown.
TEST_F(PortfolioCommands, NewPropertyShowsEveryTypeAndSelectsTheNewOne)
{
    child<QComboBox>(*window, "cbPropertyTypeDisplay").setCurrentIndex(pl::ptSold);
    window->cbPropertyTypeDisplayChange();
    finishWizardAtOnce();
    window->Actions().actNewProperty->trigger();
    EXPECT_EQ(child<QComboBox>(*window, "cbPropertyTypeDisplay").currentIndex(), pl::ptAll);
    ASSERT_EQ(titles(houses()), (std::vector<std::string> { "Own", "Evaluating", "Sold", "Property 4" }));
    EXPECT_EQ(houses().PropertyManager().PropertyList()[3]->PropertyType(), pl::ptEvaluating);
    EXPECT_EQ(tab(1).CurrentIndex(), 3);
    EXPECT_EQ(tab(1).ShownTitles().size(), 4);
}

// Create-from also copies the source's docs/<ID> folder to the new property's ID. Delete asks
// first, and a declined confirm leaves the list unchanged.
TEST_F(PortfolioCommands, CreateFromRenameAndDeleteActOnTheGivenProperty)
{
    pl::TCalculatorData& own = *houses().PropertyManager().PropertyList()[0];
    // A fixed ID gives a known documents folder, so the copy can be found under the new property's
    // ID.
    own.SetID("{11111111-2222-3333-4444-555555555555}");
    folder.write("docs/" + own.ID() + "/lease.txt", "lease");
    finishWizardAtOnce();
    window->PropertyCommands().CreateNewPropertyFrom(houses(), own.RuntimeTag());
    ASSERT_EQ(titles(houses()).size(), 4u);
    const pl::TCalculatorData& made = *houses().PropertyManager().PropertyList()[3];
    EXPECT_EQ(folder.read("docs/" + made.ID() + "/lease.txt"), "lease");
    EXPECT_EQ(tab(1).CurrentIndex(), 3);

    prompts.textAnswers = { { true, "Villa" } };
    window->PropertyCommands().RenameProperty(houses(), tagOf(houses(), 1));
    EXPECT_EQ(titles(houses())[1], "Villa");

    // The first confirm declines, so the count stays at 4. The second accepts and removes Villa at
    // index 1, which moves Sold up to index 1.
    prompts.confirmAnswers = { false, true };
    window->PropertyCommands().DeleteProperty(houses(), tagOf(houses(), 1));
    EXPECT_EQ(titles(houses()).size(), 4u);
    window->PropertyCommands().DeleteProperty(houses(), tagOf(houses(), 1));
    EXPECT_EQ(titles(houses())[1], "Sold");

    prompts.confirmAnswers = { true };
    window->PropertyCommands().DeleteAllProperties(houses());
    EXPECT_TRUE(titles(houses()).empty());
    // With no properties left, Roll Over is disabled.
    EXPECT_FALSE(window->Actions().actRollOver->isEnabled());
}

// Copying Evaluating onto its own tab appends a duplicate after one confirm. Moving to its own tab
// does nothing and asks nothing. Moving to tab 2 asks, then reports, and leaves Houses as Own,
// Sold and the copy, with the moved property selected in Units.
TEST_F(PortfolioCommands, CopyAndMoveGoToThePortfolioOfTheTabTheMenuNames)
{
    // The pop-up's entries give the target's tab index as the command's data.
    const auto toTab = [this](const char* command, int tabIndex) {
        QAction* action = window->Actions().Action(QString::fromLatin1(command));
        action->setData(tabIndex);
        action->trigger();
    };
    tab(1).SetCurrentIndex(1);
    prompts.confirmAnswers = { true };
    toTab("actCopyToPortfolio", 1);
    EXPECT_EQ(titles(houses()), (std::vector<std::string> { "Own", "Evaluating", "Sold", "Evaluating" }));

    // Moving into its own portfolio is no move at all.
    child<QTabWidget>(*window, "pcBase").setCurrentIndex(1);
    // Selects Evaluating at index 1 again, since the copy may have moved the selection.
    tab(1).SetCurrentIndex(1);
    prompts.shown.clear();
    toTab("actMoveToPortfolio", 1);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(titles(houses()).size(), 4u);

    prompts.confirmAnswers = { true };
    toTab("actMoveToPortfolio", 2);
    EXPECT_EQ(titles(houses()), (std::vector<std::string> { "Own", "Sold", "Evaluating" }));
    EXPECT_EQ(titles(units()), std::vector<std::string> { "Evaluating" });
    EXPECT_EQ(prompts.texts(), (std::vector<std::string> { "Click Ok to move this property", "Move Complete" }));
    EXPECT_EQ(tab(2).CurrentIndex(), 0);
}

// The dialog lists all three properties of Houses, and done(1) closes it so the trigger can
// return.
TEST_F(PortfolioCommands, RollOverOpensTheManagerOnTheActivePortfolio)
{
    bool shown = false;
    pl::test::whenShown<pl::ui::TFormRollOverManager>([&](pl::ui::TFormRollOverManager& dialog) {
        shown = true;
        EXPECT_EQ(child<QListWidget>(dialog, "clbRollOverProperties").count(), 3);
        dialog.done(1);
    });
    window->Actions().actRollOver->trigger();
    EXPECT_TRUE(shown);
}

} // namespace
