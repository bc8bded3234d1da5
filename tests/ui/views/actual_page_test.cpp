// The Actual page and its journal dialog: typed totals, journal totals, the dialog's
// add, edit and delete, and the year-to-date summary, driven as the user drives them.
#include "core/calc/loan_schedule.h"
#include "core/manage/actual_journal.h"
#include "core/manage/portfolio.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/loan.h"
#include "qtcommon/qt_text.h"
#include "support/main_window_fixture.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_window.h"
#include "ui/views/actual_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/journal_dialog.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/sell_now_dialog.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

using pl::Currency;
using pl::TActualData;
using pl::TJournalItem;
using pl::test::child;
using pl::test::TClearFirst;
using pl::test::typeAndLeave;
using pl::test::typeInto;
using pl::ui::TFigureEdit;
using pl::ui::TFormJournalItems;
using pl::operator""_cur;

// Adds a journal item through AddJournalEntry, always dated 46000, then sets its amount and ID;
// the calendar test relies on that date being the one the chooser is offered.
TJournalItem* addItem(TActualData& actuals, pl::TJournalItemType code, Currency amount, const std::string& id)
{
    TJournalItem* item = pl::AddJournalEntry(actuals, code, 46000);
    item->SetAmount(amount);
    item->SetID(id);
    return item;
}

// Fixture for the journal dialog on its own, with a fresh TActualData for each test; SetUp makes
// sure a Qt application exists before any widget is built.
class JournalDialog : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }

    // Builds and shows the dialog over the fixture's actuals for one item type; the "$" and the
    // title are passed as they are, and the first test checks that the title becomes the window
    // title.
    std::unique_ptr<TFormJournalItems> open(pl::TJournalItemType code)
    {
        auto dialog = std::make_unique<TFormJournalItems>(actuals, code, "$", "Cash Receipts Rent");
        dialog->show();
        return dialog;
    }
    // Both helpers find the child widget by object name, so renaming asgJournalItems or lblTotal
    // in the dialog breaks every test here.
    static QTableWidget& grid(QWidget& dialog) { return child<QTableWidget>(dialog, "asgJournalItems"); }
    static QString total(QWidget& dialog) { return child<QLabel>(dialog, "lblTotal").text(); }

    TActualData actuals;
};

