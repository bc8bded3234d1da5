#include "core/calc/actual_figures.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/reports/actual_summary.h"

#include <gtest/gtest.h>
#include <utility>

using namespace pl;

namespace {

// The budget of a house bought for 500,000 with a loan of 400,000 at 7 %: the rate
// and the loan-to-value ratio (80) the journal is judged with.
void loanAtSeven(TBudgetData& budget, Currency rate = 7_cur)
{
    TUpdateGuard guard(budget);
    budget.PropertyCosts().SetPurchasePrice(500000_cur);
    budget.PropertyCosts().SetDepositPercent(20_cur);
    budget.PropertyCosts().SetBalanceCostType(ctLoan);
    budget.PropertyCosts().SetEstCurrentMarketValue(500000_cur);
    budget.Loan().SetRate(rate);
    budget.Loan().SetPeriod(30);
}

// A year of a let house: bought for 400,000 with 20,000 of closing costs, 20,800 of
// rent, 15,000 of interest and 2,000 of principal, 2,000 of rates, 3,000 of
// depreciation, 10,000 of growth and 100,000 of cash put in.
void letYear(TActualData& actuals)
{
    const std::pair<TJournalItemType, Currency> items[] = { { 301, 400000_cur }, { 701, 20000_cur }, { 321, 20800_cur },
        { 802, 15000_cur }, { 803, 2000_cur }, { 905, 2000_cur }, { 912, 3000_cur }, { 308, 400000_cur },
        { 309, 10000_cur }, { 821, 100000_cur }, { 804, 318000_cur } };
    for (const auto& [code, amount] : items)
        SetTypeTotal(actuals, code, amount, 46000);
}

const TSummaryRow& row(const TSummaryGrid& grid, const std::string& label, int occurrence = 0)
{
    for (const TSummaryRow& candidate : grid.Rows)
        if (candidate.Label == label && occurrence-- == 0)
            return candidate;
    throw std::runtime_error("no row " + label);
}

TSummaryDisplay display(int32_t periods)
{
    TSummaryDisplay shown;
    shown.Symbol = "$";
    shown.PeriodsPerYear = periods;
    return shown;
}

} // namespace

TEST(ActualSummary, GridsHaveTheYearToDateLayout)
{
    TActualData actuals;
    TBudgetData budget;
    const auto grids = ActualSummaryGrids(actuals, budget, display(1));
    const char* names[] = { "asgSummary", "asgCashFlow", "asgReturn", "asgBreakEven" };
    const size_t rowsOf[] = { 10, 10, 9, 4 };
    for (size_t g = 0; g < grids.size(); ++g) {
        EXPECT_EQ(grids[g].Name, names[g]);
        EXPECT_EQ(grids[g].Rows.size(), rowsOf[g]) << names[g];
        EXPECT_EQ(grids[g].Rows[0].Type, TSummaryRow::Kind::Title);
    }
    EXPECT_EQ(grids[0].Rows[1].Cells[0].Text, "Year To Date");
    EXPECT_EQ(grids[1].Rows[1].Cells[0].Text, "Year To Date");
    EXPECT_EQ(grids[2].Rows[1].Cells[0].Text, "Earnings");
    EXPECT_EQ(grids[3].Rows[1].Label, "Gross Equity");
    EXPECT_EQ(row(grids[1], "+ Principal Payments").Hint, "Principal Payments");
    EXPECT_EQ(row(grids[2], "GoER").Hint, "Growth on Equity Return. (Annual Growth / Current Equity)");
}

TEST(ActualSummary, YearToDateFiguresAndTestsUseTheOwnBudgetsRate)
{
    TActualData actuals;
    letYear(actuals);
    TBudgetData budget;
    loanAtSeven(budget);
    const auto grids = ActualSummaryGrids(actuals, budget, display(1));

    // Receipts 20,800 less payments 19,000; profit adds the principal, less depreciation.
    EXPECT_EQ(row(grids[1], "Cash Receipts").Cells[0].Text, "$20,800.00");
    EXPECT_EQ(row(grids[1], "- Cash Payments").Cells[0].Text, "$19,000.00");
    EXPECT_EQ(row(grids[1], " = Net Cash Flow").Cells[0].Value, 1800_cur);
    EXPECT_EQ(row(grids[1], " = Net Profit").Cells[0].Value, 800_cur);
    EXPECT_EQ(row(grids[1], " = After Appreciation").Cells[0].Value, 10800_cur);

    // r = 7: risk free 7 % of the 100,000 put in; NPP (800 + 10,000) / 100,000 = 10.8 %.
    EXPECT_EQ(row(grids[0], "Risk Free Return").Cells[0].Value, 7000_cur);
    EXPECT_EQ(row(grids[2], "NPP").Cells[0].Text, "10.80%");
    EXPECT_TRUE(row(grids[2], "NPP").Cells[0].Red); // below 3 x 7
    // 10.8 / 21 = 51.43 %: fails, red.
    EXPECT_EQ(row(grids[0], "NPPv3I").Cells[0].Text, "51.43%");
    EXPECT_TRUE(row(grids[0], "NPPv3I").Cells[0].Red);
    EXPECT_EQ(row(grids[0], "NPPv3I", 1).Cells[0].Verdict, TVerdict::Fail);
    // (20,800 + 10,000) / (2 x 15,000) = 102.67 %: passes.
    EXPECT_EQ(row(grids[0], "Profit Risk Assesment").Cells[0].Text, "102.67%");
    EXPECT_EQ(row(grids[0], "Profit Risk Assesment", 1).Cells[0].Text, "PASS");
    // DMM 30,800 / 7,000 = 4.40 against a novice's 8 at an LVR of 80.
    EXPECT_EQ(row(grids[0], "Danger Money Multiple").Cells[0].Text, "4.40");
    EXPECT_EQ(row(grids[0], "DMM (Novice)").Cells[0].Verdict, TVerdict::Fail);

    // Acquisition cost 420,000: gross return 4.95 %; equity on value + growth.
    EXPECT_EQ(row(grids[2], "Gross Return").Cells[0].Text, "4.95%");
    EXPECT_EQ(row(grids[3], "Gross Equity").Cells[0].Value, -10000_cur);
    EXPECT_TRUE(row(grids[3], "Gross Equity").Cells[0].Red);

    // The same journal judged with a budget at 3 %: NPPv3I passes (10.8 >= 9).
    TBudgetData cheaper;
    loanAtSeven(cheaper, 3_cur);
    const auto judged = ActualSummaryGrids(actuals, cheaper, display(1));
    EXPECT_EQ(row(judged[0], "NPPv3I", 1).Cells[0].Verdict, TVerdict::Pass);
    EXPECT_FALSE(row(judged[2], "NPP").Cells[0].Red);
}

