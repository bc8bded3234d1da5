// The Home tab: the master summary grid, the portfolio chooser, the cards and the
// welcome page, driven through the main window.
#include "core/manage/portfolio.h"
#include "core/manage/property_manager.h"
#include "core/model/calculator_data.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/summary_fixture.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/master_summary_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/property_cards.h"
#include "ui/widgets/figure_grid.h"

#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::operator""_cur;
using pl::ui::TFigureGrid;
using pl::ui::TFormPlensMain;
using pl::ui::TMasterSummaryFrame;
using pl::ui::TPortfolioFrame;
using pl::ui::TPropertyCardModel;

class MasterSummary : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Turns off the start-up prompts that would stop a scripted run, shows cents so every
        // money text carries two decimals, and sets 52 divisions a year, so the money cells below
        // read per week.
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "DivMode", "52" } });
        // Writes the portfolios and properties that the expected figures are traced from; the
        // chooser later lists them as All, then one entry per portfolio, with Flats last.
        pl::test::writeSummaryFixture(folder);
    }

    // The main window on the folder, shown and settled.
    void openSettled()
    {
        // A fatal failure inside open only returns from this helper, so settle is skipped but the
        // calling test carries on and fails at its own checks.
        ASSERT_NO_FATAL_FAILURE(open());
        settle();
    }

    // Each helper looks the widget up by object name on every call, so it finds whatever the
    // window holds at that moment.
    TMasterSummaryFrame& home() const { return child<TMasterSummaryFrame>(*window, "TMasterSummaryFrame"); }
    TFigureGrid& grid() const { return child<TFigureGrid>(*window, "asgMasterSummary"); }
    QComboBox& chooser() const { return child<QComboBox>(*window, "cbPortfolios"); }
    QListView& cards() const { return child<QListView>(*window, "AdvCardList1"); }
    // The index is the tab index in base(): 0 is Home, 1 is the Houses tab and 2 the Flats tab in
    // these tests, as the tab switches checked below show.
    TPortfolioFrame& frame(int index) const { return portfolioFrame(index); }
    // Reads the display text of column 0 for each row, in model order, which is the order the
    // cards are listed.
    QStringList cardTitles() const
    {
        QStringList titles;
        for (int row = 0; row < cards().model()->rowCount(); ++row)
            titles << cards().model()->index(row, 0).data().toString();
        return titles;
    }
    // A cell counts as red only if its foreground colour is exactly the grid's NegativeColour.
    bool red(int row, int column) const
    {
        return grid().item(row, column)->foreground().color() == TFigureGrid::NegativeColour;
    }
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted by hand to make the window react as to a click; settle then lets the queued
    // rebuild run.
    void choose(QComboBox& box, int index) const
    {
        box.setCurrentIndex(index);
        emit box.activated(index);
        settle();
    }
};

