#include "core/calc/projection.h"
#include "core/calc/projection_stress.h"
#include "core/model/budget_data.h"
#include "core/model/finance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace pl {
namespace {

// A purchase: price, how much of it is borrowed on the main loan (the rest in cash,
// no closing costs), the loan's terms, a rent let `weeks` a year and two running
// costs, today's value and its expected growth.
struct Purchase {
    Currency price = 200000_cur;
    Currency borrowedPercent = 0_cur; // of the price, on the main loan
    Currency rate = 7_cur;
    int32_t term = 30;
    TFrequency frequency = 12;
    TRepaymentType type = rtPI;
    Currency weeklyRent = 400_cur;
    int32_t weeks = 52;
    Currency managementPercent = 0_cur;
    Currency maintenancePercent = 0_cur;
    Currency council = 1000_cur;
    Currency insurance = 800_cur;
    Currency value = 200000_cur;
    Currency appreciation = 0_cur;
    Currency legal = 0_cur;
    Currency stampDuty = 0_cur;
    Currency loanFees = 0_cur; // on the loan
};

void buy(TBudgetData& budget, const Purchase& p)
{
    budget.BeginUpdate();
    TPropertyCost& pc = budget.PropertyCosts();
    pc.SetPurchasePrice(p.price);
    pc.SetDepositPercent(round4(100.0L - ld(p.borrowedPercent)));
    pc.Deposit().SetCostType(ctCash);
    pc.SetBalanceCostType(ctLoan);
    pc.SetEstCurrentMarketValue(p.value);
    pc.SetEstCapitalAppreciation(p.appreciation);
    budget.ClosingCosts().LegalCosts().SetValue(p.legal);
    budget.ClosingCosts().StampDuty().SetValue(p.stampDuty);
    budget.ClosingCosts().LoanApplicationFees().SetValue(p.loanFees);
    budget.ClosingCosts().LoanApplicationFees().SetCostType(ctLoan);
    TLoan& loan = budget.Loan();
    loan.SetRate(p.rate);
    loan.SetPeriod(p.term);
    loan.SetFrequency(p.frequency);
    loan.SetRepaymentType(p.type);
    budget.Rent().SetWeeklyRent(p.weeklyRent);
    budget.Rent().SetExpectedOccupancy(p.weeks);
    TOngoingCost& oc = budget.OngoingCosts();
    oc.SetPropertyManagementFeesPercent(p.managementPercent);
    oc.SetMaintenanceCostsPercent(p.maintenancePercent);
    oc.SetCouncilRates(p.council);
    oc.SetInsurancePremiums(p.insurance);
    budget.EndUpdate();
}

// The worked budget of the figures: 500000 with a 20 % cash deposit, legal 2000 and
// stamp duty 18000 in cash, loan fees 600 on the loan of 400600 at 7 % over 30 years
// monthly; rent 500 let 48 weeks; fees 7.5 % and 5 %; value 500000 growing by 25000.
Purchase workedBudget()
{
    Purchase p;
    p.price = 500000_cur;
    p.borrowedPercent = 80_cur;
    p.weeklyRent = 500_cur;
    p.weeks = 48;
    p.managementPercent = 7.5_cur;
    p.maintenancePercent = 5_cur;
    p.council = 1800_cur;
    p.insurance = 1200_cur;
    p.value = 500000_cur;
    p.appreciation = 25000_cur;
    p.legal = 2000_cur;
    p.stampDuty = 18000_cur;
    p.loanFees = 600_cur;
    return p;
}

TProjectionSettings flat(int32_t years)
{
    TProjectionSettings s;
    s.HoldYears = years;
    s.RentGrowth = 0_cur;
    s.CostGrowth = 0_cur;
    s.CapitalGrowth = 0_cur;
    s.SellingCosts = 0_cur;
    s.DiscountRate = 0_cur;
    return s;
}

TEST(Projection, CashPurchaseWithoutGrowthEarnsItsYieldEveryYear)
{
    TBudgetData budget;
    buy(budget, Purchase {});
    ASSERT_EQ(budget.CashNeeded(), 200000_cur);
    ASSERT_EQ(budget.Loan().Amount(), 0);

    TProjectionSettings settings = flat(5);
    settings.DiscountRate = 9.5_cur;
    const TProjection p = Project(budget, settings);
    ASSERT_EQ(p.Years.size(), 5U);
    for (const TProjectionYear& y : p.Years) {
        SCOPED_TRACE(y.Year);
        EXPECT_EQ(y.CashReceipts, 20800_cur);
        EXPECT_EQ(y.CashPayments, 1800_cur);
        EXPECT_EQ(y.NetCashFlow, 19000_cur);
        EXPECT_EQ(y.NetProfit, 19000_cur);
        EXPECT_EQ(y.InterestPaid, 0_cur);
        EXPECT_EQ(y.MarketValue, 200000_cur);
        EXPECT_EQ(y.Equity, 200000_cur);
        EXPECT_EQ(y.LoanToValueRatio, 0_cur);
        EXPECT_EQ(y.CashInvested, 200000_cur);
        // Without loans no test applies.
        EXPECT_FALSE(y.NPPv3I.Applicable);
        EXPECT_FALSE(y.ProfitRiskAssessment.Applicable);
        EXPECT_FALSE(y.DangerMoneyMultiple.Applicable);
    }
    EXPECT_EQ(p.Exit.SalePrice, 200000_cur);
    EXPECT_EQ(p.Exit.NetProceeds, 200000_cur);
    const std::vector<Currency> flows { -200000_cur, 19000_cur, 19000_cur, 19000_cur, 19000_cur, 219000_cur };
    EXPECT_EQ(p.Flows, flows);
    // The money comes back whole with 19000 a year on it: 9.5 %, worth exactly its
    // price at 9.5 %.
    ASSERT_EQ(p.Irr.Kind, ikRate);
    EXPECT_EQ(IrrPercent(p.Irr), 9.5_cur);
    EXPECT_EQ(p.NetPresentValue, 0_cur);
    EXPECT_EQ(p.FirstPositiveYear, 1);
    EXPECT_EQ(p.PaybackYear, std::nullopt); // 95000 of 200000 back

    // Eleven years of 19000 pass 200000 in the eleventh.
    EXPECT_EQ(Project(budget, flat(11)).PaybackYear, 11);
    EXPECT_EQ(Project(budget, flat(10)).PaybackYear, std::nullopt);
}

TEST(Projection, GrowthCompoundsFromTheFirstYear)
{
    TBudgetData budget;
    Purchase purchase;
    purchase.managementPercent = 10_cur; // follows the grown rent
    buy(budget, purchase);
    TProjectionSettings settings = flat(3);
    settings.RentGrowth = 10_cur;
    settings.CostGrowth = 5_cur;
    settings.CapitalGrowth = 5_cur;
    settings.SellingCosts = 2.5_cur;
    const TProjection p = Project(budget, settings);

    struct Row {
        Currency receipts, payments, value, appreciation;
    };
    // Rent 400, 440, 484 a week; council and insurance 1800, 1890, 1984.50; the fee 10 %
    // of the year's rent; the value 200000, 210000, 220500.
    const Row rows[] = {
        { 20800_cur, 1800_cur + 2080_cur, 200000_cur, 0_cur },
        { 22880_cur, 1890_cur + 2288_cur, 210000_cur, 10000_cur },
        { 25168_cur, 1984.5_cur + 2516.8_cur, 220500_cur, 10500_cur },
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.Years[i].CashReceipts, rows[i].receipts);
        EXPECT_EQ(p.Years[i].CashPayments, rows[i].payments);
        EXPECT_EQ(p.Years[i].MarketValue, rows[i].value);
        EXPECT_EQ(p.Years[i].Appreciation, rows[i].appreciation);
    }
    EXPECT_EQ(p.Exit.SalePrice, 220500_cur);
    EXPECT_EQ(p.Exit.SellingCosts, 5512.5_cur);
    EXPECT_EQ(p.Exit.NetProceeds, 214987.5_cur);
}