TEST_F(JournalDialog, AddEditAndDeleteWriteThroughAtOnce)
{
    // Two types are stored so the test can show that the dialog lists only type 321 and that
    // deleting there leaves the 7 of type 322 alone.
    addItem(actuals, 321, 100_cur, "a");
    addItem(actuals, 322, 7_cur, "b");
    int changes = 0;
    // Counts change notifications from the actuals, to show that typing in the dialog writes into
    // the data at once rather than on close.
    actuals.SetOnChange([&changes](pl::TBaseObject*) { ++changes; });
    auto dialog = open(321);
    EXPECT_EQ(dialog->windowTitle(), "Cash Receipts Rent");
    // Only the type's items; nothing selected, so nothing to edit or delete.
    ASSERT_EQ(grid(*dialog).rowCount(), 1);
    EXPECT_EQ(grid(*dialog).item(0, 1)->text(), "$100");
    EXPECT_EQ(total(*dialog), "$100");
    QLineEdit& amount = child<QLineEdit>(*dialog, "editAmount");
    EXPECT_FALSE(amount.isEnabled());
    EXPECT_FALSE(child<QPushButton>(*dialog, "btnDelete").isEnabled());

    // Add: a new row of 0 dated now, selected, the amount ready to type.
    QTest::mouseClick(&child<QPushButton>(*dialog, "btnAdd"), Qt::LeftButton);
    ASSERT_EQ(grid(*dialog).rowCount(), 2);
    EXPECT_EQ(grid(*dialog).currentRow(), 1);
    EXPECT_TRUE(amount.isEnabled());
    EXPECT_EQ(amount.text(), "0");
    EXPECT_FALSE(grid(*dialog).item(1, 0)->text().isEmpty());
    // The new item is already in the data: type 321 goes from one item to two before any amount is
    // typed.
    EXPECT_EQ(actuals.ItemsOfType(321).Count(), 2u);

    // Typing 250.5 on the new item, added to the existing 100, gives 350.5 in the data, in the
    // grid cell and in the total label.
    typeInto(amount, "250.5");
    EXPECT_EQ(actuals.TotalOfType(321), 350.5_cur);
    EXPECT_EQ(grid(*dialog).item(1, 1)->text(), "$250.5");
    EXPECT_EQ(total(*dialog), "$350.5");
    EXPECT_GT(changes, 0);
    // Text that is not a number is marked and not stored: the item keeps the last
    // number typed.
    typeInto(amount, "12x");
    EXPECT_TRUE(amount.property("refused").toBool());
    // The amount is stored as each character is typed, so "1" and then "12" are kept before "x" is
    // refused: 100 + 12 = 112.
    EXPECT_EQ(actuals.TotalOfType(321), 112_cur);
    EXPECT_EQ(total(*dialog), "$112");
    // A negative amount is stored like any other: 100 + (-20) = 80.
    typeInto(amount, "-20");
    EXPECT_EQ(actuals.TotalOfType(321), 80_cur);

    // Description and notes are written straight to the item; the tab typed into the notes stays
    // in the text instead of moving focus.
    typeInto(child<QLineEdit>(*dialog, "editDescription"), "March");
    child<QPlainTextEdit>(*dialog, "reditNotes").setFocus();
    QTest::keyClicks(&child<QPlainTextEdit>(*dialog, "reditNotes"), "paid\tlate");
    // The added item is the second of type 321, after the one made by addItem; the pointer is kept
    // to show below that it survives deleting the first.
    const TJournalItem* added = actuals.ItemsOfType(321)[1];
    EXPECT_EQ(added->Descritpion(), "March");
    EXPECT_EQ(added->Notes(), "paid\tlate");
    // Enter in the notes starts a new line; it does not close the dialog.
    QTest::keyClick(&child<QPlainTextEdit>(*dialog, "reditNotes"), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(added->Notes(), "paid\tlate\n");

    // Delete removes the selected row's item and empties the fields.
    grid(*dialog).selectRow(0);
    // Selecting a row loads that item's amount into the edit, here the 100 of the first item.
    EXPECT_EQ(amount.text(), "100");
    QTest::mouseClick(&child<QPushButton>(*dialog, "btnDelete"), Qt::LeftButton);
    ASSERT_EQ(actuals.ItemsOfType(321).Count(), 1u);
    EXPECT_EQ(actuals.ItemsOfType(321)[0], added);
    // After the delete only the added item of -20 is left, so the label shows $-20 and the empty
    // selection disables the amount again.
    EXPECT_EQ(total(*dialog), "$-20");
    EXPECT_FALSE(amount.isEnabled());
    EXPECT_EQ(actuals.TotalOfType(322), 7_cur);

    // Escape closes as Ok: there is no cancel.
    grid(*dialog).selectRow(0);
    // With the only row reselected, typing 30 replaces the -20, and Escape then accepts the dialog
    // with that amount kept.
    typeInto(amount, "30");
    QTest::keyClick(&amount, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(actuals.TotalOfType(321), 30_cur);
}

TEST_F(JournalDialog, ARefusedAmountKeepsTheDialogOpenWithTheReason)
{
    auto dialog = open(321);
    dialog->show();
    // Add creates the item before anything is typed, so a refused amount still leaves one item of
    // type 321 in the data.
    QTest::mouseClick(&child<QPushButton>(*dialog, "btnAdd"), Qt::LeftButton);
    QLineEdit& amount = child<QLineEdit>(*dialog, "editAmount");
    typeInto(amount, "abc");
    const auto& problem = child<QLabel>(*dialog, "lblProblem");
    // Enter, Escape and Add each stay on the amount and say why.
    for (const auto& leave : std::vector<std::function<void()>> {
             [&] { QTest::keyClick(&amount, Qt::Key_Return); },
             [&] { QTest::keyClick(&amount, Qt::Key_Escape); },
             [&] { QTest::mouseClick(&child<QPushButton>(*dialog, "btnAdd"), Qt::LeftButton); },
         }) {
        // Each way of leaving is tried in turn on the same refused text; none closes the dialog,
        // and the reason label quotes the refused text.
        leave();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(problem.isVisible());
        EXPECT_EQ(problem.text(), "\"abc\" is not a number: type a number or delete the item.");
    }
    // Still only the one item from the first Add: clicking Add while the amount is refused made no
    // new item.
    EXPECT_EQ(actuals.ItemsOfType(321).Count(), 1u);
    // A number mends it, and the dialog closes.
    typeInto(amount, "95");
    EXPECT_FALSE(problem.isVisible());
    // With a number in place Return accepts and closes, and 95 is the only amount of type 321.
    QTest::keyClick(&amount, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(actuals.TotalOfType(321), 95_cur);
}

TEST_F(JournalDialog, OnALargeScreenTheDialogAndItsRowsGrowWithTheMainWindow)
{
    // Opened with the default scaling first, to compare its size and row height with the scaled
    // dialog below.
    const std::unique_ptr<TFormJournalItems> plain = open(321);
    const QSize plainSize = plain->size();
    const int plainRow = grid(*plain).verticalHeader()->defaultSectionSize();

    // A main window 1,000 pixels tall with "FullScreen" on: everything 1.3 times.
    pl::ui::TDialogScaling& scaling = pl::ui::DialogScaling();
    // The global scaling and screen scale are copied and restored right after the scaled dialog is
    // built, so only its construction sees the large screen and later tests get the defaults back.
    const pl::ui::TDialogScaling keptScaling = scaling;
    const pl::ui::TScreenScale keptScale = pl::ui::ScreenScale();
    scaling = { true, 1000 };
    pl::ui::ScreenScale().HeightScale = 13000;
    const std::unique_ptr<TFormJournalItems> large = open(321);
    scaling = keptScaling;
    pl::ui::ScreenScale() = keptScale;

    // The scaled dialog has a fixed size: its maximum equals its size.
    EXPECT_EQ(large->size(), QSize(494, 546));
    EXPECT_EQ(large->maximumSize(), QSize(494, 546));
    // Row height grows by the same factor in integer arithmetic: a default row of 30 pixels would
    // become 30 * 13 / 10 = 39.
    EXPECT_EQ(grid(*large).verticalHeader()->defaultSectionSize(), plainRow * 13 / 10);
    EXPECT_LT(plainSize.height(), large->height());
}

TEST_F(JournalDialog, DeleteTakesTheSelectedItemWhenIdsAreEmptyOrShared)
{
    // Read from a file, IDs may be empty; copies share them.
    TJournalItem* otherType = addItem(actuals, 902, 40_cur, "");
    // The rows of type 321 are 100 and 200 with empty IDs, then 300 and 400 sharing "shared"; the
    // item of type 902 must not be touched.
    TJournalItem* first = addItem(actuals, 321, 100_cur, "");
    TJournalItem* second = addItem(actuals, 321, 200_cur, "");
    addItem(actuals, 321, 300_cur, "shared");
    TJournalItem* fourth = addItem(actuals, 321, 400_cur, "shared");
    auto dialog = open(321);
    ASSERT_EQ(grid(*dialog).rowCount(), 4);

    // Row 1 is the 200, whose empty ID matches the 100 in row 0; deleting it must not take the
    // 100.
    grid(*dialog).selectRow(1);
    QTest::mouseClick(&child<QPushButton>(*dialog, "btnDelete"), Qt::LeftButton);
    // After the first delete the rows are 100, 300 and 400, so row 2 is the 400, which shares its
    // ID with the 300.
    grid(*dialog).selectRow(2);
    QTest::mouseClick(&child<QPushButton>(*dialog, "btnDelete"), Qt::LeftButton);

    const pl::TJournalItems left = actuals.ItemsOfType(321);
    // The 100 and the 300 are left, so the total label reads 100 + 300 = 400.
    ASSERT_EQ(left.Count(), 2u);
    EXPECT_EQ(left[0], first);
    EXPECT_EQ(left[1]->Amount(), 300_cur);
    EXPECT_EQ(actuals.ItemsOfType(902).Count(), 1u);
    EXPECT_EQ(actuals.ItemsOfType(902)[0], otherType);
    EXPECT_EQ(total(*dialog), "$400");
    (void)second;
    (void)fourth;
}

TEST_F(JournalDialog, TheCalendarSetsTheSelectedItemsDate)
{
    addItem(actuals, 321, 100_cur, "a");
    auto dialog = open(321);
    // Records the date the dialog hands to the chooser.
    pl::TDate offered = 0;
    // The chooser records the date it is offered, replaces it with 45000 and returns true to
    // accept it, so no calendar window opens.
    dialog->SetDateChooser([&offered](pl::TDate& date) {
        offered = date;
        date = 45000; // 15/03/2023
        return true;
    });
    grid(*dialog).selectRow(0);
    // The calendar opens on the item's own date, the 46000 from addItem, and writes the chosen
    // date back; the grid cell and the date field then show the same text.
    child<QAction>(*dialog, "editDateButton").trigger();
    EXPECT_EQ(offered, 46000);
    EXPECT_EQ(actuals.ItemsOfType(321)[0]->Date(), 45000);
    EXPECT_EQ(grid(*dialog).item(0, 0)->text(), child<QLineEdit>(*dialog, "editDate").text());
    EXPECT_FALSE(child<QLineEdit>(*dialog, "editDate").text().isEmpty());

    // F4 in the date field opens the same calendar.
    offered = 0;
    // F4 opens the chooser on the date now stored, 45000, which shows the first choice was kept.
    QTest::keyClick(&child<QLineEdit>(*dialog, "editDate"), Qt::Key_F4);
    EXPECT_EQ(offered, 45000);
}

TEST_F(JournalDialog, SplitsTheSelectedRepaymentIntoBothLoanJournals)
{
    // A 280,000 monthly main loan at 6.5 % over 25 years, drawn on 15/01/2024.
    pl::TCalculatorData property({});
    {
        pl::TBudgetData& budget = property.BudgetData();
        pl::TUpdateGuard guard(budget);
        budget.PropertyCosts().SetPurchasePrice(350000_cur);
        budget.PropertyCosts().SetDepositPercent(20_cur);
        budget.PropertyCosts().SetBalanceCostType(pl::ctLoan);
        pl::TLoan& loan = budget.Loan();
        loan.SetRate(6.5_cur);
        loan.SetPeriod(25);
        loan.SetFrequency(12);
        loan.SetRepaymentType(pl::rtPI);
    }
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(
        pl::encodeDateTime({ .year = 2024, .month = 1, .day = 15 }));
    // The main loan's schedule is computed from the same property the dialog is given, so the
    // expected interest comes from the same figures the split uses.
    const pl::Result<pl::TLoanSchedule> schedule = pl::ScheduleLoan(property, pl::slMain);
    ASSERT_TRUE(schedule.ok() && schedule.value().Rows.size() > 2);
    // Row 1 is the second repayment; its interest must be under the typed 2000 so that a positive
    // principal is left.
    const pl::TLoanScheduleRow& second = schedule.value().Rows[1];
    ASSERT_LT(second.Interest, 2000_cur);
    TActualData& journal = property.ActualData();
    // The scripted prompts answer confirmations from confirmAnswers in order and record each
    // prompt shown.
    pl::test::ScriptedPrompts prompts;

    TFormJournalItems dialog(journal, 803, "$", "Loan Principal");
    // Splitting needs the property for its loan schedule and the prompts to confirm with; the date
    // chooser puts the payment three days after the second repayment's date.
    dialog.SetRepaymentSplitting(property, prompts);
    dialog.SetDateChooser([&second](pl::TDate& date) {
        date = second.Date + 3;
        return true;
    });
    dialog.show();
    QPushButton& split = child<QPushButton>(dialog, "btnSplitBySchedule");
    EXPECT_TRUE(split.isVisible());
    // Visible for this journal but disabled until an item is selected.
    EXPECT_FALSE(split.isEnabled());
    EXPECT_FALSE(split.accessibleName().isEmpty());
    // The whole repayment typed as one principal item, paid three days after it was due.
    QTest::mouseClick(&child<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
    child<QAction>(dialog, "editDateButton").trigger();
    typeInto(child<QLineEdit>(dialog, "editAmount"), "2000");
    // After Add, the chosen date and an amount of 2000, the button is enabled.
    ASSERT_TRUE(split.isEnabled());

    // Declined: nothing changes.
    prompts.confirmAnswers = { false, true };
    QTest::mouseClick(&split, Qt::LeftButton);
    // One prompt was shown, and declining leaves the 2000 whole in type 803 with nothing in 802.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(journal.TotalOfType(803), 2000_cur);
    EXPECT_EQ(journal.ItemsOfType(802).Count(), 0u);

    // Confirmed: the typed item keeps the principal, a new interest item takes the rest.
    QTest::mouseClick(&split, Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 2u);
    // The confirmation names the interest formatted by ScreenMoney with the same "$" the dialog
    // was given.
    EXPECT_NE(prompts.shown[1].text.find("Loan Interest: " + pl::ui::fromQt(pl::ui::ScreenMoney(second.Interest, "$"))),
        std::string::npos)
        << prompts.shown[1].text;
    ASSERT_EQ(journal.ItemsOfType(803).Count(), 1u);
    ASSERT_EQ(journal.ItemsOfType(802).Count(), 1u);
    const TJournalItem& principal = *journal.ItemsOfType(803)[0];
    const TJournalItem& interest = *journal.ItemsOfType(802)[0];
    // Type 802 gets the schedule row's interest and the typed item keeps 2000 less that amount, so
    // the two still add up to 2000.
    EXPECT_EQ(interest.Amount(), second.Interest);
    EXPECT_EQ(principal.Amount(), 2000_cur - second.Interest);
    for (const TJournalItem* item : { &interest, &principal }) {
        // Both items take the date typed on the item, not the schedule's due date, and the same
        // description.
        EXPECT_EQ(item->Date(), second.Date + 3);
        EXPECT_EQ(item->Descritpion(), "Repayment split by the loan schedule");
    }
    // The dialog shows its own journal's part, selected.
    ASSERT_EQ(grid(dialog).rowCount(), 1);
    EXPECT_EQ(grid(dialog).currentRow(), 0);
    EXPECT_EQ(child<QLineEdit>(dialog, "editAmount").text(), pl::ui::ScreenPlainNumber(principal.Amount()));
    EXPECT_EQ(child<QLineEdit>(dialog, "editDescription").text(), "Repayment split by the loan schedule");

    // Journals of other types have no split.
    TFormJournalItems rent(journal, 321, "$", "Cash Receipts Rent");
    // The split button stays hidden for type 321 even with splitting set up.
    rent.SetRepaymentSplitting(property, prompts);
    rent.show();
    EXPECT_FALSE(child<QPushButton>(rent, "btnSplitBySchedule").isVisible());
}

// Main window fixture opened on a portfolio "Houses" of two owned properties, Unit 4 then Villa;
// SetUp switches to that portfolio's tab and puts its calculator on the Actual page.
class ActualPage : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Options are written before open() so the window starts with them; ShowCents is why the
        // page's figures below end in .00.
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn }, { "Villa", pl::ptOwn } });
        // ASSERT_NO_FATAL_FAILURE stops SetUp when open() fails an assertion, so no test runs on a
        // window that did not open.
        ASSERT_NO_FATAL_FAILURE(open());
        base().setCurrentIndex(1);
        frame().Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::Actual);
        QApplication::processEvents();
    }

    pl::ui::TPortfolioFrame& frame() const { return portfolioFrame(1); }
    pl::TCalculatorData& property(size_t index) const
    {
        return *frame().Portfolio().PropertyManager().PropertyList().at(index);
    }
    // Always the first property's journal, whatever property the page shows.
    TActualData& actuals() const { return property(0).ActualData(); }
    TFigureEdit& edit(const char* name) const { return child<TFigureEdit>(frame().Calculator().ActualPage(), name); }
    // Reads column 1 of one row of a figure grid on the Actual page.
    QString cell(const char* grid, int row) const
    {
        return child<pl::ui::TFigureGrid>(frame().Calculator().ActualPage(), grid).CellText(row, 1);
    }
};

