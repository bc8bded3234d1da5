#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <cstdint>

namespace pl {

// A loan of the budget: the main mortgage (Loan) or a loan secured against other
// property (Equity).
class TLoan : public TBaseObject {
public:
    // Principal borrowed in whole currency units; set by the budget from its funding
    // totals, never typed in.
    int32_t Amount() const { return m_amount; }
    void SetAmount(int32_t value) { setField(m_amount, value); }

    // Repayment per period. While AlwaysCalculateRepayment is on, every change of the
    // loan replaces it with the computed one.
    Currency Repayment() const { return m_repayment; }
    void SetRepayment(Currency value) { setField(m_repayment, value); }

    bool AlwaysCalculateRepayment() const { return m_alwaysCalculateRepayment; }
    void SetAlwaysCalculateRepayment(bool value) { setField(m_alwaysCalculateRepayment, value); }

    // Nominal annual interest rate in percent.
    Currency Rate() const { return m_rate; }
    void SetRate(Currency value) { setField(m_rate, value); }

    // Term in years.
    int32_t Period() const { return m_period; }
    void SetPeriod(int32_t value) { setField(m_period, value); }

    TRepaymentType RepaymentType() const { return m_repaymentType; }
    void SetRepaymentType(TRepaymentType value) { setField(m_repaymentType, value); }

    // Repayments per year.
    TFrequency Frequency() const { return m_frequency; }
    void SetFrequency(TFrequency value) { setField(m_frequency, value); }

    // Recomputes the repayment first when AlwaysCalculateRepayment is on, then
    // notifies. The recomputed repayment is stored directly, so one change of the loan
    // gives one notification.
    void Changed() override;

    // Sets Repayment (through its setter) to the repayment per period that the loan
    // mathematics give for the loan's terms: the interest-only one for rtIO, the
    // principal-and-interest one otherwise. Impossible terms give 0.
    void CalculateRepayment();

    // The computed repayment per period, without storing it.
    Currency CalculatedRepayment() const;

    // Repayment x Frequency.
    Currency AnnualRepayment() const;

    // Copies Amount, AlwaysCalculateRepayment, Repayment, Rate, Period, RepaymentType,
    // Frequency.
    void Assign(const TLoan& source);

private:
    int32_t m_amount = 0;
    Currency m_repayment;
    bool m_alwaysCalculateRepayment = true;
    Currency m_rate;
    int32_t m_period = 0;
    TRepaymentType m_repaymentType = rtPI;
    TFrequency m_frequency = 12;
};

} // namespace pl
