// The Loan Schedule dialog, opened from the Budget page's loan panel: the repayments
// and year subtotals of the core's schedule, and events edited in the dialog stored in
// the property and saved with it.
#include "core/calc/loan_schedule.h"
#include "core/manage/portfolio.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/finance.h"
#include "core/model/property_details.h"
#include "core/reports/loan_schedule_report.h"
#include "core/reports/report_document.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/calculators/calendar_dialog.h"
#include "ui/reports/report_preview.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/loan_schedule_dialog.h"
#include "ui/views/portfolio_frame.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::ui::TCalculatorFrame;
using pl::ui::TFormLoanSchedule;
using pl::operator""_cur;

// Names the portfolio file written in SetUp and reloaded after saving.
const char* const kPortfolio = "20200101000000.xml";

// Uses EXPECT rather than ASSERT because ASSERT macros need a void function; a failed encode is
// reported and 0 is returned.
pl::TDate day(int year, int month, int d)
{
    pl::TDate date = 0;
    EXPECT_TRUE(pl::tryEncodeDate(year, month, d, date));
    return date;
}

class LoanScheduleDialog : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        folder.writePortfolio(kPortfolio, "Houses", { { "Unit 4", pl::ptOwn } });
        ASSERT_NO_FATAL_FAILURE(open());
        // Index 0 is the Home tab, so 1 brings the portfolio's workspace to the front.
        base().setCurrentIndex(1);
        // 300,000 with a 20 % deposit in cash and 240,000 borrowed at 6 % over 25 years,
        // repaid monthly from settlement on 15 January 2024: the first month's interest
        // is 1,200.
        pl::TBudgetData& budget = property().BudgetData();
        // BeginUpdate and EndUpdate bracket the budget changes so they are applied as one batch.
        budget.BeginUpdate();
        budget.PropertyCosts().SetPurchasePrice(300000_cur);
        budget.PropertyCosts().SetDepositPercent(20_cur);
        budget.PropertyCosts().Deposit().SetCostType(pl::ctCash);
        budget.PropertyCosts().SetBalanceCostType(pl::ctLoan);
        budget.Loan().SetRate(6_cur);
        budget.Loan().SetPeriod(25);
        // Twelve repayments a year makes the schedule monthly; 240,000 × 6 % ÷ 12 gives the first
        // month's 1,200 interest.
        budget.Loan().SetFrequency(12);
        budget.EndUpdate();
        property().DemographicData().PropertyDetails().SetPurchaseSettlementDate(day(2024, 1, 15));
        // The Budget page holds the loan panel's schedule button, and processEvents lets the page
        // be built before it is looked up.
        calculator().SetCurrentPage(TCalculatorFrame::Budget);
        QApplication::processEvents();
    }

    TCalculatorFrame& calculator() const { return portfolioFrame(1).Calculator(); }
    pl::TCalculatorData& property() const
    {
        return *portfolioFrame(1).Portfolio().PropertyManager().PropertyList().at(0);
    }
    // Presses the main loan's schedule button and runs check on the dialog it opens,
    // which is then closed with its Close button.
    void withDialog(const std::function<void(TFormLoanSchedule&)>& check)
    {
        bool shown = false;
        // The handler runs once the dialog appears, performs the checks, and closes it so the
        // click below can return.
        pl::test::whenShown<TFormLoanSchedule>([&](TFormLoanSchedule& dialog) {
            shown = true;
            check(dialog);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnLoanScheduleClose"), Qt::LeftButton);
        });
        // This click returns only after the dialog has closed; shown proves it opened at all.
        QTest::mouseClick(&child<QPushButton>(calculator(), "btnLoanSchedule"), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
    static QString cell(TFormLoanSchedule& dialog, const char* grid, int row, int column)
    {
        // A missing cell yields an empty string, so an out-of-range row fails the comparison
        // instead of crashing.
        const QTableWidgetItem* item = child<QTableWidget>(dialog, grid).item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(LoanScheduleDialog, ShowsTheCoresRepaymentsAndAnAddedExtraRepaymentsSavings)
{
    // The schedule is computed here straight from the core, so the dialog can be checked against
    // it.
    const pl::Result<pl::TLoanSchedule> core = pl::ScheduleLoan(property(), pl::slMain);
    ASSERT_TRUE(core.ok()) << core.error();
    // The portfolio's financial year start decides where each year's subtotal falls.
    const int32_t firstMonth = portfolioFrame(1).Portfolio().Header().FinYearStart;
    const std::vector<pl::TLoanScheduleYear> years = pl::ScheduleYears(core.value().Rows, firstMonth);
    ASSERT_FALSE(years.empty());

    withDialog([&](TFormLoanSchedule& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Loan Schedule");
        EXPECT_EQ(child<QComboBox>(dialog, "cbLoanScheduleLoan").currentText(), "Main loan");
        const char* grid = "asgLoanScheduleRepayments";
        // Row 0 is a heading row, so the first repayment is row 1, a month after the 15 January
        // settlement.
        EXPECT_EQ(cell(dialog, grid, 1, 0), "1");
        EXPECT_EQ(cell(dialog, grid, 1, 1), "15/02/2024");
        EXPECT_EQ(cell(dialog, grid, 1, 4), "$1,200.00");
        // Every figure of the first rows is the core's, as the report cells show it.
        const pl::TReportTable& rows = dialog.Report().Repayments;
        for (int r = 1; r <= 2; ++r) {
            // Report row r matches core row r - 1 because of that heading row; columns 3, 5 and 7
            // hold repayment, principal and balance.
            const pl::TLoanScheduleRow& expected = core.value().Rows[static_cast<size_t>(r - 1)];
            const pl::TReportRow& shown = rows.Rows.at(static_cast<size_t>(r));
            EXPECT_EQ(shown.at(3).Value, expected.Repayment);
            EXPECT_EQ(shown.at(5).Value, expected.Principal);
            EXPECT_EQ(shown.at(7).Value, expected.Balance);
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(cell(dialog, grid, r, c), QString::fromStdString(shown.at(static_cast<size_t>(c)).Text));
        }
        // The first year's subtotal follows its last repayment.
        const int subtotal = years[0].Repayments + 1;
        EXPECT_TRUE(cell(dialog, grid, subtotal, 0).startsWith("Year "))
            << cell(dialog, grid, subtotal, 0).toStdString();
        EXPECT_TRUE(child<QTableWidget>(dialog, grid).item(subtotal, 0)->font().bold());
        EXPECT_EQ(rows.Rows.at(static_cast<size_t>(subtotal)).at(4).Value, years[0].Interest);
        EXPECT_EQ(rows.Rows.at(static_cast<size_t>(subtotal)).at(7).Value, years[0].Balance);
        // With no events there are no savings, only a note saying so.
        EXPECT_TRUE(cell(dialog, "asgLoanScheduleSavings", 1, 0).startsWith("No extra repayments"));

        // An extra repayment of 20,000 in March 2024.
        child<QComboBox>(dialog, "cbLoanEventKind").setCurrentIndex(pl::leExtraRepayment);
        pl::test::typeInto(child<QLineEdit>(dialog, "editLoanEventDate"), QStringLiteral("01/03/2024"));
        pl::test::typeInto(child<QLineEdit>(dialog, "editLoanEventAmount"), QStringLiteral("20000"));
        QTest::mouseClick(&child<QPushButton>(dialog, "btnLoanEventAdd"), Qt::LeftButton);
        EXPECT_EQ(child<QTableWidget>(dialog, "lvLoanEvents").rowCount(), 1);
        // Adding the event recomputes the schedule at once, and the savings table now opens with
        // the interest saved.
        EXPECT_EQ(cell(dialog, "asgLoanScheduleSavings", 1, 0), "Interest saved");
        EXPECT_GT(dialog.Report().Savings.Rows.at(1).at(1).Value, 10000_cur);
        // The 20,000 extra repayment shows in column 6 of the second repayment row.
        EXPECT_EQ(cell(dialog, grid, 2, 6), "$20,000.00");
        EXPECT_TRUE(dialog.Report().Chart.HasData());
        QApplication::processEvents();
        pl::test::screenshot(dialog, "loan-schedule");

        // The budget year beside the schedule's, the extra repayment named as the reason.
        auto& pages = child<QTabWidget>(dialog, "pcLoanSchedule");
        // The second tab compares the budget year with the schedule's.
        pages.setCurrentIndex(1);
        // Computed again from the property, which now holds the extra repayment, so both sides
        // include it.
        const pl::TBudgetYearComparison compared
            = pl::CompareBudgetYear(property(), pl::slMain, pl::ScheduleLoan(property(), pl::slMain).value());
        const char* year = "asgLoanScheduleBudgetYear";
        EXPECT_EQ(cell(dialog, year, 0, 0), "Budget year 1");
        EXPECT_EQ(cell(dialog, year, 2, 1).toStdString(), dialog.Report().BudgetYear.Rows.at(2).at(1).Text);
        EXPECT_EQ(dialog.Report().BudgetYear.Rows.at(2).at(1).Value, compared.BudgetInterest);
        EXPECT_EQ(dialog.Report().BudgetYear.Rows.at(2).at(2).Value, compared.ScheduleInterest);
        // The extra repayment makes the schedule's interest lower than the budget's.
        EXPECT_LT(compared.InterestDifference(), 0_cur);
        EXPECT_EQ(cell(dialog, year, 5, 0), "- extra repayments of $20,000.00 by the end of the year");
        QApplication::processEvents();
        pl::test::screenshot(dialog, "loan-schedule-budget-year");
    });

    // The dialog has closed, and the event was stored in the property's main loan.
    const std::vector<pl::TLoanEvent>& events = property().LoanEvents().Main.Events;
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].Kind, pl::leExtraRepayment);
    EXPECT_EQ(events[0].Date, day(2024, 3, 1));
    EXPECT_EQ(events[0].Amount, 20000_cur);

    // Saved with the portfolio and read back from its file.
    window->SaveAll();
    // Reading the saved file into a new portfolio shows the event was written, not only kept in
    // memory.
    pl::TPortfolio reloaded(folder.store(kPortfolio), prompts);
    const pl::TCalculatorData& stored = *reloaded.PropertyManager().PropertyList().at(0);
    EXPECT_EQ(stored.LoanEvents().Main.Events, events);
    // The equity loan got no events from editing the main loan.
    EXPECT_TRUE(stored.LoanEvents().Equity.Empty());
}

TEST_F(LoanScheduleDialog, F4InADateFieldOpensTheCalendarAndItsChoiceIsKept)
{
    withDialog([&](TFormLoanSchedule& dialog) {
        for (const char* name : { "editLoanStartDate", "editLoanEventDate", "editLoanEventUntil" }) {
            auto& edit = child<QLineEdit>(dialog, name);
            EXPECT_TRUE(edit.accessibleDescription().contains("F4")) << name;
            // Each date field has its own calendar button action.
            EXPECT_NE(edit.findChild<QAction*>(QString::fromLatin1(name) + "Button"), nullptr) << name;
        }
        // Choosing the other loan and back keeps one calendar button per field.
        dialog.SetLoan(pl::slEquity);
        dialog.SetLoan(pl::slMain);
        for (const char* name : { "editLoanStartDate", "editLoanEventDate", "editLoanEventUntil" })
            EXPECT_EQ(
                child<QLineEdit>(dialog, name).findChildren<QAction*>(QString::fromLatin1(name) + "Button").size(), 1)
                << name;
        bool opened = false;
        // The calendar handler picks a date and accepts, as a user choosing one would.
        pl::test::whenShown<pl::ui::TFormCalendar>([&](pl::ui::TFormCalendar& calendar) {
            opened = true;
            child<QCalendarWidget>(calendar, "calDate").setSelectedDate(QDate(2024, 9, 1));
            calendar.accept();
        });
        auto& start = child<QLineEdit>(dialog, "editLoanStartDate");
        start.setFocus();
        QTest::keyClick(&start, Qt::Key_F4);
        EXPECT_TRUE(opened);
        // The chosen date appears in the dialog's day/month/year format.
        EXPECT_EQ(start.text(), "01/09/2024");
        // Chosen is stored at once, as a date typed and left.
        EXPECT_EQ(property().LoanEvents().Main.StartDate, day(2024, 9, 1));

        opened = false;
        pl::test::whenShown<pl::ui::TFormCalendar>([&](pl::ui::TFormCalendar& calendar) {
            opened = true;
            child<QCalendarWidget>(calendar, "calDate").setSelectedDate(QDate(2025, 3, 2));
            calendar.accept();
        });
        auto& when = child<QLineEdit>(dialog, "editLoanEventDate");
        when.setFocus();
        QTest::keyClick(&when, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(opened);
        EXPECT_EQ(when.text(), "02/03/2025");
    });
}

TEST_F(LoanScheduleDialog, AStartDateTypedAndNotLeftIsKeptWhenTheDialogCloses)
{
    withDialog([&](TFormLoanSchedule& dialog) {
        // Typed with focus still in the field, so the date is not committed yet.
        pl::test::typeInto(child<QLineEdit>(dialog, "editLoanStartDate"), QStringLiteral("1/7/2024"));
        // Typed and still in its field: nothing is stored yet.
        EXPECT_TRUE(property().LoanEvents().Main.Empty());
    });
    // Closing the dialog commits the typed date to the property.
    EXPECT_EQ(property().LoanEvents().Main.StartDate, day(2024, 7, 1));
}

TEST_F(LoanScheduleDialog, PrintsAndSavesTheScheduleShownWithAStartDateStillBeingTyped)
{
    std::vector<pl::TReport> printed;
    // Reports go to this sink instead of a preview window, so the test can inspect what was
    // printed.
    pl::ui::SetReportPreviewSink([&printed](const pl::TReport& report) { printed.push_back(report); });
    const std::string workbook = folder.path() + "/schedule.xlsx";
    // The save dialog is scripted to answer with this workbook path.
    files.answer(workbook);
    withDialog([&](TFormLoanSchedule& dialog) {
        // Printing commits the start date typed: the schedule printed starts on it.
        pl::test::typeInto(child<QLineEdit>(dialog, "editLoanStartDate"), QStringLiteral("15/07/2024"));
        QTest::mouseClick(&child<QPushButton>(dialog, "btnLoanSchedulePrint"), Qt::LeftButton);
        QTest::mouseClick(&child<QPushButton>(dialog, "btnLoanScheduleSave"), Qt::LeftButton);
    });
    // The sink captures a local vector by reference, so it is removed before that vector goes out
    // of scope.
    pl::ui::SetReportPreviewSink({});
    ASSERT_EQ(printed.size(), 1U);
    ASSERT_EQ(printed[0].Pages.size(), 1U);
    const pl::TReportPage& page = printed[0].Pages[0];
    EXPECT_EQ(page.Title, "Unit 4 - Main loan schedule");
    ASSERT_EQ(page.Tables.size(), 4U);
    EXPECT_EQ(page.Tables[2].Name, "Budget year");
    // The first repayment falls a month after the typed 15 July start, on 15 August, so printing
    // used the date still being typed.
    EXPECT_EQ(page.Tables[3].Rows.at(1).at(1).Date, day(2024, 8, 15));
    EXPECT_EQ(page.Charts.size(), 1U);
    // Neither printing nor saving raised any message.
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(workbook)));
}

} // namespace
