#include "core/calc/loan_schedule.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/loan.h"

#include <cmath>
#include <gtest/gtest.h>

namespace pl {
namespace {

TDate day(int year, int month, int d)
{
    TDate date = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, d, date));
    return date;
}

const TDate kStart = day(2024, 1, 15);

struct Terms {
    int32_t amount = 300000;
    Currency rate = 6.5_cur;
    int32_t years = 25;
    TFrequency frequency = 12;
    TRepaymentType type = rtPI;
};

void setLoan(TLoan& loan, const Terms& t)
{
    TUpdateGuard guard(loan);
    loan.SetAmount(t.amount);
    loan.SetRate(t.rate);
    loan.SetPeriod(t.years);
    loan.SetFrequency(t.frequency);
    loan.SetRepaymentType(t.type);
}

TLoanSchedule schedule(const Terms& t, const TLoanPlan& plan = {})
{
    TLoan loan;
    setLoan(loan, t);
    const Result<TLoanSchedule> result = BuildLoanSchedule(loan, plan, kStart);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : TLoanSchedule();
}

// What is owed after n periods of repayment a on p at periodic rate r, to the cent.
Currency closedBalance(long double p, long double r, long double a, int64_t n)
{
    const long double g = std::pow(1.0L + r, static_cast<long double>(n));
    return round4(p * g - a * (g - 1.0L) / r).round2();
}

// The spreadsheet repayment, to the cent.
Currency closedRepayment(long double p, long double r, int64_t n)
{
    return round4(p * r / (1.0L - std::pow(1.0L + r, -static_cast<long double>(n)))).round2();
}

TLoanEvent event(TLoanEventKind kind, TDate date, Currency amount, bool keep = false, TDate until = 0)
{
    TLoanEvent e;
    e.Kind = kind;
    e.Date = date;
    e.Amount = amount;
    e.KeepRepayment = keep;
    e.Until = until;
    return e;
}

// Rows from `first` (1-based) follow a repayment of a on p at r: the balances the closed
// form gives, the interest so far what was paid less what was repaid, every row adding up.
void expectClosedForm(const TLoanSchedule& s, size_t first, long double p, long double r, Currency a, size_t last)
{
    Currency paid;
    Currency interest;
    for (size_t k = first; k < last; ++k) {
        const TLoanScheduleRow& row = s.Rows[k - 1];
        const int64_t n = static_cast<int64_t>(k - first + 1);
        ASSERT_EQ(row.Repayment, a) << "row " << k;
        ASSERT_EQ(row.Balance, closedBalance(p, r, ld(a), n)) << "row " << k;
        paid += row.Repayment;
        interest += row.Interest;
        ASSERT_EQ(interest, paid - (round4(p).round2() - row.Balance)) << "row " << k;
        ASSERT_EQ(row.Interest + row.Principal, row.Repayment) << "row " << k;
        ASSERT_GE(row.Interest, Currency()) << "row " << k;
    }
}

TEST(LoanSchedule, PrincipalAndInterestFollowsTheClosedFormAtEveryFrequency)
{
    for (const TFrequency f : { 52, 26, 12, 4, 2, 1 }) {
        SCOPED_TRACE(static_cast<int>(f));
        const Terms t { .amount = 300000, .rate = 6.5_cur, .years = 25, .frequency = f };
        const TLoanSchedule s = schedule(t);
        const int64_t n = 25 * f;
        const long double r = 0.065L / f;
        ASSERT_EQ(s.Rows.size(), static_cast<size_t>(n));
        const Currency a = closedRepayment(300000.0L, r, n);
        expectClosedForm(s, 1, 300000.0L, r, a, static_cast<size_t>(n));

        // The last repayment pays what is owed and its interest, and nothing more.
        const TLoanScheduleRow& last = s.Rows.back();
        const Currency before = s.Rows[s.Rows.size() - 2].Balance;
        EXPECT_EQ(last.Principal, before);
        EXPECT_EQ(last.Balance, Currency());
        // Every period's date, the last at the end of the term.
        const TDate end = f >= 26 ? kStart + (f == 52 ? 7.0 : 14.0) * static_cast<double>(n) : day(2049, 1, 15);
        EXPECT_EQ(last.Date, end);
        EXPECT_EQ(s.TotalInterest, s.TotalPaid - 300000_cur);
        EXPECT_EQ(s.Savings.InterestSaved, Currency());
        EXPECT_EQ(s.Savings.RepaymentsSaved, 0);
    }
}

