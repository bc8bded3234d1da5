// The Home tab in a real window on an X display: the master summary of a fixture with
// known figures, checked against proplens-cli, the display period, and a card
// double-clicked open.
#include "core/model/calculator_data.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/summary_fixture.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;
using pl::ui::TFigureGrid;
using pl::ui::TFormPlensMain;

// Runs three rounds of event processing, so events posted while one round is handled (deferred
// layouts, repaints, queued signals) are handled by the next round before the test reads the
// screen.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Runs proplens-cli's summary on the same program folder at the given period divisor. A non-zero
// exit fails the test, but the output is still parsed; the result is empty only when that output
// is not JSON.
std::optional<TJson> summary(const std::string& folder, const char* divMode)
{
    QProcess process;
    process.start(QStringLiteral(PL_CLI_PATH),
        { "summary", "--app-folder", QString::fromStdString(folder), "--div-mode", QLatin1String(divMode) });
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return pl::test::parseJson(process.readAllStandardOutput().toStdString());
}

// Whether the cell's text is drawn in the grid's negative colour. The cell item must exist, since
// it is not checked for null.
bool red(const TFigureGrid& grid, int row, int column)
{
    return grid.item(row, column)->foreground().color() == TFigureGrid::NegativeColour;
}

TEST(Home, MasterSummaryShowsTheFiguresAndOpensACard)
{
    int argc = 1;
    char program[] = "test_e2e_home";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    // DivMode 52 makes the window open on weekly figures, the same divisor as the first
    // command-line run below.
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "DivMode", "52" } });
    pl::test::writeSummaryFixture(folder);
    pl::test::ScriptedPrompts prompts;

    // The command line reads the same folder: the screen must agree with it.
    const auto weekly = summary(folder.path(), "52");
    const auto monthly = summary(folder.path(), "12");
    ASSERT_TRUE(weekly && monthly);
    // The two runs differ only in divisor: weekly rent 650 × 52 / 12 = 2816.6667 a month, and the
    // monthly net cash flow -433.3333 is -100 a week (-100 × 52 / 12).
    EXPECT_EQ((*weekly)["blocks"][1]["figures"]["Rent"].text, "650.0000");
    EXPECT_EQ((*monthly)["blocks"][1]["figures"]["Rent"].text, "2816.6667");
    EXPECT_EQ((*monthly)["blocks"][0]["figures"]["NetCashFlow"].text, "-433.3333");

    TFormPlensMain window(folder.path(), &prompts);
    ASSERT_TRUE(pl::test::showActive(window, true));
    settle();
    auto& base = child<QTabWidget>(window, "pcBase");
    // Index 0 is the Home tab, where the master summary lives.
    ASSERT_EQ(base.currentIndex(), 0);
    const auto& grid = child<TFigureGrid>(window, "asgMasterSummary");
    EXPECT_TRUE(grid.isVisible());
    screenshot(window, "home", TShotName::WithScreenSize);

    EXPECT_EQ(grid.CellText(0, 1), "Evaluating [1]");
    EXPECT_EQ(grid.CellText(0, 2), "Own [2]");
    EXPECT_EQ(grid.CellText(0, 3), "All [3]");
    EXPECT_EQ(grid.CellText(9, 2), "$650.00");
    EXPECT_EQ(grid.CellText(13, 1), "-$100.00");
    // The negative net cash flow is red in the first column, while the same row's second column is
    // not.
    EXPECT_TRUE(red(grid, 13, 1));
    EXPECT_FALSE(red(grid, 13, 2));
    EXPECT_EQ(grid.CellText(20, 3), "10.98%");
    EXPECT_EQ(grid.CellText(32, 1), "69 wks");
    EXPECT_TRUE(red(grid, 32, 1));

    // "Monthly" from the keyboard: money by 12, percentages as they were.
    auto& period = child<QComboBox>(window, "cbDivMode");
    period.setFocus();
    // Two Down presses step the focused combo box from the weekly item to Monthly; the assertion
    // after settle() stops the test there if the item order differs.
    QTest::keyClick(&period, Qt::Key_Down);
    QTest::keyClick(&period, Qt::Key_Down);
    settle();
    ASSERT_EQ(period.currentText(), "Monthly");
    EXPECT_EQ(grid.CellText(9, 2), "$2,816.67");
    EXPECT_EQ(grid.CellText(13, 1), "-$433.33");
    EXPECT_TRUE(red(grid, 13, 1));
    // A purchase price and a percentage are not periodic, so they stay the same after the divisor
    // changes; only money per period is scaled.
    EXPECT_EQ(grid.CellText(2, 2), "$350,000.00");
    EXPECT_EQ(grid.CellText(20, 3), "10.98%");
    screenshot(window, "home-monthly", TShotName::WithScreenSize);

    // A double-click on the flat's card opens its portfolio and the flat.
    auto& cards = child<QListView>(window, "AdvCardList1");
    ASSERT_EQ(cards.model()->rowCount(), 4);
    const QModelIndex flat = cards.model()->index(3, 0);
    cards.scrollTo(flat);
    const QPoint centre = cards.visualRect(flat).center();
    // The single click makes the card current first, as a user's first click would, before the
    // double-click opens it.
    QTest::mouseClick(cards.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(cards.viewport(), Qt::LeftButton, {}, centre);
    settle();
    // Opening the card switches the main tabs to index 2, whose portfolio frame must then hold the
    // flat as its current property.
    ASSERT_EQ(base.currentIndex(), 2);
    auto* frame = qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(2));
    ASSERT_TRUE(frame && frame->CurrentProperty());
    EXPECT_EQ(frame->CurrentProperty()->Title(), "Flat 1");
    window.close();
}

} // namespace