TEST_F(ActualPage, TypedTotalsReplaceOnlyWhatIsTyped)
{
    // The two purchase-price entries are totalled on the page: 200,000 + 5,000 = 205,000.
    addItem(actuals(), 301, 200000_cur, "p1");
    addItem(actuals(), 301, 5000_cur, "p2");
    EXPECT_EQ(edit("editPropertyValuePurchasePrice").text(), "$205,000.00");

    // Tabbing through keeps both entries with their dates.
    TFigureEdit& price = edit("editPropertyValuePurchasePrice");
    // Entering and leaving the field without typing must not rewrite its entries; events are
    // processed so focus changes take effect before counting.
    price.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(&price, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(actuals().ItemsOfType(301).Count(), 2u);

    // Typing replaces them by one entry; a typed 0 is an entry too.
    typeAndLeave(price, "210000", TClearFirst::OnlyToEmpty);
    ASSERT_EQ(actuals().ItemsOfType(301).Count(), 1u);
    EXPECT_EQ(actuals().TotalOfType(301), 210000_cur);
    typeAndLeave(edit("editPropertyValueSalePrice"), "0", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(actuals().ItemsOfType(303).Count(), 1u);
    // The closing costs add up with the price, on the page's own closing-cost fields.
    addItem(actuals(), 707, 8000_cur, "");
    EXPECT_EQ(edit("editPurchasePriceTotal").text(), "$218,000.00");
    // Capital appreciation may be negative.
    typeAndLeave(edit("editPropertyValueCapitalAppreciation"), "-1500", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(actuals().TotalOfType(309), -1500_cur);
}

TEST_F(ActualPage, JournalTotalsAreReadOnlyAndOpenTheirJournal)
{
    // Sale costs alone: the net proceeds are negative.
    addItem(actuals(), 304, 1200_cur, "");
    // Types 304 and 306 come to 1,500; with no sale price the net proceeds show as -1,500.
    addItem(actuals(), 306, 300_cur, "");
    EXPECT_EQ(edit("editPropertyValueSoldOtherNetSaleProceeds").text(), "-$1,500.00");
    // The rent figure cannot be typed: it changes only through its journal.
    EXPECT_TRUE(edit("editPropertyIncomeRent").isReadOnly());

    QString caption;
    // whenShown runs the handler when a QDialog appears, so the journal dialog opened by trigger()
    // below is driven from inside: three items of 100, then Return closes it.
    pl::test::whenShown<QDialog>([&caption](QDialog& dialog) {
        caption = dialog.windowTitle();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(&child<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
            typeInto(child<QLineEdit>(dialog, "editAmount"), "100");
        }
        QTest::keyClick(&child<QLineEdit>(dialog, "editAmount"), Qt::Key_Return);
    });
    // The edit's button action opens its figure's journal; the caption and the three 321 items
    // show that the rent figure's journal is type 321.
    child<QAction>(edit("editPropertyIncomeRent"), "editPropertyIncomeRentButton").trigger();
    EXPECT_EQ(caption, "Cash Receipts Rent");
    EXPECT_EQ(actuals().ItemsOfType(321).Count(), 3u);
    // Three items of 100 make a rent of 300 and, with no other income, total income of 300.
    EXPECT_EQ(edit("editPropertyIncomeRent").text(), "$300.00");
    EXPECT_EQ(edit("editPropertyIncomeTotalIncome").text(), "$300.00");
    // The summary shows the year's receipts per display period (weekly by default).
    EXPECT_EQ(cell("asgCashFlow", 2), "$5.77");
}

TEST_F(ActualPage, SellNowOpensOnTheEstimatedMarketValueAndToday)
{
    // Set on the first property's budget before the click; the dialog's price field starts from
    // it.
    property(0).BudgetData().PropertyCosts().SetEstCurrentMarketValue(350000_cur);
    auto& sell = child<QPushButton>(frame().Calculator().ActualPage(), "btnSellNow");
    ASSERT_TRUE(sell.isVisible());
    bool shown = false;
    // The handler checks the dialog while it is open and accepts it so the click below returns;
    // shown proves the handler ran.
    pl::test::whenShown<pl::ui::TFormSellNow>([&](pl::ui::TFormSellNow& dialog) {
        shown = true;
        EXPECT_EQ(child<QLineEdit>(dialog, "editSellNowPrice").text(), "350000");
        EXPECT_EQ(child<QLineEdit>(dialog, "editSellNowDate").text(), pl::ui::toQt(pl::dateToText(pl::todayLocal())));
        // The test's program folder has no income tax tables: the dialog says so.
        ASSERT_FALSE(dialog.Gain());
        // Gain() holds an error when the gain cannot be worked out, and the problem label shows
        // exactly that error text.
        EXPECT_NE(dialog.Gain().error().find("income tax tables"), std::string::npos) << dialog.Gain().error();
        EXPECT_EQ(child<QLabel>(dialog, "lblSellNowProblem").text(), pl::ui::toQt(dialog.Gain().error()));
        dialog.accept();
    });
    QTest::mouseClick(&sell, Qt::LeftButton);
    EXPECT_TRUE(shown);
}

TEST_F(ActualPage, SummaryJudgesWithTheShownPropertysOwnBudget)
{
    // Unit 4's budget has a rate, the Villa's none; the same journal in each.
    property(0).BudgetData().PropertyCosts().SetPurchasePrice(500000_cur);
    property(0).BudgetData().Loan().SetRate(7_cur);
    property(0).BudgetData().PropertyCosts().SetBalanceCostType(pl::ctLoan);
    // Both properties get the same 20,800 of type 321 and 100,000 of type 821, so any difference
    // in the summary comes from their budgets.
    for (size_t p = 0; p < 2; ++p) {
        addItem(property(p).ActualData(), 321, 20800_cur, "");
        addItem(property(p).ActualData(), 821, 100000_cur, "");
    }
    EXPECT_EQ(cell("asgSummary", 7), "FAIL"); // NPP 20.8 % below 3 x 7
    EXPECT_EQ(cell("asgSummary", 8), ""); // no interest paid

    // The Actual page is selected again before clicking the second property tab, the Villa.
    frame().Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::Actual);
    QTest::mouseClick(&child<QTabBar>(frame(), "pcProperties"), Qt::LeftButton, {},
        child<QTabBar>(frame(), "pcProperties").tabRect(1).center());
    // Events are processed so the page shows the Villa's figures before the cells are read.
    QApplication::processEvents();
    EXPECT_EQ(&actuals(), &property(0).ActualData());
    // The Villa's budget has no rate: nothing to test, no value and no verdict.
    EXPECT_EQ(cell("asgSummary", 7), "");
    EXPECT_EQ(cell("asgSummary", 2), "");
}

} // namespace
