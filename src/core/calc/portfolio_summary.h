#pragma once

#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <array>
#include <cstdint>

namespace pl {

class TBudgetData;
class TCalculatorData;

// Budget totals of a group of properties, converted into the summary currency.
struct TSummaryBlock {
    int32_t Count = 0;
    Currency PurchasePrice;
    Currency CapitalAppreciation;
    Currency ClosingCosts;
    Currency TotalFinanced;
    Currency LoanAmount;
    Currency EquityAmount;
    Currency CashNeeded;
    Currency LoanRepayments; // per year
    Currency EquityRepayments; // per year
    Currency TotalOngoingCosts;
    Currency AnnualRent;
    Currency CashReceipts;
    Currency CashPayments;
    Currency NetCashFlow;
    Currency PrincipalPayments;
    Currency CapitalCosts;
    Currency Depreciation;
    Currency NetProfit;
    Currency NetProfitWithAppreciation;
    Currency GrossEquity;
    Currency BECashReceipts;
    // Weeks of rent that pay the block's cash payments, from the block's totals.
    Currency BEOccupancy;
    Currency CurrentMarketValue;
};

// The three blocks of the master summary and the portfolio summary report.
enum TSummaryBlockIndex : uint8_t { sbEvaluating = 0, sbOwn = 1, sbAllButSold = 2 };

struct TPortfolioSummary {
    std::array<TSummaryBlock, 3> Blocks;
};

// All three blocks to zero.
void ClearPortfolioSummary(TPortfolioSummary& summary);

// Adds a property's current budget to the blocks of its type: evaluating and own
// properties to their own block, every property that is not sold to the third.
// Each money figure is converted as figure / baseRate × summaryRate and rounded to
// four decimals before it is added; a rate of 0 counts as 1.
void AddPropertyToSummary(
    TPortfolioSummary& summary, TPropertyType type, const TBudgetData& budget, Currency summaryRate, Currency baseRate);
// The same for a property: its type and its current budget.
void AddPropertyToSummary(
    TPortfolioSummary& summary, const TCalculatorData& property, Currency summaryRate, Currency baseRate);

} // namespace pl