TEST(Projection, WorkedBudgetFollowsTheLoanMathsForTenYears)
{
    TBudgetData budget;
    buy(budget, workedBudget());
    ASSERT_EQ(budget.Loan().Amount(), 400600);
    ASSERT_EQ(budget.CashNeeded(), 120000_cur);
    const TBudgetFigures figures(budget);
    const TProjection p = Project(budget, ResolveProjectionSettings({}, budget));
    EXPECT_EQ(p.Settings.CapitalGrowth, 5_cur); // 25000 of 500000
    EXPECT_EQ(p.Settings.DiscountRate, 7_cur); // the loan's rate
    ASSERT_EQ(p.Years.size(), 10U);

    // Year 1 is the budget.
    const TProjectionYear& year1 = p.Years[0];
    EXPECT_EQ(year1.CashReceipts, 24000.0020_cur);
    EXPECT_EQ(year1.CashPayments, 37982.4003_cur);
    EXPECT_EQ(year1.NetCashFlow, -13982.3983_cur);
    EXPECT_EQ(year1.InterestPaid, 27913.09_cur);
    EXPECT_EQ(year1.PrincipalPayments, 4069.33_cur);
    EXPECT_EQ(year1.NetProfit, -9913.0683_cur);
    EXPECT_EQ(year1.MarketValue, 525000_cur);
    EXPECT_EQ(year1.LoanToValueRatio, 76.3048_cur);
    EXPECT_EQ(year1.NPPv3I.Value, figures.NPPv3I(bvAdj).Value);
    EXPECT_EQ(year1.ProfitRiskAssessment.Value, figures.ProfitRiskAssessment(bvAdj).Value);
    EXPECT_EQ(year1.DangerMoneyMultiple.Value, figures.DangerMoneyMultiple(bvAdj).Value);
    EXPECT_FALSE(year1.DangerMoneyMultiple.Pass);

    // Year 2: rent 515 let 48 weeks, the fees on it, council and insurance up 3 %.
    EXPECT_EQ(p.Years[1].CashReceipts, 24719.9992_cur);
    EXPECT_EQ(p.Years[1].CashPayments, 31982.4_cur + 1853.9999_cur + 1236_cur + 1854_cur + 1236_cur);

    Currency owed = 400600_cur;
    for (const TProjectionYear& y : p.Years) {
        SCOPED_TRACE(y.Year);
        const int32_t first = 12 * (y.Year - 1) + 1;
        EXPECT_EQ(y.InterestPaid, TFinance::InterestForPeriods(first, first + 11, 30, 7_cur, 400600, 12, 2665.20_cur));
        EXPECT_EQ(
            y.PrincipalPayments, TFinance::PrincipalForPeriods(first, first + 11, 7_cur, 30, 400600, 12, 2665.20_cur));
        owed = round4(ld(owed) - ld(y.PrincipalPayments));
        EXPECT_EQ(y.LoanBalance, owed);
        EXPECT_EQ(y.Equity, round4(ld(y.MarketValue) - ld(owed)));
        EXPECT_EQ(y.MarketValue, round4(525000.0L * std::pow(1.05L, y.Year - 1)));
    }
    // The balance after 120 of 360 payments, from the annuity formula, to the cent
    // the per-period rounding allows.
    const long double r = 0.07L / 12;
    const long double g360 = std::pow(1 + r, 360.0L);
    const long double balance = 400600.0L * (g360 - std::pow(1 + r, 120.0L)) / (g360 - 1);
    EXPECT_NEAR(static_cast<double>(ld(p.Exit.LoansRepaid)), static_cast<double>(balance), 0.05);
    EXPECT_EQ(p.Exit.SellingCosts, round4(ld(p.Exit.SalePrice) * 0.025L));
    EXPECT_EQ(p.Flows.front(), -120000_cur);
    EXPECT_EQ(p.Flows.back(), round4(ld(p.Years.back().NetCashFlow) + ld(p.Exit.NetProceeds)));
    EXPECT_EQ(p.Irr.Kind, ikRate);
    // The flows are worth nothing more at the rate they return.
    std::vector<double> flows;
    for (const Currency f : p.Flows)
        flows.push_back(f.toDouble());
    EXPECT_NEAR(NetPresentValue(flows, p.Irr.Rate), 0.0, 1e-4);
    // Cash shortfalls add to the cash invested.
    EXPECT_EQ(p.Years[1].CashInvested, round4(120000.0L - ld(p.Years[0].NetCashFlow) - ld(p.Years[1].NetCashFlow)));
}