TEST(LoanSchedule, InterestOnlyYearsThenRepaysOverTheRestOfTheTerm)
{
    TLoanPlan plan;
    plan.InterestOnlyYears = 5;
    for (const TRepaymentType type : { rtIO, rtPI }) {
        SCOPED_TRACE(static_cast<int>(type));
        const TLoanSchedule s = schedule({ .amount = 400000, .rate = 6_cur, .years = 30, .type = type }, plan);
        ASSERT_EQ(s.Rows.size(), 360U);
        EXPECT_EQ(s.InterestOnlyRepayments, 60);
        for (size_t k = 0; k < 60; ++k) {
            ASSERT_EQ(s.Rows[k].Repayment, 2000_cur) << k;
            ASSERT_EQ(s.Rows[k].Interest, 2000_cur) << k;
            ASSERT_EQ(s.Rows[k].Balance, 400000_cur) << k;
        }
        const Currency a = closedRepayment(400000.0L, 0.005L, 300);
        expectClosedForm(s, 61, 400000.0L, 0.005L, a, 360);
        EXPECT_EQ(s.Rows.back().Balance, Currency());
    }

    // Without interest-only years an interest-only loan pays interest to the end of its
    // term, and its last repayment repays the amount.
    const TLoanSchedule io = schedule({ .amount = 400000, .rate = 6_cur, .years = 30, .type = rtIO });
    ASSERT_EQ(io.Rows.size(), 360U);
    EXPECT_EQ(io.Rows[358].Balance, 400000_cur);
    EXPECT_EQ(io.Rows.back().Repayment, 402000_cur);
    EXPECT_EQ(io.Rows.back().Principal, 400000_cur);
    EXPECT_EQ(io.TotalInterest, 720000_cur);
}

TEST(LoanSchedule, RateChangeRecomputesOrKeepsTheRepayment)
{
    const Terms t { .amount = 250000, .rate = 6_cur, .years = 20 };
    const long double r1 = 0.005L;
    const Currency a = closedRepayment(250000.0L, r1, 240);
    // From the 25th period on (its start is the 24th repayment's date).
    const TDate change = day(2026, 1, 15);
    struct Case {
        Currency rate;
        bool keep;
        size_t rows; // 0: the whole term
    };
    // clang-format off
    const Case cases[] = {
        { 8_cur, false, 240 },
        { 8_cur, true,  240 }, // the repayment no longer repays the loan in its term
        { 4_cur, true,  0 },   // it repays it early
        { 4_cur, false, 240 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate.toString() << (c.keep ? " kept" : " recomputed"));
        TLoanPlan plan;
        plan.Events = { event(leRateChange, change, c.rate, c.keep) };
        const TLoanSchedule s = schedule(t, plan);
        expectClosedForm(s, 1, 250000.0L, r1, a, 25);
        // What is owed exactly when the rate changes, which the rest follows from.
        const long double g = std::pow(1.0L + r1, 24.0L);
        const long double b24 = 250000.0L * g - ld(a) * (g - 1.0L) / r1;
        EXPECT_EQ(s.Rows[23].Rate, 6_cur);
        EXPECT_EQ(s.Rows[24].Rate, c.rate);
        const long double r2 = ld(c.rate) / 1200.0L;
        const Currency a2 = c.keep ? a : closedRepayment(b24, r2, 216);
        if (c.rows != 0)
            ASSERT_EQ(s.Rows.size(), c.rows);
        else
            ASSERT_LT(s.Rows.size(), 240U);
        expectClosedForm(s, 25, b24, r2, a2, s.Rows.size());
        const TLoanScheduleRow& last = s.Rows.back();
        EXPECT_EQ(last.Balance, Currency());
        if (c.keep && c.rate > 6_cur)
            EXPECT_GT(last.Repayment, a); // the last repayment pays what a short repayment left
        else
            EXPECT_LE(last.Repayment, a2 + 1_cur);
        // Rate changes are not something the savings count.
        EXPECT_EQ(s.Savings.InterestSaved, Currency());
    }
}

TEST(LoanSchedule, OffsetReducesInterestAndNeverMakesItNegative)
{
    const Terms t { .amount = 100000, .rate = 6_cur, .years = 10 };
    const TLoanSchedule plain = schedule(t);
    const Currency a = plain.Rows[0].Repayment;

    // An offset above the balance: no interest at all, the repayments repay principal.
    TLoanPlan whole;
    whole.Events = { event(leOffsetBalance, kStart, 150000_cur) };
    const TLoanSchedule free = schedule(t, whole);
    const size_t periods = static_cast<size_t>(std::ceil(100000.0L / ld(a)));
    ASSERT_EQ(free.Rows.size(), periods);
    for (const TLoanScheduleRow& row : free.Rows) {
        ASSERT_EQ(row.Interest, Currency()) << row.Number;
        ASSERT_EQ(row.Offset, 150000_cur);
    }
    EXPECT_EQ(free.Rows.back().Repayment, round4(100000.0L - ld(a) * static_cast<long double>(periods - 1)));
    EXPECT_EQ(free.TotalInterest, Currency());
    EXPECT_EQ(free.Savings.InterestSaved, plain.TotalInterest);
    EXPECT_EQ(free.Savings.RepaymentsSaved, static_cast<int32_t>(120 - periods));

    // A part offset from the 13th period: interest on the balance less the offset.
    TLoanPlan part;
    part.Events = { event(leOffsetBalance, day(2025, 1, 15), 20000_cur) };
    const TLoanSchedule s = schedule(t, part);
    EXPECT_EQ(s.Rows[11].Offset, Currency());
    EXPECT_EQ(s.Rows[12].Offset, 20000_cur);
    EXPECT_EQ(s.Rows[12].Interest, round4((ld(s.Rows[11].Balance) - 20000.0L) * 0.005L).round2());
    EXPECT_GT(s.Savings.InterestSaved, Currency());
    EXPECT_GT(s.Savings.RepaymentsSaved, 0);
    EXPECT_LT(s.Savings.EndWith, s.Savings.EndWithout);
}

