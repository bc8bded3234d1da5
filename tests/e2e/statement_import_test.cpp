// A bank statement imported in a real window on an X display: Tools > Import Bank
// Statement, the file chosen, the proposed lines imported; after the window closes the
// actual figures through proplens-cli have moved by exactly the imported amounts, and a
// second import of the same file adds nothing. A loan repayment split by the loan
// schedule in the review is journalled as the schedule's interest and principal.
#include "support/fixtures.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;

// Runs action on the import dialog once it shows (inside its own event loop).
void whenImportShows(const std::function<void(QDialog&)>& action)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && dialog->objectName() == "FormStatementImport") {
                timer->stop();
                timer->deleteLater();
                action(*dialog);
                return;
            }
    });
    timer->start();
}

// The actual figures of the portfolio's first property.
TJson actualFigures(const pl::test::ProgramFolder& folder)
{
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    const auto figures = pl::test::cliJson({ "figures", file });
    EXPECT_TRUE(figures);
    return figures ? (*figures)["properties"][0]["actual"] : TJson();
}

// Opens the main window on folder, shows the portfolio's tab, presses the menu's
// shortcut as the user does and runs inDialog on the import dialog; the window closes
// after it.
void importInWindow(const pl::test::ProgramFolder& folder, pl::test::ScriptedPrompts& prompts,
    pl::test::ScriptedFileChooser& files, const std::function<void(QDialog&)>& inDialog)
{
    pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
    ASSERT_TRUE(pl::test::showActive(window, true));
    auto& base = child<QTabWidget>(window, "pcBase");
    clickTab(*base.tabBar(), 1);
    whenImportShows(inDialog);
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    window.activateWindow();
    window.close();
}

// The application of a test and a program folder with the options of every run here.
struct TWindowRun {
    int argc = 1;
    char program[32] = "test_e2e_statement_import";
    char* argv[2] = { program, nullptr };
    QApplication application { argc, argv };
    pl::test::ProgramFolder folder;

    TWindowRun() { folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } }); }
};

std::string plus(const std::string& base, double amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", std::stod(base) + amount);
    return text;
}

