/*
 * Tests the main command set on its own, with no main window around it. One test sets every
 * command to a known state, switches the tab availability for each combination of portfolio tab
 * and properties, and checks that only the commands of the portfolio and property lists change.
 * The other looks commands up by object name and checks their caption, shortcut and help context,
 * and that an unknown name gives null.
 */
#include "support/qt_application.h"
#include "ui/shell/main_actions.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using pl::ui::TdmMainActions;

// A linear search, enough for the short command lists it is used on.
bool contains(const std::vector<QString>& names, const QString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(MainActions, TabAvailabilityTouchesOnlyTheCommandsOfTheTable)
{
    pl::test::ensureApplication();
    TdmMainActions actions;
    // The count pins the whole set, so adding or removing a command means changing this number.
    ASSERT_EQ(actions.Actions().size(), 39u);
    const struct {
        bool portfolioTab;
        bool hasProperties;
        bool portfolioCommands;
        bool propertyCommands;
    } cases[] = {
        { false, false, false, false },
        { false, true, false, false },
        { true, false, true, false },
        { true, true, true, true },
    };
    // The second case, properties without a portfolio tab, still leaves the property commands off.
    for (const auto& c : cases) {
        // Every other command keeps whatever state it had, enabled or not.
        for (bool others : { false, true }) {
            for (QAction* action : actions.Actions())
                action->setEnabled(others);
            actions.SetTabAvailability(c.portfolioTab, c.hasProperties);
            for (QAction* action : actions.Actions()) {
                const QString name = action->objectName();
                // The portfolio list is checked first, so a name found in both lists follows
                // portfolioCommands.
                const bool expected = contains(TdmMainActions::PortfolioCommands(), name) ? c.portfolioCommands
                    : contains(TdmMainActions::PropertyCommands(), name)                  ? c.propertyCommands
                                                                                          : others;
                EXPECT_EQ(action->isEnabled(), expected)
                    << name.toStdString() << " tab " << c.portfolioTab << " properties " << c.hasProperties;
            }
        }
    }
}

TEST(MainActions, CarryTheirCaptionsShortcutsAndHelpContexts)
{
    pl::test::ensureApplication();
    TdmMainActions actions;
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        int helpContext;
    } cases[] = {
        { "actNewProperty", "&New Property", "Ctrl+N", 280 },
        { "actNewPortfolio", "New &Portfolio", "Ctrl+P", 87 },
        { "actRollOver", "&Roll Over Manager", "Ctrl+R", 240 },
        { "actSave", "&Save", "Ctrl+S", 14 },
        { "actExit", "E&xit", "Ctrl+Q", 14 },
        { "actAbout", "&About", "", 40 },
        { "act11SecondMarkII", "Yield", "", 230 },
        { "actTaxBenefit", "Tax Benefit Estimator", "", 185 },
        { "actPrintPortfolioSummary", "Portfolio Summary", "", 150 },
    };
    for (const auto& c : cases) {
        QAction* action = actions.Action(c.name);
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text(), c.caption);
        // An empty string makes an empty QKeySequence, so commands without a shortcut are checked
        // to have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.name;
        EXPECT_EQ(TdmMainActions::HelpContext(*action), c.helpContext) << c.name;
    }
    // A name no command carries gives null rather than an action.
    EXPECT_EQ(actions.Action("actNoSuchThing"), nullptr);
}

} // namespace
