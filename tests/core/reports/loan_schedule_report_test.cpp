#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/finance.h"
#include "core/model/loan.h"
#include "core/reports/loan_schedule_report.h"

#include <gtest/gtest.h>

using namespace pl;

namespace {

TDate day(int year, int month, int d)
{
    TDate date = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, d, date));
    return date;
}

TLoanEvent event(TLoanEventKind kind, TDate date, Currency amount)
{
    TLoanEvent e;
    e.Kind = kind;
    e.Date = date;
    e.Amount = amount;
    return e;
}

// 1,200 at 12 % over one year, repaid monthly from 15 January 2024: 1 % a month, a
// repayment of 106.62, the first month's interest 12.00 and the second's 11.05.
void smallLoan(TCalculatorData& property, std::vector<TLoanEvent> events = {})
{
    TBudgetData& budget = property.BudgetData();
    {
        TUpdateGuard guard(budget);
        budget.PropertyCosts().SetPurchasePrice(1200_cur);
        budget.PropertyCosts().SetDepositPercent(0_cur);
        budget.PropertyCosts().SetBalanceCostType(ctLoan);
        TLoan& loan = budget.Loan();
        loan.SetAmount(1200);
        loan.SetRate(12_cur);
        loan.SetPeriod(1);
        loan.SetFrequency(12);
        loan.SetRepaymentType(rtPI);
    }
    TLoanEvents plans;
    plans.Main.StartDate = day(2024, 1, 15);
    plans.Main.Events = std::move(events);
    property.SetLoanEvents(plans);
}

THistoryDisplay display()
{
    THistoryDisplay shown;
    shown.Summary.Symbol = "$";
    shown.BaseSymbol = "$";
    return shown;
}

const TReportCell& cell(const TReportTable& table, size_t row, size_t column)
{
    return table.Rows.at(row).at(column);
}

} // namespace

TEST(LoanScheduleReport, RowsAreTheRepaymentsAndEachYearClosesWithItsSubtotal)
{
    TCalculatorData property("");
    smallLoan(property);
    const TLoanScheduleReport report = LoanScheduleReport(property, slMain, 1, display());
    ASSERT_TRUE(report.Problem.empty()) << report.Problem;
    const TReportTable& rows = report.Repayments;

    // The header, eleven repayments of 2024 and their subtotal, the last repayment in
    // January 2025 and its subtotal.
    ASSERT_EQ(rows.Rows.size(), 1u + 11 + 1 + 1 + 1);
    EXPECT_EQ(cell(rows, 0, 3).Text, "Repayment");
    // Without an offset balance there is no offset column.
    EXPECT_EQ(cell(rows, 0, 7).Text, "Balance");
    EXPECT_EQ(rows.Rows[0].size(), 8u);
    // clang-format off
    struct { size_t Row; TDate Date; Currency Repayment, Interest, Principal, Balance; } const cases[] = {
        { 1, day(2024, 2, 15), 106.62_cur, 12.00_cur, 94.62_cur, 1105.38_cur },
        { 2, day(2024, 3, 15), 106.62_cur, 11.05_cur, 95.57_cur, 1009.81_cur },
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(cell(rows, c.Row, 0).Value, Currency::fromUnits(static_cast<int64_t>(c.Row)));
        EXPECT_EQ(cell(rows, c.Row, 1).Date, c.Date);
        EXPECT_EQ(cell(rows, c.Row, 1).Text, dateToText(c.Date));
        EXPECT_EQ(cell(rows, c.Row, 2).Text, "12.00%");
        EXPECT_EQ(cell(rows, c.Row, 3).Value, c.Repayment);
        EXPECT_EQ(cell(rows, c.Row, 3).Text, "$106.62");
        EXPECT_EQ(cell(rows, c.Row, 4).Value, c.Interest);
        EXPECT_EQ(cell(rows, c.Row, 5).Value, c.Principal);
        EXPECT_EQ(cell(rows, c.Row, 7).Value, c.Balance);
    }

    // The subtotal adds up the year's rows above it and closes on its last balance.
    const TReportRow& year = rows.Rows.at(12);
    EXPECT_EQ(year.at(0).Text, "Year 2024");
    EXPECT_TRUE(year.at(0).Bold);
    EXPECT_TRUE(year.at(3).Bold);
    Currency paid, interest, principal;
    for (size_t r = 1; r <= 11; ++r) {
        paid += cell(rows, r, 3).Value;
        interest += cell(rows, r, 4).Value;
        principal += cell(rows, r, 5).Value;
    }
    EXPECT_EQ(year.at(3).Value, paid);
    EXPECT_EQ(year.at(3).Value, 1172.82_cur);
    EXPECT_EQ(year.at(4).Value, interest);
    EXPECT_EQ(year.at(5).Value, principal);
    EXPECT_EQ(year.at(7).Value, cell(rows, 11, 7).Value);
    EXPECT_EQ(principal + year.at(7).Value, 1200_cur);
    EXPECT_EQ(cell(rows, 14, 7).Value, Currency());

    // A financial year from July names both its calendar years and holds every row.
    const TReportTable financial = LoanScheduleReport(property, slMain, 7, display()).Repayments;
    ASSERT_EQ(financial.Rows.size(), 1u + 5 + 1 + 7 + 1);
    EXPECT_EQ(cell(financial, 6, 0).Text, "Year 2023/24");
    EXPECT_EQ(cell(financial, 14, 0).Text, "Year 2024/25");
}

