// The Projection page of the property tab, driven through the main window: assumptions
// typed and cleared, the tables following the budget while the page shows.
#include "core/manage/portfolio.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/reports/chart_data.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/budget_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/history_save.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/projection_frame.h"
#include "ui/widgets/figure_edit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::test::screenshot;
using pl::test::typeAndLeave;
using pl::ui::TCalculatorFrame;
using pl::ui::TFigureEdit;
using pl::operator""_cur;

// Each test opens the window on a single Houses portfolio holding Unit 4 as an owned property,
// with its tab in front and a budget set, so the projection has figures to work from.
class ProjectionPage : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
        ASSERT_NO_FATAL_FAILURE(open());
        // Tab 1 is the only portfolio's tab, so frame() and property() below refer to it.
        base().setCurrentIndex(1);
        // Bought for 300,000 in cash, let at 400 a week all year.
        pl::TBudgetData& budget = property().BudgetData();
        // The four edits are made between BeginUpdate and EndUpdate, as one batch on the budget.
        budget.BeginUpdate();
        budget.PropertyCosts().SetPurchasePrice(300000_cur);
        budget.PropertyCosts().SetEstCurrentMarketValue(300000_cur);
        budget.Rent().SetWeeklyRent(400_cur);
        budget.Rent().SetExpectedOccupancy(52);
        budget.EndUpdate();
    }

    pl::ui::TPortfolioFrame& frame() const { return portfolioFrame(1); }
    TCalculatorFrame& calculator() const { return frame().Calculator(); }
    pl::TCalculatorData& property() const { return *frame().Portfolio().PropertyManager().PropertyList().at(0); }
    TFigureEdit& edit(const char* name) const { return child<TFigureEdit>(calculator(), name); }
    QTableWidget& years() const { return child<QTableWidget>(calculator(), "asgProjectionYears"); }
    // Returns an empty string for a cell with no item, so a check on an absent cell fails with a
    // message instead of dereferencing null.
    QString cell(const char* grid, int row, int column) const
    {
        const QTableWidgetItem* item = child<QTableWidget>(calculator(), grid).item(row, column);
        return item ? item->text() : QString();
    }
    void showPage(int page) const
    {
        // processEvents runs the work queued by the page change once, so the page has updated
        // before the checks read it.
        calculator().SetCurrentPage(page);
        QApplication::processEvents();
    }
};