TEST_F(MasterSummary, GridShowsTheBlocksWithTheirCountsAndColours)
{
    openSettled();
    EXPECT_EQ(base().tabText(0), "Home");
    const TFigureGrid& g = grid();
    // Four columns: the labels, Evaluating, Own and All.
    EXPECT_EQ(g.rowCount(), 34);
    EXPECT_EQ(g.columnCount(), 4);
    // The sold shed is in no column; the All header counts its own column.
    EXPECT_EQ(g.CellText(0, 0), "Budget Figures");
    // The bracketed counts are properties per column: 1 evaluating plus 2 owned gives All [3].
    EXPECT_EQ(g.CellText(0, 1), "Evaluating [1]");
    EXPECT_EQ(g.CellText(0, 2), "Own [2]");
    EXPECT_EQ(g.CellText(0, 3), "All [3]");
    EXPECT_EQ(g.CellText(19, 0), "RETURN");
    // The RETURN heading spans all four columns, so it reads as a section title rather than a
    // figure row.
    EXPECT_EQ(g.columnSpan(19, 0), 4);
    EXPECT_TRUE(g.item(19, 0)->font().bold());

    struct Cell {
        int row, column;
        const char* text;
        bool red;
    };
    // Each entry gives a cell, its expected text and whether it must be drawn in the negative
    // colour.
    const Cell expected[] = {
        // The flat's 300,000 of rate 2 adds 150,000.
        { 2, 0, "Purchase Price", false },
        { 2, 1, "$100,000.00", false },
        { 2, 2, "$350,000.00", false },
        { 2, 3, "$450,000.00", false },
        { 9, 2, "$650.00", false },
        // The villa's rates outrun its rent.
        { 13, 0, " = Net Cash Flow", false },
        { 13, 1, "-$100.00", true },
        { 13, 2, "$450.00", false },
        { 13, 3, "$350.00", false },
        { 20, 1, "15.60%", false },
        { 20, 2, "9.66%", false },
        { 24, 1, "-1 yrs", true },
        { 24, 2, "15 yrs", false },
        { 32, 1, "69 wks", true },
        { 32, 2, "16 wks", false },
        { 33, 1, "$400.00", true },
        { 33, 2, "$200.00", false },
    };
    // SCOPED_TRACE tags any failure with the expected text, so a failing entry can be told apart;
    // only figure columns must be right-aligned, and the label column is not checked for it.
    for (const Cell& cell : expected) {
        SCOPED_TRACE(cell.text);
        EXPECT_EQ(g.CellText(cell.row, cell.column), cell.text);
        EXPECT_EQ(red(cell.row, cell.column), cell.red);
        if (cell.column > 0) {
            EXPECT_TRUE(g.item(cell.row, cell.column)->textAlignment() & Qt::AlignRight);
        }
    }
    EXPECT_TRUE(g.item(13, 1)->font().bold());
    EXPECT_TRUE(g.item(14, 0)->font().italic());
}

TEST_F(MasterSummary, MonthlyDividesMoneyAndLeavesPercentages)
{
    openSettled();
    QComboBox& period = child<QComboBox>(*window, "cbDivMode");
    // Entry 2 of the period chooser is monthly, 12 divisions a year; the window and the Home frame
    // must both carry it.
    choose(period, 2);
    ASSERT_EQ(window->DivMode(), 12);
    EXPECT_EQ(home().DivMode(), 12);
    // 650 a week is 2,816.67 a month; prices, equity and percentages stay.
    EXPECT_EQ(grid().CellText(9, 2), "$2,816.67");
    // The villa's -100 a week becomes -100 x 52 / 12 = -433.33 a month.
    EXPECT_EQ(grid().CellText(13, 1), "-$433.33");
    EXPECT_EQ(grid().CellText(2, 2), "$350,000.00");
    EXPECT_EQ(grid().CellText(28, 2), "$0.00");
    EXPECT_EQ(grid().CellText(20, 2), "9.66%");
    // A count of weeks is not money, so the period leaves it as it was.
    EXPECT_EQ(grid().CellText(32, 2), "16 wks");
}

TEST_F(MasterSummary, ChooserIsKeyedByPortfolioID)
{
    openSettled();
    QComboBox& box = chooser();
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "All");
    EXPECT_EQ(box.itemText(2), "Flats");
    // The item data holds the portfolio's ID, which is the chooser's key, not its title.
    EXPECT_EQ(box.itemData(2).toString().toStdString(), pl::test::kFlatsID);

    choose(box, 2);
    // Choosing Flats limits grid and cards alike: no evaluating property, one property in All, and
    // only the flat's 150,000 in the Own purchase price.
    EXPECT_EQ(grid().CellText(0, 1), "Evaluating [0]");
    EXPECT_EQ(grid().CellText(0, 3), "All [1]");
    EXPECT_EQ(grid().CellText(2, 2), "$150,000.00");
    EXPECT_EQ(cardTitles(), QStringList { "Flat 1" });

    // Two new portfolios share the title "Portfolio": the choice stays on the one chosen.
    window->NewPortfolio(false);
    window->NewPortfolio(false);
    settle();
    // Two new portfolios bring the count from 3 to 5; entry 4 is the second, and its tab is
    // frame(4).
    ASSERT_EQ(box.count(), 5);
    choose(box, 4);
    const QString chosenID = box.currentData().toString();
    // Adding a property changes the portfolio and makes the chooser rebuild; the choice must come
    // back on the same ID and index, and the grid must count only the new property.
    frame(4).Portfolio().PropertyManager().NewProperty(nullptr);
    settle();
    // Comparing IDs rather than text matters here, because both new entries read "Portfolio".
    EXPECT_EQ(box.currentData().toString(), chosenID);
    EXPECT_EQ(box.currentIndex(), 4);
    EXPECT_EQ(cards().model()->rowCount(), 1);
    EXPECT_EQ(grid().CellText(0, 3), "All [1]");
}

