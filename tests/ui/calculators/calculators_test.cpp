// The calculator dialogs offscreen: typed values, shown results, the keypad and its
// keyboard, the menu that opens them, and a German display locale.
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/calculators/calendar_dialog.h"
#include "ui/calculators/loan_repayments_dialog.h"
#include "ui/calculators/rule_calculators.h"
#include "ui/calculators/value_calculators.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/widgets/keypad_dialog.h"
#include "ui/widgets/number_edit.h"
#include "ui/widgets/number_locale.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::Currency;
using pl::test::child;

// This switch always says no, so no field in these dialogs opens the keypad.
const pl::ui::TKeypadSwitch kNoKeypad = [] { return false; };

// child throws when no QLineEdit has that name, which fails the test.
QString text(const QWidget& dialog, const char* name)
{
    return child<QLineEdit>(dialog, name).text();
}

void type(QWidget& dialog, const char* name, const QString& value)
{
    // setText, with no key events: the results are expected to be recomputed on each text change.
    child<QLineEdit>(dialog, name).setText(value);
}

class Calculators : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        // The C locale fixes the separators the expectations use. TearDown sets it back after the
        // German test changes it.
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(Calculators, LoanRepaymentsShowsTheExampleAndCopiesLoanOne)
{
    pl::ui::TFormRepayments dialog(kNoKeypad);
    EXPECT_EQ(dialog.windowTitle(), "Repayments");
    EXPECT_EQ(text(dialog, "editMonthlyPI1"), "0");
    type(dialog, "editAmount1", "300,000");
    type(dialog, "editRate1", "7");
    // For 300,000 at 7% over 30 years, the interest-only year is 300000 × 0.07 = 21000 and the
    // month 1750. The monthly principal and interest of about 1995.91 shows as 1996.
    type(dialog, "editPeriod1", "30");
    // clang-format off
    const struct { const char* field; const char* shown; } shown[] = {
        { "editWeeklyPI1", "460" }, { "editFortnightlyPI1", "921" }, { "editMonthlyPI1", "1996" },
        { "editYearlyPI1", "23951" }, { "editWeeklyIO1", "404" }, { "editFortnightlyIO1", "808" },
        { "editMonthlyIO1", "1750" }, { "editYearlyIO1", "21000" },
    };
    // clang-format on
    for (const auto& s : shown)
        EXPECT_EQ(text(dialog, s.field), s.shown) << s.field;
    EXPECT_EQ(text(dialog, "editMonthlyPI2"), "0");

    // Copy puts loan 1's inputs into loan 2, whose results then match loan 1's.
    child<QPushButton>(dialog, "btnCopy").click();
    EXPECT_EQ(text(dialog, "editAmount2"), "300,000");
    EXPECT_EQ(text(dialog, "editMonthlyPI2"), "1996");

    // A rate that is not a number counts as 0 and the field says so.
    type(dialog, "editRate2", "abc");
    // At a rate of 0, 300000 over 360 months is 833.33, shown as 833, and interest-only is 0.
    EXPECT_EQ(text(dialog, "editMonthlyPI2"), "833");
    EXPECT_EQ(text(dialog, "editMonthlyIO2"), "0");
    const auto& rate = child<pl::ui::TNumberEdit>(dialog, "editRate2");
    // The refused property marks a field that did not read as a number; typing a number clears it.
    EXPECT_TRUE(rate.property("refused").toBool());
    EXPECT_EQ(rate.toolTip(), "\"abc\" is not a number");
    type(dialog, "editRate2", "7");
    EXPECT_FALSE(rate.property("refused").toBool());

    // Loan 1 emptied and copied: loan 2 empties and shows zeros.
    for (const char* field : { "editAmount1", "editRate1", "editPeriod1" })
        type(dialog, field, "");
    // Copying empty inputs empties loan 2's amount, and its results fall to 0.
    child<QPushButton>(dialog, "btnCopy").click();
    EXPECT_EQ(text(dialog, "editAmount2"), "");
    EXPECT_EQ(text(dialog, "editYearlyPI2"), "0");
    EXPECT_EQ(text(dialog, "editYearlyIO2"), "0");

    // Escape closes as Ok does.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Calculators, KeypadButtonsAndTheKeyboardGoThroughOneCalculator)
{
    // false allows decimals, and the amount of 7 units shows as 7.
    pl::ui::TFormKeypad keypad(false, Currency::fromUnits(7));
    EXPECT_EQ(keypad.windowTitle(), "Keypad");
    EXPECT_EQ(text(keypad, "editAmount"), "7");
    // The first digit replaces the shown 7, then 12 + 30 = gives 42, and the result is left
    // selected.
    for (const char* button : { "btn1", "btn2", "btnAdd", "btn3", "btn0", "btnEquals" })
        child<QPushButton>(keypad, button).click();
    EXPECT_EQ(text(keypad, "editAmount"), "42");
    EXPECT_EQ(child<QLineEdit>(keypad, "editAmount").selectedText(), "42");

    // Typed on the keyboard after "12 +", "30" starts a new number, as the buttons do.
    keypad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keypad));
    // After 12+, typing 30 shows 30. Backspace leaves 3, then 5 makes 35, and = gives 12 + 35 =
    // 47.
    QTest::keyClicks(&child<QLineEdit>(keypad, "editAmount"), "12+30");
    EXPECT_EQ(text(keypad, "editAmount"), "30");
    QTest::keyClick(&child<QLineEdit>(keypad, "editAmount"), Qt::Key_Backspace);
    QTest::keyClicks(&child<QLineEdit>(keypad, "editAmount"), "5=");
    EXPECT_EQ(text(keypad, "editAmount"), "47");

    // Enter with the focus on a digit is Ok, not another digit.
    child<QPushButton>(keypad, "btn7").setFocus();
    QTest::keyClick(&child<QPushButton>(keypad, "btn7"), Qt::Key_Return);
    EXPECT_EQ(keypad.result(), QDialog::Accepted);
    EXPECT_EQ(keypad.Finish(), Currency::fromUnits(47));

    // true means whole units only: the point button is disabled and the typed point is dropped, so
    // 15 / 4 = 3.75 shows as 4.
    pl::ui::TFormKeypad whole(true, Currency::fromUnits(10));
    EXPECT_FALSE(child<QPushButton>(whole, "btnPoint").isEnabled());
    whole.show();
    QTest::keyClicks(&child<QLineEdit>(whole, "editAmount"), "1.5/4=");
    EXPECT_EQ(text(whole, "editAmount"), "4");
}

