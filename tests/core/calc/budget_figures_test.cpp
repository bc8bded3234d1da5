/*
 * Checks the figures derived from a budget against hand-worked values. Each test fills a
 * TBudgetData from a BudgetInputs through fill, builds a TBudgetFigures over it with a
 * TFigureOptions, and compares results for both the full-year variant bvFull (52 weeks) and the
 * occupancy-adjusted bvAdj (the weeks let). Tables of Row pair a getter with its two expected
 * values, so one loop covers both variants. The figures object is built once and still read after
 * later SetBudgetYear calls, so its results follow the budget's current state rather than a
 * snapshot.
 */
#include "core/calc/budget_figures.h"
#include "core/model/budget_data.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace pl {
namespace {

// The inputs of a budget; the defaults are the worked example: price 500000 with a 20 %
// cash deposit and the balance on the loan, legal 2000 and stamp duty 18000 in cash, loan
// application fees 600 on the loan, 7 % over 30 years monthly, rent 500 a week let 48
// weeks, management 7.5 %, maintenance 5 %, council rates 1800, insurance 1200, value
// 500000 growing by 25000.
struct BudgetInputs {
    Currency price = 500000_cur;
    // A percentage of the price: 20 gives a deposit of 100000.
    Currency depositPercent = 20_cur;
    // Funding of the price less the deposit: with ctLoan the 400000 goes onto the loan, with
    // ctCash into CashNeeded.
    TCostType balanceFunding = ctLoan;
    // Legal costs keep their default funding; the example's CashNeeded of 120000 = 100000 deposit
    // + 2000 legal + 18000 stamp duty shows it counts as cash.
    Currency legal = 2000_cur;
    Currency stampDuty = 18000_cur;
    TCostType stampDutyFunding = ctCash;
    TCostType depositFunding = ctCash;
    // On the loan these fees raise LoanNeeded to 400600 and TotalCost to 520600.
    Currency loanFees = 600_cur;
    TCostType loanFeesFunding = ctLoan;
    Currency loanRate = 7_cur;
    int32_t loanPeriod = 30;
    // Repayments per year: 12 times the monthly 2665.20 gives 31982.40 a year; 0 leaves the loan
    // with no break-even rate.
    TFrequency loanFrequency = 12;
    TRepaymentType loanType = rtPI;
    Currency equityRate = 0_cur;
    int32_t equityPeriod = 0;
    TFrequency equityFrequency = 12;
    // Rent, other income and tax benefit are weekly: in the second test (900 + 20 + 15.5) × 52
    // gives receipts of 48646.
    Currency weeklyRent = 500_cur;
    Currency otherIncome = 0_cur;
    Currency taxBenefit = 0_cur;
    // Weeks let out of 52; bvAdj figures use this count, so 52 makes both variants equal.
    int32_t occupancy = 48;
    // Percentages of the rent: 7.5 % and 5 % of 26000 are 1950 and 1300 a year.
    Currency managementPercent = 7.5_cur;
    Currency maintenancePercent = 5_cur;
    Currency councilRates = 1800_cur;
    Currency insurance = 1200_cur;
    Currency capitalCosts = 0_cur;
    Currency depreciation = 0_cur;
    // Value next year is 525000, so GrossEquityAmount is 525000 − 520600 = 4400 and
    // UnrealisedEquity 525000 − 400600 = 124400.
    Currency marketValue = 500000_cur;
    Currency appreciation = 25000_cur;
    // Year of the loan schedule whose interest and principal are reported; a 30-year loan has
    // payments in years 0 to 29.
    int32_t budgetYear = 0;
};

// Writes every input inside one BeginUpdate/EndUpdate pair; the tests read derived amounts such as
// Loan().Amount() and CashNeeded() only after it returns.
void fill(TBudgetData& budget, const BudgetInputs& in)
{
    budget.BeginUpdate();
    TPropertyCost& pc = budget.PropertyCosts();
    pc.SetPurchasePrice(in.price);
    pc.SetDepositPercent(in.depositPercent);
    pc.Deposit().SetCostType(in.depositFunding);
    pc.SetBalanceCostType(in.balanceFunding);
    pc.SetEstCurrentMarketValue(in.marketValue);
    pc.SetEstCapitalAppreciation(in.appreciation);

    TClosingCost& cc = budget.ClosingCosts();
    cc.LegalCosts().SetValue(in.legal);
    cc.StampDuty().SetValue(in.stampDuty);
    cc.StampDuty().SetCostType(in.stampDutyFunding);
    cc.LoanApplicationFees().SetValue(in.loanFees);
    cc.LoanApplicationFees().SetCostType(in.loanFeesFunding);

    TLoan& loan = budget.Loan();
    loan.SetRate(in.loanRate);
    loan.SetPeriod(in.loanPeriod);
    loan.SetFrequency(in.loanFrequency);
    loan.SetRepaymentType(in.loanType);
    // The equity loan takes rate, period and frequency but keeps its default repayment type.
    TLoan& equity = budget.Equity();
    equity.SetRate(in.equityRate);
    equity.SetPeriod(in.equityPeriod);
    equity.SetFrequency(in.equityFrequency);

    budget.Rent().SetWeeklyRent(in.weeklyRent);
    budget.Rent().SetExpectedOccupancy(in.occupancy);
    budget.Rent().SetOtherIncome(in.otherIncome);
    budget.Rent().SetTaxBenefit(in.taxBenefit);

    TOngoingCost& oc = budget.OngoingCosts();
    oc.SetPropertyManagementFeesPercent(in.managementPercent);
    oc.SetMaintenanceCostsPercent(in.maintenancePercent);
    oc.SetCouncilRates(in.councilRates);
    oc.SetInsurancePremiums(in.insurance);
    oc.SetCapitalCosts(in.capitalCosts);
    oc.SetDepreciation(in.depreciation);
    // Set inside the update here; later tests change it directly on the filled budget.
    budget.SetBudgetYear(in.budgetYear);
    budget.EndUpdate();
}

using B = const TBudgetData&;
using F = const TBudgetFigures&;
using V = TBudgetVariant;
using Figure = std::function<Currency(const TBudgetData&, const TBudgetFigures&, TBudgetVariant)>;

// One table line: a label for the failure message, a getter taking the budget, the figures and a
// variant, and the expected values for bvFull then bvAdj. Getters that ignore the variant repeat
// the same value in both columns.
struct Row {
    const char* name;
    Figure figure;
    Currency full;
    Currency adj;
};

// Whole counts (weeks, loan amounts) in the table's Currency column.
Currency whole(int32_t n)
{
    // Integer results such as Loan().Amount(), BEOccupancy and DMMThreshold are converted so a row
    // can compare them with literals like 76_cur.
    return Currency::fromUnits(n);
}

TEST(BudgetFigures, WorkedBudgetEveryRowBothVariants)
{
    TBudgetData budget;
    fill(budget, BudgetInputs {});
    // Equity not counted as invested, experience level 0; at an LVR of 76.3048 that level gives a
    // danger money threshold of 8.
    const TBudgetFigures figures(budget, TFigureOptions { false, 0 });

    // GrossReturn 26000/520600 = 4.9942 %, ROI (26000 + 25000)/520600 = 9.7964 %, CashOnCash
    // −12232.40/120000 = −10.1937 %, NPP (25000 − 8163.07)/120000 = 14.0308 %, RiskFreeReturn 7 %
    // of the 120000 cash, LoanToValueRatio 400600/525000, BEOccupancy 38232.40/500 = 76.46 weeks
    // shown as 76, and GrossProfitLoss 26000 + 25000 − 38232.40.
    const Row rows[] = {
        { "CashNeeded", [](B b, F, V) { return b.CashNeeded(); }, 120000_cur, 120000_cur },
        { "LoanNeeded", [](B b, F, V) { return b.LoanNeeded(); }, 400600_cur, 400600_cur },
        { "Loan.Amount", [](B b, F, V) { return whole(b.Loan().Amount()); }, 400600_cur, 400600_cur },
        { "Loan.Repayment", [](B b, F, V) { return b.Loan().Repayment(); }, 2665.20_cur, 2665.20_cur },
        { "TotalLoanRepayments", [](B b, F, V) { return b.OngoingCosts().TotalLoanRepayments(); }, 31982.40_cur,
            31982.40_cur },
        { "CashReceipts", [](B, F f, V v) { return f.CashReceipts(v); }, 26000_cur, 24000.0020_cur },
        { "management fee",
            [](B b, F, V v) {
                // For bvFull the Weekly getter gives the yearly 1950 (7.5 % of 26000); bvAdj uses
                // the Adj getter.
                return v == bvFull ? b.OngoingCosts().PropertyManagementFeesWeekly()
                                   : b.OngoingCosts().PropertyManagementFeesAdj();
            },
            1950_cur, 1800.0002_cur },
        { "maintenance",
            [](B b, F, V v) {
                // 5 % of 26000 = 1300 for bvFull, with the Adj getter for bvAdj.
                return v == bvFull ? b.OngoingCosts().MaintenanceCostsWeekly() : b.OngoingCosts().MaintenanceCostsAdj();
            },
            1300_cur, 1200.0001_cur },
        { "CashPayments", [](B, F f, V v) { return f.CashPayments(v); }, 38232.40_cur, 37982.4003_cur },
        { "TotalCost", [](B, F f, V) { return f.TotalCost(); }, 520600_cur, 520600_cur },
        { "LoanInterestForYear", [](B, F f, V) { return f.LoanInterestForYear(); }, 27913.09_cur, 27913.09_cur },
        { "LoanPrincipalForYear", [](B, F f, V) { return f.LoanPrincipalForYear(); }, 4069.33_cur, 4069.33_cur },
        { "EquityInterestForYear", [](B, F f, V) { return f.EquityInterestForYear(); }, 0_cur, 0_cur },
        { "EquityPrincipalForYear", [](B, F f, V) { return f.EquityPrincipalForYear(); }, 0_cur, 0_cur },
        { "InterestPaid", [](B, F f, V) { return f.InterestPaid(); }, 27913.09_cur, 27913.09_cur },
        { "PrincipalPayments", [](B, F f, V) { return f.PrincipalPayments(); }, 4069.33_cur, 4069.33_cur },
        { "NetCashFlow", [](B, F f, V v) { return f.NetCashFlow(v); }, -12232.40_cur, -13982.3983_cur },
        { "NetProfit", [](B, F f, V v) { return f.NetProfit(v); }, -8163.07_cur, -9913.0683_cur },
        { "AfterAppreciation", [](B, F f, V v) { return f.AfterAppreciation(v); }, -3763.07_cur, -5513.0683_cur },
        { "GrossReturn", [](B, F f, V v) { return f.GrossReturn(v); }, 4.9942_cur, 4.6101_cur },
        { "NetReturn", [](B, F f, V v) { return f.NetReturn(v); }, -2.3497_cur, -2.6858_cur },
        { "ROI", [](B, F f, V v) { return f.ROI(v); }, 9.7964_cur, 9.4122_cur },
        { "CashOnCash", [](B, F f, V v) { return f.CashOnCash(v); }, -10.1937_cur, -11.6520_cur },
        { "PaybackPeriod", [](B, F f, V v) { return f.PaybackPeriod(v); }, -1_cur, -1_cur },
        { "UnrealisedEquity", [](B, F f, V) { return f.UnrealisedEquity(); }, 124400_cur, 124400_cur },
        { "Goer", [](B, F f, V) { return f.Goer(); }, 20.0965_cur, 20.0965_cur },
        { "NPP", [](B, F f, V v) { return f.NPP(v); }, 14.0308_cur, 12.5724_cur },
        { "GrossEquityAmount", [](B, F f, V) { return f.GrossEquityAmount(); }, 4400_cur, 4400_cur },
        { "GrossEquityPercent", [](B, F f, V) { return f.GrossEquityPercent(); }, 0.8452_cur, 0.8452_cur },
        { "NetEquityPercent", [](B, F f, V) { return f.NetEquityPercent(); }, 0.8381_cur, 0.8381_cur },
        { "BEOccupancy", [](B, F f, V v) { return whole(f.BEOccupancy(v)); }, 76_cur, 82_cur },
        { "BECashReceipts", [](B, F f, V v) { return f.BECashReceipts(v); }, 38232.40_cur, 37982.4003_cur },
        { "BERateLoan", [](B, F f, V v) { return f.BERateLoan(v); }, 2.7990_cur, 2.0960_cur },
        { "BERateEquity", [](B, F f, V v) { return f.BERateEquity(v); }, 0_cur, 0_cur },
        { "AverageInterestRate", [](B, F f, V) { return f.AverageInterestRate(); }, 7_cur, 7_cur },
        { "RiskFreeReturn", [](B, F f, V) { return f.RiskFreeReturn(); }, 8400_cur, 8400_cur },
        { "LoanToValueRatio", [](B, F f, V) { return f.LoanToValueRatio(); }, 76.3048_cur, 76.3048_cur },
        { "DMMThreshold", [](B, F f, V) { return whole(f.DMMThreshold()); }, 8_cur, 8_cur },
        { "NPPv3I", [](B, F f, V v) { return f.NPPv3I(v).Value; }, 66.8133_cur, 59.8686_cur },
        { "ProfitRiskAssessment", [](B, F f, V v) { return f.ProfitRiskAssessment(v).Value; }, 91.3550_cur,
            87.7724_cur },
        { "DangerMoneyMultiple", [](B, F f, V v) { return f.DangerMoneyMultiple(v).Value; }, 6.0714_cur, 5.8333_cur },
        { "DeductibleExpenses", [](B, F f, V) { return f.DeductibleExpenses(); }, 34163.09_cur, 34163.09_cur },
        { "GrossProfitLoss", [](B, F f, V) { return f.GrossProfitLoss(); }, 12767.60_cur, 12767.60_cur },
    };
    // Each row is checked under both variants; the message tags the variant by its weeks, 52 for
    // bvFull and 48 (the occupancy) for bvAdj.
    for (const Row& row : rows) {
        EXPECT_EQ(row.figure(budget, figures, bvFull), row.full) << row.name << " @52";
        EXPECT_EQ(row.figure(budget, figures, bvAdj), row.adj) << row.name << " @48";
    }
    // The suffixed accessors give the same values as the variant-taking ones.
    EXPECT_EQ(figures.NetCashFlowFull(), -12232.40_cur);
    EXPECT_EQ(figures.BERateLoanAdj(), 2.0960_cur);

    // All three risk tests apply, since there is interest and a risk-free return, yet each fails:
    // NPPv3I 66.8133 and ProfitRiskAssessment 91.3550 are below 100, and the multiple 6.0714 is
    // below the threshold of 8.
    for (const TBudgetVariant v : { bvFull, bvAdj }) {
        EXPECT_TRUE(figures.NPPv3I(v).Applicable);
        EXPECT_FALSE(figures.NPPv3I(v).Pass);
        EXPECT_TRUE(figures.ProfitRiskAssessment(v).Applicable);
        EXPECT_FALSE(figures.ProfitRiskAssessment(v).Pass);
        EXPECT_TRUE(figures.DangerMoneyMultiple(v).Applicable);
        EXPECT_FALSE(figures.DangerMoneyMultiple(v).Pass);
    }
}

// Moving stamp duty onto the equity loan cuts CashNeeded to 102000 and makes the equity loan
// 18000. AverageInterestRate weights both loans by amount, (400600 × 7 + 18000 × 8.5)/418600 =
// 7.0645, and RiskFreeReturn is that rate on 102000 cash plus 18000 equity. LoanToValueRatio
// counts both loans, 418600/525000 = 79.7333.
TEST(BudgetFigures, EquityLoanAndOptions)
{
    // The stamp duty on an equity loan of 8.5 % over 15 years, fortnightly; a better rent,
    // other income, tax benefit, capital costs and depreciation; an average investor who
    // counts the equity as invested.
    BudgetInputs in;
    in.stampDutyFunding = ctEquity;
    in.equityRate = 8.5_cur;
    in.equityPeriod = 15;
    in.equityFrequency = 26;
    in.weeklyRent = 900_cur;
    in.otherIncome = 20_cur;
    in.taxBenefit = 15.5_cur;
    in.capitalCosts = 700_cur;
    in.depreciation = 1500_cur;
    TBudgetData budget;
    fill(budget, in);
    // Equity counted as invested and experience level 1, so the 79.7333 LVR falls in the 70 to 85
    // band with a threshold of 7.
    const TBudgetFigures figures(budget, TFigureOptions { true, 1 });

    ASSERT_EQ(budget.CashNeeded(), 102000_cur);
    ASSERT_EQ(budget.Equity().Amount(), 18000);
    EXPECT_EQ(figures.AverageInterestRate(), 7.0645_cur);
    EXPECT_EQ(figures.RiskFreeReturn(), 8477.4_cur);
    EXPECT_EQ(figures.LoanToValueRatio(), 79.7333_cur);
    // Principal and interest for the year sum both loans: 4069.33 + 620 and 27913.09 + 1505.04.
    EXPECT_EQ(figures.EquityPrincipalForYear(), 620_cur);
    EXPECT_EQ(figures.EquityInterestForYear(), 1505.04_cur);
    EXPECT_EQ(figures.PrincipalPayments(), 4689.33_cur);
    EXPECT_EQ(figures.InterestPaid(), 29418.13_cur);
    EXPECT_EQ(figures.UnrealisedEquity(), 106400_cur);
    EXPECT_EQ(figures.Goer(), 23.4962_cur);
    // 29418.13 interest + 3510 management + 2340 maintenance + 1800 + 1200 + 1500 depreciation;
    // capital costs are not included.
    EXPECT_EQ(figures.DeductibleExpenses(), 39768.13_cur);
    // 48646 receipts + 25000 appreciation − 43657.38 payments − 1500 depreciation + 700 capital
    // costs.
    EXPECT_EQ(figures.GrossProfitLoss(), 29188.62_cur);
    EXPECT_EQ(figures.DMMThreshold(), 7);

    // NetProfit 8877.95 = 4988.62 cash flow + 4689.33 principal − 1500 depreciation + 700 capital
    // costs. PaybackPeriod divides the 120000 counted as invested by the cash flow and rounds up:
    // 24.05 becomes 25 and 65.27 becomes 66.
    const Row rows[] = {
        { "CashReceipts", [](B, F f, V v) { return f.CashReceipts(v); }, 48646_cur, 45045.9984_cur },
        { "CashPayments", [](B, F f, V v) { return f.CashPayments(v); }, 43657.38_cur, 43207.3798_cur },
        { "NetCashFlow", [](B, F f, V v) { return f.NetCashFlow(v); }, 4988.62_cur, 1838.6186_cur },
        { "NetProfit", [](B, F f, V v) { return f.NetProfit(v); }, 8877.95_cur, 5727.9486_cur },
        { "AfterAppreciation", [](B, F f, V v) { return f.AfterAppreciation(v); }, 13277.95_cur, 10127.9486_cur },
        { "GrossReturn", [](B, F f, V v) { return f.GrossReturn(v); }, 9.3442_cur, 8.6527_cur },
        { "NetReturn", [](B, F f, V v) { return f.NetReturn(v); }, 0.8046_cur, 0.1995_cur },
        { "ROI", [](B, F f, V v) { return f.ROI(v); }, 14.1464_cur, 13.4549_cur },
        { "CashOnCash", [](B, F f, V v) { return f.CashOnCash(v); }, 4.1572_cur, 1.5322_cur },
        { "PaybackPeriod", [](B, F f, V v) { return f.PaybackPeriod(v); }, 25_cur, 66_cur },
        { "NPP", [](B, F f, V v) { return f.NPP(v); }, 28.2316_cur, 25.6066_cur },
        { "BEOccupancy", [](B, F f, V v) { return whole(f.BEOccupancy(v)); }, 47_cur, 50_cur },
        { "BECashReceipts", [](B, F f, V v) { return f.BECashReceipts(v); }, 43657.38_cur, 43207.3798_cur },
        { "BERateLoan", [](B, F f, V v) { return f.BERateLoan(v); }, 8.6323_cur, 7.7382_cur },
        { "BERateEquity", [](B, F f, V v) { return f.BERateEquity(v); }, 4.7703_cur, 3.5233_cur },
        { "NPPv3I", [](B, F f, V v) { return f.NPPv3I(v).Value; }, 133.2088_cur, 120.8229_cur },
        { "ProfitRiskAssessment", [](B, F f, V v) { return f.ProfitRiskAssessment(v).Value; }, 125.1711_cur,
            119.0524_cur },
        { "DangerMoneyMultiple", [](B, F f, V v) { return f.DangerMoneyMultiple(v).Value; }, 8.6873_cur, 8.2627_cur },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.figure(budget, figures, bvFull), row.full) << row.name << " @52";
        EXPECT_EQ(row.figure(budget, figures, bvAdj), row.adj) << row.name << " @48";
    }
    // With the cash flow positive all three tests pass in both variants: NPPv3I and
    // ProfitRiskAssessment are above 100 and the multiple is above the threshold of 7.
    for (const TBudgetVariant v : { bvFull, bvAdj }) {
        EXPECT_TRUE(figures.NPPv3I(v).Pass);
        EXPECT_TRUE(figures.ProfitRiskAssessment(v).Pass);
        EXPECT_TRUE(figures.DangerMoneyMultiple(v).Pass);
    }
}

