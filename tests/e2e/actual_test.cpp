// The Actual page in a real window on an X display: a purchase price typed, three rent
// entries made through the journal dialog, a sale; the figures shown and, after the
// window closes, the saved journal and figures through proplens-cli.
#include "core/manage/portfolio.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/actual_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/figure_grid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::test::clickTypeAndLeave;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;
using pl::ui::TFigureEdit;

void scrollTo(QWidget& field)
{
    // Every scroll area among the field's ancestors is asked to show it, so nested scroll areas
    // each scroll. Processing events then lets the scrolling take effect before a click or a
    // screenshot.
    for (QWidget* up = field.parentWidget(); up; up = up->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(up))
            box->ensureWidgetVisible(&field);
    QApplication::processEvents();
}

// Clicks the button inside a field, as the user does.
void clickButton(TFigureEdit& field)
{
    scrollTo(field);
    // The action is found by the field's object name with "Button" appended. The field itself can
    // be among the action's associated widgets, so it is skipped and only the widget that shows
    // the button is clicked at its centre.
    QAction& action = child<QAction>(field, (field.objectName() + QStringLiteral("Button")).toLatin1().constData());
    for (QObject* shown : action.associatedObjects())
        if (auto* button = qobject_cast<QWidget*>(shown); button && button != &field) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    // Reached only when no other widget shows the action. FAIL records the failure and returns
    // from this function.
    FAIL() << "the button of " << field.objectName().toStdString() << " is not shown";
}

// Runs action on the journal dialog once it shows (inside its own event loop).
void whenJournalShows(const std::function<void(QDialog&)>& action)
{
    // The timer has no parent and deletes itself through deleteLater once the dialog is found.
    // Every 20 ms it searches the top-level widgets. The dialog runs its own event loop, which the
    // click does not return from until the dialog closes, so the action has to run from inside
    // that loop.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && dialog->objectName() == "FormJournalItems") {
                // The timer is stopped before the action runs, so events processed during the
                // action cannot start a second run.
                timer->stop();
                timer->deleteLater();
                action(*dialog);
                return;
            }
    });
    timer->start();
}

TEST(ActualPage, JournalTypedInAWindowIsShownAndSaved)
{
    // QApplication holds on to argc and argv, so they must outlive it. The program name is a
    // writable array, and argv ends with a null pointer.
    int argc = 1;
    char program[] = "test_e2e_actual";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    pl::test::ScriptedPrompts prompts;
    QString caption;
    // The caption and totals are declared outside the window's scope because the dialog handler
    // fills them later, through references.
    QStringList totals;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::Actual);
        pl::ui::TActualsFrame& page = frame.Calculator().ActualPage();
        const auto field = [&page](const char* name) -> TFigureEdit& { return child<TFigureEdit>(page, name); };
        screenshot(window, "actual-empty", TShotName::WithScreenSize);

        clickTypeAndLeave(field("editPropertyValuePurchasePrice"), "205000");
        EXPECT_EQ(field("editPropertyValuePurchasePrice").text(), "$205,000.00");

        // The handler is registered before the click because the click blocks while the dialog is
        // open.
        whenJournalShows([&caption, &totals](QDialog& dialog) {
            caption = dialog.windowTitle();
            auto& amount = child<QLineEdit>(dialog, "editAmount");
            // Each round adds a row, types 100 and the month, and then reads the running total:
            // $100, $200 and $300.
            for (const char* month : { "January", "February", "March" }) {
                QTest::mouseClick(&child<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
                QTest::keyClicks(&amount, "100");
                QTest::keyClicks(&child<QLineEdit>(dialog, "editDescription"), month);
                totals << child<QWidget>(dialog, "lblTotal").property("text").toString();
            }
            screenshot(dialog, "journal", TShotName::WithScreenSize);
            // Enter presses Ok.
            QTest::keyClick(&amount, Qt::Key_Return);
        });
        clickButton(field("editPropertyIncomeRent"));
        // Without a window manager the window takes the focus back itself.
        window.activateWindow();
        // The test waits for the window to become active again before it reads the fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(caption, "Cash Receipts Rent");
        EXPECT_EQ(totals, (QStringList { "$100", "$200", "$300" }));
        // The rent field shows the journal's sum, 3 × 100 = 300, and with no other income the
        // total is also 300.
        EXPECT_EQ(field("editPropertyIncomeRent").text(), "$300.00");
        EXPECT_EQ(field("editPropertyIncomeTotalIncome").text(), "$300.00");

        clickTypeAndLeave(field("editPropertyValueSalePrice"), "250000");
        // The net sale proceeds equal the sale price of 250,000.
        EXPECT_EQ(field("editPropertyValueSoldOtherNetSaleProceeds").text(), "$250,000.00");
        // The summary: the year's rent per week, the equity the sale made.
        const auto cell
            = [&page](const char* grid, int row) { return child<pl::ui::TFigureGrid>(page, grid).CellText(row, 1); };
        // The year's rent of 300 divided by 52 weeks is 5.769…, which is shown as $5.77.
        EXPECT_EQ(cell("asgCashFlow", 2), "$5.77");
        // 250,000 in sale proceeds minus the 205,000 purchase price gives $45,000.00.
        EXPECT_EQ(cell("asgBreakEven", 1), "$45,000.00");
        EXPECT_EQ(cell("asgSummary", 8), ""); // no interest: no profit test
        scrollTo(child<QWidget>(page, "asgSummary"));
        screenshot(window, "actual", TShotName::WithScreenSize);
        // The saved figures and journal below are read only after this close.
        window.close();
    }
    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    // cliJson runs the command-line tool's "figures" command on the saved file and parses its JSON
    // output.
    const auto figures = pl::test::cliJson({ "figures", file });
    ASSERT_TRUE(figures);
    const TJson& unit = (*figures)["properties"][0];
    // The saved amounts carry four decimals, for example "300.0000".
    EXPECT_EQ(unit["actual"]["CashReceipts"].text, "300.0000");
    EXPECT_EQ(unit["actual"]["TotalCost"].text, "205000.0000");
    EXPECT_EQ(unit["actual"]["NetSaleProceeds"].text, "250000.0000");
    EXPECT_EQ(unit["actual"]["GrossEquityAmount"].text, "45000.0000");
    EXPECT_FALSE(unit["actual"]["ProfitRiskAssessment"]["applicable"].boolean);
    const TJson& journal = unit["journal"];
    // There are five journal items: the purchase (301), the three rent entries (321) in the order
    // they were typed, and the sale (303).
    ASSERT_EQ(journal.items.size(), 5U);
    EXPECT_EQ(journal[0]["ItemType"].text, "301");
    EXPECT_EQ(journal[0]["Amount"].text, "205000.0000");
    const char* months[] = { "January", "February", "March" };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(journal[i + 1]["ItemType"].text, "321");
        EXPECT_EQ(journal[i + 1]["Amount"].text, "100.0000");
        EXPECT_EQ(journal[i + 1]["Description"].text, months[i]);
        // Each rent entry has a date even though the test typed none.
        EXPECT_FALSE(journal[i + 1]["Date"].text.empty());
    }
    EXPECT_EQ(journal[4]["ItemType"].text, "303");
    EXPECT_EQ(journal[4]["Amount"].text, "250000.0000");
}

} // namespace
