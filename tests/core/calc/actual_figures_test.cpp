/*
 * Checks TActualFigures, which derives yearly figures and risk tests for a property from the items
 * of a TActualData journal. Each test fills a journal through add or AddJournalEntry, builds
 * TActualFigures with TFigureOptions, and compares each figure to an exact Currency value. The
 * first option member decides whether the equity balance counts as invested, and the second
 * changes the DangerMoneyMultiple verdict. An empty journal, and one with nothing put in, show
 * which figures fall to zero and which tests are marked not applicable.
 */
#include "core/calc/actual_figures.h"
#include "core/calc/calculations.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace pl {
namespace {

// Each item gets empty text fields and the fixed number 40000.0, so only type and amount tell
// items apart.
void add(TActualData& actuals, TJournalItemType type, Currency amount)
{
    actuals.AddJournalItem(std::make_unique<TJournalItem>("", 40000.0, type, amount, "", ""), false);
}

// A year of the worked property as it happened: two rent items, interest and principal of
// both loans, running costs, the value at the end of the year and the money put in.
void fillYear(TActualData& actuals)
{
    const std::vector<std::pair<TJournalItemType, Currency>> items = {
        { 301, 500000_cur },
        { 701, 2000_cur },
        { 702, 600_cur },
        { 707, 18000_cur },
        { 321, 40000_cur },
        { 321, 1000.5_cur },
        { 322, 500_cur },
        { 323, 250.25_cur },
        { 802, 27913.09_cur },
        { 803, 4069.33_cur },
        { 804, 396530.67_cur },
        { 812, 1200_cur },
        { 813, 600_cur },
        { 814, 17500_cur },
        { 821, 120000_cur },
        { 902, 1800_cur },
        { 905, 1800_cur },
        { 908, 1200_cur },
        { 909, 1200_cur },
        { 911, 700_cur },
        { 912, 1500_cur },
        { 308, 500000_cur },
        { 309, 25000_cur },
    };
    for (const auto& [type, amount] : items)
        add(actuals, type, amount);
}

TEST(ActualFigures, YearFromTheJournal)
{
    TActualData actuals;
    fillYear(actuals);
    // The equity balance does not count as invested, and the second option member is 2.
    const TActualFigures f(actuals, TFigureOptions { false, 2 });

    struct Row {
        const char* name;
        Currency value;
        Currency expected;
    };
    // The expected values fit together. TotalClosingCosts 20600 is 2000 + 600 + 18000, and
    // TotalCost adds 500000. CashReceipts 41750.75 is 40000 + 1000.5 + 500 + 250.25. NetCashFlow
    // 1268.33 is CashReceipts less CashPayments 40482.42.
    const Row rows[] = {
        { "TotalClosingCosts", f.TotalClosingCosts(), 20600_cur },
        { "TotalCost", f.TotalCost(), 520600_cur },
        { "CashReceipts", f.CashReceipts(), 41750.75_cur },
        { "TotalLoanRepayments", f.TotalLoanRepayments(), 33782.42_cur },
        { "LoanRepayments", f.LoanRepayments(), 31982.42_cur },
        { "EquityRepayments", f.EquityRepayments(), 1800_cur },
        { "InterestPaid", f.InterestPaid(), 29113.09_cur },
        { "PrincipalPayments", f.PrincipalPayments(), 4669.33_cur },
        { "CashPayments", f.CashPayments(), 40482.42_cur },
        { "TotalOngoing", f.TotalOngoing(), 41982.42_cur },
        { "NetCashFlow", f.NetCashFlow(), 1268.33_cur },
        { "NetProfit", f.NetProfit(), 5137.66_cur },
        { "GrossReturn", f.GrossReturn(), 8.0197_cur },
        { "NetReturn", f.NetReturn(), 0.09_cur },
        { "ROI", f.ROI(), 12.8219_cur },
        { "CashOnCash", f.CashOnCash(), 1.0569_cur },
        { "PaybackPeriod", f.PaybackPeriod(), 95_cur },
        { "UnrealisedEquity", f.UnrealisedEquity(), 110969.33_cur },
        { "Goer", f.Goer(), 22.5287_cur },
        { "NPP", f.NPP(), 21.9183_cur },
        { "GrossEquityAmount", f.GrossEquityAmount(), 4400_cur },
        { "GrossEquityPercent", f.GrossEquityPercent(), 0.8452_cur },
        { "NetEquityPercent", f.NetEquityPercent(), 0.8381_cur },
        { "NetSaleProceeds", f.NetSaleProceeds(), 0_cur },
        { "GrossProfitLoss", f.GrossProfitLoss(), 25468.33_cur },
        { "ActualRiskFreeReturn", f.ActualRiskFreeReturn(7.0645_cur), 9756.0745_cur },
        { "ReportRiskFreeReturn", f.ReportRiskFreeReturn(7.0645_cur, 18000), 9749.01_cur },
    };
    // The row name is streamed so that a failure says which figure differs.
    for (const Row& row : rows)
        EXPECT_EQ(row.value, row.expected) << row.name;

    // The equity balance counts as invested when the option says so.
    const TActualFigures withEquity(actuals, TFigureOptions { true, 2 });
    EXPECT_EQ(withEquity.CashOnCash(), 0.9224_cur);
    EXPECT_EQ(withEquity.PaybackPeriod(), 109_cur);

    const TRiskTest npp = f.NPPv3I(7.0645_cur);
    EXPECT_EQ(npp.Value, 103.4199_cur);
    EXPECT_TRUE(npp.Pass);
    const TRiskTest profit = f.ProfitRiskAssessment();
    EXPECT_EQ(profit.Value, 114.6404_cur);
    EXPECT_TRUE(profit.Pass);
    // An expert needs 6 at this loan-to-value ratio, a novice 8.
    const TRiskTest dmm = f.DangerMoneyMultiple(9756.0745_cur, 79.7333_cur);
    EXPECT_EQ(dmm.Value, 6.842_cur);
    EXPECT_TRUE(dmm.Pass);
    // With the second option member at 0, the same multiple of 6.842 fails.
    EXPECT_FALSE(
        TActualFigures(actuals, TFigureOptions { false, 0 }).DangerMoneyMultiple(9756.0745_cur, 79.7333_cur).Pass);
}

TEST(ActualFigures, SalePriceReplacesTheValue)
{
    TActualData actuals;
    fillYear(actuals);
    // The sale items are added on top of the full year.
    add(actuals, 303, 560000_cur);
    add(actuals, 304, 14000_cur);
    add(actuals, 305, 1500_cur);
    add(actuals, 306, 396530.67_cur);
    add(actuals, 307, 500_cur);
    const TActualFigures f(actuals);
    // NetSaleProceeds 147469.33 is 560000 less 14000, 1500, 396530.67 and 500.
    EXPECT_EQ(f.NetSaleProceeds(), 147469.33_cur);
    // GrossEquityAmount becomes 560000 less TotalCost 520600, which is 39400, where the year alone
    // gave 4400.
    EXPECT_EQ(f.GrossEquityAmount(), 39400_cur);
    EXPECT_EQ(f.GrossEquityPercent(), 7.5682_cur);
    // The net equity stays on the value and appreciation.
    EXPECT_EQ(f.NetEquityPercent(), 7.5048_cur);
}

TEST(ActualFigures, EmptyJournal)
{
    TActualData actuals;
    const TActualFigures f(actuals, TFigureOptions { true, 1 });
    const Currency all[] = {
        f.TotalCost(),
        f.CashReceipts(),
        f.CashPayments(),
        f.TotalOngoing(),
        f.NetCashFlow(),
        f.NetProfit(),
        f.GrossReturn(),
        f.NetReturn(),
        f.ROI(),
        f.CashOnCash(),
        f.PaybackPeriod(),
        f.UnrealisedEquity(),
        f.Goer(),
        f.NPP(),
        f.GrossEquityAmount(),
        f.GrossEquityPercent(),
        f.NetEquityPercent(),
        f.NetSaleProceeds(),
        f.GrossProfitLoss(),
        f.ActualRiskFreeReturn(7_cur),
    };
    // Every figure is zero on an empty journal.
    for (const Currency value : all)
        EXPECT_EQ(value, 0_cur);
    // The risk tests are marked not applicable instead of being given a value.
    EXPECT_FALSE(f.ProfitRiskAssessment().Applicable);
    EXPECT_FALSE(f.DangerMoneyMultiple(f.ActualRiskFreeReturn(7_cur), 80_cur).Applicable);
    EXPECT_FALSE(f.NPPv3I(0_cur).Applicable);
    // Nothing to test, whatever the budget's rate: no value and no verdict.
    EXPECT_FALSE(f.NPPv3I(7_cur).Applicable);
}

TEST(ActualFigures, NPPv3INeedsSomethingPutIn)
{
    // A journal with rent but no cash put in and no equity: the percentage has no base.
    TActualData actuals;
    // AddJournalEntry returns the new item, so its amount can be set afterwards.
    AddJournalEntry(actuals, 321, TDate())->SetAmount(20000_cur);
    EXPECT_FALSE(TActualFigures(actuals).NPPv3I(7_cur).Applicable);
    // With cash put in the test applies and judges.
    AddJournalEntry(actuals, 821, TDate())->SetAmount(100000_cur);
    const TRiskTest test = TActualFigures(actuals).NPPv3I(7_cur);
    EXPECT_TRUE(test.Applicable);
    // The value is exactly TCalculations::NPPv3I applied to the journal's NPP and the same rate.
    EXPECT_EQ(test.Value, TCalculations::NPPv3I(TActualFigures(actuals).NPP(), 7_cur).Value);
}

} // namespace
} // namespace pl