// Funding the balance and loan fees in cash leaves no loan, so every loan-based figure is zero and
// the three risk tests are marked not applicable with value 0 and no pass.
TEST(BudgetFigures, NoLoans)
{
    BudgetInputs in;
    in.balanceFunding = ctCash;
    in.loanFeesFunding = ctCash;
    TBudgetData budget;
    fill(budget, in);
    const TBudgetFigures figures(budget);

    ASSERT_EQ(budget.Loan().Amount(), 0);
    EXPECT_EQ(figures.AverageInterestRate(), 0_cur);
    EXPECT_EQ(figures.RiskFreeReturn(), 0_cur);
    EXPECT_EQ(figures.LoanToValueRatio(), 0_cur);
    EXPECT_EQ(figures.InterestPaid(), 0_cur);
    EXPECT_EQ(figures.PrincipalPayments(), 0_cur);
    for (const TBudgetVariant v : { bvFull, bvAdj }) {
        EXPECT_EQ(figures.BERateLoan(v), 0_cur);
        EXPECT_EQ(figures.BERateEquity(v), 0_cur);
        for (const TRiskTest& test :
            { figures.NPPv3I(v), figures.ProfitRiskAssessment(v), figures.DangerMoneyMultiple(v) }) {
            EXPECT_FALSE(test.Applicable);
            EXPECT_EQ(test.Value, 0_cur);
            EXPECT_FALSE(test.Pass);
        }
    }
    // Everything is paid in cash: 520600 invested, and a positive cash flow.
    EXPECT_EQ(figures.NetCashFlowFull(), 19750_cur);
    // 19750 is 26000 less 1950 + 1300 + 1800 + 1200; 19750/520600 = 3.7937 %, and 520600/19750 =
    // 26.36 years, rounded up to 27.
    EXPECT_EQ(figures.CashOnCashFull(), 3.7937_cur);
    EXPECT_EQ(figures.PaybackPeriodFull(), 27_cur);
}

