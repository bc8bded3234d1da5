/*
 * Checks how a loan repayment is split into interest and principal using the loan's own schedule.
 * The fixture builds a property with two monthly loans. row() reads one row of the schedule that
 * ScheduleLoan builds, so the expected parts come from the same schedule SplitRepayment consults.
 * The tests cover the row a payment date falls on, the equity loan's separate schedule and journal
 * types, refused inputs, and RecordRepaymentSplit, which writes a split into a journal.
 */
#include "core/calc/repayment_split.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/loan.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// Both loans are drawn on this date, so their schedules start from it. One test clears it and then
// sets it back so that later checks still have a schedule.
const TDate kSettlement = encodeDateTime({ .year = 2024, .month = 1, .day = 15 });

// A property of 350,000 bought with a monthly main loan of the 280,000 balance over 25
// years and a monthly equity loan of the 70,000 deposit over 5 years, both drawn at
// settlement.
class RepaymentSplitTest : public ::testing::Test {
protected:
    RepaymentSplitTest()
    {
        // The 20 % deposit is 70,000 of the 350,000 price and is borrowed as the equity loan; the
        // remaining 280,000 is the main loan.
        TBudgetData& budget = property.BudgetData();
        TUpdateGuard guard(budget);
        budget.PropertyCosts().SetPurchasePrice(350000_cur);
        budget.PropertyCosts().SetDepositPercent(20_cur);
        budget.PropertyCosts().SetBalanceCostType(ctLoan);
        budget.PropertyCosts().Deposit().SetCostType(ctEquity);
        setLoan(budget.Loan(), 6.5_cur, 25);
        setLoan(budget.Equity(), 7_cur, 5);
        property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(kSettlement);
    }

    static void setLoan(TLoan& loan, Currency rate, int32_t years)
    {
        TUpdateGuard guard(loan);
        loan.SetRate(rate);
        loan.SetPeriod(years);
        loan.SetFrequency(12);
        loan.SetRepaymentType(rtPI);
    }

    // Returns a default-constructed row when the schedule fails or the index is past its end,
    // after the EXPECT has marked the failure. The caller then keeps running with zero fields,
    // which the ASSERT_GT checks below catch.
    TLoanScheduleRow row(TScheduleLoan which, size_t index) const
    {
        const Result<TLoanSchedule> schedule = ScheduleLoan(property, which);
        EXPECT_TRUE(schedule.ok()) << schedule.error();
        return schedule.ok() && index < schedule.value().Rows.size() ? schedule.value().Rows[index]
                                                                     : TLoanScheduleRow();
    }

    TCalculatorData property { {} };
};

// Every case should land on the third row (index 2). Its number is reported 1-based as 3, Due
// stays the row's date while Date echoes the payment date, and the two parts always add back to
// the amount paid.
TEST_F(RepaymentSplitTest, SplitsTheAmountAsTheRepaymentDueOnOrBeforeItsDate)
{
    const TLoanScheduleRow third = row(slMain, 2);
    const TLoanScheduleRow fourth = row(slMain, 3);
    ASSERT_GT(third.Interest, 0_cur);
    ASSERT_GT(third.Principal, 0_cur);
    // The interest of a later period differs, so a wrong row shows.
    ASSERT_NE(third.Interest, fourth.Interest);
    const Currency extra = 1234.56_cur;
    // Half of the third interest, rounded to cents, so it stays below the interest; for example
    // 1516.67 / 2 = 758.335 gives 758.34.
    const Currency small = round4(ld(third.Interest) / 2).round2();

    struct Case {
        const char* what;
        TDate date;
        Currency amount;
        Currency interest;
        Currency principal;
    };
    // clang-format off
    const Case cases[] = {
        { "the scheduled repayment on its day",  third.Date,          third.Repayment,         third.Interest, third.Principal },
        { "paid between two repayments",         fourth.Date - 1.5,   third.Repayment,         third.Interest, third.Principal },
        { "the extra goes off the principal",    third.Date + 0.75,   third.Repayment + extra, third.Interest, third.Principal + extra },
        { "below the interest is all interest",  third.Date,          small,                   small,          0_cur },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<TRepaymentSplit> split = SplitRepayment(property, slMain, c.date, c.amount);
        ASSERT_TRUE(split.ok()) << split.error();
        EXPECT_EQ(split.value().Number, 3);
        EXPECT_EQ(split.value().Due, third.Date);
        EXPECT_EQ(split.value().Date, c.date);
        EXPECT_EQ(split.value().Interest, c.interest);
        EXPECT_EQ(split.value().Principal, c.principal);
        EXPECT_EQ(split.value().Interest + split.value().Principal, c.amount);
        // 802 and 803 are the journal types expected for the main loan's interest and principal;
        // the equity loan expects 812 and 813.
        EXPECT_EQ(split.value().InterestType, 802);
        EXPECT_EQ(split.value().PrincipalType, 803);
    }
}

