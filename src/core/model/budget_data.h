#pragma once

#include "core/model/base_object.h"
#include "core/model/calculator_defaults.h"
#include "core/model/closing_cost.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"
#include "core/model/loan.h"
#include "core/model/ongoing_cost.h"
#include "core/model/property_cost.h"
#include "core/model/rent.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pl {

// A property's budget for one year of ownership: the purchase and how each cost is
// funded, the two loans, the rent and the ongoing costs. The funding totals, the loan
// amounts (and so their repayments) and the percentage-based fees are recomputed on
// every change, before the budget notifies; listeners always see consistent figures
// and one change gives one notification.
//
// The yearly performance figures computed from a budget live with the calculations.
class TBudgetData : public TBaseObject {
public:
    TBudgetData();

    // Periods per year by which views divide annual money figures; set from the
    // property, not stored with the budget. Notifies on change.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value) { setField(m_displayDivision, value); }

    // Zero-based year of ownership this budget is for; selects the repayment periods
    // that belong to the year. Set by the owning property whenever its history changes.
    // Assigned directly: changing it does not notify.
    int32_t BudgetYear() const { return m_budgetYear; }
    void SetBudgetYear(int32_t value) { m_budgetYear = value; }

    TLoan& Loan() { return m_loan; }
    const TLoan& Loan() const { return m_loan; }
    TLoan& Equity() { return m_equity; }
    const TLoan& Equity() const { return m_equity; }
    TPropertyCost& PropertyCosts() { return m_propertyCosts; }
    const TPropertyCost& PropertyCosts() const { return m_propertyCosts; }
    TClosingCost& ClosingCosts() { return m_closingCosts; }
    const TClosingCost& ClosingCosts() const { return m_closingCosts; }
    TRent& Rent() { return m_rent; }
    const TRent& Rent() const { return m_rent; }
    TOngoingCost& OngoingCosts() { return m_ongoingCosts; }
    const TOngoingCost& OngoingCosts() const { return m_ongoingCosts; }

    // Totals of the purchase amounts funded by cash, by the main loan and by the
    // equity loan; derived by CalculateFunding.
    Currency CashNeeded() const { return m_cashNeeded; }
    Currency LoanNeeded() const { return m_loanNeeded; }
    Currency EquityNeeded() const { return m_equityNeeded; }

    // LoanNeeded + EquityNeeded.
    Currency TotalFinanced() const;
    // PurchasePrice + TotalClosingCosts: the acquisition cost.
    Currency TotalCost() const;

    // Recomputes the funding and the ongoing-cost bases, then notifies (when enabled).
    // Changes the recalculation makes to the parts are folded into this one
    // notification.
    void Changed() override;

    // Recomputes CashNeeded, LoanNeeded and EquityNeeded from the purchase balance, the
    // deposit and the eleven closing costs with their funding types, then sets each
    // loan's Amount to its total rounded to whole units (ties to even; totals beyond
    // the 32-bit range are held at its limits).
    void CalculateFunding();

    // Adds value to the total of the funding type; other types are ignored.
    void AddToFunding(TCostType type, Currency value);

    // Passes the loans' annual repayments and the annual rents (full and adjusted) to
    // the ongoing costs, which recompute their percentage-based fees.
    void UpdateOngoingBases();

    // Applies a portfolio's defaults: both loans' terms, the balance and deposit
    // funding, the deposit percentage, the funding of all closing costs, occupancy and
    // the two fee percentages.
    void ApplyDefaults(const TCalculatorDefaults& defaults);

    // Prepares the budget for a new year (notifying once): zeroes the estimated value
    // and appreciation, rent and other income, the eleven closing costs and every
    // entered ongoing cost. The purchase, deposit, loan terms, percentages, occupancy
    // and tax benefit are kept.
    void ClearForNewYear();

    // Copies BudgetYear directly, DisplayDivision through its setter, then Loan,
    // Equity, PropertyCosts, ClosingCosts, Rent, OngoingCosts with their own Assign.
    void Assign(const TBudgetData& source);

private:
    TFrequency m_displayDivision = 52;
    TLoan m_loan;
    TLoan m_equity;
    TPropertyCost m_propertyCosts;
    TClosingCost m_closingCosts;
    TRent m_rent;
    TOngoingCost m_ongoingCosts;
    Currency m_cashNeeded;
    Currency m_loanNeeded;
    Currency m_equityNeeded;
    int32_t m_budgetYear = 0;

    // Set while Changed recalculates: the parts' notifications caused by the
    // recalculation only ask for another pass.
    bool m_recalculating = false;
    bool m_recalculateAgain = false;
};

// Why a change would leave budget with a loan or an equity loan larger than a loan's
// whole-number amount can hold (2,147,483,647): applied to a copy, never to budget
// itself. Empty when the change fits, as every real purchase does.
std::string FundingProblem(const TBudgetData& budget, const std::function<void(TBudgetData&)>& change);

} // namespace pl