TEST_F(Calculators, KeypadOpensOnTheMonitorBesideThePointer)
{
    // With a 300-high keypad at y 900 the bottom would be at 1200, so it is raised to 699. At x
    // 1200 the 200-wide keypad would pass 1280, so x becomes 1080. The last case is raised and
    // moved left both.
    const QRect screen(0, 0, 1280, 1024);
    const QSize size(200, 300);
    // clang-format off
    const struct { QPoint cursor; QPoint expected; } cases[] = {
        { { 100, 100 },   { 100, 100 } },
        { { 100, 900 },   { 100, 1024 - 25 - 300 } },   // bottom 25 pixels above the monitor's
        { { 1200, 100 },  { 1280 - 200, 100 } },        // inside the right edge
        { { 1279, 1023 }, { 1080, 699 } },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(pl::ui::KeypadPosition(c.cursor, size, screen), c.expected) << c.cursor.x() << "," << c.cursor.y();
    // A keypad taller than the monitor still opens at its top, not above it.
    EXPECT_EQ(pl::ui::KeypadPosition({ 50, 50 }, { 200, 1200 }, screen), QPoint(50, 0));
    // A monitor to the right of another.
    EXPECT_EQ(pl::ui::KeypadPosition({ 1300, 10 }, size, QRect(1280, 0, 800, 600)), QPoint(1300, 10));
}

TEST_F(Calculators, DoubleClickOpensTheKeypadOnlyWhenTheOptionIsOn)
{
    bool useKeypad = false;
    pl::ui::TNumberEdit edit;
    // The lambda reads useKeypad by reference, so setting it later switches the keypad on for this
    // same edit.
    edit.SetKeypad([&useKeypad] { return useKeypad; });
    edit.setText("5");
    edit.show();
    int opened = 0;
    // Each double click opens the keypad modally; this timer fires inside its event loop and
    // presses × 3, then Ok the first time and Cancel after that.
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* keypad = dynamic_cast<pl::ui::TFormKeypad*>(widget);
            if (!keypad || !keypad->isVisible())
                continue;
            ++opened;
            for (const char* button : { "btnMultiply", "btn3", opened == 1 ? "btnOk" : "btnCancel" })
                child<QPushButton>(*keypad, button).click();
        }
    });
    watcher.start();
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(edit.text(), "5");

    useKeypad = true;
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // 5 × 3 = 15.
    EXPECT_EQ(edit.text(), "15");
    // Cancel leaves the field as it was.
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(edit.text(), "15");
}

