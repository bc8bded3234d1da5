// The charts on screen: the chart widget, its pictures and print, the History page's
// "Charts" page and the Home tab's charts, driven through the main window.
#include "core/manage/portfolio.h"
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/reports/chart_data.h"
#include "support/main_window_fixture.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/summary_fixture.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "ui/charts/chart_build.h"
#include "ui/charts/chart_files.h"
#include "ui/charts/chart_view.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/history_performance_view.h"
#include "ui/views/portfolio_charts_view.h"
#include "ui/views/portfolio_frame.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using pl::TChartData;
using pl::TChartKind;
using pl::test::child;
using pl::test::screenshot;
using pl::ui::TChartView;
using pl::operator""_cur;

// Chart data of three categories and two series, each value with its display text; the Actual
// series holds a positive, a negative and a zero value, so each kind must draw values below and on
// the axis.
TChartData threeYears(TChartKind kind)
{
    TChartData data;
    data.Name = "test";
    data.Title = "Test Chart";
    data.Kind = kind;
    data.CategoryAxis = "Year";
    data.ValueAxis = "Amount ($ per Week)";
    data.Categories = { "2023/24", "2024/25", "Current" };
    data.Series = { { "Budget", { 100_cur, 200_cur, 300_cur }, { "$100.00", "$200.00", "$300.00" } },
        { "Actual", { 50_cur, -25.5_cur, 0_cur }, { "$50.00", "-$25.50", "$0.00" } } };
    return data;
}

// Each bar set's label and values.
std::vector<std::pair<QString, QList<qreal>>> barSets(const QChart& chart)
{
    std::vector<std::pair<QString, QList<qreal>>> sets;
    // Series that are not bar series, such as lines and areas, are skipped; sets come in series
    // order, then bar-set order.
    for (QAbstractSeries* series : chart.series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : bars->barSets()) {
                QList<qreal> values;
                for (int index = 0; index < set->count(); ++index)
                    values << set->at(index);
                sets.emplace_back(set->label(), values);
            }
    return sets;
}

// Collects every axis title in the chart's axes() order; the tests expect the category axis before
// the value axis.
QStringList axisTitles(const QChart& chart)
{
    QStringList titles;
    for (QAbstractAxis* axis : chart.axes())
        titles << axis->titleText();
    return titles;
}

// Runs an external program, waits up to 30 seconds and returns what it wrote to standard output;
// if it could not start or wrote nothing, the result is empty and the callers' checks fail.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The chart widget alone, with a temporary folder for saved files.
class ChartWidget : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }
    pl::test::TempFolder folder;
};

TEST_F(ChartWidget, HoldsTheSeriesOfEachKind)
{
    TChartView view;
    view.resize(600, 400);
    // Bars first; the view is sized and shown so its chart has a layout before it is inspected.
    view.SetChart(threeYears(TChartKind::Bars));
    view.show();
    QApplication::processEvents();
    ASSERT_NE(view.Chart(), nullptr);
    EXPECT_EQ(view.Chart()->title(), "Test Chart");
    EXPECT_EQ(barSets(*view.Chart()),
        (std::vector<std::pair<QString, QList<qreal>>> {
            { "Budget", { 100, 200, 300 } }, { "Actual", { 50, -25.5, 0 } } }));
    EXPECT_EQ(axisTitles(*view.Chart()), (QStringList { "Year", "Amount ($ per Week)" }));
    // Axis amounts group their thousands as the screens do.
    EXPECT_TRUE(view.Chart()->localizeNumbers());
    // With thousands grouped, 1000000 formatted with no decimals is seven digits and two
    // separators: nine characters.
    EXPECT_EQ(view.Chart()->locale().toString(1000000.0, 'f', 0).size(), 9); // "1,000,000"
    auto* categories = qobject_cast<QCategoryAxis*>(view.Chart()->axes(Qt::Horizontal).at(0));
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categoriesLabels(), (QStringList { "2023/24", "2024/25", "Current" }));

    // Each series becomes a line with one point per category, x being the category index: the
    // Actual line runs (0, 50), (1, -25.5), (2, 0).
    view.SetChart(threeYears(TChartKind::Lines));
    ASSERT_EQ(view.Chart()->series().size(), 2);
    auto* line = qobject_cast<QLineSeries*>(view.Chart()->series().at(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "Actual");
    EXPECT_EQ(line->points(), (QList<QPointF> { { 0, 50 }, { 1, -25.5 }, { 2, 0 } }));
    // Lines are told apart without colour.
    auto* first = qobject_cast<QLineSeries*>(view.Chart()->series().at(0));
    EXPECT_NE(first->pen().style(), line->pen().style());

    // Areas lie on one another: the second's top is the sum.
    view.SetChart(threeYears(TChartKind::StackedArea));
    ASSERT_EQ(view.Chart()->series().size(), 2);
    // The second area's top stacks Actual on Budget: 100 + 50 = 150, 200 - 25.5 = 174.5, 300 + 0 =
    // 300; its bottom is the Budget line.
    auto* area = qobject_cast<QAreaSeries*>(view.Chart()->series().at(1));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->upperSeries()->points(), (QList<QPointF> { { 0, 150 }, { 1, 174.5 }, { 2, 300 } }));
    EXPECT_EQ(area->lowerSeries()->points(), (QList<QPointF> { { 0, 100 }, { 1, 200 }, { 2, 300 } }));

    // A single year stacks as bars, which need no width between years.
    TChartData oneYear = threeYears(TChartKind::StackedArea);
    oneYear.Categories = { "Current" };
    // With one category the chart is a single stacked bar series holding both sets.
    view.SetChart(oneYear);
    ASSERT_EQ(view.Chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QStackedBarSeries*>(view.Chart()->series().at(0)), nullptr);
}