TEST_F(ProjectionPage, TypedAssumptionsAreStoredAndEmptyOnesShowTheirDefaults)
{
    showPage(TCalculatorFrame::Projection);
    // The page's scroll area and the calculator both report help context 140 while the page shows.
    EXPECT_EQ(child<QScrollArea>(calculator(), "tsProjection").property("helpContext").toInt(), 140);
    EXPECT_EQ(calculator().HelpContext(), 140);
    // Two heading rows plus one row per year, with the default hold of 10 years.
    ASSERT_EQ(years().rowCount(), 2 + 10);
    // Nothing stored: the fields are empty and show the defaults in effect.
    EXPECT_EQ(edit("editProjectionRentGrowth").text(), "");
    // With nothing stored, the placeholders show the defaults in effect, and the Defaults button
    // stays disabled because there is nothing to clear.
    EXPECT_EQ(edit("editProjectionRentGrowth").placeholderText(), "3.00");
    EXPECT_EQ(edit("editProjectionHoldYears").placeholderText(), "10");
    EXPECT_EQ(edit("editProjectionCapitalGrowth").placeholderText(), "0.00");
    EXPECT_FALSE(child<QPushButton>(calculator(), "btnProjectionDefaults").isEnabled());
    screenshot(*window, "projection-defaults");

    // The year-2 text before the edit is kept only to print if the next check fails.
    const QString year2 = cell("asgProjectionYears", 3, 1);
    typeAndLeave(edit("editProjectionRentGrowth"), "10");
    // Typed "10" is stored as 10_cur and shown back as 10.00.
    EXPECT_EQ(property().Projection().RentGrowth, 10_cur);
    EXPECT_EQ(edit("editProjectionRentGrowth").text(), "10.00");
    // 400 a week grown by a tenth.
    EXPECT_EQ(cell("asgProjectionYears", 3, 1), "$440.00") << year2.toStdString();
    // Row 2 is year 1, which keeps the rent as it is; growth starts in year 2.
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$400.00");

    typeAndLeave(edit("editProjectionHoldYears"), "5");
    EXPECT_EQ(property().Projection().HoldYears, 5);
    // The year table follows the hold period: 2 + 5 rows.
    EXPECT_EQ(years().rowCount(), 2 + 5);

    // Text that is no number and a value out of range are refused where they were
    // typed, with the reason, and not written.
    typeAndLeave(edit("editProjectionHoldYears"), "41");
    EXPECT_EQ(property().Projection().HoldYears, 5);
    EXPECT_EQ(edit("editProjectionHoldYears").text(), "41");
    EXPECT_TRUE(edit("editProjectionHoldYears").property("refused").toBool());
    EXPECT_EQ(edit("editProjectionHoldYears").toolTip(), "\"41\" must be from 1 to 40 years");
    // Each field has its own range: -150 is refused for rent growth, -2 is taken for cost growth,
    // and -2 is refused for selling costs.
    typeAndLeave(edit("editProjectionRentGrowth"), "-150");
    EXPECT_TRUE(edit("editProjectionRentGrowth").property("refused").toBool());
    EXPECT_EQ(property().Projection().RentGrowth, 10_cur);
    // Rent growth is retyped as 10 because the refused -150 was left in the field.
    typeAndLeave(edit("editProjectionRentGrowth"), "10");
    typeAndLeave(edit("editProjectionCostGrowth"), "abc");
    EXPECT_TRUE(edit("editProjectionCostGrowth").property("refused").toBool());
    EXPECT_FALSE(property().Projection().CostGrowth.has_value());
    typeAndLeave(edit("editProjectionCostGrowth"), "-2");
    EXPECT_EQ(property().Projection().CostGrowth, -2_cur);
    typeAndLeave(edit("editProjectionSellingCosts"), "-2");
    EXPECT_FALSE(property().Projection().SellingCosts.has_value());
    EXPECT_TRUE(edit("editProjectionSellingCosts").property("refused").toBool());
    // Hold years is retyped as 5 to clear its refused text before the screenshot.
    typeAndLeave(edit("editProjectionHoldYears"), "5");
    screenshot(*window, "projection-typed");

    // Emptying a field brings its default back; Defaults clears them all.
    typeAndLeave(edit("editProjectionRentGrowth"), "");
    EXPECT_FALSE(property().Projection().RentGrowth.has_value());
    EXPECT_EQ(edit("editProjectionRentGrowth").text(), "");
    // With the default 3 % back, year 2 is 400 x 1.03 = 412.
    EXPECT_EQ(cell("asgProjectionYears", 3, 1), "$412.00");
    QTest::mouseClick(&child<QPushButton>(calculator(), "btnProjectionDefaults"), Qt::LeftButton);
    QApplication::processEvents();
    // Defaults unsets every assumption, so the hold falls back to 10 years and the field is
    // emptied.
    EXPECT_TRUE(property().Projection().Empty());
    EXPECT_EQ(years().rowCount(), 2 + 10);
    EXPECT_EQ(edit("editProjectionHoldYears").text(), "");
}

