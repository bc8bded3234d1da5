// The portfolio frame, the property workspace and the budget views, driven through the
// main window as the user drives them.
#include "core/manage/portfolio.h"
#include "core/model/calculator_data.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/calculators/value_calculators.h"
#include "ui/shell/main_window.h"
#include "ui/views/budget_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/number_locale.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using pl::Currency;
using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TClearFirst;
using pl::test::typeAndLeave;
using pl::ui::TFigureEdit;
using pl::ui::TFormPlensMain;
using pl::ui::TPortfolioFrame;
using pl::operator""_cur;

class Workspace : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The options are written before open() so the reopened window reads them; ShowCents 1 is
        // why every money text below ends in cents, such as "$1,250.50".
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        // The portfolios are reached from index 1 on: frame(1) is Houses, with Unit 4 owned and
        // Villa being evaluated; frame(2) is Flats, with one owned flat; frame(3) is Empty. The
        // tests below depend on this order and on these property types.
        folder.writePortfolio(
            "20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn }, { "Villa", pl::ptEvaluating } });
        folder.writePortfolio("20200101000001.xml", "Flats", { { "Flat 1", pl::ptOwn } });
        folder.writePortfolio("20200101000002.xml", "Empty", {});
        ASSERT_NO_FATAL_FAILURE(open());
        // Index 1 shows Houses, so each test starts on the first portfolio with property 0, Unit
        // 4, current.
        base().setCurrentIndex(1);
    }

    TPortfolioFrame& frame(int index) const { return portfolioFrame(index); }
    pl::TCalculatorData& property(int portfolio, size_t index) const
    {
        // Properties are indexed in the order the portfolio file lists them, so property(1, 0) is
        // Unit 4 and property(1, 1) is Villa. The list holds pointers, which are dereferenced so
        // callers get a reference.
        return *frame(portfolio).Portfolio().PropertyManager().PropertyList().at(index);
    }
    // A field of the Budget page (the Actual page has closing and ongoing costs of the
    // same names).
    TFigureEdit& edit(const char* name, int portfolio = 1) const
    {
        return child<TFigureEdit>(frame(portfolio).Calculator().BudgetPage(), name);
    }
    // The pcProperties bar has one tab for each property the frame shows, so its current index
    // follows the chosen property.
    QTabBar& propertyTabs(int portfolio = 1) const { return child<QTabBar>(frame(portfolio), "pcProperties"); }

    void showBudget(int portfolio = 1) const
    {
        // The page is set on the calculator itself, not by clicking its tab.
        frame(portfolio).Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::Budget);
        // Events queued by the page change are handled here, so the Budget fields are in place
        // before a test types into them.
        QApplication::processEvents();
    }
};

TEST_F(Workspace, PortfolioFrameListsPropertiesAndSaysWhenThereAreNone)
{
    // ShownTitles keeps the file order, and the selector lists the same titles, so item 1 is
    // Villa.
    EXPECT_EQ(frame(1).ShownTitles(), (QStringList { "Unit 4", "Villa" }));
    QComboBox& selector = child<QComboBox>(frame(1), "cbSelectProperty");
    ASSERT_EQ(selector.count(), 2);
    EXPECT_EQ(selector.itemText(1), "Villa");
    EXPECT_FALSE(child<QLabel>(frame(1), "lblNoProperties").isVisibleTo(&frame(1)));

    base().setCurrentIndex(3);
    // The Empty portfolio shows the hint label and hides the calculator, because there is no
    // property to show.
    const QLabel& none = child<QLabel>(frame(3), "lblNoProperties");
    EXPECT_TRUE(none.isVisibleTo(&frame(3)));
    EXPECT_EQ(none.text(), "There are currently no properties in your portfolio, to add a property press CTRL + N");
    EXPECT_FALSE(frame(3).Calculator().isVisibleTo(&frame(3)));

    // Choosing in the selector shows that property.
    base().setCurrentIndex(1);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user
    // choices, so the signal is emitted by hand as a click would.
    selector.setCurrentIndex(1);
    emit selector.activated(1);
    EXPECT_EQ(frame(1).CurrentProperty(), &property(1, 1));
    EXPECT_EQ(propertyTabs().currentIndex(), 1);

    // The property-type selector filters the tabs of every portfolio.
    child<QComboBox>(*window, "cbPropertyTypeDisplay").setCurrentIndex(pl::ptEvaluating);
    // The handler is called directly, so the filter applies at once and does not wait on any
    // signal from the combo.
    window->cbPropertyTypeDisplayChange();
    // Filtering on ptEvaluating leaves only Villa in Houses. Flats holds only an owned flat, so
    // its list empties and its hint label appears.
    EXPECT_EQ(frame(1).ShownTitles(), QStringList { "Villa" });
    EXPECT_EQ(frame(2).ShownTitles(), QStringList());
    EXPECT_TRUE(child<QLabel>(frame(2), "lblNoProperties").isVisibleTo(&frame(2)));
}

