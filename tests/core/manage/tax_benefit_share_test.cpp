#include "core/manage/budget_changes.h"
#include "core/manage/currency_manager.h"
#include "core/manage/property_manager.h"
#include "core/manage/tax_benefit_share.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(TaxBenefitShare, SharesInProportionToDeductibleExpenses)
{
    struct Case {
        const char* name;
        std::vector<Currency> deductibles;
        Currency weekly;
        std::vector<Currency> shares;
    } cases[] = {
        { "one to three", { 2500_cur, 7500_cur }, 57.69_cur, { 14.42_cur, 43.26_cur } },
        { "one property", { 10000_cur }, 57.69_cur, { 57.69_cur } },
        // A property without expenses receives nothing.
        { "with a zero", { 0_cur, 3000_cur, 1000_cur }, 100_cur, { 0_cur, 75_cur, 25_cur } },
        // Thirds are cut, never rounded up.
        { "thirds", { 1_cur, 1_cur, 1_cur }, 10_cur, { 3.33_cur, 3.33_cur, 3.33_cur } },
    };
    for (const Case& c : cases) {
        Currency total;
        for (Currency d : c.deductibles)
            total += d;
        const auto shares = ShareTaxBenefit(c.deductibles, total, c.weekly);
        ASSERT_TRUE(shares) << c.name;
        EXPECT_EQ(shares.value(), c.shares) << c.name;
    }
}

TEST(TaxBenefitShare, NothingIsSharedWithoutDeductibleExpenses)
{
    for (const auto& deductibles : { std::vector<Currency> {}, std::vector<Currency> { 0_cur, 0_cur } }) {
        const auto shares = ShareTaxBenefit(deductibles, 0_cur, 57.69_cur);
        ASSERT_FALSE(shares);
        EXPECT_EQ(shares.error(), NoDeductibleExpenses);
    }
}

struct PortfolioShares : ::testing::Test {
    test::ProgramFolder program;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TPropertiesDAO> storeA = program.store("a.xml");
    std::unique_ptr<TPropertiesDAO> storeB = program.store("b.xml");
    TPropertyManager a { *storeA, prompts };
    TPropertyManager b { *storeB, prompts };
    TCurrencyManager currencies { nullptr };

    TCalculatorData& add(TPropertyManager& manager, Currency councilRates)
    {
        TCalculatorData& property = *manager.NewProperty(nullptr);
        property.BudgetData().OngoingCosts().SetCouncilRates(councilRates);
        return property;
    }
};

TEST_F(PortfolioShares, CommitChangesBothSetsOfFiguresAndConvertsCurrencies)
{
    auto euro = std::make_unique<TCurrencyItem>();
    euro->SetID("EUR");
    euro->SetRate(0.5_cur); // half a euro for one common unit
    currencies.AddCurrency(std::move(euro));
    b.Header().BaseCurrencyID = "EUR";

    TCalculatorData& p1 = add(a, 1000_cur);
    TCalculatorData& p2 = add(a, 2000_cur);
    // 500 euros are 1000 in the display currency.
    TCalculatorData& p3 = add(b, 500_cur);
    // p2 shows What If with other figures: both sets get the benefit.
    p2.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    p2.BudgetData().Rent().SetOtherIncome(999_cur);

    const std::vector<TPropertyManager*> chosen { &a, &b };
    EXPECT_EQ(SumDeductibleExpenses(chosen, currencies, ""), 4000_cur);
    const auto plan = PlanTaxBenefit(chosen, 100_cur, currencies, "");
    ASSERT_TRUE(plan) << plan.error();
    ASSERT_EQ(plan.value().size(), 3u);
    EXPECT_EQ(plan.value()[0].TaxBenefit, 25_cur);
    EXPECT_EQ(plan.value()[1].TaxBenefit, 50_cur);
    // 25 in the display currency is 12.50 euros.
    EXPECT_EQ(plan.value()[2].DeductibleExpenses, 1000_cur);
    EXPECT_EQ(plan.value()[2].TaxBenefit, 12.5_cur);
    // Planning changed nothing.
    EXPECT_EQ(p1.BudgetData().Rent().TaxBenefit(), 0_cur);

    EXPECT_EQ(CommitTaxBenefit(plan.value()), 3);
    EXPECT_EQ(p1.BudgetData().Rent().TaxBenefit(), 25_cur);
    EXPECT_EQ(p3.BudgetData().Rent().TaxBenefit(), 12.5_cur);
    EXPECT_EQ(p2.WhatIfMode(), TCalculatorData::ModeWhatIf);
    EXPECT_EQ(p2.BudgetData().Rent().TaxBenefit(), 50_cur);
    EXPECT_EQ(p2.BudgetData().Rent().OtherIncome(), 999_cur);
    EXPECT_EQ(p2.BaseBudget().Rent().TaxBenefit(), 50_cur);
    p2.ChangeWhatIfMode(TCalculatorData::ModeBudget);
    EXPECT_EQ(p2.BudgetData().Rent().TaxBenefit(), 50_cur);
    EXPECT_EQ(p2.WhatIfBudget().Rent().TaxBenefit(), 50_cur);
    EXPECT_NE(p2.BudgetData().Rent().OtherIncome(), 999_cur);
}

TEST_F(PortfolioShares, PortfoliosWithoutExpensesAreLeftAlone)
{
    TCalculatorData& p = add(a, 0_cur);
    p.BudgetData().Rent().SetTaxBenefit(12_cur);
    const auto plan = PlanTaxBenefit({ &a }, 57.69_cur, currencies, "");
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error(), NoDeductibleExpenses);
    EXPECT_EQ(p.BudgetData().Rent().TaxBenefit(), 12_cur);
    EXPECT_FALSE(PlanTaxBenefit({}, 57.69_cur, currencies, ""));
}

TEST_F(PortfolioShares, AllRepaymentsAreRecalculatedInBothSetsOfFigures)
{
    TCalculatorData& own = add(a, 0_cur);
    TCalculatorData& sold = add(a, 0_cur);
    own.SetPropertyType(ptOwn);
    sold.SetPropertyType(ptSold);
    // The loans follow the purchase price; their repayments stay until recalculated.
    for (TCalculatorData* p : { &own, &sold }) {
        p->BudgetData().Loan().SetAlwaysCalculateRepayment(false);
        p->BudgetData().Loan().SetRepayment(0_cur);
        p->BudgetData().PropertyCosts().SetBalanceCostType(ctLoan);
        p->BudgetData().PropertyCosts().SetPurchasePrice(300000_cur);
    }
    ASSERT_GT(own.BudgetData().Loan().Amount(), 0);
    own.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    own.BudgetData().PropertyCosts().SetPurchasePrice(100000_cur);
    EXPECT_EQ(CalculateAllRepayments(a, ptEvaluating), 0);
    EXPECT_EQ(own.BudgetData().Loan().Repayment(), 0_cur);
    EXPECT_EQ(CalculateAllRepayments(a, ptAll), 1);
    const Currency whatIf = own.BudgetData().Loan().Repayment();
    const Currency budget = own.BaseBudget().Loan().Repayment();
    EXPECT_GT(whatIf, 0_cur);
    // Each set of figures is recalculated from its own loan.
    EXPECT_GT(budget, whatIf);
    EXPECT_EQ(sold.BudgetData().Loan().Repayment(), 0_cur);
}

} // namespace
} // namespace pl