TEST_F(ProjectionPage, FollowsTheBudgetWhileShownAndCatchesUpWhenShownAgain)
{
    showPage(TCalculatorFrame::Projection);
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$400.00");
    EXPECT_EQ(cell("asgProjectionReturn", 5, 0), "Capital gains tax");
    EXPECT_EQ(cell("asgProjectionReturn", 6, 0), "Net proceeds after tax");
    EXPECT_EQ(cell("asgProjectionReturn", 7, 0), "IRR");
    EXPECT_TRUE(cell("asgProjectionReturn", 7, 1).endsWith('%'));
    EXPECT_EQ(cell("asgProjectionReturn", 8, 0), "IRR after tax");
    // Without a purchase date the sale cannot be taxed; the notes say why.
    EXPECT_EQ(cell("asgProjectionReturn", 5, 1), "unknown");
    EXPECT_TRUE(child<QLabel>(calculator(), "lblProjectionNotes").text().contains("purchase date"));
    // Set on the model while the page shows, the new rent reaches year 1 at once, with no event
    // processing in between.
    property().BudgetData().Rent().SetWeeklyRent(500_cur);
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$500.00");

    // Hidden, the page waits; shown again it has the budget as it stands.
    showPage(TCalculatorFrame::Budget);
    // Typing on the budget page writes through to the model, but the hidden projection still shows
    // 500 until it is shown again.
    typeAndLeave(child<TFigureEdit>(calculator().BudgetPage(), "editRentWeeklyRent"), "600");
    EXPECT_EQ(property().BudgetData().Rent().WeeklyRent(), 600_cur);
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$500.00");
    showPage(TCalculatorFrame::Projection);
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$600.00");
    // The stress table has two heading rows and six scenarios.
    EXPECT_EQ(child<QTableWidget>(calculator(), "asgProjectionStress").rowCount(), 2 + 6);

    // The display period divides the flows, never the balances.
    const QString value = cell("asgProjectionYears", 2, 6);
    auto& period = child<QComboBox>(*window, "cbDivMode");
    period.setCurrentIndex(2);
    // The window's handler is called directly, because setCurrentIndex emits no activated signal.
    window->cbDivModeChange();
    QApplication::processEvents();
    EXPECT_EQ(cell("asgProjectionYears", 2, 1), "$2,600.00"); // 600 x 52 / 12
    // The heading names the period in use.
    EXPECT_EQ(cell("asgProjectionYears", 0, 0).left(22), "Year by year (Monthly ");
    EXPECT_EQ(cell("asgProjectionYears", 2, 6), value);
}

TEST_F(ProjectionPage, PrintsTheAssumptionsTheYearsTheReturnAndTheStressTest)
{
    showPage(TCalculatorFrame::Projection);
    // The cast checks that the widget named ProjectionFrame is the page type before PrintTo is
    // called on it.
    auto* page = dynamic_cast<pl::ui::TProjectionFrame*>(&child<QWidget>(calculator(), "ProjectionFrame"));
    ASSERT_NE(page, nullptr);
    const QString pdf = QString::fromStdString(folder.path()) + "/projection.pdf";
    ASSERT_TRUE(page->PrintTo(pdf));
    pl::test::keepWithScreenshots(pdf, "projection-print.pdf");
    QProcess text;
    // pdftotext -layout writes the PDF's text to standard output ("-"), so the checks read it from
    // the process; the test waits up to 30 seconds for it to finish.
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : { "Unit 4 - Projection", "Assumptions", "Hold period (years)", "Exit and return",
             "Net proceeds", "Year by year", "Stress test", "Vacant 4 more weeks", "Page 1 of" })
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(page->Chart().HasData());
    // One chart category per year of the default 10-year hold.
    EXPECT_EQ(page->Chart().Categories.size(), 10U);
}

TEST_F(ProjectionPage, AFailedSaveSaysTheProjectionWasNotSaved)
{
    showPage(TCalculatorFrame::Projection);
    // The folder in the path does not exist, so writing the file there cannot succeed.
    const std::string missing = folder.path() + "/no such folder/projection.xlsx";
    // The scripted file chooser hands this path back as the user's choice.
    files.answer(missing);
    QTest::mouseClick(&child<QPushButton>(calculator(), "btnProjectionSave"), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].caption, "Save your projection");
    // rfind with position 0 is a starts-with test: the message must open with this line, and any
    // detail may follow it.
    EXPECT_EQ(prompts.shown[0].text.rfind("The projection could not be saved.\n", 0), 0U) << prompts.shown[0].text;
}

} // namespace
