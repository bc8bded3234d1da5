/*
 * Tests BudgetToActualItems and CopyBudgetToActual, which turn a property's Budget-mode figures
 * into actual journal entries. budgetedProperty gives every figure its own value so each entry can
 * be matched to its source, and byType indexes the entries by journal type. Loan and equity
 * figures are checked against a TBudgetFigures built from the same budget, so repayment schedules
 * are not hard-coded. The last test checks that copying replaces the whole journal, stamps every
 * entry with the given date and a new ID, and raises the actual-change notification once.
 */
#include "core/calc/budget_figures.h"
#include "core/manage/copy_budget.h"
#include "core/model/calculator_data.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace pl;

namespace {

// A property with a price funded by a loan, an equity loan for the closing costs, rent
// and every ongoing cost set to something of its own.
std::unique_ptr<TCalculatorData> budgetedProperty()
{
    auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
    TBudgetData& budget = property->BudgetData();
    TUpdateGuard guard(budget);
    budget.PropertyCosts().SetPurchasePrice(400000_cur);
    // A 20 % deposit on 400000 is 80000 paid in cash, leaving 320000 for the loan to fund.
    budget.PropertyCosts().SetDepositPercent(20_cur);
    budget.PropertyCosts().Deposit().SetCostType(ctCash);
    budget.PropertyCosts().SetBalanceCostType(ctLoan);
    budget.PropertyCosts().SetEstCurrentMarketValue(410000_cur);
    budget.PropertyCosts().SetEstCapitalAppreciation(-5000_cur);
    auto closing = budget.ClosingCosts().Items();
    for (size_t i = 0; i < closing.size(); ++i) {
        // Closing cost i gets 100 × (i + 1), so the first is 100 and, with eleven items, the last
        // is 1100; all are funded by the equity loan.
        closing[i]->SetValue(Currency::fromUnits(100 * static_cast<int64_t>(i + 1)));
        closing[i]->SetCostType(ctEquity);
    }
    budget.Rent().SetWeeklyRent(450_cur);
    budget.Rent().SetExpectedOccupancy(48);
    budget.Rent().SetOtherIncome(10_cur);
    budget.Rent().SetTaxBenefit(25.5_cur);
    for (TLoan* loan : { &budget.Loan(), &budget.Equity() }) {
        loan->SetRate(6.5_cur);
        loan->SetPeriod(25);
        loan->SetFrequency(12);
        loan->SetRepaymentType(rtPI);
        loan->SetAlwaysCalculateRepayment(true);
    }
    TOngoingCost& ongoing = budget.OngoingCosts();
    ongoing.SetPropertyManagementFeesPercent(8_cur);
    ongoing.SetOtherManagementCosts(91_cur);
    ongoing.SetBodyCorporateFees(2100_cur);
    ongoing.SetCouncilRates(1500_cur);
    ongoing.SetUtilityRates(700_cur);
    ongoing.SetLandTax(900_cur);
    ongoing.SetInsurancePremiums(650_cur);
    ongoing.SetMaintenanceCostsPercent(0_cur);
    ongoing.SetMaintenanceCostsWeekly(1200_cur);
    ongoing.SetMiscellaneous(55_cur);
    ongoing.SetCapitalCosts(3000_cur);
    ongoing.SetDepreciation(4200_cur);
    return property;
}

// A later item of the same type overwrites an earlier one; each type appears once in these tests,
// so nothing is lost.
std::map<TJournalItemType, Currency> byType(const std::vector<TBudgetActualItem>& items)
{
    std::map<TJournalItemType, Currency> amounts;
    for (const TBudgetActualItem& item : items)
        amounts[item.Type] = item.Amount;
    return amounts;
}

} // namespace

TEST(CopyBudgetToActual, MakesOneEntryPerBudgetFigureInJournalOrder)
{
    const auto property = budgetedProperty();
    const TBudgetData& budget = property->BudgetData();
    const std::vector<TBudgetActualItem> items = BudgetToActualItems(*property);

    std::vector<TJournalItemType> types;
    for (const TBudgetActualItem& item : items)
        types.push_back(item.Type);
    // Expected order: 300s for the property and income, 701 to 711 one per closing cost, 800s for
    // the loan, equity and deposit, then 902 to 912 for ongoing costs, 38 entries in all.
    std::vector<TJournalItemType> expected = { 301, 302, 308, 309, 321, 322, 323 };
    for (TJournalItemType t = 701; t <= 711; ++t)
        expected.push_back(t);
    for (TJournalItemType t : { 801, 802, 803, 804, 811, 812, 813, 814, 821 })
        expected.push_back(t);
    for (TJournalItemType t = 902; t <= 912; ++t)
        expected.push_back(t);
    EXPECT_EQ(types, expected);

    const TBudgetFigures figures(budget);
    const auto amount = byType(items);
    EXPECT_EQ(amount.at(301), 400000_cur);
    EXPECT_EQ(amount.at(302), 80000_cur);
    EXPECT_EQ(amount.at(308), 410000_cur);
    EXPECT_EQ(amount.at(309), -5000_cur);
    // The rent of the whole year, not adjusted for the 48 weeks of occupancy.
    EXPECT_EQ(amount.at(321), 23400_cur);
    // Rent 450 × 52 gives 23400 above; other income 10 × 52 is 520 and the tax benefit 25.5 × 52
    // is 1326.
    EXPECT_EQ(amount.at(322), 520_cur);
    EXPECT_EQ(amount.at(323), 1326_cur);
    EXPECT_EQ(amount.at(701), 100_cur);
    EXPECT_EQ(amount.at(711), 1100_cur);
    EXPECT_EQ(amount.at(801), Currency::fromUnits(budget.Loan().Amount()));
    // 320000 is the purchase price less the 80000 deposit.
    EXPECT_EQ(amount.at(801), 320000_cur);
    EXPECT_EQ(amount.at(802), figures.LoanInterestForYear());
    EXPECT_GT(amount.at(802), 0_cur);
    // Without closed years the balance is the amount less this year's principal.
    EXPECT_EQ(amount.at(804), 320000_cur - figures.LoanPrincipalForYear());
    // 6600 is the sum of the eleven closing costs, 100 through 1100, all funded by equity.
    EXPECT_EQ(amount.at(811), 6600_cur);
    EXPECT_EQ(amount.at(814), 6600_cur - figures.EquityPrincipalForYear());
    EXPECT_EQ(amount.at(821), 80000_cur);
    // Management at 8 % of the full year's rent, the typed maintenance as it stands.
    EXPECT_EQ(amount.at(902), 1872_cur);
    // Management at 8 % of 23400 gave 1872 above; the rest are copied as set, with 907 the land
    // tax and 909 the weekly maintenance figure since its percent is 0.
    EXPECT_EQ(amount.at(903), 91_cur);
    EXPECT_EQ(amount.at(907), 900_cur);
    EXPECT_EQ(amount.at(909), 1200_cur);
    EXPECT_EQ(amount.at(912), 4200_cur);
}