TEST_F(Workspace, BudgetFieldsWriteWhatIsTypedAndShowWhatIsDerived)
{
    showBudget();
    screenshot(*window, "budget-empty");
    pl::TBudgetData& budget = property(1, 0).BudgetData();

    // The currency sign and the thousands separator are accepted on input. The stored value is
    // 1250.5, and the field shows it formatted again.
    typeAndLeave(edit("editRentWeeklyRent"), "$1,250.50", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.Rent().WeeklyRent(), 1250.5_cur);
    EXPECT_EQ(edit("editRentWeeklyRent").text(), "$1,250.50");

    typeAndLeave(edit("editRentExpectedOccupancy"), "60", TClearFirst::OnlyToEmpty);
    // An occupancy of 60 weeks against a 52-week year gives 60 / 52 × 100 = 115.384…, shown as
    // 115.38.
    EXPECT_EQ(edit("editRentExpectedOccupancyPercent").text(), "115.38");
    // The adjusted rent counts at most 52 weeks.
    EXPECT_EQ(edit("editRentAdjustedWeeklyRental").text(), "$1,250.50");

    typeAndLeave(edit("editPropertyCostsPurchasePrice"), "500000", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editPropertyCostsDepositPercent"), "20", TClearFirst::OnlyToEmpty);
    // The deposit is 20 % of 500000, which is 100000. Because it comes from the percentage, the
    // field is read-only, and the balance is 500000 − 100000 = 400000.
    EXPECT_EQ(edit("editPropertyCostsDeposit").text(), "$100,000.00");
    EXPECT_TRUE(edit("editPropertyCostsDeposit").isReadOnly());
    EXPECT_EQ(edit("editPropertyCostsBalance").text(), "$400,000.00");
    // The balance is funded by the loan by default, the deposit by cash.
    EXPECT_EQ(edit("editLoanAmount").text(), pl::ui::ScreenMoney(budget.LoanNeeded(), "$"));
    EXPECT_EQ(edit("editPropertyCostsCashNeededTotal").text(), pl::ui::ScreenMoney(budget.CashNeeded(), "$"));

    // A locked deposit takes nothing typed; clearing the percentage unlocks it.
    edit("editPropertyCostsDeposit").setText("5");
    // Commit returns false on a locked field, and the stored deposit keeps its derived 100000.
    EXPECT_FALSE(edit("editPropertyCostsDeposit").Commit());
    EXPECT_EQ(budget.PropertyCosts().Deposit().Value(), 100000_cur);
    // Clearing the percentage stores an empty Currency, which unlocks the deposit. The deposit
    // keeps its last derived amount and is not reset to zero.
    typeAndLeave(edit("editPropertyCostsDepositPercent"), "", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.PropertyCosts().DepositPercent(), Currency());
    EXPECT_FALSE(edit("editPropertyCostsDeposit").isReadOnly());
    EXPECT_EQ(budget.PropertyCosts().Deposit().Value(), 100000_cur);

    // A minus is kept where it means something and refused elsewhere; a refused text is
    // marked and never stored.
    typeAndLeave(edit("editPropertyCostsEstCapitalAppreciation"), "-5000", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.PropertyCosts().EstCapitalAppreciation(), -5000_cur);
    // A refused text leaves the earlier rent of 1250.5 in the data and sets the "refused"
    // property, which marks the field.
    typeAndLeave(edit("editRentWeeklyRent"), "-5", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.Rent().WeeklyRent(), 1250.5_cur);
    EXPECT_TRUE(edit("editRentWeeklyRent").property("refused").toBool());
    // A fractional occupancy is also refused, so the 60 typed earlier stays stored.
    typeAndLeave(edit("editRentExpectedOccupancy"), "48.5", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.Rent().ExpectedOccupancy(), 60);
    screenshot(*window, "budget-filled");
}

TEST_F(Workspace, DerivedFiguresAreNeverRefused)
{
    // A read-only field shows what the program derived: a negative value (a sale at a
    // loss) is shown as it is, in the read-only colour.
    TFigureEdit derived;
    derived.SetLocked(true);
    derived.setText("-15000");
    EXPECT_FALSE(derived.property("refused").toBool());
    // ShowRefusal has no effect on a locked field, so a derived value can never carry the refused
    // mark.
    derived.ShowRefusal("must not be negative");
    EXPECT_FALSE(derived.property("refused").toBool());
    const QColor readOnly = derived.palette().color(QPalette::Base);
    // A locked field takes the application's Window colour as its Base colour, and this is the
    // read-only look checked again below.
    EXPECT_EQ(readOnly, QApplication::palette(&derived).color(QPalette::Window));

    // A typed text refused before the field became read-only loses its mark.
    TFigureEdit typed;
    // An unlocked TFigureEdit refuses "-5" as soon as the text is set, so negatives are refused by
    // default.
    typed.setText("-5");
    EXPECT_TRUE(typed.property("refused").toBool());
    // Locking clears the earlier mark and switches the field to the read-only colour.
    typed.SetLocked(true);
    EXPECT_FALSE(typed.property("refused").toBool());
    EXPECT_EQ(typed.palette().color(QPalette::Base), readOnly);
}

TEST_F(Workspace, LeavingAnUntouchedFieldWritesNothing)
{
    // ShowCents 0 is written and the window is opened again, so the money fields show whole
    // dollars.
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "0" } });
    ASSERT_NO_FATAL_FAILURE(open());
    base().setCurrentIndex(1);
    showBudget();
    pl::TBudgetData& budget = property(1, 0).BudgetData();
    budget.PropertyCosts().SetPurchasePrice(1234.56_cur);
    // 1234.56 is rounded to $1,235 for display only, and the data keeps the cents.
    EXPECT_EQ(edit("editPropertyCostsPurchasePrice").text(), "$1,235");

    TFigureEdit& price = edit("editPropertyCostsPurchasePrice");
    price.setFocus(Qt::TabFocusReason);
    // Focus goes in and Tab leads out with nothing typed. If the shown "$1,235" were read back,
    // the price would drop to 1235.
    QTest::keyClick(&price, Qt::Key_Tab);
    QApplication::processEvents();
    // The hidden cents survive a walk through the field.
    EXPECT_EQ(budget.PropertyCosts().PurchasePrice(), 1234.56_cur);
    EXPECT_EQ(price.text(), "$1,235");
}

