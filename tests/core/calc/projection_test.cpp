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

    // Year 1 is the budget's; from then on 2665.20 a month on what is owed, whose
    // balance after n more repayments is B g^n - 2665.20 (g^n - 1) / r.
    const long double r = 0.07L / 12;
    const long double afterYear1 = 400600.0L - 4069.33L;
    Currency owed = 400600_cur;
    for (const TProjectionYear& y : p.Years) {
        SCOPED_TRACE(y.Year);
        const long double g = std::pow(1 + r, 12.0L * (y.Year - 1));
        const long double balance = afterYear1 * g - 2665.20L * (g - 1) / r;
        EXPECT_NEAR(static_cast<double>(ld(y.LoanBalance)), static_cast<double>(balance), 0.005);
        // Twelve repayments pay the interest and the fall of the balance.
        EXPECT_EQ(y.PrincipalPayments, round4(ld(owed) - ld(y.LoanBalance)));
        if (y.Year > 1) {
            EXPECT_EQ(y.InterestPaid, round4(12 * 2665.20L - ld(y.PrincipalPayments)));
        }
        owed = y.LoanBalance;
        EXPECT_EQ(y.Equity, round4(ld(y.MarketValue) - ld(owed)));
        EXPECT_EQ(y.MarketValue, round4(525000.0L * std::pow(1.05L, y.Year - 1)));
    }
    EXPECT_EQ(p.Exit.LoansRepaid, owed);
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

// A loan to follow over the hold: 750000 bought with 20 % down, the rest on the main
// loan (or the 20 % on the equity loan and the rest in cash); rent 700 a week let all
// year and council rates of 2000, nothing growing.
struct LoanCase {
    const char* name;
    bool equity;
    TRepaymentType type;
    Currency rate;
    int32_t term;
    TFrequency frequency;
    Currency repayment; // typed per period; 0 keeps the computed one
    int32_t budgetYear;
    int32_t hold;
};

void buyOnLoan(TBudgetData& budget, const LoanCase& c)
{
    budget.BeginUpdate();
    TPropertyCost& pc = budget.PropertyCosts();
    pc.SetPurchasePrice(750000_cur);
    pc.SetDepositPercent(20_cur);
    pc.Deposit().SetCostType(c.equity ? ctEquity : ctCash);
    pc.SetBalanceCostType(c.equity ? ctCash : ctLoan);
    pc.SetEstCurrentMarketValue(750000_cur);
    TLoan& loan = c.equity ? budget.Equity() : budget.Loan();
    loan.SetRate(c.rate);
    loan.SetPeriod(c.term);
    loan.SetFrequency(c.frequency);
    loan.SetRepaymentType(c.type);
    if (!c.repayment.isZero()) {
        loan.SetAlwaysCalculateRepayment(false);
        loan.SetRepayment(c.repayment);
    }
    budget.SetBudgetYear(c.budgetYear);
    budget.Rent().SetWeeklyRent(700_cur);
    budget.Rent().SetExpectedOccupancy(52);
    budget.OngoingCosts().SetCouncilRates(2000_cur);
    budget.EndUpdate();
}

// One year of a loan as the closed forms give it.
struct LoanYear {
    long double interest = 0, principal = 0, cash = 0, balance = 0;
};

// The years after the first of a loan owing `owed` at periodic rate r, repaid `payment`
// a period, `f` periods a year, `left` periods left of its term: after n repayments it
// owes B(n) = owed g^n - payment (g^n - 1) / r; it ends with the first repayment that
// covers what is owed, n* = ceil(ln(payment / (payment - owed r)) / ln(1 + r)), or with
// the last of the term, which pays B(n - 1) (1 + r) whatever that is.
std::vector<LoanYear> laterYears(long double owed, long double r, long double payment, int f, int64_t left, int years)
{
    const auto balance = [&](int64_t n) {
        const long double g = std::pow(1 + r, static_cast<long double>(n));
        return owed * g - payment * (g - 1) / r;
    };
    int64_t end = left;
    if (payment > owed * r) {
        const long double n = std::log(payment / (payment - owed * r)) / std::log1p(r);
        end = std::min<int64_t>(end, static_cast<int64_t>(std::ceil(n - 1e-9L)));
    }
    std::vector<LoanYear> result;
    for (int t = 0; t < years; ++t) {
        const int64_t first = static_cast<int64_t>(f) * t; // repayments made before the year
        const int64_t last = first + f;
        LoanYear y;
        if (first < end && last < end) {
            y.cash = f * payment;
            y.balance = balance(last);
            y.principal = balance(first) - y.balance;
        } else if (first < end) {
            y.cash = (end - first - 1) * payment + balance(end - 1) * (1 + r);
            y.principal = balance(first);
        }
        y.interest = y.cash - y.principal;
        result.push_back(y);
    }
    return result;
}