// The equity loan's first interest differs from the main loan's, so matching it shows the equity
// schedule was read. RepaymentLoanOfType maps both the interest type and the principal type back
// to their loan, and gives no loan for 321.
TEST_F(RepaymentSplitTest, EquityLoanUsesItsOwnScheduleAndTypes)
{
    const TLoanScheduleRow first = row(slEquity, 0);
    const Result<TRepaymentSplit> split = SplitRepayment(property, slEquity, first.Date, first.Repayment);
    ASSERT_TRUE(split.ok()) << split.error();
    EXPECT_EQ(split.value().Interest, first.Interest);
    EXPECT_EQ(split.value().Principal, first.Principal);
    EXPECT_NE(split.value().Interest, row(slMain, 0).Interest);
    EXPECT_EQ(split.value().InterestType, 812);
    EXPECT_EQ(split.value().PrincipalType, 813);
    EXPECT_EQ(RepaymentLoanOfType(813), slEquity);
    EXPECT_EQ(RepaymentLoanOfType(802), slMain);
    EXPECT_EQ(RepaymentLoanOfType(321), std::nullopt);
}

// Each refusal is checked by a phrase within its error text rather than by the whole message.
TEST_F(RepaymentSplitTest, RefusesWhatTheScheduleCannotSplit)
{
    const TDate first = row(slMain, 0).Date;
    struct Case {
        const char* what;
        TDate date;
        Currency amount;
        const char* says;
    };
    // clang-format off
    const Case cases[] = {
        { "before the first repayment", first - 1, 100_cur, "first repayment is due on" },
        { "nothing paid",               first,     0_cur,   "above 0" },
        { "a negative amount",          first,     -5_cur,  "above 0" },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<TRepaymentSplit> split = SplitRepayment(property, slMain, c.date, c.amount);
        ASSERT_FALSE(split.ok());
        EXPECT_NE(split.error().find(c.says), std::string::npos) << split.error();
    }

    // No start date, then no amount: no schedule, and the reason says which.
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(0);
    Result<TRepaymentSplit> split = SplitRepayment(property, slMain, first, 100_cur);
    ASSERT_FALSE(split.ok());
    EXPECT_NE(split.error().find("no start date"), std::string::npos) << split.error();
    // Restores the date so the equity failure below can come only from the cash deposit.
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(kSettlement);
    // The deposit paid in cash leaves nothing to borrow on equity.
    property.BudgetData().PropertyCosts().Deposit().SetCostType(ctCash);
    // Confirms the premise: a cash deposit leaves the equity loan with a zero amount, so it has no
    // schedule.
    ASSERT_EQ(property.BudgetData().Equity().Amount(), 0);
    split = SplitRepayment(property, slEquity, first, 100_cur);
    ASSERT_FALSE(split.ok());
    EXPECT_NE(split.error().find("equity loan has no schedule"), std::string::npos) << split.error();
}

// The typed 803 item starts out holding the whole amount. Recording keeps that object, its ID and
// its notes, sets it to the principal part, and adds a new 802 item for the interest, raising one
// change for all of this. The older 10.00 interest item is left alone, so the 802 count goes from
// 1 to 2 and the 802 total is the interest plus 10.
TEST_F(RepaymentSplitTest, RecordingReplacesTheTypedItemAndAddsTheOtherPart)
{
    const TLoanScheduleRow second = row(slMain, 1);
    const Result<TRepaymentSplit> split = SplitRepayment(property, slMain, second.Date, second.Repayment + 100_cur);
    ASSERT_TRUE(split.ok()) << split.error();

    TActualData actuals;
    TJournalItem* typed = AddJournalEntry(actuals, 803, second.Date);
    typed->SetAmount(split.value().Amount);
    typed->SetNotes("from the bank statement");
    const std::string id = typed->ID();
    TJournalItem* other = AddJournalEntry(actuals, 802, kSettlement);
    other->SetAmount(10_cur);
    int changes = 0;
    actuals.SetOnChange([&changes](TBaseObject*) { ++changes; });

    const TRecordedSplit recorded = RecordRepaymentSplit(actuals, split.value(), typed);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(recorded.Principal, typed);
    ASSERT_EQ(actuals.ItemsOfType(803).Count(), 1u);
    ASSERT_EQ(actuals.ItemsOfType(802).Count(), 2u);
    EXPECT_EQ(typed->ID(), id);
    EXPECT_EQ(typed->Notes(), "from the bank statement");
    EXPECT_EQ(actuals.TotalOfType(803), second.Principal + 100_cur);
    EXPECT_EQ(actuals.TotalOfType(802), second.Interest + 10_cur);
    // Both recorded items carry the split date and the shared description, read through the
    // accessor spelt Descritpion.
    for (const TJournalItem* item : { recorded.Interest, recorded.Principal }) {
        EXPECT_EQ(item->Date(), second.Date);
        EXPECT_EQ(item->Descritpion(), RepaymentSplitDescription);
    }
}

} // namespace
} // namespace pl