TEST(ActualSummary, TestsThatDoNotApplyStayBlank)
{
    struct Case {
        const char* Name;
        Currency Rate;
        TVerdict NPPv3I;
        bool NppRed;
    };
    // An empty journal has nothing to test, with or without a budget rate: no value and
    // no verdict on any test.
    const Case cases[] = {
        { "no rate", Currency(), TVerdict::None, false },
        { "rate 7", 7_cur, TVerdict::None, true },
    };
    for (const Case& c : cases) {
        TActualData actuals;
        TBudgetData budget;
        loanAtSeven(budget, c.Rate);
        const auto grids = ActualSummaryGrids(actuals, budget, display(52));
        EXPECT_EQ(row(grids[0], "NPPv3I", 1).Cells[0].Verdict, c.NPPv3I) << c.Name;
        EXPECT_EQ(row(grids[0], "Profit Risk Assesment", 1).Cells[0].Text, "") << c.Name;
        EXPECT_EQ(row(grids[0], "DMM (Novice)").Cells[0].Text, "") << c.Name;
        EXPECT_EQ(row(grids[0], "NPPv3I").Cells[0].Text, "") << c.Name;
        EXPECT_EQ(row(grids[0], "Danger Money Multiple").Cells[0].Text, "") << c.Name;
        EXPECT_EQ(row(grids[2], "NPP").Cells[0].Red, c.NppRed) << c.Name;
        EXPECT_EQ(row(grids[1], "Cash Receipts").Cells[0].Text, "$0.00") << c.Name;
    }
}

TEST(ActualSummary, MoneyIsConvertedAndDividedOnceAndTheSaleSetsTheEquity)
{
    TActualData actuals;
    letYear(actuals);
    SetTypeTotal(actuals, 303, 450000_cur, 46000);
    TBudgetData budget;
    loanAtSeven(budget);
    TSummaryDisplay monthly = display(12);
    monthly.DisplayRate = 2_cur; // shown in a currency worth half the base
    monthly.Options.DMMExperience = 7; // unknown: a novice
    const auto grids = ActualSummaryGrids(actuals, budget, monthly);
    // 20,800 x 2 / 12.
    EXPECT_EQ(row(grids[1], "Cash Receipts").Cells[0].Text, "$3,466.67");
    // Percentages are neither converted nor divided.
    EXPECT_EQ(row(grids[2], "Gross Return").Cells[0].Text, "4.95%");
    // Sold for 450,000 against 420,000: 30,000 of equity, converted, not divided.
    EXPECT_EQ(row(grids[3], "Gross Equity").Cells[0].Value, 60000_cur);
    EXPECT_FALSE(row(grids[3], "Gross Equity").Cells[0].Red);
    EXPECT_NO_THROW(row(grids[0], "DMM (Novice)"));
}

TEST(ActualJournal, TypedTotalsReplaceAndEntriesGoByIdentity)
{
    TActualData actuals;
    int changes = 0;
    actuals.SetOnChange([&changes](TBaseObject*) { ++changes; });
    // Two entries of one price, then a typed total: one entry dated now.
    AddJournalEntry(actuals, 301, 45000)->SetAmount(200000_cur);
    AddJournalEntry(actuals, 301, 45000)->SetAmount(5000_cur);
    changes = 0;
    const TJournalItem* typed = SetTypeTotal(actuals, 301, 205000_cur, 46000.5);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(actuals.ItemsOfType(301).Count(), 1u);
    EXPECT_EQ(typed->Amount(), 205000_cur);
    EXPECT_EQ(typed->Date(), 46000.5);
    EXPECT_FALSE(typed->ID().empty());
    // A typed 0 is an entry of 0, not none.
    SetTypeTotal(actuals, 303, Currency(), 46000);
    EXPECT_EQ(actuals.ItemsOfType(303).Count(), 1u);

    // Two entries of other types sharing an empty ID: deleting the second removes it,
    // not the first with that ID.
    TJournalItem* rent = AddJournalEntry(actuals, 321, 46000);
    TJournalItem* fee = AddJournalEntry(actuals, 902, 46000);
    rent->SetID("");
    fee->SetID("");
    rent->SetAmount(100_cur);
    fee->SetAmount(40_cur);
    changes = 0;
    EXPECT_TRUE(DeleteJournalEntry(actuals, fee));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(actuals.TotalOfType(321), 100_cur);
    EXPECT_EQ(actuals.ItemsOfType(902).Count(), 0u);
    EXPECT_FALSE(DeleteJournalEntry(actuals, fee));
}