TEST_F(MasterSummary, CardsShowTitlePictureAndWhatIfAndFollowTheFilter)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    std::filesystem::create_directories(folder.images("unit4"));
    // b.jpg (green) is written before a.jpg (blue), so a card that shows blue picked its picture
    // by name, not by the order the files were written.
    ASSERT_TRUE(picture.save(QString::fromStdString((folder.images("unit4") / "b.jpg").string())));
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder.images("unit4") / "a.jpg").string())));
    openSettled();
    EXPECT_EQ(cardTitles(), (QStringList { "Villa", "Unit 4", "Shed", "Flat 1" }));
    const QModelIndex unit = cards().model()->index(1, 0);
    EXPECT_EQ(unit.data(TPropertyCardModel::PortfolioTitleRole).toString(), "Houses");
    EXPECT_EQ(unit.data(TPropertyCardModel::AddressRole).toString(), "1 Unit 4 Street\nPerth");
    // PictureRole gives a QPixmap; it is null for a property with no picture, as the villa's card
    // at row 0 shows below.
    const QPixmap shown = unit.data(TPropertyCardModel::PictureRole).value<QPixmap>();
    ASSERT_FALSE(shown.isNull());
    // The first picture by name: blue (as near as the compression keeps it), not green.
    const QColor pixel = shown.toImage().pixelColor(5, 5);
    // JPEG compression is lossy, so the colour is checked against thresholds rather than for an
    // exact value.
    EXPECT_GT(pixel.blue(), 200);
    EXPECT_LT(pixel.green(), 80);
    EXPECT_TRUE(cards().model()->index(0, 0).data(TPropertyCardModel::PictureRole).value<QPixmap>().isNull());

    // A property left in What If mode is marked, and its What-If figures are added.
    pl::TCalculatorData& villa = *frame(1).Portfolio().PropertyManager().PropertyList()[0];
    EXPECT_FALSE(cards().model()->index(0, 0).data(TPropertyCardModel::WhatIfRole).toBool());
    villa.ChangeWhatIfMode(pl::TCalculatorData::ModeWhatIf);
    villa.BudgetData().PropertyCosts().SetPurchasePrice(90000_cur);
    // Rebuild is asked for explicitly after the model change, and settle lets it run; the
    // Evaluating purchase price then shows the What-If price of 90,000.
    home().Rebuild();
    settle();
    EXPECT_TRUE(cards().model()->index(0, 0).data(TPropertyCardModel::WhatIfRole).toBool());
    EXPECT_EQ(grid().CellText(2, 1), "$90,000.00");
    pl::test::screenshot(*window, "home-cards");

    // The property-type filter limits the cards, not the grid.
    choose(child<QComboBox>(*window, "cbPropertyTypeDisplay"), pl::ptOwn);
    EXPECT_EQ(cardTitles(), (QStringList { "Unit 4", "Flat 1" }));
    EXPECT_EQ(grid().CellText(0, 3), "All [3]");
}

TEST_F(MasterSummary, DoubleClickOpensThePropertyAndToleratesAGoneOne)
{
    openSettled();
    // Home is brought to the front first, so the cards are on screen and visualRect gives a real
    // position to click.
    base().setCurrentIndex(0);
    settle();
    QListView& list = cards();
    const QModelIndex flat = list.model()->index(3, 0);
    const QPoint centre = list.visualRect(flat).center();
    // A single click selects the card as a user's would; the double click then opens Flat 1 on the
    // Flats tab.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
    settle();
    ASSERT_EQ(base().currentIndex(), 2);
    ASSERT_TRUE(frame(2).CurrentProperty());
    EXPECT_EQ(frame(2).CurrentProperty()->Title(), "Flat 1");

    const QModelIndex unit = list.model()->index(1, 0);
    base().setCurrentIndex(0);
    // Emitting the signal with the card's own IDs takes the same path as a double click, without
    // mouse geometry.
    emit home().propertyOpenRequested(unit.data(TPropertyCardModel::PortfolioIDRole).toString(),
        unit.data(TPropertyCardModel::PropertyIDRole).toString());
    // This is checked without settle, so the tab switch must happen during the emit itself.
    EXPECT_EQ(base().currentIndex(), 1);
    EXPECT_EQ(frame(1).CurrentProperty()->Title(), "Unit 4");

    // A card whose portfolio or property is gone opens nothing and breaks nothing.
    base().setCurrentIndex(0);
    // A portfolio ID that matches no portfolio leaves Home in front.
    emit home().propertyOpenRequested(QStringLiteral("{gone}"), QStringLiteral("unit4"));
    EXPECT_EQ(base().currentIndex(), 0);
    // A known portfolio with an unknown property still brings that portfolio's tab forward.
    emit home().propertyOpenRequested(QString::fromStdString(pl::test::kHousesID), QStringLiteral("gone"));
    EXPECT_EQ(base().currentIndex(), 1);
}