// The deposit goes on the loan, stamp duty on the equity loan and legal costs are zero, so
// CashNeeded is 0 and the only money invested is the 18000 equity.
TEST(BudgetFigures, NothingInCash)
{
    BudgetInputs in;
    in.depositFunding = ctLoan;
    in.legal = 0_cur;
    in.stampDuty = 18000_cur;
    in.stampDutyFunding = ctEquity;
    in.equityRate = 7_cur;
    in.equityPeriod = 30;
    TBudgetData budget;
    fill(budget, in);
    ASSERT_EQ(budget.CashNeeded(), 0_cur);
    ASSERT_EQ(budget.Equity().Amount(), 18000);

    // Without counting equity the base is zero, so cash-on-cash and payback come out as 0 instead
    // of dividing by it.
    const TBudgetFigures cashOnly(budget, TFigureOptions { false, 0 });
    EXPECT_EQ(cashOnly.CashOnCashFull(), 0_cur);
    EXPECT_EQ(cashOnly.PaybackPeriodFull(), 0_cur);
    EXPECT_EQ(cashOnly.CashOnCashAdj(), 0_cur);

    // Counting the equity gives the figures a base again.
    const TBudgetFigures withEquity(budget, TFigureOptions { true, 0 });
    EXPECT_NE(withEquity.CashOnCashFull(), 0_cur);
    // The base is now 18000 but the cash flow stays negative, so the payback is −1, meaning never.
    EXPECT_EQ(withEquity.PaybackPeriodFull(), -1_cur);
}