TEST(Projection, LoansFollowTheirClosedFormsUntilRepaid)
{
    // clang-format off
    const LoanCase cases[] = {
        { "monthly, the computed repayment",      false, rtPI, 7_cur,    30, 12, 0_cur,       0, 10 },
        { "weekly, the computed repayment",       false, rtPI, 6.5_cur,  25, 52, 0_cur,       0, 5 },
        { "fortnightly, the computed repayment",  false, rtPI, 5_cur,    20, 26, 0_cur,       2, 5 },
        { "quarterly equity loan",                true,  rtPI, 6_cur,    15, 4,  0_cur,       0, 5 },
        { "yearly, the term ends in the hold",    false, rtPI, 6_cur,    5,  1,  0_cur,       0, 8 },
        { "above the minimum, repaid in the hold", false, rtPI, 7.49_cur, 26, 12, 8501.15_cur, 3, 10 },
        { "above the minimum, weekly equity loan", true,  rtPI, 6_cur,    30, 52, 400_cur,     0, 20 },
        { "below the minimum, owed at the term",  false, rtPI, 3.9_cur,  10, 12, 5499_cur,    3, 10 },
        { "below the interest, the balance grows", false, rtPI, 6_cur,    8,  12, 2500_cur,    0, 10 },
        { "interest only, monthly",               false, rtIO, 6_cur,    5,  12, 0_cur,       0, 8 },
        { "interest only, quarterly equity loan", true,  rtIO, 6.4_cur,  3,  4,  0_cur,       1, 5 },
    };
    // clang-format on
    for (const LoanCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBudgetData budget;
        buyOnLoan(budget, c);
        const TLoan& loan = c.equity ? budget.Equity() : budget.Loan();
        ASSERT_EQ(loan.Amount(), c.equity ? 150000 : 600000);
        const TBudgetFigures figures(budget);
        const TProjection p = Project(budget, flat(c.hold));
        ASSERT_EQ(p.Years.size(), static_cast<size_t>(c.hold));
        // Only a repayment below the interest is worth a word.
        const bool growing = ld(loan.Repayment()) < loan.Amount() * ld(c.rate) / 100 / c.frequency;
        EXPECT_EQ(p.Notes.size(), growing ? 1U : 0U);

        // Year 1 is the budget's.
        const TProjectionYear& year1 = p.Years[0];
        EXPECT_EQ(year1.CashPayments, figures.CashPayments(bvAdj));
        EXPECT_EQ(year1.NetCashFlow, figures.NetCashFlow(bvAdj));
        EXPECT_EQ(year1.InterestPaid, figures.InterestPaid());
        EXPECT_EQ(year1.NetProfit, figures.NetProfit(bvAdj));

        const long double f = c.frequency;
        const long double r = ld(c.rate) / 100 / f;
        const long double payment = ld(loan.Repayment());
        const long double amount = loan.Amount();
        const int64_t left = static_cast<int64_t>(c.term - c.budgetYear - 1) * c.frequency;
        std::vector<LoanYear> expected;
        if (c.type == rtIO) {
            // The same interest every period; the amount goes with the last repayment.
            for (int t = 0; t < c.hold; ++t) {
                const int year = c.budgetYear + t;
                LoanYear y;
                if (year < c.term) {
                    y.interest = amount * r * f;
                    y.principal = year == c.term - 1 ? amount : 0;
                    y.balance = year == c.term - 1 ? 0 : amount;
                    y.cash = y.interest + y.principal;
                }
                expected.push_back(y);
            }
        } else {
            // Before year 1 and in it the budget's principal; then the closed forms.
            const long double scheduled = std::pow(1 + r, c.term * f);
            const auto scheduledRepaid = [&](int64_t n) {
                return amount * (std::pow(1 + r, static_cast<long double>(n)) - 1) / (scheduled - 1);
            };
            const long double computed = ld(round4(amount * r * scheduled / (scheduled - 1)).round2());
            const int64_t through = static_cast<int64_t>(c.frequency) * (c.budgetYear + 1);
            const long double owed = amount - scheduledRepaid(through) - through * (payment - computed);
            EXPECT_NEAR(
                static_cast<double>(ld(year1.LoanBalance) + ld(year1.EquityBalance)), static_cast<double>(owed), 0.01);
            expected.push_back({});
            for (const LoanYear& y :
                laterYears(ld(year1.LoanBalance) + ld(year1.EquityBalance), r, payment, c.frequency, left, c.hold - 1))
                expected.push_back(y);
        }

        std::vector<double> flows { -budget.CashNeeded().toDouble() };
        for (const TProjectionYear& y : p.Years) {
            SCOPED_TRACE(y.Year);
            const TProjectionLoanYear& shown = c.equity ? y.EquityLoan : y.MainLoan;
            const LoanYear& e = expected[y.Year - 1];
            EXPECT_EQ(y.InterestPaid, shown.Interest);
            EXPECT_EQ(y.PrincipalPayments, shown.Principal);
            EXPECT_EQ(ld(y.LoanBalance) + ld(y.EquityBalance), ld(shown.Balance));
            if (y.Year > 1 || c.type == rtIO) {
                EXPECT_NEAR(static_cast<double>(ld(shown.Interest)), static_cast<double>(e.interest), 0.011);
                EXPECT_NEAR(static_cast<double>(ld(shown.Principal)), static_cast<double>(e.principal), 0.011);
                EXPECT_NEAR(static_cast<double>(ld(shown.Balance)), static_cast<double>(e.balance), 0.006);
                EXPECT_NEAR(static_cast<double>(ld(y.CashPayments)), static_cast<double>(2000 + e.cash), 0.011);
            }
            flows.push_back(static_cast<double>(ld(y.NetCashFlow)));
        }
        EXPECT_NEAR(static_cast<double>(ld(p.Exit.LoansRepaid)), static_cast<double>(expected.back().balance), 0.006);
        flows.back() += 750000.0 - static_cast<double>(expected.back().balance);
        // The return is the rate at which these flows are worth nothing.
        ASSERT_EQ(p.Irr.Kind, ikRate);
        EXPECT_NEAR(NetPresentValue(flows, p.Irr.Rate), 0.0, 0.05);
    }
}