TEST(StatementImport, AStatementImportedInTheWindowMovesTheActualFigures)
{
    TWindowRun run;
    const pl::test::ProgramFolder& folder = run.folder;
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    folder.write("conf/StatementRules.xml",
        "<StatementRules>\n"
        "  <Rule Contains=\"realty rent\" Sign=\"in\" Property=\"Unit 4\" Type=\"321\"/>\n"
        "  <Rule Contains=\"council rates\" Sign=\"out\" Property=\"Unit 4\" Type=\"905\"/>\n"
        "  <Rule Pattern=\"^home loan int\" Property=\"Unit 4\" Type=\"802\"/>\n"
        "</StatementRules>\n");
    const TJson before = actualFigures(folder);
    const std::string statement = pl::test::fixturePath("statements", "bank_and_investment.qfx");

    for (int again = 0; again < 2; ++again) {
        pl::test::ScriptedPrompts prompts;
        pl::test::ScriptedFileChooser files;
        files.answer(statement);
        int rows = -1;
        bool importable = false;
        importInWindow(folder, prompts, files, [&](QDialog& dialog) {
            QTest::mouseClick(&child<QPushButton>(dialog, "btnChooseFile"), Qt::LeftButton);
            rows = child<QTableWidget>(dialog, "grdLines").rowCount();
            auto& import = child<QPushButton>(dialog, "btnImport");
            importable = import.isEnabled();
            screenshot(dialog, again == 0 ? "statement-import" : "statement-import-again", TShotName::WithScreenSize);
            if (importable)
                QTest::mouseClick(&import, Qt::LeftButton);
            else
                QTest::mouseClick(&child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        });
        EXPECT_EQ(rows, 4);
        EXPECT_EQ(importable, again == 0); // every matched line is a duplicate the second time
        EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
        const TJson after = actualFigures(folder);
        EXPECT_EQ(after["CashReceipts"].text, plus(before["CashReceipts"].text, 1850.00));
        EXPECT_EQ(after["InterestPaid"].text, plus(before["InterestPaid"].text, 1210.50));
        EXPECT_EQ(after["CashPayments"].text, plus(before["CashPayments"].text, 1210.50 + 412.35));
        EXPECT_EQ(after["NetCashFlow"].text, plus(before["NetCashFlow"].text, 1850.00 - 1210.50 - 412.35));
    }
}

// The schedule's interest of the repayment due on date (YYYY-MM-DD) of the property
// KEY's main loan in file, through proplens-cli.
std::string scheduledInterest(const QString& file, const char* key, const std::string& date)
{
    const auto schedule = pl::test::cliJson({ "schedule", file, key });
    EXPECT_TRUE(schedule);
    if (schedule)
        for (const TJson& row : (*schedule)["rows"].items)
            if (row["Date"].text == date)
                return row["Interest"].text;
    ADD_FAILURE() << "no repayment due on " << date;
    return "0";
}

TEST(StatementImport, ALoanRepaymentSplitByTheScheduleIsJournalledAsInterestAndPrincipal)
{
    TWindowRun run;
    const pl::test::ProgramFolder& folder = run.folder;
    // The worked example's main loan (400,600 at 7 % over 30 years, monthly) drawn on
    // 15/01/2024, so a repayment is due on the 15th of each month.
    std::string portfolio = pl::test::readFile(pl::test::fixturePath("cli", "portfolio.xml"));
    portfolio.insert(portfolio.find("</P000>"),
        "<Demographics><PropertyDetails><PurchaseSettlementDate value=\"45306\" /></PropertyDetails>"
        "</Demographics>");
    folder.write("data/20200101000000.xml", portfolio);
    folder.write("conf/StatementRules.xml",
        "<StatementRules>\n"
        "  <Rule Contains=\"home loan\" Sign=\"out\" Property=\"Worked example\" Type=\"802\"/>\n"
        "</StatementRules>\n");
    folder.write("statement.csv", "Date,Description,Amount\n20/01/2026,HOME LOAN REPAYMENT,-3000.00\n");
    const QString file = QString::fromStdString(folder.data() + "20200101000000.xml");
    // The worked example's figures and journal.
    const auto figures = [&] {
        const auto json = pl::test::cliJson({ "figures", file });
        EXPECT_TRUE(json);
        if (json)
            for (const TJson& property : (*json)["properties"].items)
                if (property["key"].text == "P000")
                    return property;
        ADD_FAILURE() << "no figures of the worked example";
        return TJson();
    };
    const TJson before = figures()["actual"];
    const double interest = std::stod(scheduledInterest(file, "P000", "2026-01-15"));
    ASSERT_GT(interest, 0.0);
    ASSERT_LT(interest, 3000.0);

    pl::test::ScriptedPrompts prompts;
    prompts.confirmAnswers.push_back(true);
    pl::test::ScriptedFileChooser files;
    files.answer(folder.root() + "statement.csv");
    int rows = -1;
    importInWindow(folder, prompts, files, [&](QDialog& dialog) {
        QTest::mouseClick(&child<QPushButton>(dialog, "btnChooseFile"), Qt::LeftButton);
        auto& grid = child<QTableWidget>(dialog, "grdLines");
        grid.setCurrentCell(0, 2);
        // The command's shortcut, as the user presses it in the active dialog.
        EXPECT_TRUE(pl::test::showActive(dialog, true));
        QTest::keyClick(&grid, Qt::Key_L, Qt::ControlModifier);
        // A button's shortcut shows the button pressed before it clicks it.
        QTRY_COMPARE_WITH_TIMEOUT(grid.rowCount(), 2, 2000);
        rows = grid.rowCount();
        screenshot(dialog, "statement-import-split", TShotName::WithScreenSize);
        QTest::mouseClick(&child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    });
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(prompts.shown.size(), 1U) << (prompts.shown.empty() ? "" : prompts.transcript().back());
    EXPECT_EQ(prompts.shown[0].caption, "Split by Schedule");
    const TJson property = figures();
    const TJson& after = property["actual"];
    // One item of each type, dated as the line.
    int parts = 0;
    for (const TJson& item : property["journal"].items)
        if (item["Date"].text == "20/01/2026") {
            const std::string type = item["ItemType"].text;
            EXPECT_TRUE(type == "802" || type == "803") << type;
            EXPECT_EQ(item["Description"].text, "HOME LOAN REPAYMENT");
            ++parts;
        }
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(after["InterestPaid"].text, plus(before["InterestPaid"].text, interest));
    EXPECT_EQ(after["PrincipalPayments"].text, plus(before["PrincipalPayments"].text, 3000.00 - interest));
    EXPECT_EQ(after["LoanRepayments"].text, plus(before["LoanRepayments"].text, 3000.00));
}

} // namespace