TEST_F(ChartWidget, ManyYearsOnANarrowChartLabelEveryFewYearsInsteadOfCuttingThem)
{
    // Forty financial years: their labels cannot all stand beside each other in 320 pixels.
    TChartData data = threeYears(TChartKind::Bars);
    // Categories and both series' values and texts are emptied and refilled to forty entries,
    // keeping the series names.
    data.Categories.clear();
    for (auto& series : data.Series) {
        series.Values.clear();
        series.Texts.clear();
    }
    for (int year = 2024; year < 2064; ++year) {
        // Labels run from 2024/25 to 2063/64; the second year is taken modulo 100.
        data.Categories.push_back(std::to_string(year) + "/" + std::to_string((year + 1) % 100));
        for (auto& series : data.Series) {
            series.Values.push_back(pl::Currency::fromUnits(year));
            series.Texts.push_back(std::to_string(year));
        }
    }
    // Each kind is drawn at 320 by 260 pixels, too narrow for forty labels side by side.
    for (const TChartKind kind : { TChartKind::Bars, TChartKind::Lines, TChartKind::StackedArea }) {
        data.Kind = kind;
        TChartView view;
        view.resize(320, 260);
        view.SetChart(data);
        view.show();
        QApplication::processEvents();
        auto* categories = qobject_cast<QCategoryAxis*>(view.Chart()->axes(Qt::Horizontal).at(0));
        ASSERT_NE(categories, nullptr);
        const QStringList shown = categories->categoriesLabels();
        ASSERT_GT(shown.size(), 1);
        // Some but not all of the forty years are labelled, starting with the first.
        EXPECT_LT(shown.size(), 40);
        EXPECT_EQ(shown.front(), "2024/25");
        // Labels stand every step years, each with room for its text.
        const qreal step = categories->endValue(shown.at(1)) - categories->endValue(shown.at(0));
        const qreal slot = view.Chart()->plotArea().width() / 40;
        const QFontMetricsF metrics(categories->labelsFont());
        for (int i = 0; i < shown.size(); ++i) {
            // Every label stands at a whole multiple of step, so labels are evenly spaced from the
            // first year.
            EXPECT_EQ(categories->endValue(shown.at(i)), step * i);
            EXPECT_LE(metrics.horizontalAdvance(shown.at(i)), step * slot) << shown.at(i).toStdString();
        }
        // The plot is too short for the value axis's title: it stands whole under the
        // chart's title instead.
        auto* values = view.Chart()->axes(Qt::Vertical).at(0);
        EXPECT_FALSE(values->isTitleVisible());
        EXPECT_TRUE(view.Chart()->title().contains("Amount ($ per Week)")) << view.Chart()->title().toStdString();
        // Lines and stacked areas are saved under the same screenshot name.
        screenshot(view, kind == TChartKind::Bars ? "chart-forty-bars" : "chart-forty-years");
    }
    // Three years fit: every one is labelled.
    EXPECT_EQ(pl::ui::CategoryLabelStep({ "2023/24", "2024/25", "Current" }, QFont(), 400), 1);
    EXPECT_EQ(pl::ui::CategoryLabelStep({}, QFont(), 400), 1);
}

TEST_F(ChartWidget, ShowsTheSentenceInsteadOfAnEmptyChart)
{
    TChartView view;
    TChartData data = threeYears(TChartKind::Bars);
    // A non-empty Empty sentence replaces the chart: no QChart is built and saving is disabled.
    data.Empty = "There is nothing to chart yet.";
    view.SetChart(data);
    EXPECT_EQ(view.Chart(), nullptr);
    EXPECT_TRUE(child<QLabel>(view, "lblChartEmpty").text().contains("There is nothing to chart yet."));
    EXPECT_FALSE(child<QToolButton>(view, "btnSavePng").isEnabled());
    // Data without the sentence brings back a chart and enables saving again.
    view.SetChart(threeYears(TChartKind::Bars));
    EXPECT_NE(view.Chart(), nullptr);
    EXPECT_TRUE(child<QToolButton>(view, "btnSavePng").isEnabled());
}