TEST(Projection, OddStoredLoansKeepYearOneAsTheBudgetAndAreNoted)
{
    struct OddCase {
        const char* name;
        void (*change)(TBudgetData&);
        bool owedAfterYear1; // the loan goes on after year 1
    };
    // clang-format off
    const OddCase cases[] = {
        { "a negative equity loan amount", [](TBudgetData& b) {
              b.Equity().SetRate(6.8_cur); b.Equity().SetPeriod(30);
              b.ClosingCosts().LegalCosts().SetValue(-1500_cur); b.ClosingCosts().LegalCosts().SetCostType(ctEquity); }, true },
        { "a term that ended before the budget's year", [](TBudgetData& b) {
              b.Loan().SetAlwaysCalculateRepayment(false); b.Loan().SetRepayment(3000_cur); b.SetBudgetYear(30); }, false },
        { "repayments without a term", [](TBudgetData& b) {
              b.Loan().SetAlwaysCalculateRepayment(false); b.Loan().SetRepayment(3000_cur); b.Loan().SetPeriod(0); }, false },
        { "a budget year that repays more than is owed", [](TBudgetData& b) {
              b.Loan().SetAlwaysCalculateRepayment(false); b.Loan().SetRepayment(60000_cur); }, false },
    };
    // clang-format on
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBudgetData budget;
        buyOnLoan(budget, { "", false, rtPI, 7_cur, 30, 12, 0_cur, 0, 5 });
        c.change(budget);
        const TBudgetFigures figures(budget);
        const TProjection p = Project(budget, flat(5));
        const TProjectionYear& year1 = p.Years[0];
        EXPECT_EQ(year1.CashPayments, figures.CashPayments(bvAdj));
        EXPECT_EQ(year1.NetCashFlow, figures.NetCashFlow(bvAdj));
        EXPECT_EQ(year1.InterestPaid, figures.InterestPaid());
        EXPECT_EQ(year1.PrincipalPayments, figures.PrincipalPayments());
        EXPECT_EQ(year1.NetProfit, figures.NetProfit(bvAdj));
        EXPECT_EQ(p.Notes.size(), 1U);
        const TProjectionYear& year2 = p.Years[1];
        EXPECT_EQ(year2.EquityBalance > Currency(), c.owedAfterYear1);
        if (!c.owedAfterYear1) {
            EXPECT_EQ(year2.MainLoan.Repayments, 0_cur);
            EXPECT_EQ(year2.LoanBalance, 0_cur);
        }
    }

    // The negative amount is repaid as the budget's loan mathematics take it: 1500.
    TBudgetData budget;
    buyOnLoan(budget, { "", false, rtPI, 7_cur, 30, 12, 0_cur, 0, 5 });
    cases[0].change(budget);
    ASSERT_EQ(budget.Equity().Amount(), -1500);
    const TProjection p = Project(budget, flat(2));
    const long double r = 0.068L / 12;
    const long double g = std::pow(1 + r, 360.0L);
    const long double owed = 1500.0L - 1500.0L * (std::pow(1 + r, 12.0L) - 1) / (g - 1);
    EXPECT_NEAR(static_cast<double>(ld(p.Years[0].EquityBalance)), static_cast<double>(owed), 0.006);
    EXPECT_NE(p.Notes[0].find("-1,500.00"), std::string::npos);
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