// With 52 of 52 weeks let, each Adj figure must equal its Full counterpart; other income, an
// equity loan and options {true, 2} bring those parts into the comparison too.
TEST(BudgetFigures, FullOccupancyMakesBothVariantsEqual)
{
    BudgetInputs in;
    in.occupancy = 52;
    in.otherIncome = 12.34_cur;
    in.equityRate = 6_cur;
    in.equityPeriod = 10;
    in.stampDutyFunding = ctEquity;
    TBudgetData budget;
    fill(budget, in);
    const TBudgetFigures f(budget, TFigureOptions { true, 2 });

    EXPECT_EQ(f.CashReceiptsAdj(), f.CashReceiptsFull());
    EXPECT_EQ(f.CashPaymentsAdj(), f.CashPaymentsFull());
    EXPECT_EQ(f.NetCashFlowAdj(), f.NetCashFlowFull());
    EXPECT_EQ(f.NetProfitAdj(), f.NetProfitFull());
    EXPECT_EQ(f.AfterAppreciationAdj(), f.AfterAppreciationFull());
    EXPECT_EQ(f.GrossReturnAdj(), f.GrossReturnFull());
    EXPECT_EQ(f.NetReturnAdj(), f.NetReturnFull());
    EXPECT_EQ(f.ROIAdj(), f.ROIFull());
    EXPECT_EQ(f.CashOnCashAdj(), f.CashOnCashFull());
    EXPECT_EQ(f.PaybackPeriodAdj(), f.PaybackPeriodFull());
    EXPECT_EQ(f.NPPAdj(), f.NPPFull());
    EXPECT_EQ(f.BEOccupancyAdj(), f.BEOccupancyFull());
    EXPECT_EQ(f.BECashReceiptsAdj(), f.BECashReceiptsFull());
    EXPECT_EQ(f.BERateLoanAdj(), f.BERateLoanFull());
    EXPECT_EQ(f.BERateEquityAdj(), f.BERateEquityFull());
    EXPECT_EQ(f.NPPv3I(bvAdj).Value, f.NPPv3I(bvFull).Value);
    EXPECT_EQ(f.ProfitRiskAssessment(bvAdj).Value, f.ProfitRiskAssessment(bvFull).Value);
    EXPECT_EQ(f.DangerMoneyMultiple(bvAdj).Value, f.DangerMoneyMultiple(bvFull).Value);
}