TEST(Projection, InterestOnlyLoanPaysTheSameInterestAndRepaysAtTheEndOfItsTerm)
{
    TBudgetData budget;
    Purchase purchase;
    purchase.price = 300000_cur;
    purchase.value = 300000_cur;
    purchase.borrowedPercent = 100_cur;
    purchase.type = rtIO;
    purchase.weeklyRent = 500_cur;
    purchase.council = 0_cur;
    purchase.insurance = 0_cur;
    buy(budget, purchase);
    ASSERT_EQ(budget.Loan().Amount(), 300000);
    ASSERT_EQ(budget.CashNeeded(), 0_cur);

    const TProjection p = Project(budget, flat(10));
    for (const TProjectionYear& y : p.Years) {
        SCOPED_TRACE(y.Year);
        EXPECT_EQ(y.InterestPaid, 21000_cur);
        EXPECT_EQ(y.PrincipalPayments, 0_cur);
        EXPECT_EQ(y.CashPayments, 21000_cur);
        EXPECT_EQ(y.NetCashFlow, 5000_cur);
        EXPECT_EQ(y.LoanBalance, 300000_cur);
        EXPECT_EQ(y.Equity, 0_cur);
    }
    EXPECT_EQ(p.Exit.LoansRepaid, 300000_cur);
    EXPECT_EQ(p.Exit.NetProceeds, 0_cur);
    // Nothing put in, only money out: no rate describes that.
    EXPECT_EQ(p.Irr.Kind, ikNone);
    EXPECT_EQ(p.FirstPositiveYear, 1);
    EXPECT_EQ(p.PaybackYear, 1);

    // A five-year term inside the hold: the amount falls due with the last repayment,
    // then the loan costs nothing.
    budget.Loan().SetPeriod(5);
    const TProjection shortTerm = Project(budget, flat(8));
    EXPECT_EQ(shortTerm.Years[3].LoanBalance, 300000_cur);
    EXPECT_EQ(shortTerm.Years[4].InterestPaid, 21000_cur);
    EXPECT_EQ(shortTerm.Years[4].PrincipalPayments, 300000_cur);
    EXPECT_EQ(shortTerm.Years[4].CashPayments, 321000_cur);
    EXPECT_EQ(shortTerm.Years[4].LoanBalance, 0_cur);
    EXPECT_EQ(shortTerm.Years[4].CashInvested, 295000_cur);
    for (size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(shortTerm.Years[i].InterestPaid, 0_cur);
        EXPECT_EQ(shortTerm.Years[i].CashPayments, 0_cur);
        EXPECT_EQ(shortTerm.Years[i].NetCashFlow, 26000_cur);
    }
    EXPECT_EQ(shortTerm.Exit.NetProceeds, 300000_cur);
}

