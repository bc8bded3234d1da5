/*
 * Recalculates a budget after each change and checks what a change would do to its loans. Changed
 * runs CalculateFunding and then UpdateOngoingBases in a bounded loop; while it runs,
 * m_recalculating turns re-entrant calls from the parts into a request for another pass, and the
 * budget then notifies once. CalculateFunding sorts the purchase amounts into cash, loan and
 * equity totals through AddToFunding and writes the two totals into the loans, whose repayments
 * UpdateOngoingBases forwards to the ongoing costs. FundingProblem runs a change on a copy and
 * tests the resulting totals against the 32-bit limit.
 */
#include "core/model/budget_data.h"

#include <limits>

namespace pl {

TBudgetData::TBudgetData()
{
    // Registers each of the six parts as a child; the re-entry handling in Changed is built around
    // their notifications coming back while a recalculation runs.
    adoptChild(m_loan);
    adoptChild(m_equity);
    adoptChild(m_propertyCosts);
    adoptChild(m_closingCosts);
    adoptChild(m_rent);
    adoptChild(m_ongoingCosts);
}

Currency TBudgetData::TotalFinanced() const
{
    // Cash is not financed, so it is left out: a loan of 300,000 and equity of 50,000 give 350,000
    // whatever cash is needed.
    return m_loanNeeded + m_equityNeeded;
}

Currency TBudgetData::TotalCost() const
{
    // The result does not depend on how any amount is funded.
    return m_closingCosts.TotalClosingCosts() + m_propertyCosts.PurchasePrice();
}

void TBudgetData::Changed()
{
    // A call made while a recalculation is running comes from a part that changed during a pass,
    // so it only asks for one more pass.
    if (m_recalculating) {
        m_recalculateAgain = true;
        return;
    }
    m_recalculating = true;
    // Setters stop on equal values, so a second pass changes nothing and the loop
    // ends; the bound only guards against a future part that never settles.
    constexpr int maxPasses = 4;
    for (int pass = 0; pass < maxPasses; ++pass) {
        // Reset before each pass so that only notifications raised during this pass can ask for
        // another.
        m_recalculateAgain = false;
        CalculateFunding();
        UpdateOngoingBases();
        if (!m_recalculateAgain)
            break;
    }
    // Cleared before notifying, so a listener that edits the budget starts a new recalculation
    // instead of having its change absorbed.
    m_recalculating = false;
    TBaseObject::Changed();
}

void TBudgetData::CalculateFunding()
{
    // AddToFunding only adds, so without this reset each pass would add the amounts on top of the
    // previous totals.
    m_cashNeeded = Currency();
    m_loanNeeded = Currency();
    m_equityNeeded = Currency();

    // Refreshes the deposit before its value is read below.
    m_propertyCosts.RecalcDeposit();
    AddToFunding(m_propertyCosts.BalanceCostType(), m_propertyCosts.PurchaseBalance());
    const TCostItem& deposit = m_propertyCosts.Deposit();
    AddToFunding(deposit.CostType(), deposit.Value());

    const TClosingCost& cc = m_closingCosts;
    // The sums do not depend on order, so this list need not follow the order of
    // TClosingCost::Items.
    for (const TCostItem* item : { &cc.LoanApplicationFees(), &cc.MortgageRegistration(), &cc.MortgageDuty(),
             &cc.MortgageInsurance(), &cc.OtherBorrowingCosts(), &cc.StampDuty(), &cc.LegalCosts(),
             &cc.BuildingInspections(), &cc.MaintenanceCleanUp(), &cc.Miscellaneous(), &cc.FindersFee() })
        AddToFunding(item->CostType(), item->Value());

    // A total of 312,500.50 becomes 312,500 and one of 312,501.50 becomes 312,502. Setting an
    // amount can notify back into Changed and cause one more pass.
    m_loan.SetAmount(roundInt32(ld(m_loanNeeded)));
    m_equity.SetAmount(roundInt32(ld(m_equityNeeded)));
}

void TBudgetData::AddToFunding(TCostType type, Currency value)
{
    switch (type) {
    case ctCash:
        m_cashNeeded += value;
        break;
    case ctLoan:
        m_loanNeeded += value;
        break;
    case ctEquity:
        m_equityNeeded += value;
        break;
    // An amount of any other funding type counts towards none of the three totals.
    default:
        break;
    }
}

void TBudgetData::UpdateOngoingBases()
{
    // The ongoing costs receive one figure: the annual repayments of the main loan and the equity
    // loan added together.
    m_ongoingCosts.SetTotalLoanRepayments(m_loan.AnnualRepayment() + m_equity.AnnualRepayment());
    m_ongoingCosts.SetRentBasisFull(m_rent.AnnualRent());
    m_ongoingCosts.SetRentBasisAdj(m_rent.AnnualAdjustedRent());
}

void TBudgetData::ApplyDefaults(const TCalculatorDefaults& defaults)
{
    // Unlike ClearForNewYear, this method puts no update guard around its setters.
    m_loan.SetRate(defaults.LoanRate());
    m_loan.SetPeriod(defaults.LoanPeriod());
    m_loan.SetRepaymentType(defaults.LoanRepaymentType());
    m_loan.SetFrequency(defaults.LoanFrequency());
    m_equity.SetRate(defaults.EquityRate());
    m_equity.SetPeriod(defaults.EquityPeriod());
    m_equity.SetRepaymentType(defaults.EquityRepaymentType());
    m_equity.SetFrequency(defaults.EquityFrequency());
    m_propertyCosts.SetBalanceCostType(defaults.BalanceCostType());
    m_propertyCosts.Deposit().SetCostType(defaults.DepositCostType());
    m_propertyCosts.SetDepositPercent(defaults.DepositPercent());
    // Also records the type as the closing costs' default.
    m_closingCosts.SetAllCostTypes(defaults.OutgoingsCostType());
    m_rent.SetExpectedOccupancy(defaults.Occupancy());
    m_ongoingCosts.SetPropertyManagementFeesPercent(defaults.ManagementFeesPercent());
    m_ongoingCosts.SetMaintenanceCostsPercent(defaults.MaintenanceCostsPercent());
}

void TBudgetData::ClearForNewYear()
{
    // With the guard in place, the setters below lead to one notification at the end rather than a
    // recalculation for each setter.
    TUpdateGuard guard(*this);
    const Currency zero;
    m_propertyCosts.SetEstCurrentMarketValue(zero);
    m_propertyCosts.SetEstCapitalAppreciation(zero);
    m_rent.SetWeeklyRent(zero);
    m_rent.SetOtherIncome(zero);
    // Only the values are zeroed; each item keeps its funding type.
    for (TCostItem* item : m_closingCosts.Items())
        item->SetValue(zero);
    TOngoingCost& oc = m_ongoingCosts;
    oc.SetPropertyManagementFeesWeekly(zero);
    oc.SetMaintenanceCostsWeekly(zero);
    oc.SetOtherManagementCosts(zero);
    oc.SetBodyCorporateFees(zero);
    oc.SetCouncilRates(zero);
    oc.SetUtilityRates(zero);
    oc.SetLandTax(zero);
    oc.SetInsurancePremiums(zero);
    oc.SetMiscellaneous(zero);
    oc.SetCapitalCosts(zero);
    oc.SetDepreciation(zero);
}

void TBudgetData::Assign(const TBudgetData& source)
{
    if (&source == this)
        return;
    // Assigned directly, so copying the year does not notify.
    m_budgetYear = source.BudgetYear();
    SetDisplayDivision(source.DisplayDivision());
    m_loan.Assign(source.Loan());
    m_equity.Assign(source.Equity());
    m_propertyCosts.Assign(source.PropertyCosts());
    m_closingCosts.Assign(source.ClosingCosts());
    m_rent.Assign(source.Rent());
    m_ongoingCosts.Assign(source.OngoingCosts());
}

std::string FundingProblem(const TBudgetData& budget, const std::function<void(TBudgetData&)>& change)
{
    // The change is made to a fresh copy, never to budget.
    TBudgetData trial;
    trial.Assign(budget);
    change(trial);
    // Forces a recalculation, so the totals are current even when the change itself causes no
    // notification.
    trial.Changed();
    // The test is symmetric: a total above 2,147,483,647 or below -2,147,483,647 is reported.
    const Currency largest = Currency::fromUnits(std::numeric_limits<int32_t>::max());
    if (trial.LoanNeeded() > largest || trial.LoanNeeded() < -largest)
        return "would make the loan larger than the largest loan Proplens can hold (2,147,483,647)";
    if (trial.EquityNeeded() > largest || trial.EquityNeeded() < -largest)
        return "would make the equity loan larger than the largest loan Proplens can hold (2,147,483,647)";
    // An empty string means that both totals fit.
    return {};
}

} // namespace pl
