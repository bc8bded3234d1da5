// The property workspace in a real window on an X display: typing into the budget,
// What If, and a value typed just before another property's tab is clicked. The saved
// file is checked through proplens-cli.
#include "core/manage/portfolio.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/budget_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickAndType;
using pl::test::clickTab;
using pl::test::leave;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;
using pl::ui::TFigureEdit;
using pl::ui::TFormPlensMain;

std::string amountOf(const TJson& copy, const std::string& type)
{
    for (const TJson& item : copy["items"].items)
        if (item["type"].text == type)
            return item["amount"].text;
    return "missing";
}

TEST(Workspace, BudgetTypedInAWindowIsSavedForTheRightProperty)
{
    int argc = 1;
    char program[] = "test_e2e_workspace";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn }, { "Villa", pl::ptEvaluating } });
    pl::test::ScriptedPrompts prompts;
    {
        TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), 1);
        screenshot(window, "budget", TShotName::WithScreenSize);
        // The four columns fit the screen: nothing hides to the right, even at 1024 wide.
        const QScrollBar* sideways = child<QScrollArea>(frame, "tsBudget").horizontalScrollBar();
        EXPECT_FALSE(sideways->isVisible() && sideways->maximum() > 0) << "the Budget page scrolls sideways";

        // The Budget page's fields (the Actual page has closing costs of the same names).
        const auto field = [&frame](const char* name) -> TFigureEdit& {
            return child<TFigureEdit>(frame.Calculator().BudgetPage(), name);
        };
        clickAndType(field("editRentWeeklyRent"), "$1,250.50");
        leave(field("editRentWeeklyRent"));
        EXPECT_EQ(field("editRentWeeklyRent").text(), "$1,250.50");
        clickAndType(field("editRentExpectedOccupancy"), "48");
        leave(field("editRentExpectedOccupancy"));
        clickAndType(field("editPropertyCostsPurchasePrice"), "500000");
        leave(field("editPropertyCostsPurchasePrice"));
        clickAndType(field("editPropertyCostsDepositPercent"), "20");
        leave(field("editPropertyCostsDepositPercent"));
        EXPECT_EQ(field("editPropertyCostsDeposit").text(), "$100,000.00");

        // What If keeps the budget's rent until it is accepted.
        QTest::mouseClick(&child<QRadioButton>(frame, "rbWhatIf"), Qt::LeftButton);
        clickAndType(field("editRentWeeklyRent"), "999");
        leave(field("editRentWeeklyRent"));
        screenshot(window, "what-if", TShotName::WithScreenSize);
        QTest::mouseClick(&child<QRadioButton>(frame, "rbBudget"), Qt::LeftButton);
        EXPECT_EQ(field("editRentWeeklyRent").text(), "$1,250.50");
        QTest::mouseClick(&child<QRadioButton>(frame, "rbWhatIf"), Qt::LeftButton);
        QTest::mouseClick(&child<QToolButton>(frame, "sbAccept"), Qt::LeftButton);
        EXPECT_EQ(field("editRentWeeklyRent").text(), "$999.00");

        // A price typed and left by a click on the other property's tab.
        clickAndType(field("editPropertyCostsPurchasePrice"), "123456");
        clickTab(child<QTabBar>(frame, "pcProperties"), 1);
        EXPECT_EQ(frame.ShownTitles().at(child<QTabBar>(frame, "pcProperties").currentIndex()), "Villa");
        window.close();
    }
    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    const auto unit = pl::test::cliJson({ "copy-budget", file, "P000" });
    const auto villa = pl::test::cliJson({ "copy-budget", file, "P001" });
    ASSERT_TRUE(unit && villa);
    EXPECT_EQ((*unit)["title"].text, "Unit 4");
    EXPECT_EQ(amountOf(*unit, "301"), "123456.0000");
    EXPECT_EQ(amountOf(*unit, "302"), "24691.2000");
    EXPECT_EQ(amountOf(*unit, "321"), "51948.0000");
    EXPECT_EQ(amountOf(*villa, "301"), "0.0000");
    const auto figures = pl::test::cliJson({ "figures", file });
    ASSERT_TRUE(figures);
    EXPECT_EQ((*figures)["properties"][0]["budget"]["ExpectedOccupancy"].text, "48");
    EXPECT_EQ((*figures)["properties"][0]["budget"]["DepositPercent"].text, "20.0000");
}

} // namespace
