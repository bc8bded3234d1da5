#pragma once

#include "core/calc/budget_figures.h"
#include "core/calc/calculations.h"
#include "core/calc/irr.h"
#include "core/calc/projection_loan.h"
#include "core/model/currency.h"
#include "core/model/projection_assumptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pl {

class TBudgetData;

// The assumptions of a projection with every default filled in. Rates are
// percentages a year.
struct TProjectionSettings {
    int32_t HoldYears = TProjectionAssumptions::DefaultHoldYears;
    Currency RentGrowth = TProjectionAssumptions::DefaultRentGrowth;
    Currency CostGrowth = TProjectionAssumptions::DefaultCostGrowth;
    Currency CapitalGrowth;
    Currency SellingCosts = TProjectionAssumptions::DefaultSellingCosts;
    Currency DiscountRate;
};

// The set assumptions, and for the empty ones their defaults: capital growth is the
// budget's appreciation as a percentage of the current market value (0 without a
// value), the discount rate is the main loan's rate.
TProjectionSettings ResolveProjectionSettings(const TProjectionAssumptions& assumptions, const TBudgetData& budget);

// One year of the hold. Money is for the whole year at the expected occupancy.
struct TProjectionYear {
    int32_t Year = 0; // 1 for the budget's own year
    int32_t BudgetYear = 0; // the zero-based year of ownership it stands for
    Currency CashReceipts;
    Currency CashPayments; // loan repayments included
    TProjectionLoanYear MainLoan;
    TProjectionLoanYear EquityLoan;
    Currency NetCashFlow;
    Currency InterestPaid;
    Currency PrincipalPayments;
    Currency NetProfit; // net cash flow + principal + capital costs - depreciation
    Currency Appreciation; // growth of the market value in the year
    Currency MarketValue; // at the end of the year
    Currency LoanBalance; // owed at the end of the year
    Currency EquityBalance;
    Currency Equity; // market value - both balances
    // Borrowings owed at the start of the year against the value at its end, in
    // percent, as the budget counts it; 0 without a value.
    Currency LoanToValueRatio;
    // Cash put in so far: the cash needed at purchase and every year's shortfall.
    Currency CashInvested;
    TRiskTest NPPv3I;
    TRiskTest ProfitRiskAssessment;
    TRiskTest DangerMoneyMultiple;
};

// The sale at the end of the last year.
struct TProjectionExit {
    Currency SalePrice; // the last year's market value
    Currency SellingCosts;
    Currency LoansRepaid; // both balances owed at the end
    Currency NetProceeds; // sale price - selling costs - loans repaid
};

// A whole hold-period projection, ready to show.
struct TProjection {
    TProjectionSettings Settings;
    std::vector<TProjectionYear> Years;
    TProjectionExit Exit;
    // The investor's cash flows: the cash needed at purchase (out, so negative), then
    // each year's net cash flow, the net proceeds added to the last.
    std::vector<Currency> Flows;
    TIrrResult Irr;
    // The flows discounted at the discount rate.
    Currency NetPresentValue;
    // The first year with a net cash flow above 0.
    std::optional<int32_t> FirstPositiveYear;
    // The first year by whose end the net cash flows add up to the cash needed at
    // purchase; the sale is not counted.
    std::optional<int32_t> PaybackYear;
    // Stored values of the budget that the projection had to read its own way, one
    // sentence each, for the page to show; empty when there are none.
    std::vector<std::string> Notes;
};

// Projects budget over the hold. Year 1 is the budget as it stands (its year of
// ownership, rent, costs, loans and estimated value). Each later year t grows the
// weekly rent and other income by (1 + rent growth)^(t-1) and each entered running
// cost except depreciation by (1 + cost growth)^(t-1), both from year 1's amounts;
// the percentage fees follow the grown rent; occupancy and tax benefit stay. The loans
// follow TProjectionLoanSchedule: year 1 as the budget counts it, later years period by
// period on what is owed, ending when it is repaid or with the last repayment of the
// term. The market value grows from year 1's estimated value by (1 + capital growth) a
// year.
TProjection Project(const TBudgetData& budget, const TProjectionSettings& settings, TFigureOptions options = {});

} // namespace pl
