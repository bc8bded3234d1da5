#include "support/loan_fixtures.h"

#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/loan.h"

namespace pl::test {

void giveMonthlyLoan(TCalculatorData& property, Currency price, TDate settlement)
{
    TBudgetData& budget = property.BudgetData();
    {
        TUpdateGuard guard(budget);
        budget.PropertyCosts().SetPurchasePrice(price);
        budget.PropertyCosts().SetDepositPercent(20_cur);
        budget.PropertyCosts().SetBalanceCostType(ctLoan);
        TLoan& loan = budget.Loan();
        TUpdateGuard loanGuard(loan);
        loan.SetRate(6.5_cur);
        loan.SetPeriod(25);
        loan.SetFrequency(12);
        loan.SetRepaymentType(rtPI);
    }
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(settlement);
}

} // namespace pl::test