TEST(CopyBudgetToActual, BalancesCountThePrincipalOfClosedYears)
{
    auto property = budgetedProperty();
    TActualData closed;
    // Principal already paid in a closed year is recorded as types 803 and 813 and handed to the
    // history by AddYear.
    closed.AddJournalItem(std::make_unique<TJournalItem>("", TDate(40000), 803, 4000_cur, "", ""), false);
    closed.AddJournalItem(std::make_unique<TJournalItem>("", TDate(40000), 813, 150_cur, "", ""), false);
    property->History().AddYear("2025", property->BudgetData(), closed, TDate(40000));

    const TBudgetFigures figures(property->BudgetData());
    const auto amount = byType(BudgetToActualItems(*property));
    // Balance is the amount less both the closed year's principal and this year's: 320000 − (4000
    // + this year's principal).
    EXPECT_EQ(amount.at(804), 320000_cur - (4000_cur + figures.LoanPrincipalForYear()));
    EXPECT_EQ(amount.at(814), 6600_cur - (150_cur + figures.EquityPrincipalForYear()));
}

TEST(CopyBudgetToActual, TakesTheBudgetModeFiguresWhileWhatIfIsShown)
{
    auto property = budgetedProperty();
    property->ChangeWhatIfMode(1);
    // Edits made after switching are made to the shown copy, so the copied rent and price must
    // stay at 23400 and 400000.
    property->BudgetData().Rent().SetWeeklyRent(999_cur);
    property->BudgetData().PropertyCosts().SetPurchasePrice(1_cur);

    const auto amount = byType(BudgetToActualItems(*property));
    EXPECT_EQ(amount.at(321), 23400_cur);
    EXPECT_EQ(amount.at(301), 400000_cur);

    // Back in Budget mode the saved what-if figures are not the ones copied either.
    property->ChangeWhatIfMode(0);
    EXPECT_EQ(byType(BudgetToActualItems(*property)).at(321), 23400_cur);
}

TEST(CopyBudgetToActual, ReplacesTheWholeJournalWithFreshEntriesAndNotifiesOnce)
{
    auto property = budgetedProperty();
    TActualData& actuals = property->ActualData();
    // Stale entries, including a type 303 the budget never produces and a duplicated 321, must all
    // disappear.
    actuals.AddJournalItem(std::make_unique<TJournalItem>("old", TDate(40000), 303, 500000_cur, "sale", "n"), false);
    actuals.AddJournalItem(std::make_unique<TJournalItem>("", TDate(40000), 321, 100_cur, "", ""), false);
    actuals.AddJournalItem(std::make_unique<TJournalItem>("", TDate(40000), 321, 100_cur, "", ""), false);
    int actualChanges = 0;
    // The counter shows that the whole replacement raises the notification once rather than once
    // per entry.
    property->SetOnActualChange([&](TBaseObject*) { ++actualChanges; });

    const TDate now(46000.5);
    CopyBudgetToActual(*property, now);
    EXPECT_EQ(actualChanges, 1);
    // 38 is the length of the expected type list in the first test.
    ASSERT_EQ(actuals.JournalItems().size(), 38U);
    std::set<std::string> ids;
    for (const auto& item : actuals.JournalItems()) {
        EXPECT_EQ(item->Date(), now);
        EXPECT_TRUE(item->Descritpion().empty());
        EXPECT_TRUE(item->Notes().empty());
        ids.insert(item->ID());
    }
    EXPECT_EQ(ids.size(), 38U);
    EXPECT_EQ(actuals.TotalOfType(303), 0_cur);
    // Type 321 totals 23400 and not 23600, so neither old 100 entry survived.
    EXPECT_EQ(actuals.TotalOfType(321), 23400_cur);

    // A second run makes the same entries with new IDs.
    CopyBudgetToActual(*property, now);
    ASSERT_EQ(actuals.JournalItems().size(), 38U);
    for (const auto& item : actuals.JournalItems())
        EXPECT_EQ(ids.count(item->ID()), 0U);
}