TEST(LoanScheduleReport, WithoutExtrasTheSavingsSayItInWords)
{
    TCalculatorData property("");
    // A rate change alone saves nothing: it is the loan the savings are measured against.
    smallLoan(property, { event(leRateChange, day(2024, 6, 1), 10_cur) });
    const TLoanScheduleReport report = LoanScheduleReport(property, slMain, 1, display());
    ASSERT_EQ(report.Savings.Rows.size(), 2u);
    EXPECT_EQ(cell(report.Savings, 1, 0).Text,
        "No extra repayments, offset balance or redraws: the loan ends in January 2025 as its repayments run.");
    EXPECT_EQ(cell(report.Totals, 3, 1).Value, 12_cur);
}

TEST(LoanScheduleReport, AnExtraRepaymentShowsItsSavingsAndTheChartBothBalances)
{
    TCalculatorData property("");
    smallLoan(property, { event(leExtraRepayment, day(2024, 3, 1), 500_cur) });
    const TLoanScheduleReport report = LoanScheduleReport(property, slMain, 1, display());
    ASSERT_TRUE(report.Problem.empty()) << report.Problem;

    const Result<TLoanSchedule> schedule = ScheduleLoan(property, slMain);
    ASSERT_TRUE(schedule.ok());
    const TLoanSavings& s = schedule.value().Savings;
    ASSERT_GT(s.InterestSaved, Currency());
    ASSERT_GT(s.RepaymentsSaved, 0);
    EXPECT_EQ(cell(report.Savings, 1, 0).Text, "Interest saved");
    EXPECT_EQ(cell(report.Savings, 1, 1).Value, s.InterestSaved);
    EXPECT_EQ(cell(report.Savings, 2, 1).Value, Currency::fromUnits(s.RepaymentsSaved));
    EXPECT_EQ(cell(report.Savings, 4, 1).Date, s.EndWith);
    EXPECT_EQ(cell(report.Savings, 5, 1).Date, s.EndWithout);
    // The extra is shown in the row of the repayment that paid it.
    EXPECT_EQ(cell(report.Repayments, 2, 6).Value, 500_cur);

    // With the extra the loan is repaid within 2024; without it a balance is left at the
    // end of 2024 for the last repayment in January 2025.
    const TChartData& chart = report.Chart;
    ASSERT_TRUE(chart.HasData());
    ASSERT_EQ(chart.Categories, (std::vector<std::string> { "2024", "2025" }));
    ASSERT_EQ(chart.Series.size(), 2u);
    EXPECT_LT(chart.Series[0].Values[0], chart.Series[1].Values[0]);
    EXPECT_EQ(chart.Series[0].Values[1], Currency());
    EXPECT_EQ(chart.Series[1].Values[1], Currency());
}