TEST(LoanSchedule, ExtraRepaymentsEndTheLoanEarlyAndTheLastPaysOnlyWhatIsOwed)
{
    const Terms t { .amount = 200000, .rate = 5.4_cur, .years = 30 };
    const long double r = 0.0045L;
    const Currency a = closedRepayment(200000.0L, r, 360);

    // 300 more with every repayment is a repayment of a + 300 in the closed form.
    TLoanPlan recurring;
    recurring.Events = { event(leRecurringExtra, kStart, 300_cur) };
    const TLoanSchedule s = schedule(t, recurring);
    const long double both = ld(a) + 300.0L;
    const auto periods = static_cast<size_t>(std::ceil(-std::log(1.0L - 200000.0L * r / both) / std::log1p(r)));
    ASSERT_EQ(s.Rows.size(), periods);
    for (size_t k = 0; k + 1 < periods; ++k) {
        ASSERT_EQ(s.Rows[k].Extra, 300_cur);
        ASSERT_EQ(s.Rows[k].Balance, closedBalance(200000.0L, r, both, static_cast<int64_t>(k + 1))) << k;
    }
    const TLoanScheduleRow& last = s.Rows.back();
    EXPECT_EQ(last.Balance, Currency());
    EXPECT_LE(last.Repayment + last.Extra, a + 300_cur);
    EXPECT_EQ(last.Principal + last.Extra, s.Rows[periods - 2].Balance);
    EXPECT_EQ(s.Savings.RepaymentsSaved, static_cast<int32_t>(360 - periods));
    EXPECT_EQ(s.Savings.InterestWithout, schedule(t).TotalInterest);
    EXPECT_EQ(s.Savings.InterestSaved, s.Savings.InterestWithout - s.TotalInterest);

    // A lump above what is owed pays off the rest and no more; nothing is owed after.
    TLoanPlan lump;
    lump.Events = { event(leExtraRepayment, day(2026, 1, 1), 500000_cur) };
    const TLoanSchedule paidOff = schedule(t, lump);
    ASSERT_EQ(paidOff.Rows.size(), 24U); // with the repayment of 15 January 2026
    EXPECT_EQ(paidOff.Rows[23].Extra, paidOff.Rows[22].Balance - paidOff.Rows[23].Principal);
    EXPECT_EQ(paidOff.Rows[23].Balance, Currency());
    EXPECT_EQ(paidOff.TotalPaid - paidOff.TotalInterest, 200000_cur);
    EXPECT_EQ(paidOff.Savings.EndWith, day(2026, 1, 15));
    EXPECT_EQ(paidOff.Savings.EndWithout, day(2054, 1, 15));
}

TEST(LoanSchedule, RedrawTakesBackOnlyWhatWasPaidAhead)
{
    const Terms t { .amount = 200000, .rate = 6_cur, .years = 25 };
    TLoanPlan plan;
    plan.Events = { event(leExtraRepayment, day(2024, 6, 1), 10000_cur), event(leRedraw, day(2024, 9, 1), 4000_cur),
        event(leRedraw, day(2025, 3, 1), 9000_cur) };
    const TLoanSchedule s = schedule(t, plan);
    EXPECT_EQ(s.Rows[4].Extra, 10000_cur); // 15 June
    EXPECT_EQ(s.Rows[7].Redraw, 4000_cur); // 15 September
    EXPECT_EQ(s.Rows[13].Redraw, 6000_cur); // 15 March: what is left of the 10000
    EXPECT_EQ(s.Rows[13].Balance, s.Rows[12].Balance + 6000_cur - s.Rows[13].Principal);
    // What was repaid is what was borrowed and drawn again.
    EXPECT_EQ(s.TotalPaid - s.TotalInterest, 210000_cur);
    // Drawn back, the extra repayment saved only the interest of the months it was in.
    TLoanPlan kept;
    kept.Events = { plan.Events[0] };
    EXPECT_LT(s.Savings.InterestSaved, schedule(t, kept).Savings.InterestSaved);
    EXPECT_GT(s.Savings.InterestSaved, Currency());
}

