/*
 * Holds the fifteen values a portfolio gives each new property: the rate, period, repayment type
 * and frequency of the main loan and of the equity loan; the funding types of the purchase
 * balance, the deposit and the closing costs; the deposit percentage; occupancy; and two fee
 * percentages. TBudgetData::ApplyDefaults copies each of them into the matching part of a budget.
 * Every setter stores its value through setField.
 */
#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <cstdint>

namespace pl {

// The defaults given to every new property of a portfolio.
class TCalculatorDefaults : public TBaseObject {
public:
    // Rates are held as Currency values, and both loans start at 7 units.
    Currency LoanRate() const { return m_loanRate; }
    void SetLoanRate(Currency value) { setField(m_loanRate, value); }
    int32_t LoanPeriod() const { return m_loanPeriod; }
    void SetLoanPeriod(int32_t value) { setField(m_loanPeriod, value); }
    TRepaymentType LoanRepaymentType() const { return m_loanRepaymentType; }
    void SetLoanRepaymentType(TRepaymentType value) { setField(m_loanRepaymentType, value); }
    TFrequency LoanFrequency() const { return m_loanFrequency; }
    void SetLoanFrequency(TFrequency value) { setField(m_loanFrequency, value); }

    // The equity loan has its own four terms, separate from those of the main loan, so the two can
    // differ.
    Currency EquityRate() const { return m_equityRate; }
    void SetEquityRate(Currency value) { setField(m_equityRate, value); }
    int32_t EquityPeriod() const { return m_equityPeriod; }
    void SetEquityPeriod(int32_t value) { setField(m_equityPeriod, value); }
    TRepaymentType EquityRepaymentType() const { return m_equityRepaymentType; }
    void SetEquityRepaymentType(TRepaymentType value) { setField(m_equityRepaymentType, value); }
    TFrequency EquityFrequency() const { return m_equityFrequency; }
    void SetEquityFrequency(TFrequency value) { setField(m_equityFrequency, value); }

    // Funding of the purchase balance.
    TCostType BalanceCostType() const { return m_balanceCostType; }
    // Read by ApplyDefaults into PropertyCosts' balance funding type.
    void SetBalanceCostType(TCostType value) { setField(m_balanceCostType, value); }
    TCostType DepositCostType() const { return m_depositCostType; }
    // Applied to the deposit item's own funding type.
    void SetDepositCostType(TCostType value) { setField(m_depositCostType, value); }
    Currency DepositPercent() const { return m_depositPercent; }
    void SetDepositPercent(Currency value) { setField(m_depositPercent, value); }
    // Funding of all closing costs.
    TCostType OutgoingsCostType() const { return m_outgoingsCostType; }
    // ApplyDefaults passes this to SetAllCostTypes, which also makes it the closing costs' default
    // type.
    void SetOutgoingsCostType(TCostType value) { setField(m_outgoingsCostType, value); }

    // Weeks let per year.
    int32_t Occupancy() const { return m_occupancy; }
    void SetOccupancy(int32_t value) { setField(m_occupancy, value); }
    // Percent of rent.
    Currency ManagementFeesPercent() const { return m_managementFeesPercent; }
    void SetManagementFeesPercent(Currency value) { setField(m_managementFeesPercent, value); }
    Currency MaintenanceCostsPercent() const { return m_maintenanceCostsPercent; }
    void SetMaintenanceCostsPercent(Currency value) { setField(m_maintenanceCostsPercent, value); }

    // Copies every field in the order above.
    void Assign(const TCalculatorDefaults& source);

private:
    // Both loans start with the same rate, period, repayment type and frequency.
    Currency m_loanRate = Currency::fromUnits(7);
    int32_t m_loanPeriod = 30;
    TRepaymentType m_loanRepaymentType = rtPI;
    TFrequency m_loanFrequency = 12;
    Currency m_equityRate = Currency::fromUnits(7);
    int32_t m_equityPeriod = 30;
    TRepaymentType m_equityRepaymentType = rtPI;
    TFrequency m_equityFrequency = 12;
    // All three funding types start as cash, so in a new budget the loan and equity totals start
    // at zero.
    TCostType m_balanceCostType = ctCash;
    TCostType m_depositCostType = ctCash;
    Currency m_depositPercent = Currency::fromUnits(20);
    TCostType m_outgoingsCostType = ctCash;
    // Out of the year's 52 weeks, 48 are let.
    int32_t m_occupancy = 48;
    // Given as a raw Currency value, unlike the other amounts, which are given in whole units.
    Currency m_managementFeesPercent = Currency::fromRaw(75000);
    Currency m_maintenanceCostsPercent = Currency::fromUnits(5);
};

} // namespace pl