// The budget year is changed after the figures object is built, and each call reads the current
// year. Year 2 pays 27303.48 interest, less than the 27913.09 of year 0 as principal is repaid.
// From year 30 on both are zero, and ProfitRiskAssessment, which needs interest to divide by, is
// not applicable.
TEST(BudgetFigures, BudgetYearsAndTheLoanTerm)
{
    BudgetInputs in;
    in.loanPeriod = 30;
    TBudgetData budget;
    fill(budget, in);
    const TBudgetFigures figures(budget);

    budget.SetBudgetYear(2);
    EXPECT_EQ(figures.LoanInterestForYear(), 27303.48_cur);
    budget.SetBudgetYear(29);
    EXPECT_GT(figures.PrincipalPayments(), 0_cur);
    EXPECT_GT(figures.InterestPaid(), 0_cur);

    // After the term nothing is paid, so income is not weighed against interest.
    for (const int32_t year : { 30, 31, 100 }) {
        budget.SetBudgetYear(year);
        EXPECT_EQ(figures.PrincipalPayments(), 0_cur) << year;
        EXPECT_EQ(figures.InterestPaid(), 0_cur) << year;
        EXPECT_FALSE(figures.ProfitRiskAssessment(bvFull).Applicable) << year;
        EXPECT_FALSE(figures.ProfitRiskAssessment(bvAdj).Applicable) << year;
    }
}