TEST_F(Calculators, WeeklyRentAndPercentageReturnTruncatedCents)
{
    pl::ui::TFormWeeklyRent rent(Currency::fromUnits(1500), kNoKeypad);
    EXPECT_EQ(rent.windowTitle(), "Weekly Rent");
    EXPECT_EQ(text(rent, "editRent"), "1500");
    // With no period chosen the index is −1, the weekly field shows 0 and Result is an empty
    // Currency.
    EXPECT_EQ(child<QComboBox>(rent, "cbRentPeriod").currentIndex(), -1);
    EXPECT_EQ(text(rent, "editWeeklyRent"), "0");
    EXPECT_EQ(rent.Result(), Currency());
    child<QComboBox>(rent, "cbRentPeriod").setCurrentText("Monthly");
    // Monthly 1500 × 12 / 52 = 346.1538; Result keeps 346.15 and the field shows the whole 346.
    EXPECT_EQ(text(rent, "editWeeklyRent"), "346");
    EXPECT_EQ(rent.Result().toString(), "346.15");
    type(rent, "editRent", "1500.50");
    // The rent field refuses 1500.50, and the weekly rent falls to 0.
    EXPECT_EQ(text(rent, "editWeeklyRent"), "0");
    EXPECT_TRUE(child<pl::ui::TNumberEdit>(rent, "editRent").property("refused").toBool());

    pl::ui::TFormPercentage percentage(Currency::fromUnits(450000), kNoKeypad);
    EXPECT_EQ(percentage.windowTitle(), "Percentage");
    percentage.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&percentage));
    EXPECT_EQ(QApplication::focusWidget(), &child<QLineEdit>(percentage, "editPercentage"));
    type(percentage, "editPercentage", "3.5");
    // 450000 × 3.5% = 15750, shown with two decimals.
    EXPECT_EQ(text(percentage, "editValue"), "15750.00");
    EXPECT_EQ(percentage.Result(), Currency::fromUnits(15750));
    type(percentage, "editPercentage", "-1");
    // A negative percentage gives 0.00.
    EXPECT_EQ(text(percentage, "editValue"), "0.00");
}

TEST_F(Calculators, ElevenSecondMarksAPriceAboveTheRuleInRed)
{
    pl::ui::TFormElevenSecond dialog(kNoKeypad);
    EXPECT_EQ(dialog.windowTitle(), "11 Second");
    EXPECT_EQ(child<QComboBox>(dialog, "cbRentPeriod").currentText(), "Weekly");
    type(dialog, "editRent", "400");
    type(dialog, "editPurchasePrice", "250000");
    // The rule price is 500 times the weekly rent, 500 × 400 = 200000, which is 80% of the 250000
    // price, so the percentage shows red. The rule rent is 250000 / 500 = 500.
    EXPECT_EQ(text(dialog, "editPercentage"), "%80.00");
    const auto textColour = [&] { return child<QLineEdit>(dialog, "editPercentage").palette().color(QPalette::Text); };
    EXPECT_EQ(textColour(), QColor(Qt::red));
    EXPECT_EQ(text(dialog, "editRulePrice"), "200000");
    EXPECT_EQ(text(dialog, "editRuleRent"), "500");
    type(dialog, "editPurchasePrice", "200000");
    EXPECT_EQ(text(dialog, "editPercentage"), "%100.00");
    EXPECT_NE(textColour(), QColor(Qt::red));
    child<QComboBox>(dialog, "cbRentPeriod").setCurrentText("Monthly");
    type(dialog, "editRent", "1600");
    // Monthly 1600 is 1600 × 12 / 52 = 369.23 a week, and × 500 gives 184615.
    EXPECT_EQ(text(dialog, "editRulePrice"), "184615");
}

TEST_F(Calculators, YieldSolvesEachFieldAndLeavesItOnAZeroDivisor)
{
    pl::ui::TFormYield dialog(kNoKeypad);
    EXPECT_EQ(dialog.windowTitle(), "Yield");
    type(dialog, "editRent", "400");
    type(dialog, "editPurchasePrice", "416000");
    child<QPushButton>(dialog, "btnSolveYield").click();
    // 400 × 52 / 416000 = 20800 / 416000 = 5%, and solving price or rent from the other two gives
    // the same figures back.
    EXPECT_EQ(text(dialog, "editYield"), "5.00");
    type(dialog, "editPurchasePrice", "");
    child<QPushButton>(dialog, "btnSolvePrice").click();
    EXPECT_EQ(text(dialog, "editPurchasePrice"), "416000");
    type(dialog, "editRent", "");
    child<QPushButton>(dialog, "btnSolveRent").click();
    EXPECT_EQ(text(dialog, "editRent"), "400.00");

    // A price of 0 divides nothing: the yield stays.
    type(dialog, "editPurchasePrice", "0");
    child<QPushButton>(dialog, "btnSolveYield").click();
    EXPECT_EQ(text(dialog, "editYield"), "5.00");
    // Nothing to solve from: the price stays empty.
    type(dialog, "editPurchasePrice", "");
    type(dialog, "editYield", "");
    child<QPushButton>(dialog, "btnSolvePrice").click();
    EXPECT_EQ(text(dialog, "editPurchasePrice"), "");

    child<QComboBox>(dialog, "cbRentPeriod").setCurrentText("Monthly");
    // Changing the period with an empty rent leaves the rent empty.
    EXPECT_EQ(text(dialog, "editRent"), "");
}

