#include "core/model/budget_data.h"
#include "core/reports/budget_summary.h"

#include <gtest/gtest.h>

using namespace pl;

namespace {

// A let house bought with a loan for the balance: known receipts and payments.
void letHouse(TBudgetData& budget)
{
    TUpdateGuard guard(budget);
    budget.PropertyCosts().SetPurchasePrice(500000_cur);
    budget.PropertyCosts().SetDepositPercent(20_cur);
    budget.PropertyCosts().SetBalanceCostType(ctLoan);
    budget.PropertyCosts().SetEstCurrentMarketValue(500000_cur);
    budget.PropertyCosts().SetEstCapitalAppreciation(25000_cur);
    budget.Rent().SetWeeklyRent(600_cur);
    budget.Rent().SetExpectedOccupancy(48);
    budget.Loan().SetRate(7_cur);
    budget.Loan().SetPeriod(30);
    budget.Loan().SetFrequency(12);
    budget.Loan().SetAlwaysCalculateRepayment(true);
    budget.OngoingCosts().SetCouncilRates(2000_cur);
    budget.OngoingCosts().SetDepreciation(3000_cur);
}

const TSummaryRow& row(const TSummaryGrid& grid, const std::string& label, int occurrence = 0)
{
    for (const TSummaryRow& candidate : grid.Rows)
        if (candidate.Label == label && occurrence-- == 0)
            return candidate;
    throw std::runtime_error("no row " + label);
}

TSummaryDisplay weekly()
{
    TSummaryDisplay display;
    display.Symbol = "$";
    display.PeriodsPerYear = 52;
    return display;
}

} // namespace