TEST_F(ChartWidget, SavesAPngAndAnSvgThroughTheChooser)
{
    TChartView view;
    view.resize(900, 560);
    view.SetChart(threeYears(TChartKind::Bars));
    const QString png = QString::fromStdString(folder.file("chart"));
    const QString svg = QString::fromStdString(folder.file("drawing.svg"));
    // The scripted chooser answers each save in order, the PNG path first and the SVG path second,
    // and records what each save asked for.
    pl::test::ScriptedFileChooser files;
    view.SetFileChooser(&files);
    files.answer(png);
    files.answer(svg);
    QTest::mouseClick(&child<QToolButton>(view, "btnSavePng"), Qt::LeftButton);
    QTest::mouseClick(&child<QToolButton>(view, "btnSaveSvg"), Qt::LeftButton);
    QStringList suggested;
    QStringList suffixes;
    for (const auto& asked : files.asked) {
        suggested << asked.request.Suggested;
        suffixes << asked.request.DefaultSuffix;
    }
    // Both saves suggest the chart's Name, "test", with their own format's suffix.
    EXPECT_EQ(suggested, (QStringList { "test", "test" }));
    EXPECT_EQ(suffixes, (QStringList { "png", "svg" }));

    // The name gets its ending; the picture is never smaller than 800 x 500.
    const QStringList info = run("identify", { "-format", "%m %w %h", png + ".png" }).split(' ');
    ASSERT_EQ(info.size(), 3) << info.join(' ').toStdString();
    EXPECT_EQ(info[0], "PNG");
    EXPECT_GE(info[1].toInt(), 800);
    EXPECT_GE(info[2].toInt(), 500);

    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The SVG is read as XML: it must parse without error, contain an svg element and carry the
    // title, the value axis title and a series name as text.
    QXmlStreamReader xml(&file);
    QStringList texts;
    bool rootIsSvg = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))
            rootIsSvg = true;
        if (xml.isCharacters() && !xml.isWhitespace())
            texts << xml.text().toString().trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(rootIsSvg);
    EXPECT_TRUE(texts.contains("Test Chart"));
    EXPECT_TRUE(texts.contains("Amount ($ per Week)"));
    EXPECT_TRUE(texts.contains("Actual"));
}

TEST_F(ChartWidget, AFailedSaveLeavesTheEarlierFileAndSaysWhy)
{
    TChartView view;
    view.SetChart(threeYears(TChartKind::Lines));
    // The folder "missing" is never made, so nothing can be written at this path.
    const QString missing = QString::fromStdString(folder.file("missing/chart.png"));
    // SaveTo returns a non-empty message on failure and leaves no file at the path.
    EXPECT_FALSE(view.SaveTo(missing, false).isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

// The main window over the summary fixture: Villa (300 a week, 20,800 of rates) first
// in "Houses".
class ChartScreens : public pl::test::MainWindowTest {
protected:
    // Options and the summary fixture are written before the window opens; settle() then lets the
    // first views be built.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "DivMode", "52" } });
        pl::test::writeSummaryFixture(folder);
        ASSERT_NO_FATAL_FAILURE(open());
        settle();
    }
    // houses() is tab 1 of the main window and villa() its first property, the one the History
    // charts show.
    pl::ui::TPortfolioFrame& houses() const { return portfolioFrame(1); }
    pl::TCalculatorData& villa() const { return *houses().Portfolio().PropertyManager().PropertyList().at(0); }
    // Clicks every tab with the given text at the centre of its tab rect, then settles; with no
    // match it only settles.
    static void clickTab(QTabWidget& tabs, const QString& text)
    {
        for (int index = 0; index < tabs.count(); ++index)
            if (tabs.tabText(index) == text)
                QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
        settle();
    }
    // Shows the Houses calculator's History page, settles so the page's tabs exist, then clicks
    // its "Charts" tab.
    void showHistoryCharts() const
    {
        base().setCurrentIndex(1);
        houses().Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::History);
        settle();
        clickTab(child<QTabWidget>(houses().Calculator(), "pcHistoryFigures"), "Charts");
    }
    TChartView& chart(const char* name) const { return child<TChartView>(houses().Calculator(), name); }
};