TEST(Projection, LoanWhoseTermEndsInsideTheHoldCostsNothingAfterIt)
{
    TBudgetData budget;
    Purchase purchase;
    purchase.price = 100000_cur;
    purchase.value = 100000_cur;
    purchase.borrowedPercent = 100_cur;
    purchase.rate = 6_cur;
    purchase.term = 5;
    purchase.frequency = 1;
    purchase.weeklyRent = 500_cur;
    buy(budget, purchase);
    ASSERT_EQ(budget.Loan().Repayment(), 23739.64_cur);

    const TProjection p = Project(budget, flat(8));
    // Yearly repayments: 6 % of what is owed is interest, the rest principal.
    EXPECT_EQ(p.Years[0].InterestPaid, 6000_cur);
    EXPECT_EQ(p.Years[0].PrincipalPayments, 17739.64_cur);
    EXPECT_EQ(p.Years[0].LoanBalance, 82260.36_cur);
    EXPECT_EQ(p.Years[1].InterestPaid, 4935.62_cur);
    EXPECT_EQ(p.Years[1].PrincipalPayments, 18804.02_cur);
    EXPECT_EQ(p.Years[0].CashPayments, 23739.64_cur + 1800_cur);
    EXPECT_EQ(p.Years[4].LoanBalance, 0_cur);
    for (size_t i = 5; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.Years[i].InterestPaid, 0_cur);
        EXPECT_EQ(p.Years[i].PrincipalPayments, 0_cur);
        EXPECT_EQ(p.Years[i].CashPayments, 1800_cur);
        EXPECT_EQ(p.Years[i].LoanBalance, 0_cur);
        EXPECT_FALSE(p.Years[i].ProfitRiskAssessment.Applicable);
    }
    EXPECT_EQ(p.Exit.LoansRepaid, 0_cur);
    EXPECT_EQ(p.FirstPositiveYear, 1);
}

