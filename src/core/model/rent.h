#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"

#include <cstdint>

namespace pl {

// Income of the budget, in weekly amounts. "Full" figures assume the property is let
// all 52 weeks; "Adj" figures use the expected occupancy (only the rent is adjusted).
class TRent : public TBaseObject {
public:
    // Rent per week when let.
    Currency WeeklyRent() const { return m_weeklyRent; }
    void SetWeeklyRent(Currency value) { setField(m_weeklyRent, value); }
    // Other income per week.
    Currency OtherIncome() const { return m_otherIncome; }
    void SetOtherIncome(Currency value) { setField(m_otherIncome, value); }
    // Expected tax saving per week.
    Currency TaxBenefit() const { return m_taxBenefit; }
    void SetTaxBenefit(Currency value) { setField(m_taxBenefit, value); }
    // Weeks per year the property is expected to be let.
    int32_t ExpectedOccupancy() const { return m_expectedOccupancy; }
    void SetExpectedOccupancy(int32_t value) { setField(m_expectedOccupancy, value); }

    // ExpectedOccupancy / 0.52: 48 weeks give 92.3077; above 52 weeks it exceeds 100.
    Currency OccupancyPercent() const;
    // WeeklyRent x min(ExpectedOccupancy, 52) / 52.
    Currency AdjustedWeeklyRent() const;
    // WeeklyRent x 52.
    Currency AnnualRent() const;
    // AdjustedWeeklyRent (already rounded) x 52.
    Currency AnnualAdjustedRent() const;
    // WeeklyRent + OtherIncome + TaxBenefit.
    Currency WeeklyIncomeFull() const;
    // AdjustedWeeklyRent + OtherIncome + TaxBenefit.
    Currency WeeklyIncomeAdj() const;
    Currency AnnualIncomeFull() const;
    Currency AnnualIncomeAdj() const;
    Currency AnnualOtherIncome() const;
    Currency AnnualTaxBenefit() const;

    // Copies WeeklyRent, OtherIncome, TaxBenefit, ExpectedOccupancy.
    void Assign(const TRent& source);

private:
    Currency m_weeklyRent;
    Currency m_otherIncome;
    Currency m_taxBenefit;
    int32_t m_expectedOccupancy = 0;
};

} // namespace pl