TEST_F(Calculators, CalendarKeepsTheDateItIsGiven)
{
    pl::ui::TFormCalendar calendar;
    EXPECT_EQ(calendar.windowTitle(), "Calendar");
    EXPECT_EQ(calendar.Date(), pl::todayLocal());
    pl::TDate date = 0;
    ASSERT_TRUE(pl::tryEncodeDate(2008, 2, 29, date));
    calendar.SetDate(date);
    EXPECT_EQ(calendar.Date(), date);
    EXPECT_EQ(child<QLabel>(calendar, "lblDate").text(), "29/02/2008");
    // A date of 0 leaves the shown date unchanged.
    calendar.SetDate(0);
    EXPECT_EQ(calendar.Date(), date);
    child<QCalendarWidget>(calendar, "calDate").setSelectedDate(QDate(2009, 7, 1));
    EXPECT_EQ(child<QLabel>(calendar, "lblDate").text(), "01/07/2009");
}

TEST_F(Calculators, GermanLocaleReadsAndShowsItsOwnSeparators)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The raw value holds four decimal places: 12505000 is 1250.5, and 25000 below is 2.5.
    pl::ui::TFormPercentage percentage(Currency::fromRaw(12505000), kNoKeypad);
    // Prefilled in the plain form of the locale.
    EXPECT_EQ(text(percentage, "editAmount"), "1250,5");
    type(percentage, "editAmount", "1.250,50");
    type(percentage, "editPercentage", "10");
    // 1.250,50 reads as 1250.50, and 10% of it is 125.05, shown as 125,05.
    EXPECT_EQ(text(percentage, "editValue"), "125,05");
    // The value handed back is a number, whose file form keeps ".".
    EXPECT_EQ(percentage.Result().toString4(), "125.0500");
    // With a point, 1250.50 is read as the same amount, and the result is unchanged.
    type(percentage, "editAmount", "1250.50");
    EXPECT_EQ(text(percentage, "editValue"), "125,05");

    pl::ui::TFormRepayments loans(kNoKeypad);
    type(loans, "editAmount1", "300.000");
    type(loans, "editRate1", "7,0");
    type(loans, "editPeriod1", "30");
    // In German, 300.000 is 300000 and 7,0 is 7, which gives the same 1996 as in the C locale.
    EXPECT_EQ(text(loans, "editMonthlyPI1"), "1996");

    pl::ui::TFormKeypad keypad(false, Currency::fromRaw(25000));
    EXPECT_EQ(text(keypad, "editAmount"), "2,5");
    EXPECT_EQ(child<QPushButton>(keypad, "btnPoint").text(), ",");
    // The symbol comes first, followed by the locale's grouping and decimal separators.
    EXPECT_EQ(pl::ui::ScreenMoney(Currency::fromRaw(12505000), "€"), QString::fromUtf8("€1.250,50"));
}

TEST_F(Calculators, TheCalculatorsMenuOpensEachDialog)
{
    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    pl::ui::TFormPlensMain window(folder.path(), &prompts);
    QMenu& menu = child<QMenu>(window, "mnuCalculators");
    QStringList captions;
    for (QAction* action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions,
        (QStringList { "Tax/Duty Tables", "Tax Benefit Estimator", "-", "Loan &Repayments", "&Weekly Rent", "Yield",
            "&Percentage", "-", "11 Second" }));
    EXPECT_EQ(menu.title(), "&Calculators");

    // clang-format off
    const struct { const char* action; const char* dialog; } commands[] = {
        { "actLoanRepayments", "FormRepayments" }, { "actWeeklyRent", "FormWeeklyRent" },
        { "act11SecondMarkII", "FormYield" }, { "actPercentage", "FormPercentage" },
        { "act11Second", "FormElevenSecond" }, { "actTables", "FormTables" },
        { "actTaxBenefit", "FormTaxBenefit" }, { "actCalculatorPref", "FormTablesCalcEditor" },
    };
    // clang-format on
    for (const auto& c : commands) {
        QString shown;
        // The timer fires inside the modal dialog's event loop, records its object name and
        // rejects it, so trigger returns.
        pl::test::whenShown<QDialog>([&shown](QDialog& dialog) {
            shown = dialog.objectName();
            dialog.reject();
        });
        // actCalculatorPref has no caption in the list above, yet it is expected to open the
        // calculator editor.
        window.Actions().Action(c.action)->trigger();
        EXPECT_EQ(shown, c.dialog) << c.action;
    }
}

} // namespace
