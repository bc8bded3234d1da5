/*
 * Tests ApplyGlobalSettings, CountSettingsTargets and ApplySettingsToDefaults, which push chosen
 * loan, deposit, rent and cost settings onto the shown properties or onto the defaults for new
 * ones. The fixture owns a program folder, a property store and a TPropertyManager with scripted
 * prompts; add creates a property of the given type with loan rate 7 so any change is visible.
 * Settings left unset in TPropertySettings are skipped, so each test sets only the groups it
 * checks.
 */
#include "core/manage/global_settings.h"
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/calculator_defaults.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

struct GlobalSettings : ::testing::Test {
    test::ProgramFolder program;
    test::ScriptedPrompts prompts;
    // Declared after program and before manager, which takes the store by reference.
    std::unique_ptr<TPropertiesDAO> store = program.store("a.xml");
    TPropertyManager manager { *store, prompts };

    TCalculatorData& add(TPropertyType type)
    {
        TCalculatorData& property = *manager.NewProperty(nullptr);
        property.SetPropertyType(type);
        property.BudgetData().Loan().SetRate(7_cur);
        return property;
    }
};

TEST_F(GlobalSettings, OnlyShownPropertiesThatAreNotSoldChange)
{
    TCalculatorData& evaluating = add(ptEvaluating);
    TCalculatorData& own = add(ptOwn);
    TCalculatorData& sold = add(ptSold);
    TPropertySettings rate;
    rate.LoanRate = 5.5_cur;
    // ptAll reaches every property except the sold one, and showing sold properties reaches none.
    const struct {
        TPropertyType shown;
        int count;
        bool evaluating, own;
    } cases[] = {
        { ptOwn, 1, false, true },
        { ptEvaluating, 1, true, false },
        { ptSold, 0, false, false },
        { ptAll, 2, true, true },
    };
    for (const auto& c : cases) {
        // Rates are reset before each case so one case's changes do not carry into the next.
        for (TCalculatorData* p : { &evaluating, &own, &sold })
            p->BudgetData().Loan().SetRate(7_cur);
        EXPECT_EQ(CountSettingsTargets(manager, c.shown), c.count) << int(c.shown);
        // The count applied matches the count predicted for the same shown type.
        EXPECT_EQ(ApplyGlobalSettings(manager, c.shown, rate), c.count) << int(c.shown);
        EXPECT_EQ(evaluating.BudgetData().Loan().Rate(), c.evaluating ? 5.5_cur : 7_cur) << int(c.shown);
        EXPECT_EQ(own.BudgetData().Loan().Rate(), c.own ? 5.5_cur : 7_cur) << int(c.shown);
        EXPECT_EQ(sold.BudgetData().Loan().Rate(), 7_cur) << int(c.shown);
    }
}

TEST_F(GlobalSettings, SettingsNotChosenOrUnreadableStayAsTheyAre)
{
    TCalculatorData& own = add(ptOwn);
    TBudgetData& budget = own.BudgetData();
    budget.Loan().SetPeriod(25);
    budget.Equity().SetRate(8_cur);
    budget.Rent().SetExpectedOccupancy(50);
    budget.PropertyCosts().SetDepositPercent(10_cur);
    // An unchecked group and a checked one whose text could not be read look alike.
    EXPECT_EQ(ApplyGlobalSettings(manager, ptAll, TPropertySettings {}), 1);
    // Each figure keeps the value set above, since the default-constructed settings choose no
    // group.
    EXPECT_EQ(budget.Loan().Rate(), 7_cur);
    EXPECT_EQ(budget.Loan().Period(), 25);
    EXPECT_EQ(budget.Equity().Rate(), 8_cur);
    EXPECT_EQ(budget.Rent().ExpectedOccupancy(), 50);
    EXPECT_EQ(budget.PropertyCosts().DepositPercent(), 10_cur);
}