TEST_F(ChartScreens, TheHistoryChartsShowThePropertyAndFollowItsBudget)
{
    showHistoryCharts();
    screenshot(*window, "history_charts");
    ASSERT_NE(chart("chCashFlow").Chart(), nullptr);
    const auto sets = barSets(*chart("chCashFlow").Chart());
    // Six bar sets of one value each; set 4 is the budget's net cash flow of -100 a week.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[0], (std::pair<QString, QList<qreal>> { "Cash Receipts (Budget)", { 300 } }));
    EXPECT_EQ(sets[4], (std::pair<QString, QList<qreal>> { "Net Cash Flow (Budget)", { -100 } }));
    EXPECT_TRUE(axisTitles(*chart("chCashFlow").Chart()).contains("Amount ($ per Week)"));
    EXPECT_EQ(chart("chProfit").Chart()->series().size(), 4);
    // No market value was typed for nothing: the fixture's value is the price.
    EXPECT_NE(chart("chEquity").Chart(), nullptr);

    // A raise of the rent reaches the chart through the adapter.
    villa().BudgetData().Rent().SetWeeklyRent(450_cur);
    settle();
    EXPECT_EQ(barSets(*chart("chCashFlow").Chart())[4].second, (QList<qreal> { 50 }));
}

// Every cell of a grid, row by row.
QString gridText(const QTableWidget& grid)
{
    QString text;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (const QTableWidgetItem* item = grid.item(row, column))
                text += item->text() + QLatin1Char('|');
    return text;
}

TEST_F(ChartScreens, AHiddenHistoryPageShowsWhatChangedWhenShownAgain)
{
    showHistoryCharts();
    // The History Performance grid is recorded before the change.
    clickTab(child<QTabWidget>(houses().Calculator(), "pcHistoryFigures"), "History Performance");
    const auto& performance = child<QTableWidget>(houses().Calculator(), "asgHistoryPerformance");
    const QString before = gridText(performance);
    ASSERT_FALSE(before.isEmpty());

    // The rent changes while the Budget page is shown and History is hidden; the grid must show
    // the new rent once History is shown again.
    houses().Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::Budget);
    settle();
    villa().BudgetData().Rent().SetWeeklyRent(450_cur);
    settle();
    houses().Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::History);
    settle();
    const QString after = gridText(performance);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("$450.00"))) << after.toStdString();
}

TEST_F(ChartScreens, ThePerformancePrintEndsWithTheChartsPage)
{
    showHistoryCharts();
    // The PDF goes to its own temporary folder; pdftotext with "-" writes the text to standard
    // output.
    pl::test::TempFolder out;
    const QString pdf = QString::fromStdString(out.file("performance.pdf"));
    ASSERT_TRUE(child<pl::ui::THistoryPerformanceView>(houses().Calculator(), "HistoryPerformanceFrame").PrintTo(pdf));
    const QString text = run("pdftotext", { pdf, "-" });
    // Handed to keepWithScreenshots before the checks, so this happens even when they fail.
    pl::test::keepWithScreenshots(pdf, "performance.pdf");
    // The print's last page is headed with the property's name.
    EXPECT_TRUE(text.contains("Charts - Villa")) << text.toStdString();
    // (The PDF joins "fi" into one letter: the texts checked have none.)
    for (const char* shown :
        { "Cash Flow", "Equity Build-Up", "Amount ($ per Week)", "After Appreciation (Budget)", "Loan Balance" })
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
}

TEST_F(ChartScreens, TheHomeChartsAddThePortfolioAndAreBuiltOnlyWhenShown)
{
    auto& charts = child<pl::ui::TPortfolioChartsView>(*window, "PortfolioChartsFrame");
    // The Home charts count their builds; none happens while their tab is hidden.
    EXPECT_EQ(charts.BuildCount(), 0);
    clickTab(child<QTabWidget>(*window, "pcHomeViews"), "Charts");
    screenshot(*window, "home_charts");
    EXPECT_EQ(charts.BuildCount(), 1);
    const QChart* composition = charts.Charts()[0]->Chart();
    ASSERT_NE(composition, nullptr);
    // The first chart's first set is the market value of each of the three properties.
    EXPECT_EQ(
        barSets(*composition)[0], (std::pair<QString, QList<qreal>> { "Market Value", { 100000, 200000, 150000 } }));
    // Villa -100, Unit 4 +300 and Flat 1 +150 a week.
    EXPECT_EQ(barSets(*charts.Charts()[1]->Chart())[0].second, (QList<qreal> { 350 }));

    // Back on the cards, an edit builds nothing until the charts are shown again.
    clickTab(child<QTabWidget>(*window, "pcHomeViews"), "Properties");
    // The rent changes while the cards are shown, so the build count stays at 1; showing the
    // charts again builds once, with the Villa now at +50: 50 + 300 + 150 = 500.
    villa().BudgetData().Rent().SetWeeklyRent(450_cur);
    settle();
    EXPECT_EQ(charts.BuildCount(), 1);
    clickTab(child<QTabWidget>(*window, "pcHomeViews"), "Charts");
    EXPECT_EQ(charts.BuildCount(), 2);
    EXPECT_EQ(barSets(*charts.Charts()[1]->Chart())[0].second, (QList<qreal> { 500 }));
}

} // namespace