TEST(Projection, SettingsTakeTheDefaultsOnlyWhereNothingIsSet)
{
    TBudgetData budget;
    buy(budget, workedBudget());
    const TProjectionSettings defaults = ResolveProjectionSettings({}, budget);
    EXPECT_EQ(defaults.HoldYears, 10);
    EXPECT_EQ(defaults.RentGrowth, 3_cur);
    EXPECT_EQ(defaults.CostGrowth, 3_cur);
    EXPECT_EQ(defaults.CapitalGrowth, 5_cur);
    EXPECT_EQ(defaults.SellingCosts, 2.5_cur);
    EXPECT_EQ(defaults.DiscountRate, 7_cur);

    TProjectionAssumptions set;
    set.HoldYears = 25;
    set.CapitalGrowth = 0_cur;
    set.DiscountRate = 4.25_cur;
    const TProjectionSettings chosen = ResolveProjectionSettings(set, budget);
    EXPECT_EQ(chosen.HoldYears, 25);
    EXPECT_EQ(chosen.CapitalGrowth, 0_cur);
    EXPECT_EQ(chosen.DiscountRate, 4.25_cur);
    EXPECT_EQ(chosen.RentGrowth, 3_cur);

    // Without a value there is no growth to take.
    budget.PropertyCosts().SetEstCurrentMarketValue(0_cur);
    EXPECT_EQ(ResolveProjectionSettings({}, budget).CapitalGrowth, 0_cur);
}

TEST(ProjectionStress, EachCaseChangesOneThing)
{
    TBudgetData budget;
    buy(budget, workedBudget());
    const TProjectionSettings settings = ResolveProjectionSettings({}, budget);
    const std::vector<TStressRow> rows = StressTest(budget, settings);
    ASSERT_EQ(rows.size(), 6U);
    const TProjection base = Project(budget, settings);
    EXPECT_EQ(rows[0].NetPresentValue, base.NetPresentValue);
    EXPECT_EQ(rows[0].Irr.Rate, base.Irr.Rate);

    // Higher rates, less rent, no growth and more vacancy each make it worse.
    for (size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(StressCaseKey(rows[i].Case));
        EXPECT_LT(rows[i].NetPresentValue, rows[0].NetPresentValue);
    }
    EXPECT_LT(rows[2].NetPresentValue, rows[1].NetPresentValue);

    // The worst year of the base case is the first (the rent grows, the repayments do
    // not); one point more on 400600 costs about 3300 a year more.
    EXPECT_EQ(rows[0].WorstYear, 1);
    EXPECT_EQ(rows[0].WorstNetCashFlow, -13982.3983_cur);
    const TProjection plus1 = ProjectStressed(budget, settings, scRatesPlus1);
    EXPECT_EQ(plus1.Years[0].CashPayments,
        round4(37982.4003L
            + 12 * (ld(TFinance::CalculateRepayments(30, 400600, 12, 8_cur).PrincipalAndInterest) - 2665.20L)));
    EXPECT_EQ(plus1.Settings.DiscountRate, 7_cur);

    const TProjection rentLess = ProjectStressed(budget, settings, scRentLess10);
    EXPECT_EQ(rentLess.Years[0].CashReceipts, round4(ld(round4(450.0L * 48 / 52)) * 52));
    const TProjection noGrowth = ProjectStressed(budget, settings, scNoCapitalGrowth);
    EXPECT_EQ(noGrowth.Exit.SalePrice, 500000_cur);
    const TProjection vacant = ProjectStressed(budget, settings, scVacancyPlus4Weeks);
    EXPECT_EQ(vacant.Years[0].CashReceipts, round4(ld(round4(500.0L * 44 / 52)) * 52));

    // The worked budget fails its first test in its first year.
    ASSERT_TRUE(rows[0].FirstFailure);
    EXPECT_EQ(rows[0].FirstFailure->Year, 1);
    EXPECT_EQ(rows[0].FirstFailure->Test, "NPPv3I");
}

} // namespace
} // namespace pl
