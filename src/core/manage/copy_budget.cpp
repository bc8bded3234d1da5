#include "core/manage/copy_budget.h"

#include "core/calc/budget_figures.h"
#include "core/model/calculator_data.h"
#include "core/model/guid.h"

#include <memory>

namespace pl {

namespace {

// The Budget-mode figures: while What If is shown they wait in the saved copy.
const TBudgetData& budgetModeFigures(const TCalculatorData& property)
{
    if (property.WhatIfMode() == 1 && property.WhatIfCopiesReady())
        return property.BaseBudget();
    return property.BudgetData();
}

} // namespace

std::vector<TBudgetActualItem> BudgetToActualItems(const TCalculatorData& property)
{
    const TBudgetData& budget = budgetModeFigures(property);
    const TBudgetFigures figures(budget);
    const TPropertyCost& costs = budget.PropertyCosts();
    const TRent& rent = budget.Rent();
    const TOngoingCost& ongoing = budget.OngoingCosts();
    const THistory& history = property.History();

    std::vector<TBudgetActualItem> items = {
        { 301, costs.PurchasePrice() },
        { 302, costs.Deposit().Value() },
        { 308, costs.EstCurrentMarketValue() },
        { 309, costs.EstCapitalAppreciation() },
        { 321, rent.AnnualRent() },
        { 322, rent.AnnualOtherIncome() },
        { 323, rent.AnnualTaxBenefit() },
    };
    TJournalItemType closingType = 701;
    for (const TCostItem* cost : budget.ClosingCosts().Items())
        items.push_back({ closingType++, cost->Value() });

    const Currency loanPrincipal = figures.LoanPrincipalForYear();
    const Currency loanAmount = Currency::fromUnits(budget.Loan().Amount());
    items.push_back({ 801, loanAmount });
    items.push_back({ 802, figures.LoanInterestForYear() });
    items.push_back({ 803, loanPrincipal });
    items.push_back({ 804, loanAmount - (history.TotalLoanPrincipal() + loanPrincipal) });

    const Currency equityPrincipal = figures.EquityPrincipalForYear();
    const Currency equityAmount = Currency::fromUnits(budget.Equity().Amount());
    items.push_back({ 811, equityAmount });
    items.push_back({ 812, figures.EquityInterestForYear() });
    items.push_back({ 813, equityPrincipal });
    items.push_back({ 814, equityAmount - (history.TotalEquityPrincipal() + equityPrincipal) });
    items.push_back({ 821, budget.CashNeeded() });

    const Currency ongoingAmounts[] = { ongoing.PropertyManagementFeesWeekly(), ongoing.OtherManagementCosts(),
        ongoing.BodyCorporateFees(), ongoing.CouncilRates(), ongoing.UtilityRates(), ongoing.LandTax(),
        ongoing.InsurancePremiums(), ongoing.MaintenanceCostsWeekly(), ongoing.Miscellaneous(), ongoing.CapitalCosts(),
        ongoing.Depreciation() };
    TJournalItemType ongoingType = 902;
    for (const Currency amount : ongoingAmounts)
        items.push_back({ ongoingType++, amount });
    return items;
}

void CopyBudgetToActual(TCalculatorData& property, TDate now)
{
    const std::vector<TBudgetActualItem> items = BudgetToActualItems(property);
    TActualData& actuals = property.ActualData();
    TUpdateGuard guard(actuals);
    // The journal is cleared first: it holds the budget and nothing else afterwards.
    while (!actuals.JournalItems().empty())
        actuals.RemoveItemsOfType(actuals.JournalItems().front()->ItemType());
    for (const TBudgetActualItem& entry : items)
        actuals.AddJournalItem(std::make_unique<TJournalItem>(
                                   NewGUIDString(), now, entry.Type, entry.Amount, std::string(), std::string()),
            true);
}

} // namespace pl
