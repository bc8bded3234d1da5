// A bank statement imported in a real window on an X display: Tools > Import Bank
// Statement, the file chosen, the proposed lines imported; after the window closes the
// actual figures through proplens-cli have moved by exactly the imported amounts, and a
// second import of the same file adds nothing.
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

std::string plus(const std::string& base, double amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", std::stod(base) + amount);
    return text;
}

TEST(StatementImport, AStatementImportedInTheWindowMovesTheActualFigures)
{
    int argc = 1;
    char program[] = "test_e2e_statement_import";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    folder.write("conf/StatementRules.xml",
        "<StatementRules>\n"
        "  <Rule Contains=\"realty rent\" Sign=\"in\" Property=\"Unit 4\" Type=\"321\"/>\n"
        "  <Rule Contains=\"council rates\" Sign=\"out\" Property=\"Unit 4\" Type=\"905\"/>\n"
        "  <Rule Pattern=\"^home loan int\" Property=\"Unit 4\" Type=\"802\"/>\n"
        "</StatementRules>\n");
    const TJson before = actualFigures(folder);
    const std::string statement = pl::test::fixturePath("statements", "bank_and_investment.qfx");

    for (int run = 0; run < 2; ++run) {
        pl::test::ScriptedPrompts prompts;
        pl::test::ScriptedFileChooser files;
        files.answer(statement);
        int rows = -1;
        bool importable = false;
        {
            pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
            ASSERT_TRUE(pl::test::showActive(window, true));
            auto& base = child<QTabWidget>(window, "pcBase");
            clickTab(*base.tabBar(), 1);
            whenImportShows([&](QDialog& dialog) {
                QTest::mouseClick(&child<QPushButton>(dialog, "btnChooseFile"), Qt::LeftButton);
                rows = child<QTableWidget>(dialog, "grdLines").rowCount();
                auto& import = child<QPushButton>(dialog, "btnImport");
                importable = import.isEnabled();
                screenshot(dialog, run == 0 ? "statement-import" : "statement-import-again", TShotName::WithScreenSize);
                if (importable)
                    QTest::mouseClick(&import, Qt::LeftButton);
                else
                    QTest::mouseClick(&child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
            });
            // The menu's shortcut, as the user presses it.
            QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
            window.activateWindow();
            window.close();
        }
        EXPECT_EQ(rows, 4);
        EXPECT_EQ(importable, run == 0); // every matched line is a duplicate the second time
        EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
        const TJson after = actualFigures(folder);
        EXPECT_EQ(after["CashReceipts"].text, plus(before["CashReceipts"].text, 1850.00));
        EXPECT_EQ(after["InterestPaid"].text, plus(before["InterestPaid"].text, 1210.50));
        EXPECT_EQ(after["CashPayments"].text, plus(before["CashPayments"].text, 1210.50 + 412.35));
        EXPECT_EQ(after["NetCashFlow"].text, plus(before["NetCashFlow"].text, 1850.00 - 1210.50 - 412.35));
    }
}

} // namespace