TEST(LoanScheduleReport, TheBudgetYearStandsBesideTheScheduleAndItsDifferenceIsExplained)
{
    // Without events the schedule's year is the budget's, but for whole-cent rounding.
    TCalculatorData plain("");
    smallLoan(plain);
    const Result<TLoanSchedule> schedule = ScheduleLoan(plain, slMain);
    ASSERT_TRUE(schedule.ok());
    const TBudgetYearComparison same = CompareBudgetYear(plain, slMain, schedule.value());
    EXPECT_EQ(same.FirstNumber, 1);
    EXPECT_EQ(same.LastNumber, 12);
    EXPECT_EQ(same.ScheduleRepayments, 12);
    EXPECT_FALSE(same.HasEvents());
    // Borrowed 1,200 is repaid within the year; the interest is what was paid beyond it.
    EXPECT_EQ(same.SchedulePrincipal, 1200_cur);
    EXPECT_LT(std::abs(ld(same.InterestDifference())), 0.05L);
    EXPECT_LT(std::abs(ld(same.PrincipalDifference())), 0.05L);
    const TReportTable quiet = LoanScheduleReport(plain, slMain, 1, display()).BudgetYear;
    ASSERT_EQ(quiet.Rows.size(), 5u);
    EXPECT_EQ(cell(quiet, 0, 0).Text, "Budget year 1");
    EXPECT_EQ(cell(quiet, 2, 1).Value, same.BudgetInterest);
    EXPECT_EQ(cell(quiet, 2, 2).Value, same.ScheduleInterest);
    EXPECT_EQ(cell(quiet, 4, 0).Text.rfind("The ", 0), 0u) << cell(quiet, 4, 0).Text;

    // A rate change keeping the repayment, an offset balance and an extra repayment that
    // ends the loan early each name themselves; the schedule's interest falls below the
    // budget's.
    TLoanEvent lower = event(leRateChange, day(2024, 4, 1), 9_cur);
    lower.KeepRepayment = true;
    TCalculatorData busy("");
    smallLoan(busy,
        { lower, event(leOffsetBalance, day(2024, 2, 1), 100_cur), event(leExtraRepayment, day(2024, 3, 1), 500_cur),
            event(leRateChange, day(2026, 1, 1), 5_cur) });
    const Result<TLoanSchedule> withEvents = ScheduleLoan(busy, slMain);
    ASSERT_TRUE(withEvents.ok());
    const TBudgetYearComparison c = CompareBudgetYear(busy, slMain, withEvents.value());
    EXPECT_TRUE(c.HasEvents());
    EXPECT_TRUE(c.PaidOffEarly);
    EXPECT_EQ(c.ExtraByYearEnd, 500_cur);
    ASSERT_EQ(c.RateChanges.size(), 1u) << "a change after the year's end does not reach it";
    EXPECT_EQ(c.OffsetBalances.size(), 1u);
    EXPECT_LT(c.InterestDifference(), Currency());
    // The schedule repays everything borrowed less nothing: its principal and extra make 1,200.
    EXPECT_EQ(round4(ld(c.SchedulePrincipal) + ld(c.ExtraByYearEnd)), 1200_cur);

    const TReportTable told = LoanScheduleReport(busy, slMain, 1, display()).BudgetYear;
    std::vector<std::string> lines;
    for (size_t row = 4; row < told.Rows.size(); ++row)
        lines.push_back(cell(told, row, 0).Text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "- the rate of 9.00% from 01/04/2024, keeping the repayment");
    EXPECT_EQ(lines[2], "- an offset balance of $100.00 from 01/02/2024, on which no interest is charged");
    EXPECT_EQ(lines[3], "- extra repayments of $500.00 by the end of the year");
    EXPECT_EQ(lines[4].rfind("- the loan paid off after ", 0), 0u);
}

TEST(LoanScheduleReport, ALaterBudgetYearComparesItsOwnRepayments)
{
    TCalculatorData property("");
    smallLoan(property);
    {
        TBudgetData& budget = property.BudgetData();
        TUpdateGuard guard(budget);
        budget.Loan().SetPeriod(2);
        budget.SetBudgetYear(1);
    }
    const Result<TLoanSchedule> schedule = ScheduleLoan(property, slMain);
    ASSERT_TRUE(schedule.ok());
    const TBudgetYearComparison c = CompareBudgetYear(property, slMain, schedule.value());
    EXPECT_EQ(c.FirstNumber, 13);
    EXPECT_EQ(c.LastNumber, 24);
    EXPECT_EQ(c.ScheduleRepayments, 12);
    EXPECT_LT(std::abs(ld(c.InterestDifference())), 0.05L);
    // The second year repays what the first left owing.
    EXPECT_EQ(c.SchedulePrincipal, schedule.value().Rows[11].Balance);
}
