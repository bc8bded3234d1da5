// The charts in a real window on an X display, on the sample portfolio: the History
// page's "Charts" page of the property with three closed years and the Home tab's
// charts, compared with proplens-cli.
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/charts/chart_view.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>

#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TShotName;

const char* const kSample = PL_SOURCE_DIR "/data/samples/Sample portfolio.xml";

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The bar set values of a chart's first bar series, as the command line writes them.
std::vector<std::vector<std::string>> barValues(const QChart& chart)
{
    std::vector<std::vector<std::string>> result;
    for (QAbstractSeries* series : chart.series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : bars->barSets()) {
                std::vector<std::string> values;
                for (int index = 0; index < set->count(); ++index)
                    values.push_back(QString::number(set->at(index), 'f', 2).toStdString());
                result.push_back(values);
            }
    return result;
}

std::vector<std::vector<std::string>> cliValues(const pl::test::TJson& chart)
{
    std::vector<std::vector<std::string>> result;
    for (const pl::test::TJson& series : chart["series"].items) {
        std::vector<std::string> values;
        for (const pl::test::TJson& value : series["values"].items)
            values.push_back(QString::number(std::stod(value.text), 'f', 2).toStdString());
        result.push_back(values);
    }
    return result;
}

TEST(ChartsPages, HistoryAndHomeChartsDrawWhatTheCommandLinePrints)
{
    int argc = 1;
    char program[] = "test_e2e_charts";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "DivMode", "52" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    const auto property = pl::test::cliJson({ "charts", QString::fromUtf8(kSample), "P000" });
    const auto portfolio = pl::test::cliJson({ "charts", QString::fromUtf8(kSample) });
    ASSERT_TRUE(property && portfolio);
    pl::test::ScriptedPrompts prompts;
    pl::ui::TFormPlensMain window(folder.path(), &prompts);
    ASSERT_TRUE(pl::test::showActive(window, true));

    auto& base = child<QTabWidget>(window, "pcBase");
    clickTab(*child<QTabWidget>(window, "pcHomeViews").tabBar(), 1);
    settle();
    screenshot(window, "home-charts", TShotName::WithScreenSize);
    auto& composition = child<pl::ui::TChartView>(window, "chComposition");
    ASSERT_NE(composition.Chart(), nullptr);
    EXPECT_EQ(barValues(*composition.Chart()), cliValues((*portfolio)["charts"][0]));
    auto& yearly = child<pl::ui::TChartView>(window, "chYearlyCashFlow");
    ASSERT_NE(yearly.Chart(), nullptr);
    EXPECT_EQ(barValues(*yearly.Chart()), cliValues((*portfolio)["charts"][1]));

    clickTab(*base.tabBar(), 1);
    auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
    clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::History);
    auto& figures = child<QTabWidget>(frame, "pcHistoryFigures");
    clickTab(*figures.tabBar(), 2);
    settle();
    screenshot(window, "history-charts", TShotName::WithScreenSize);
    auto& cashFlow = child<pl::ui::TChartView>(frame, "chCashFlow");
    ASSERT_NE(cashFlow.Chart(), nullptr);
    EXPECT_EQ(barValues(*cashFlow.Chart()), cliValues((*property)["charts"][0]));
    EXPECT_NE(child<pl::ui::TChartView>(frame, "chProfit").Chart(), nullptr);
    auto& equity = child<pl::ui::TChartView>(frame, "chEquity");
    EXPECT_NE(equity.Chart(), nullptr);
    // The page scrolls down to the last chart.
    for (QWidget* above = equity.parentWidget(); above; above = above->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
            scroll->ensureWidgetVisible(&equity);
            break;
        }
    settle();
    screenshot(window, "history-charts-equity", TShotName::WithScreenSize);
    window.close();
}

} // namespace