TEST_F(MasterSummary, RebuildsAreCoalescedIntoOnePerTurn)
{
    openSettled();
    // RebuildCount counts rebuilds that actually ran, so the difference measures work done, not
    // requests made.
    const int before = home().RebuildCount();
    pl::TCalculatorData& unit = *frame(1).Portfolio().PropertyManager().PropertyList()[1];
    // Twenty rent changes, each followed by a Rebuild request, and then a period change must fold
    // into one rebuild once events are processed; the last rent set is 400 + 19.
    for (int i = 0; i < 20; ++i) {
        unit.BudgetData().Rent().SetWeeklyRent(pl::Currency::fromUnits(400 + i));
        home().Rebuild();
    }
    home().SetDivMode(26);
    settle();
    EXPECT_EQ(home().RebuildCount(), before + 1);
    // 400 + 19 and 250 a week, per fortnight.
    EXPECT_EQ(grid().CellText(9, 2), "$1,338.00");
}

TEST_F(MasterSummary, OutOfSightItWaitsAndCatchesUpWhenItShows)
{
    openSettled();
    // A portfolio in front: the edits rebuild no summary nobody sees.
    base().setCurrentIndex(1);
    settle();
    // The count is taken after the tab switch has settled, so only the edits below are measured.
    const int before = home().RebuildCount();
    pl::TCalculatorData& unit = *frame(1).Portfolio().PropertyManager().PropertyList()[1];
    for (int i = 0; i < 3; ++i) {
        unit.BudgetData().Rent().SetWeeklyRent(pl::Currency::fromUnits(400 + i));
        home().Rebuild();
        settle();
    }
    // The period change is held back too while Home is hidden.
    home().SetDivMode(26);
    settle();
    EXPECT_EQ(home().RebuildCount(), before);
    // Brought to the front, it shows the latest figures at once, rebuilt once.
    base().setCurrentIndex(0);
    // Checked before settle: the pending rebuild runs while the tab is being shown, so the figures
    // are current at once; the last rent was 402, and (402 + 250) x 2 = 1,304.
    EXPECT_EQ(home().RebuildCount(), before + 1);
    EXPECT_EQ(grid().CellText(9, 2), "$1,304.00");
    settle();
    // Settling afterwards must not start a second rebuild from the requests that were queued.
    EXPECT_EQ(home().RebuildCount(), before + 1);
}

TEST_F(MasterSummary, WelcomePageShowsWhenThereIsNothing)
{
    // A separate folder with no portfolio file, holding only the options and the welcome page.
    pl::test::ProgramFolder empty;
    empty.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    // The page links to a local file; the openLinks check below requires the browser not to follow
    // links itself.
    empty.write(
        "lib/welcome.htm", "<html><body><p>Hello investor</p><a href=\"file:///etc/passwd\">x</a></body></html>");
    ASSERT_NO_FATAL_FAILURE(open(empty));
    settle();
    const QTextBrowser& welcome = child<QTextBrowser>(*window, "webBrowser");
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_TRUE(welcome.toPlainText().contains("Hello investor"));
    EXPECT_FALSE(welcome.openLinks());
    EXPECT_FALSE(cards().isVisible());
    EXPECT_EQ(grid().CellText(0, 3), "All [0]");

    // A chosen portfolio shows its (empty) cards, not the welcome page.
    choose(chooser(), 1);
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_TRUE(cards().isVisible());
}

} // namespace