// Interest-only: 7 % of the 300000 loan (80 % of 375000 with no fees) is 21000 a year, 1750 a
// month, with no principal. The same holds beyond the 30-year period, in years 30 and 45, unlike
// the principal-and-interest case above.
TEST(BudgetFigures, InterestOnlyLoanPaysTheSameInterestEveryYear)
{
    BudgetInputs in;
    in.price = 375000_cur; // a 300000 loan
    in.loanFees = 0_cur;
    in.loanType = rtIO;
    TBudgetData budget;
    fill(budget, in);
    ASSERT_EQ(budget.Loan().Amount(), 300000);
    ASSERT_EQ(budget.Loan().Repayment(), 1750_cur);
    const TBudgetFigures figures(budget);
    for (const int32_t year : { 0, 10, 29, 30, 45 }) {
        budget.SetBudgetYear(year);
        EXPECT_EQ(figures.LoanInterestForYear(), 21000_cur) << year;
        EXPECT_EQ(figures.LoanPrincipalForYear(), 0_cur) << year;
    }
}

// Each market value puts 400600 divided by it just on one side of a band edge for experience level
// 1, the second option; appreciation is zeroed so the value alone sets the ratio.
TEST(BudgetFigures, DangerMoneyThresholdFollowsTheLoanToValueRatio)
{
    // An average investor: 9 below 70 %, 7 from 70 % to 85 % inclusive, 11 above.
    struct Case {
        Currency value;
        Currency lvr;
        int32_t threshold;
    };
    const Case cases[] = {
        { 572286.5318_cur, 69.9999_cur, 9 },
        // The bands apply to the ratio as shown: 69.99999999 is 70.
        { 572285.7143_cur, 70_cur, 7 },
        { 471294.1177_cur, 85_cur, 7 },
        { 471293.5632_cur, 85.0001_cur, 11 },
    };
    for (const auto& c : cases) {
        BudgetInputs in;
        in.marketValue = c.value;
        in.appreciation = 0_cur;
        TBudgetData budget;
        fill(budget, in);
        const TBudgetFigures figures(budget, TFigureOptions { false, 1 });
        EXPECT_EQ(figures.LoanToValueRatio(), c.lvr) << c.value.toString();
        EXPECT_EQ(figures.DMMThreshold(), c.threshold) << c.value.toString();
    }
}

