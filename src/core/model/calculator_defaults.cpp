/*
 * Copies a portfolio's defaults one field at a time through the public setters, so each field that
 * differs is stored through setField exactly as a single edit would be.
 */
#include "core/model/calculator_defaults.h"

namespace pl {

void TCalculatorDefaults::Assign(const TCalculatorDefaults& source)
{
    // Assigning an object to itself has nothing to copy.
    if (&source == this)
        return;
    // The fields are copied in the order they are declared in the class.
    SetLoanRate(source.LoanRate());
    SetLoanPeriod(source.LoanPeriod());
    SetLoanRepaymentType(source.LoanRepaymentType());
    SetLoanFrequency(source.LoanFrequency());
    SetEquityRate(source.EquityRate());
    SetEquityPeriod(source.EquityPeriod());
    SetEquityRepaymentType(source.EquityRepaymentType());
    SetEquityFrequency(source.EquityFrequency());
    SetBalanceCostType(source.BalanceCostType());
    SetDepositCostType(source.DepositCostType());
    SetDepositPercent(source.DepositPercent());
    SetOutgoingsCostType(source.OutgoingsCostType());
    SetOccupancy(source.Occupancy());
    SetManagementFeesPercent(source.ManagementFeesPercent());
    SetMaintenanceCostsPercent(source.MaintenanceCostsPercent());
}

} // namespace pl
