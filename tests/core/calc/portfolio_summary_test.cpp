#include "core/calc/budget_figures.h"
#include "core/calc/portfolio_summary.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(PortfolioSummary, ConvertsFromTheBaseCurrency)
{
    TCalculatorData property { std::filesystem::path() };
    property.SetPropertyType(ptEvaluating);
    property.BudgetData().PropertyCosts().SetPurchasePrice(100000_cur);
    const TBudgetData& budget = property.BudgetData();

    TPortfolioSummary summary;
    // Base currency rate 2, summary currency rate 1.
    AddPropertyToSummary(summary, property, 1_cur, 2_cur);
    for (int block : { sbEvaluating, sbAllButSold }) {
        EXPECT_EQ(summary.Blocks[block].Count, 1);
        EXPECT_EQ(summary.Blocks[block].PurchasePrice, 50000_cur);
    }
    EXPECT_EQ(summary.Blocks[sbOwn].Count, 0);
    EXPECT_EQ(summary.Blocks[sbOwn].PurchasePrice, 0_cur);

    // Thirds are rounded to four decimals before they are added.
    TPortfolioSummary thirds;
    AddPropertyToSummary(thirds, ptOwn, budget, 1_cur, 3_cur);
    EXPECT_EQ(thirds.Blocks[sbOwn].PurchasePrice, 33333.3333_cur);
    // A rate of 0 counts as 1 instead of dividing by zero.
    TPortfolioSummary zero;
    AddPropertyToSummary(zero, ptOwn, budget, 0_cur, 0_cur);
    EXPECT_EQ(zero.Blocks[sbOwn].PurchasePrice, 100000_cur);

    ClearPortfolioSummary(summary);
    EXPECT_EQ(summary.Blocks[sbEvaluating].Count, 0);
    EXPECT_EQ(summary.Blocks[sbAllButSold].PurchasePrice, 0_cur);
}

TEST(PortfolioSummary, SumsTheBlocksByPropertyType)
{
    TBudgetData first;
    first.PropertyCosts().SetPurchasePrice(300000_cur);
    first.PropertyCosts().SetEstCurrentMarketValue(320000_cur);
    first.PropertyCosts().SetEstCapitalAppreciation(15000_cur);
    first.Rent().SetWeeklyRent(400_cur);
    first.OngoingCosts().SetCouncilRates(1500_cur);
    first.OngoingCosts().SetDepreciation(2000_cur);
    TBudgetData second;
    second.PropertyCosts().SetPurchasePrice(200000_cur);
    second.Rent().SetWeeklyRent(150_cur);
    second.OngoingCosts().SetCouncilRates(9000_cur);
    second.OngoingCosts().SetCapitalCosts(700_cur);

    TPortfolioSummary summary;
    AddPropertyToSummary(summary, ptOwn, first, 1_cur, 1_cur);
    AddPropertyToSummary(summary, ptOwn, second, 1_cur, 1_cur);
    AddPropertyToSummary(summary, ptSold, first, 1_cur, 1_cur);
    AddPropertyToSummary(summary, ptEvaluating, second, 1_cur, 1_cur);

    const TSummaryBlock& own = summary.Blocks[sbOwn];
    const TSummaryBlock& all = summary.Blocks[sbAllButSold];
    EXPECT_EQ(own.Count, 2);
    EXPECT_EQ(all.Count, 3);
    EXPECT_EQ(summary.Blocks[sbEvaluating].Count, 1);
    EXPECT_EQ(own.PurchasePrice, 500000_cur);
    EXPECT_EQ(all.PurchasePrice, 700000_cur);
    EXPECT_EQ(own.CurrentMarketValue, 320000_cur);
    EXPECT_EQ(own.CapitalAppreciation, 15000_cur);
    EXPECT_EQ(own.CapitalCosts, 700_cur);
    EXPECT_EQ(own.Depreciation, 2000_cur);

    const TBudgetFigures a(first), b(second);
    EXPECT_EQ(own.CashReceipts, first.Rent().AnnualIncomeFull() + second.Rent().AnnualIncomeFull());
    EXPECT_EQ(own.CashPayments, a.CashPaymentsFull() + b.CashPaymentsFull());
    EXPECT_EQ(own.NetProfit, a.NetProfitFull() + b.NetProfitFull());
    EXPECT_EQ(own.NetProfitWithAppreciation, own.NetProfit + 15000_cur);
    EXPECT_EQ(
        own.TotalOngoingCosts, first.OngoingCosts().TotalOngoingFull() + second.OngoingCosts().TotalOngoingFull());
    // Break-even weeks come from the block's totals, not from the properties' own.
    EXPECT_EQ(own.BEOccupancy, round4(ld(own.CashPayments) / (ld(own.CashReceipts) / 52)));
    EXPECT_NE(own.BEOccupancy, Currency());

    TBudgetData vacant;
    TPortfolioSummary empty;
    AddPropertyToSummary(empty, ptOwn, vacant, 1_cur, 1_cur);
    EXPECT_EQ(empty.Blocks[sbOwn].BEOccupancy, Currency());
}

} // namespace
} // namespace pl
