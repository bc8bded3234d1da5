// The help: every context the program opens has its section in the shipped help page
// and every section belongs to one; F1 in each window, page and menu opens its own.
#include "core/model/actual_data.h"
#include "core/model/enumerations.h"
#include "core/tables/table_item.h"
#include "qtcommon/help_viewer.h"
#include "support/main_window_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/calculators/calendar_dialog.h"
#include "ui/contacts/contact_dialogs.h"
#include "ui/reports/report_selection.h"
#include "ui/settings/global_settings_window.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/tables/table_item_editor.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/history_print_dialog.h"
#include "ui/views/journal_dialog.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/keypad_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using pl::test::child;

// Gathers every number N from the anchors id="context-N" in the shipped help page, matched
// anywhere in the text; the set drops repeats, so two anchors with id="context-14" count as the
// single section 14.
std::set<int> helpSections()
{
    const std::string page = pl::test::readFile(std::string(PL_SHIPPED_DIR) + "/help/index.html");
    std::set<int> sections;
    // Capture group 1 holds only the digits, which is what std::stoi receives below.
    const std::regex anchor(R"re(id="context-(\d+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), anchor); it != std::sregex_iterator(); ++it)
        sections.insert(std::stoi((*it)[1].str()));
    return sections;
}

// Presses F1 where the focus would be in widget (the widget itself when nothing in it
// takes the focus) and returns the contexts the help was asked for.
std::vector<int> pressHelp(QWidget& widget)
{
    // The opener is swapped for a recorder so that no real help opens during the test; every
    // context asked for is appended in order, so more than one request shows up as a longer
    // vector.
    std::vector<int> opened;
    pl::ui::SetHelpOpener([&opened](int context) { opened.push_back(context); });
    // focusWidget is the descendant of widget that holds or last held the focus, and it is null
    // when none does; the key then goes to widget itself.
    QWidget* target = widget.focusWidget() ? widget.focusWidget() : &widget;
    QTest::keyClick(target, Qt::Key_F1);
    // The opener is reset before returning because the lambda holds a reference to the local
    // vector, which dies with this call; a later F1 would otherwise write through it.
    pl::ui::SetHelpOpener({});
    return opened;
}

// Start-up prompts for the display warning and the exit confirmation are switched off so that no
// question interrupts the key presses, and one portfolio with one owned property gives the main
// window a portfolio tab with something in it.
class HelpKeys : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
        folder.writePortfolio("20200101000000.xml", "Houses", { { "Own", pl::ptOwn } });
    }

    // Runs the command, presses F1 in the modal window it opens, closes that window and
    // returns what F1 asked for.
    std::vector<int> helpOfCommand(const char* name)
    {
        std::vector<int> opened;
        bool shown = false;
        // The handler has to be in place before the trigger, because the command's modal window
        // holds control until it is closed; rejecting it after F1 returns control to this
        // function.
        pl::test::whenShown<QDialog>([&](QDialog& dialog) {
            shown = true;
            opened = pressHelp(dialog);
            dialog.reject();
        });
        QAction* action = window->Actions().Action(QString::fromLatin1(name));
        // EXPECT rather than ASSERT because this helper returns a value; an unknown name leaves
        // opened empty, so the caller's comparison fails too.
        EXPECT_NE(action, nullptr) << name;
        if (action)
            action->trigger();
        EXPECT_TRUE(shown) << name << " showed no window";
        return opened;
    }
};

// The check runs both ways: every known context needs an anchor, every anchor needs a context, and
// then each action's own help context must be one of the known ones.
TEST_F(HelpKeys, EveryContextTheProgramOpensHasItsSectionAndEverySectionIsOneOfThem)
{
    const std::set<int> sections = helpSections();
    const std::set<int> contexts(pl::ui::HelpContexts().begin(), pl::ui::HelpContexts().end());
    for (const int context : contexts)
        EXPECT_TRUE(sections.count(context)) << "no section for help context " << context;
    for (const int section : sections)
        EXPECT_TRUE(contexts.count(section)) << "section context-" << section << " is opened by nothing";

    // A standalone action set is enough here because HelpContext reads only the action it is
    // given.
    pl::ui::TdmMainActions actions;
    for (const QAction* action : actions.Actions()) {
        const int context = pl::ui::TdmMainActions::HelpContext(*action);
        EXPECT_TRUE(contexts.count(context)) << action->objectName().toStdString() << " opens help context " << context;
    }
}

TEST_F(HelpKeys, FOneInTheWindowOfEveryCommandOpensItsOwnSection)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Tab 1 is the portfolio written in SetUp, with its property, so the property commands listed
    // below are enabled.
    base().setCurrentIndex(1);
    settle();
    using namespace pl::ui::help;
    // clang-format off
    const struct { const char* command; int context; } cases[] = {
        { "actPreferences", Preferences },          { "actNewPropDefaults", PropertyDefaults },
        { "actExchangeRates", ExchangeRates },      { "actRollOver", RollOver },
        { "actNewProperty", Wizard },               { "actPortfolioProperties", PortfolioOptions },
        { "actLoanRepayments", LoanRepayments },    { "actWeeklyRent", WeeklyRent },
        { "act11SecondMarkII", Yield },             { "actPercentage", Percentage },
        { "act11Second", ElevenSecond },            { "actTables", TablesDialog },
        { "actCalculatorPref", TablesEditor },      { "actTaxBenefit", TaxBenefit },
        { "actPrintPropertyBudget", ReportYears },  { "actTaxTime", TaxTime },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(helpOfCommand(c.command), std::vector<int> { c.context }) << c.command;

    // The global settings window stays open beside the main window.
    window->Actions().Action(QStringLiteral("actNewPropGlobalSettings"))->trigger();
    // This window is not modal, so whenShown does not apply; it is looked up among the main
    // window's children after the trigger.
    auto* global = window->findChild<pl::ui::TFormPropGlobalSettings*>();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(pressHelp(*global), std::vector<int> { GlobalSettings });
    // Closed so that it does not stay open into the next test.
    global->close();
}