TEST_F(Workspace, ValuesOutOfRangeAreRefusedWhereTypedAndEscapeTakesTypingBack)
{
    showBudget();
    pl::TBudgetData& budget = property(1, 0).BudgetData();
    // With the balance funded by the loan, the price sets the loan size, which the last case below
    // needs.
    budget.PropertyCosts().SetBalanceCostType(pl::ctLoan);
    typeAndLeave(edit("editPropertyCostsPurchasePrice"), "650000", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editPropertyCostsDepositPercent"), "20", TClearFirst::OnlyToEmpty);
    struct Case {
        const char* Field;
        const char* Typed;
        const char* Reason;
    };
    // A deposit above the price, a term no lender gives, and a price whose loan no
    // loan amount can hold: each marked with its reason and never written.
    const Case cases[] = {
        { "editPropertyCostsDepositPercent", "150", "\"150\" must not be more than 100" },
        { "editLoanPeriod", "250", "\"250\" must not be more than 100" },
        { "editLoanRate", "101", "\"101\" must not be more than 100" },
        { "editPropertyCostsPurchasePrice", "9000000000",
            "\"9000000000\" would make the loan larger than the largest loan Proplens can hold (2,147,483,647)" },
    };
    // Each refused text stays in the field as typed so it can be corrected, and its tooltip gives
    // the reason.
    for (const Case& c : cases) {
        typeAndLeave(edit(c.Field), c.Typed, TClearFirst::OnlyToEmpty);
        EXPECT_TRUE(edit(c.Field).property("refused").toBool()) << c.Field;
        EXPECT_EQ(edit(c.Field).toolTip().toStdString(), c.Reason) << c.Field;
        EXPECT_EQ(edit(c.Field).text(), c.Typed) << c.Field;
    }
    // None of the refused texts reached the data: the values typed before the loop, 20 and 650000,
    // remain.
    EXPECT_EQ(budget.PropertyCosts().DepositPercent(), 20_cur);
    EXPECT_EQ(budget.PropertyCosts().PurchasePrice(), 650000_cur);

    // Escape drops what was typed and shows the stored value again; Tab then writes nothing.
    TFigureEdit& rent = edit("editRentWeeklyRent");
    typeAndLeave(rent, "480", TClearFirst::OnlyToEmpty);
    rent.setFocus(Qt::TabFocusReason);
    // Selecting all first makes "999" replace the shown "$480.00" and not add to it.
    rent.selectAll();
    QTest::keyClicks(&rent, "999");
    QTest::keyClick(&rent, Qt::Key_Escape);
    // Escape restores the formatted stored value. The Tab that follows therefore finds nothing new
    // and leaves 480 stored.
    EXPECT_EQ(rent.text(), "$480.00");
    QTest::keyClick(&rent, Qt::Key_Tab);
    EXPECT_EQ(budget.Rent().WeeklyRent(), 480_cur);
}

TEST_F(Workspace, F4AndAltDownOpenAFieldsCalculator)
{
    showBudget();
    TFigureEdit& rent = edit("editRentWeeklyRent");
    EXPECT_TRUE(rent.toolTip().contains(QStringLiteral("F4 or Alt+Down")));
    int opened = 0;
    // The loop runs once for F4 and once for Alt+Down, and each pass must open the weekly-rent
    // dialog.
    for (const auto& [key, modifiers] : { std::pair { Qt::Key_F4, Qt::KeyboardModifiers() },
             std::pair { Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier) } }) {
        // The callback is armed before the key press and runs when a TFormWeeklyRent appears. It
        // counts the dialog and rejects it, so the data is left alone.
        pl::test::whenShown<pl::ui::TFormWeeklyRent>([&opened](pl::ui::TFormWeeklyRent& dialog) {
            ++opened;
            dialog.reject();
        });
        // Focus is set again on each pass, so each key press goes to the rent field.
        rent.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&rent, key, modifiers);
        QApplication::processEvents();
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(Workspace, TabFollowsTheReadingOrderOfEachRow)
{
    showBudget();
    pl::TBudgetData& budget = property(1, 0).BudgetData();
    // Clearing the percentage unlocks the deposit, which puts it in the tab order the list below
    // expects.
    budget.PropertyCosts().SetDepositPercent(Currency());
    // Each row's field, then the combo that says what pays it, then the next row (the
    // balance is derived and takes no focus).
    const char* const order[] = { "editPropertyCostsDepositPercent", "editPropertyCostsDeposit",
        "cbPropertyCostsDeposit", "cbPropertyCostsBalance", "editPropertyCostsEstMarketValue" };
    edit(order[0]).setFocus(Qt::TabFocusReason);
    for (const char* expected : order) {
        // ASSERT stops the walk if the focus is lost, since the next key press needs a focused
        // widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Closing costs: Legal Costs, its combo, then the next cost.
    edit("editPropertyCostsLegalCosts").setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cbPropertyCostsLegalCosts");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Only the kind of the next widget is checked, a figure edit, not which cost it is.
    EXPECT_TRUE(dynamic_cast<TFigureEdit*>(QApplication::focusWidget()))
        << QApplication::focusWidget()->objectName().toStdString();
}

TEST_F(Workspace, WhatIfKeepsTheBudgetUntilAccepted)
{
    showBudget();
    pl::TCalculatorData& shown = property(1, 0);
    typeAndLeave(edit("editRentWeeklyRent"), "400", TClearFirst::OnlyToEmpty);
    QFrame& mode = child<QFrame>(frame(1), "pnlMode");
    const auto colour = [&mode] { return mode.palette().color(QPalette::Window).name(); };
    // The mode panel's Window colour shows whether Budget or What-if is on. The two colour strings
    // checked here are the only values the test compares.
    EXPECT_EQ(colour(), "#e3f0e3");

    child<QRadioButton>(frame(1), "rbWhatIf").click();
    EXPECT_EQ(colour(), "#ffff80");
    EXPECT_TRUE(child<QToolButton>(frame(1), "sbAccept").isEnabled());
    typeAndLeave(edit("editRentWeeklyRent"), "999", TClearFirst::OnlyToEmpty);
    screenshot(*window, "budget-what-if");

    // Switching back shows the budget's 400, so typing in What-if mode never touched the budget
    // figures.
    child<QRadioButton>(frame(1), "rbBudget").click();
    EXPECT_EQ(edit("editRentWeeklyRent").text(), "$400.00");
    EXPECT_EQ(colour(), "#e3f0e3");
    child<QRadioButton>(frame(1), "rbWhatIf").click();
    EXPECT_EQ(edit("editRentWeeklyRent").text(), "$999.00");

    // Reset brings the budget back at once; Accept makes the what-if the budget.
    child<QToolButton>(frame(1), "sbReset").click();
    EXPECT_EQ(edit("editRentWeeklyRent").text(), "$400.00");
    typeAndLeave(edit("editRentWeeklyRent"), "777", TClearFirst::OnlyToEmpty);
    // Accept writes the what-if 777 into the budget, returns to mode 0 and disables itself until
    // What-if is chosen again.
    child<QToolButton>(frame(1), "sbAccept").click();
    EXPECT_EQ(shown.WhatIfMode(), 0);
    EXPECT_TRUE(child<QRadioButton>(frame(1), "rbBudget").isChecked());
    EXPECT_FALSE(child<QToolButton>(frame(1), "sbAccept").isEnabled());
    EXPECT_EQ(shown.BudgetData().Rent().WeeklyRent(), 777_cur);

    // Showing a property in the other mode sets the colour and Accept from it.
    shown.ChangeWhatIfMode(1);
    clickTab(propertyTabs(), 1);
    clickTab(propertyTabs(), 0);
    EXPECT_EQ(colour(), "#ffff80");
    EXPECT_TRUE(child<QRadioButton>(frame(1), "rbWhatIf").isChecked());
}

TEST_F(Workspace, ATypedValueReachesItsOwnPropertyWhenATabIsClicked)
{
    showBudget();
    TFigureEdit& price = edit("editPropertyCostsPurchasePrice");
    price.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The digits are typed but not committed: no Tab or Enter follows.
    QTest::keyClicks(&price, "123456");
    // The click on another property's tab leaves the focus in the field.
    clickTab(propertyTabs(), 1);
    EXPECT_EQ(frame(1).CurrentProperty(), &property(1, 1));
    EXPECT_EQ(property(1, 0).BudgetData().PropertyCosts().PurchasePrice(), 123456_cur);
    EXPECT_EQ(property(1, 1).BudgetData().PropertyCosts().PurchasePrice(), Currency());
    EXPECT_EQ(price.text(), "$0.00");

    // So it does when the page or the portfolio changes.
    price.selectAll();
    QTest::keyClicks(&price, "777");
    clickTab(*child<QTabWidget>(frame(1), "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::Details);
    EXPECT_EQ(property(1, 1).BudgetData().PropertyCosts().PurchasePrice(), 777_cur);
}

TEST_F(Workspace, EveryPortfolioShowsTheSamePage)
{
    QTabWidget& pages = child<QTabWidget>(frame(1), "pcCalculator");
    // Clicking a page tab in one portfolio moves the calculators of the other portfolios to the
    // same page.
    clickTab(*pages.tabBar(), pl::ui::TCalculatorFrame::Budget);
    EXPECT_EQ(frame(2).Calculator().CurrentPage(), pl::ui::TCalculatorFrame::Budget);
    EXPECT_EQ(frame(3).Calculator().CurrentPage(), pl::ui::TCalculatorFrame::Budget);
}

TEST_F(Workspace, EachPageTabShowsItsOwnDrawingAndIsNamed)
{
    QTabWidget& pages = child<QTabWidget>(frame(1), "pcCalculator");
    const QStringList names { "Details", "Budget", "Actual", "History", "Projection" };
    // The five names fix both the number of pages and their order.
    ASSERT_EQ(pages.count(), names.size());
    std::vector<QImage> drawn;
    for (int index = 0; index < pages.count(); ++index) {
        EXPECT_EQ(pages.tabToolTip(index), names[index]);
        EXPECT_EQ(pages.tabBar()->accessibleTabName(index), names[index]);
        const QImage image = pages.tabIcon(index).pixmap(QSize(48, 48)).toImage();
        ASSERT_FALSE(image.isNull()) << names[index].toStdString();
        // Drawn crisp at twice the tab's size: a scalable drawing, not a stretched bitmap.
        EXPECT_EQ(image.size(), QSize(48, 48));
        // Each icon is compared with every icon drawn before it, so no two pages share a drawing.
        for (const QImage& other : drawn)
            EXPECT_NE(image, other) << names[index].toStdString() << " looks like another page's icon";
        drawn.push_back(image);
    }
}

TEST_F(Workspace, CopyBudgetToActualAsksAndIsOfferedOnBudgetAndActualOnly)
{
    QTabWidget& pages = child<QTabWidget>(frame(1), "pcCalculator");
    QTabBar& strip = *pages.tabBar();
    // The lambda reports whether a context menu appeared. When it does, the lambda checks that the
    // menu holds one action, runs that action and closes the menu.
    const auto rightClick = [&strip] {
        bool menuShown = false;
        pl::test::whenShown<QMenu>([&menuShown](QMenu& menu) {
            menuShown = true;
            // ASSERT inside this void lambda leaves only the lambda, and the test goes on.
            ASSERT_EQ(menu.actions().size(), 1);
            EXPECT_EQ(menu.actions()[0]->text(), "Copy Budget to Actual");
            menu.actions()[0]->trigger();
            menu.close();
        });
        emit strip.customContextMenuRequested(strip.rect().center());
        // The wait lets the menu show and the armed callback run before menuShown is read.
        QTest::qWait(60);
        return menuShown;
    };
    pl::TActualData& actuals = property(1, 0).ActualData();
    // No menu on the Details page.
    EXPECT_FALSE(rightClick());

    clickTab(strip, pl::ui::TCalculatorFrame::Budget);
    property(1, 0).BudgetData().PropertyCosts().SetPurchasePrice(300000_cur);
    // The scripted prompt declines, so the actuals stay empty, and the prompt text is still
    // recorded for the check below.
    prompts.confirmAnswers = { false };
    EXPECT_TRUE(rightClick());
    EXPECT_TRUE(actuals.JournalItems().empty());
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text,
        "This will clear all Actual data and replace it with the current budget data.\rClick Ok to continue!");

    // This time the prompt accepts, and the copy is started from the Actual page to show the menu
    // is offered there too.
    prompts.confirmAnswers = { true };
    clickTab(strip, pl::ui::TCalculatorFrame::Actual);
    EXPECT_TRUE(rightClick());
    // The copy fills the journal with 38 items. The total for type 301 carries the 300000 price
    // set on the budget.
    EXPECT_EQ(actuals.JournalItems().size(), 38U);
    EXPECT_EQ(actuals.TotalOfType(301), 300000_cur);
}

} // namespace

namespace {

TEST_F(Workspace, ClosingCostsFollowTheirFundingAndFeesTheirPercentage)
{
    showBudget();
    pl::TBudgetData& budget = property(1, 0).BudgetData();
    typeAndLeave(edit("editPropertyCostsPurchasePrice"), "400000", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editPropertyCostsLegalCosts"), "1500", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editPropertyCostsStampDuty"), "14000", TClearFirst::OnlyToEmpty);
    // The closing costs are 1500 + 14000 = 15500, and adding the 400000 price gives 415500.
    EXPECT_EQ(edit("editPropertyCostsTotal").text(), "$15,500.00");
    EXPECT_EQ(edit("editPurchasePriceTotal").text(), "$415,500.00");

    // Every closing cost to the loan in one choice.
    QComboBox& all = child<QComboBox>(frame(1), "cbPropertyCostsSetAllTo");
    all.setCurrentIndex(pl::ctLoan);
    // As with the property selector, the activated signal is emitted by hand, because
    // setCurrentIndex does not send it.
    emit all.activated(pl::ctLoan);
    for (const char* combo : { "cbPropertyCostsLegalCosts", "cbPropertyCostsStampDuty", "cbPropertyCostsFindersFee" })
        EXPECT_EQ(child<QComboBox>(frame(1), combo).currentText(), "Loan") << combo;
    EXPECT_EQ(budget.ClosingCosts().StampDuty().CostType(), pl::ctLoan);
    // With every closing cost on the loan, the loan needed holds at least the 15500 of costs.
    EXPECT_GE(budget.LoanNeeded(), 15500_cur);
    EXPECT_EQ(edit("editLoanAmount").text(), pl::ui::ScreenMoney(budget.LoanNeeded(), "$"));

    // The management fee follows its percentage of the year's rent and cannot be typed
    // over; at 0 % it keeps the amount and can be.
    typeAndLeave(edit("editRentWeeklyRent"), "400", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editOngoingCostsPropertyManagementFeesPercent"), "8", TClearFirst::OnlyToEmpty);
    // The fee is 8 % of a year's rent: 400 × 52 = 20800, and 20800 × 0.08 = 1664.
    EXPECT_EQ(edit("editOngoingCostsPropertyManagementFees").text(), "$1,664.00");
    EXPECT_TRUE(edit("editOngoingCostsPropertyManagementFees").isReadOnly());
    // At 0 % the fee keeps its last amount, 1664, and becomes editable.
    typeAndLeave(edit("editOngoingCostsPropertyManagementFeesPercent"), "0", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(edit("editOngoingCostsPropertyManagementFees").text(), "$1,664.00");
    EXPECT_FALSE(edit("editOngoingCostsPropertyManagementFees").isReadOnly());
    typeAndLeave(edit("editOngoingCostsPropertyManagementFees"), "1700", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(budget.OngoingCosts().PropertyManagementFeesWeekly(), 1700_cur);

    typeAndLeave(edit("editOngoingCostsCouncilRates"), "1800", TClearFirst::OnlyToEmpty);
    typeAndLeave(edit("editOngoingCostsDepreciation"), "2500", TClearFirst::OnlyToEmpty);
    EXPECT_EQ(child<QLabel>(frame(1).Calculator().BudgetPage(), "lblTotalCashCostsValue").text(),
        pl::ui::ScreenMoney(budget.OngoingCosts().CashPaymentsFull(), "$"));
    // The full ongoing total exceeds the cash payments by exactly the 2500 typed as depreciation.
    // Depreciation is counted in the full total but is not paid in cash.
    EXPECT_EQ(budget.OngoingCosts().TotalOngoingFull() - budget.OngoingCosts().CashPaymentsFull(), 2500_cur);
    screenshot(*window, "budget-costs");
}

} // namespace