TEST_F(GlobalSettings, EveryGroupReachesItsFigure)
{
    TCalculatorData& own = add(ptOwn);
    TPropertySettings all;
    all.LoanRate = 6_cur;
    all.LoanPeriod = 20;
    all.LoanRepaymentType = rtIO;
    all.LoanFrequency = 52;
    all.EquityRate = 9_cur;
    all.EquityPeriod = 15;
    all.EquityRepaymentType = rtIO;
    all.EquityFrequency = 26;
    all.BalanceCostType = ctEquity;
    all.DepositPercent = 20_cur;
    all.DepositCostType = ctLoan;
    all.Occupancy = 46;
    all.ManagementFeesPercent = 8_cur;
    all.MaintenanceCostsPercent = 3_cur;
    all.ClosingCostsCostType = ctLoan;
    // The return value is not checked; only one property exists here.
    ApplyGlobalSettings(manager, ptAll, all);
    const TBudgetData& b = own.BudgetData();
    EXPECT_EQ(b.Loan().Rate(), 6_cur);
    EXPECT_EQ(b.Loan().Period(), 20);
    EXPECT_EQ(b.Loan().RepaymentType(), rtIO);
    EXPECT_EQ(b.Loan().Frequency(), 52);
    EXPECT_EQ(b.Equity().Rate(), 9_cur);
    EXPECT_EQ(b.Equity().Period(), 15);
    EXPECT_EQ(b.Equity().RepaymentType(), rtIO);
    EXPECT_EQ(b.Equity().Frequency(), 26);
    EXPECT_EQ(b.PropertyCosts().BalanceCostType(), ctEquity);
    EXPECT_EQ(b.PropertyCosts().DepositPercent(), 20_cur);
    EXPECT_EQ(b.PropertyCosts().Deposit().CostType(), ctLoan);
    EXPECT_EQ(b.Rent().ExpectedOccupancy(), 46);
    EXPECT_EQ(b.OngoingCosts().PropertyManagementFeesPercent(), 8_cur);
    EXPECT_EQ(b.OngoingCosts().MaintenanceCostsPercent(), 3_cur);
    // The closing-costs choice sets the cost type of every closing cost item.
    for (const TCostItem* item : b.ClosingCosts().Items())
        EXPECT_EQ(item->CostType(), ctLoan);

    // The same settings on the defaults for new properties.
    TCalculatorDefaults defaults;
    ApplySettingsToDefaults(defaults, all);
    EXPECT_EQ(defaults.LoanRate(), 6_cur);
    EXPECT_EQ(defaults.LoanFrequency(), 52);
    EXPECT_EQ(defaults.EquityPeriod(), 15);
    EXPECT_EQ(defaults.DepositCostType(), ctLoan);
    // On the defaults the closing-costs choice lands in OutgoingsCostType.
    EXPECT_EQ(defaults.OutgoingsCostType(), ctLoan);
    EXPECT_EQ(defaults.Occupancy(), 46);
    EXPECT_EQ(defaults.MaintenanceCostsPercent(), 3_cur);
}

TEST_F(GlobalSettings, BudgetFiguresAndWhatIfCopyChangeAlikeWithOneNotification)
{
    TCalculatorData& own = add(ptOwn);
    // Switching to What If first creates a separate what-if copy, which must change along with the
    // Budget-mode figures.
    own.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    int notified = 0;
    own.SetOnBudgetChange([&notified](TBaseObject*) { ++notified; });
    TPropertySettings rate;
    rate.LoanRate = 5.5_cur;
    rate.LoanPeriod = 20;
    ApplyGlobalSettings(manager, ptAll, rate);
    EXPECT_EQ(own.WhatIfMode(), TCalculatorData::ModeWhatIf);
    EXPECT_EQ(own.BudgetData().Loan().Rate(), 5.5_cur);
    // Both the shown copy and BaseBudget take the new rate and period while What If stays shown.
    EXPECT_EQ(own.BaseBudget().Loan().Rate(), 5.5_cur);
    EXPECT_EQ(own.BaseBudget().Loan().Period(), 20);
    // At most one budget notification for the whole apply, however many copies changed.
    EXPECT_LE(notified, 1);
}

} // namespace
} // namespace pl