TEST_F(HelpKeys, FOneOnAPageOpensThePageAndInAMenuTheHighlightedCommand)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // On start the Home tab is current, and F1 on the main window answers with its section.
    EXPECT_EQ(pressHelp(*window), std::vector<int> { pl::ui::help::Home });

    base().setCurrentIndex(1);
    settle();
    // The frame of tab 1, the Houses portfolio; its calculator holds the five pages checked below.
    pl::ui::TCalculatorFrame& calculator = portfolioFrame(1).Calculator();
    const struct {
        int page;
        int context;
    } pages[] = { { 0, pl::ui::help::Details }, { 1, pl::ui::help::Budget }, { 2, pl::ui::help::Actual },
        { 3, pl::ui::help::History }, { 4, pl::ui::help::Projection } };
    for (const auto& p : pages) {
        calculator.SetCurrentPage(p.page);
        settle();
        // A field of the page: the page's section, whatever frame holds the field.
        auto* page = child<QTabWidget>(calculator, "pcCalculator").currentWidget();
        // The first line edit anywhere under the page, however deeply nested; the page itself
        // takes the key when it has none.
        QLineEdit* field = page->findChild<QLineEdit*>();
        const std::vector<int> opened = pressHelp(field ? static_cast<QWidget&>(*field) : *page);
        // ASSERT stops the loop as soon as a page opens no section or several.
        ASSERT_EQ(opened.size(), 1u) << p.page;
        // The History page's inner pages have sections of their own.
        if (p.context == pl::ui::help::History)
            EXPECT_TRUE(opened[0] == pl::ui::help::HistorySelection || opened[0] == pl::ui::help::History);
        else
            EXPECT_EQ(opened[0], p.context) << p.page;
    }
    // Outside any page the main window answers with the page shown.
    calculator.SetCurrentPage(1);
    // The menu bar lies outside every page, and the window answers with the section of the page
    // shown, here page 1, Budget.
    EXPECT_EQ(pressHelp(*window->menuBar()), std::vector<int> { pl::ui::help::Budget });

    auto& file = child<QMenu>(*window, "mnuFile");
    // The menu must really be shown before it can take a key and an active action.
    file.popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&file));
    // The highlighted command decides the section, so this gives RollOver rather than Budget, the
    // page still current underneath.
    file.setActiveAction(window->Actions().actRollOver);
    std::vector<int> opened;
    // The recorder is set inline because the key goes to the menu itself, not to a focus widget
    // inside it.
    pl::ui::SetHelpOpener([&opened](int context) { opened.push_back(context); });
    QTest::keyClick(&file, Qt::Key_F1);
    pl::ui::SetHelpOpener({});
    file.close();
    EXPECT_EQ(opened, std::vector<int> { pl::ui::help::RollOver });
}

TEST_F(HelpKeys, FOneInTheDialogsOfThePagesOpensTheirSections)
{
    ASSERT_NO_FATAL_FAILURE(open());
    using namespace pl::ui::help;
    // Each dialog is built directly, parented to the main window, instead of being reached through
    // a page.
    pl::ui::TFormCalendar calendar(window.get());
    pl::ui::TFormKeypad keypad(false, pl::Currency::fromUnits(5), window.get());
    pl::ui::THistoryPrintDialog years(QStringList { QStringLiteral("2024/2025") }, window.get());
    pl::ui::TContactDialog contact(QStringLiteral("Tenant"), "FormTenantDetails", window.get());
    pl::ui::TReportSelectionForm selection(QStringLiteral("History Selection"), QStringLiteral("clbYears"),
        QStringList { QStringLiteral("2024/2025") }, { true }, window.get());
    pl::TActualData actuals;
    pl::ui::TFormJournalItems journal(actuals, 801, "$", QStringLiteral("Rent"), window.get());
    pl::test::ScriptedPrompts itemPrompts;
    pl::ui::TFormTableItemEditor band(pl::TTableItem {}, itemPrompts, {}, window.get());
    const struct {
        QDialog* dialog;
        int context;
    } cases[] = { { &calendar, Calendar }, { &keypad, Keypad }, { &years, HistoryPrint }, { &contact, Contacts },
        { &selection, ReportYears }, { &journal, Journal }, { &band, TableItemEditor } };
    for (const auto& c : cases) {
        // Shown without exec, so the loop keeps control to press F1 and hide each one in turn.
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog)) << c.dialog->objectName().toStdString();
        EXPECT_EQ(pressHelp(*c.dialog), std::vector<int> { c.context }) << c.dialog->objectName().toStdString();
        // Hidden rather than closed; the dialogs live on the stack and are destroyed at the end of
        // the test.
        c.dialog->hide();
    }
}

} // namespace