TEST(BudgetSummary, GridsShowEachVariantWithHeadersAndRules)
{
    TBudgetData budget;
    letHouse(budget);
    const auto grids = BudgetSummaryGrids(budget, weekly());
    EXPECT_EQ(grids[0].Name, "asgSummary");
    EXPECT_EQ(grids[3].Name, "asgBreakEven");
    const size_t rowsOf[] = { 10, 10, 9, 10 };
    for (size_t g = 0; g < grids.size(); ++g)
        EXPECT_EQ(grids[g].Rows.size(), rowsOf[g]) << grids[g].Name;
    const TSummaryRow& headers = grids[1].Rows[1];
    EXPECT_EQ(headers.Cells[0].Text, "@52 Wks");
    EXPECT_EQ(headers.Cells[1].Text, "@48 Wks");

    // Weekly: the year's receipts of 31,200 are 600 a week; at 48 weeks less.
    const TSummaryRow& receipts = row(grids[1], "Cash Receipts");
    EXPECT_EQ(receipts.Cells[0].Text, "$600.00");
    EXPECT_EQ(receipts.Cells[1].Text, "$553.85");
    // The cash flow of a geared house is negative: red and bold.
    const TSummaryRow& flow = row(grids[1], " = Net Cash Flow");
    EXPECT_TRUE(flow.Bold);
    EXPECT_TRUE(flow.Cells[0].Red);
    EXPECT_LT(flow.Cells[0].Value, Currency());
    // Net cash flow is receipts less payments in every column.
    const TSummaryRow& payments = row(grids[1], "- Cash Payments");
    for (size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(ld(flow.Cells[c].Value), ld(receipts.Cells[c].Value) - ld(payments.Cells[c].Value), 0.0002);

    // The risk tests judge and colour; the DMM row names the experience.
    // With 25,000 of growth the house passes the net profit test and, letting only 48
    // weeks, still covers twice its interest.
    EXPECT_EQ(row(grids[0], "NPPv3I", 1).Cells[0].Verdict, TVerdict::Pass);
    EXPECT_EQ(row(grids[0], "NPPv3I", 1).Cells[0].Text, "PASS");
    EXPECT_FALSE(row(grids[0], "NPPv3I").Cells[0].Red);
    for (const char* test : { "NPPv3I", "Profit Risk Assesment" })
        for (size_t c = 0; c < 2; ++c)
            EXPECT_EQ(row(grids[0], test).Cells[c].Red, row(grids[0], test, 1).Cells[c].Verdict == TVerdict::Fail);
    EXPECT_EQ(grids[0].Rows.back().Label, "DMM (Novice)");
    // Spanning equity rows carry one value.
    EXPECT_TRUE(row(grids[3], "Gross Equity").Spanning);
    EXPECT_EQ(
        row(grids[3], "Occupancy").Cells[0].Text.substr(row(grids[3], "Occupancy").Cells[0].Text.size() - 4), " wks");
}

TEST(BudgetSummary, PeriodAndCurrencyChangeMoneyOnly)
{
    TBudgetData budget;
    letHouse(budget);
    const auto base = BudgetSummaryGrids(budget, weekly());
    struct Case {
        int32_t periods;
        Currency displayRate;
        const char* symbol;
        const char* receipts;
    };
    for (const Case& c : { Case { 12, 1_cur, "$", "$2,600.00" }, Case { 1, 1_cur, "$", "$31,200.00" },
             Case { 52, 2_cur, "NZ$", "NZ$1,200.00" } }) {
        TSummaryDisplay display = weekly();
        display.PeriodsPerYear = c.periods;
        display.DisplayRate = c.displayRate;
        display.Symbol = c.symbol;
        const auto grids = BudgetSummaryGrids(budget, display);
        EXPECT_EQ(row(grids[1], "Cash Receipts").Cells[0].Text, c.receipts) << c.periods;
        // The equity the property holds is converted but never divided.
        EXPECT_EQ(ld(row(grids[3], "Gross Equity").Cells[0].Value), 25000 * ld(c.displayRate)) << c.periods;
        // Percentages, weeks and the danger money multiple do not change.
        for (const char* label : { "Gross Return", "ROI", "Payback Period" })
            EXPECT_EQ(row(grids[2], label).Cells[0].Text, row(base[2], label).Cells[0].Text) << label;
        EXPECT_EQ(
            row(grids[0], "Danger Money Multiple").Cells[1].Text, row(base[0], "Danger Money Multiple").Cells[1].Text);
        EXPECT_EQ(row(grids[3], "Occupancy").Cells[0].Text, row(base[3], "Occupancy").Cells[0].Text);
    }
}

TEST(BudgetSummary, WithoutLoansTheTestsShowNoValueAndNoVerdict)
{
    TBudgetData budget;
    budget.PropertyCosts().SetPurchasePrice(300000_cur);
    budget.Rent().SetWeeklyRent(400_cur);
    budget.Rent().SetExpectedOccupancy(52);
    TSummaryDisplay display = weekly();
    display.Options.DMMExperience = 1;
    const auto grids = BudgetSummaryGrids(budget, display);
    for (const char* label : { "NPPv3I", "Profit Risk Assesment" }) {
        EXPECT_EQ(row(grids[0], label).Cells[0].Text, "") << label;
        EXPECT_FALSE(row(grids[0], label).Cells[0].Red) << label;
        EXPECT_EQ(row(grids[0], label, 1).Cells[0].Verdict, TVerdict::None) << label;
        EXPECT_EQ(row(grids[0], label, 1).Cells[0].Text, "") << label;
    }
    EXPECT_EQ(row(grids[0], "Danger Money Multiple").Cells[0].Text, "");
    EXPECT_EQ(grids[0].Rows.back().Label, "DMM (Average)");
    EXPECT_EQ(grids[0].Rows.back().Cells[0].Verdict, TVerdict::None);
    // At 52 weeks both columns agree.
    for (const TSummaryGrid& grid : grids)
        for (const TSummaryRow& r : grid.Rows)
            if (r.Type == TSummaryRow::Kind::Values) {
                EXPECT_EQ(r.Cells[0].Text, r.Cells[1].Text) << r.Label;
            }

    // An experience past the table reads as novice.
    display.Options.DMMExperience = 7;
    EXPECT_EQ(BudgetSummaryGrids(budget, display)[0].Rows.back().Label, "DMM (Novice)");
}