// With frequency 0 on both loans the loans still have amounts, but no break-even rate is found and
// no interest is reported for the year.
TEST(BudgetFigures, LoanWithoutFrequencyHasNoBreakEvenRate)
{
    // A loan read from an empty group has frequency 0.
    BudgetInputs in;
    in.loanFrequency = 0;
    in.stampDutyFunding = ctEquity;
    in.equityRate = 7_cur;
    in.equityPeriod = 30;
    in.equityFrequency = 0;
    TBudgetData budget;
    fill(budget, in);
    ASSERT_GT(budget.Loan().Amount(), 0);
    const TBudgetFigures figures(budget);
    for (const TBudgetVariant v : { bvFull, bvAdj }) {
        EXPECT_EQ(figures.BERateLoan(v), 0_cur);
        EXPECT_EQ(figures.BERateEquity(v), 0_cur);
    }
    EXPECT_EQ(figures.InterestPaid(), 0_cur);
}

TEST(BudgetFigures, NoReceipts)
{
    BudgetInputs in;
    in.weeklyRent = 0_cur;
    TBudgetData budget;
    fill(budget, in);
    const TBudgetFigures figures(budget);
    for (const TBudgetVariant v : { bvFull, bvAdj }) {
        EXPECT_EQ(figures.CashReceipts(v), 0_cur);
        // With zero receipts BEOccupancy gives 0 rather than dividing by them.
        EXPECT_EQ(figures.BEOccupancy(v), 0);
        EXPECT_EQ(figures.GrossReturn(v), 0_cur);
        // Only the rates and insurance are left to pay.
        EXPECT_EQ(figures.CashPayments(v), 34982.4_cur);
        // The income left for finance is negative: no positive payment, no rate.
        EXPECT_EQ(figures.BERateLoan(v), 0_cur);
    }
}

} // namespace
} // namespace pl