TEST(LoanSchedule, YearsAddUpTheRowsByCalendarOrFinancialYear)
{
    const TLoanSchedule s = schedule({ .amount = 100000, .rate = 6_cur, .years = 3 });
    struct Case {
        int32_t firstMonth;
        std::vector<int32_t> years;
        std::vector<int32_t> counts;
    };
    // Repayments on the 15th from February 2024 to January 2027.
    // clang-format off
    const Case cases[] = {
        { 1,  { 2024, 2025, 2026, 2027 },       { 11, 12, 12, 1 } },
        { 7,  { 2023, 2024, 2025, 2026 },       { 5, 12, 12, 7 } },
        { 13, { 2024, 2025, 2026, 2027 },       { 11, 12, 12, 1 } }, // read as January
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstMonth);
        const std::vector<TLoanScheduleYear> years = ScheduleYears(s.Rows, c.firstMonth);
        ASSERT_EQ(years.size(), c.years.size());
        Currency interest;
        Currency principal;
        for (size_t i = 0; i < years.size(); ++i) {
            EXPECT_EQ(years[i].Year, c.years[i]);
            EXPECT_EQ(years[i].Repayments, c.counts[i]);
            EXPECT_EQ(years[i].Interest + years[i].Principal, years[i].Repayment);
            interest += years[i].Interest;
            principal += years[i].Principal;
        }
        EXPECT_EQ(interest, s.TotalInterest);
        EXPECT_EQ(principal, 100000_cur);
        EXPECT_EQ(years[1].Balance, s.Rows[static_cast<size_t>(c.counts[0] + c.counts[1] - 1)].Balance);
    }
}

TEST(LoanSchedule, MonthlyDatesKeepTheStartDayOrTheMonthsLastDay)
{
    TLoan loan;
    setLoan(loan, { .amount = 10000, .rate = 5_cur, .years = 1, .frequency = 12 });
    TLoanPlan plan;
    plan.StartDate = day(2024, 1, 31);
    const Result<TLoanSchedule> s = BuildLoanSchedule(loan, plan, kStart);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value().Start, day(2024, 1, 31)); // its own start before the settlement
    EXPECT_EQ(s.value().Rows[0].Date, day(2024, 2, 29));
    EXPECT_EQ(s.value().Rows[1].Date, day(2024, 3, 31));
    EXPECT_EQ(s.value().Rows[2].Date, day(2024, 4, 30));
    EXPECT_EQ(s.value().Rows[11].Date, day(2025, 1, 31));
}

TEST(LoanSchedule, RefusesWhatItCannotDateAndSkipsAnEmptyLoan)
{
    TLoan loan;
    setLoan(loan, { .amount = 10000, .rate = 5_cur, .years = 1 });
    const Result<TLoanSchedule> undated = BuildLoanSchedule(loan, {}, 0, "main loan");
    ASSERT_FALSE(undated.ok());
    EXPECT_NE(undated.error().find("main loan has no start date"), std::string::npos);

    loan.SetFrequency(3);
    const Result<TLoanSchedule> odd = BuildLoanSchedule(loan, {}, kStart, "equity loan");
    ASSERT_FALSE(odd.ok());
    EXPECT_NE(odd.error().find("equity loan's repayment frequency (3 a year)"), std::string::npos);

    TLoan none;
    const Result<TLoanSchedule> empty = BuildLoanSchedule(none, {}, 0);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().Rows.empty());
}

TEST(LoanSchedule, PropertyScheduleReadsItsLoanPlanAndSettlementDate)
{
    TCalculatorData property({});
    TBudgetData& budget = property.BudgetData();
    budget.BeginUpdate();
    budget.PropertyCosts().SetPurchasePrice(50000_cur);
    budget.PropertyCosts().SetDepositPercent(0_cur);
    budget.PropertyCosts().SetBalanceCostType(ctEquity);
    setLoan(budget.Equity(), { .amount = 50000, .rate = 7_cur, .years = 5 });
    budget.EndUpdate();
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(kStart);
    TLoanEvents events;
    events.Equity.Events = { event(leExtraRepayment, kStart, 1000_cur) };
    property.SetLoanEvents(events);
    const Result<TLoanSchedule> equity = ScheduleLoan(property, slEquity);
    ASSERT_TRUE(equity.ok());
    ASSERT_EQ(equity.value().Rows.size(), 60U - static_cast<size_t>(equity.value().Savings.RepaymentsSaved));
    EXPECT_EQ(equity.value().Rows[0].Extra, 1000_cur);
    EXPECT_EQ(equity.value().Amount, 50000_cur);
}

} // namespace
} // namespace pl
