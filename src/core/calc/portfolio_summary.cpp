/*
 * Builds the portfolio summary by converting each property's budget figures from the base currency
 * into the summary currency and adding them to up to two of three blocks, chosen by property type.
 * ClearPortfolioSummary resets the blocks, and AddPropertyToSummary is then called once per
 * property. The blocks keep running totals between calls, so adding a property twice counts it
 * twice. Break-even occupancy is the one field that is not summed; it is recomputed from the
 * block's totals after each addition.
 */
#include "core/calc/portfolio_summary.h"

#include "core/calc/budget_figures.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

namespace pl {

namespace {

// One property's figures, already in the summary currency, added field by field.
void addToBlock(TSummaryBlock& block, const TSummaryBlock& figures)
{
    // Count is the number of properties added, not a money figure, so it is incremented rather
    // than converted and summed.
    block.Count += 1;
    block.PurchasePrice += figures.PurchasePrice;
    block.CapitalAppreciation += figures.CapitalAppreciation;
    block.ClosingCosts += figures.ClosingCosts;
    block.TotalFinanced += figures.TotalFinanced;
    block.LoanAmount += figures.LoanAmount;
    block.EquityAmount += figures.EquityAmount;
    block.CashNeeded += figures.CashNeeded;
    block.LoanRepayments += figures.LoanRepayments;
    block.EquityRepayments += figures.EquityRepayments;
    block.TotalOngoingCosts += figures.TotalOngoingCosts;
    block.AnnualRent += figures.AnnualRent;
    block.CashReceipts += figures.CashReceipts;
    block.CashPayments += figures.CashPayments;
    block.NetCashFlow += figures.NetCashFlow;
    block.PrincipalPayments += figures.PrincipalPayments;
    block.CapitalCosts += figures.CapitalCosts;
    block.Depreciation += figures.Depreciation;
    block.NetProfit += figures.NetProfit;
    block.NetProfitWithAppreciation += figures.NetProfitWithAppreciation;
    block.GrossEquity += figures.GrossEquity;
    block.BECashReceipts += figures.BECashReceipts;
    block.CurrentMarketValue += figures.CurrentMarketValue;
    // Recomputed rather than summed, so it always follows the block's current totals: payments
    // divided by one week's receipts. Example: receipts 52,000 and payments 26,000 give 26,000 /
    // 1,000 = 26 weeks. With receipts at or below zero the division is skipped and the field is 0.
    block.BEOccupancy
        = block.CashReceipts > Currency() ? round4(ld(block.CashPayments) / (ld(block.CashReceipts) / 52)) : Currency();
}

} // namespace

void ClearPortfolioSummary(TPortfolioSummary& summary)
{
    // Assigning a value-initialised summary puts every block's count and money fields back to
    // their defaults before a new round of additions.
    summary = TPortfolioSummary();
}

void AddPropertyToSummary(
    TPortfolioSummary& summary, TPropertyType type, const TBudgetData& budget, Currency summaryRate, Currency baseRate)
{
    // Sold properties are in no block.
    if (type == ptSold)
        return;

    // Currencies are entered with a rate; a rate of 0 would divide by zero, and the
    // currency list treats 0 as 1.
    const long double base = baseRate.isZero() ? 1.0L : ld(baseRate);
    const long double target = summaryRate.isZero() ? 1.0L : ld(summaryRate);
    // Each figure is rounded to four decimals on its own before it is summed. Example: with a base
    // rate of 1.5 and a summary rate of 1.2, a price of 1,000 becomes 1,000 / 1.5 × 1.2 = 800.
    const auto convert = [&](Currency value) { return round4(ld(value) / base * target); };

    // The derived figures (cash payments, net cash flow, principal, profit, gross equity,
    // break-even receipts) come from TBudgetFigures; the rest are read straight from the budget
    // and its parts.
    const TBudgetFigures figures(budget);
    const TPropertyCost& costs = budget.PropertyCosts();
    TSummaryBlock converted;
    converted.PurchasePrice = convert(costs.PurchasePrice());
    converted.CapitalAppreciation = convert(costs.EstCapitalAppreciation());
    converted.ClosingCosts = convert(budget.ClosingCosts().TotalClosingCosts());
    converted.TotalFinanced = convert(budget.TotalFinanced());
    // The loan and equity amounts are stored as whole units, so they are turned into Currency
    // before conversion.
    converted.LoanAmount = convert(Currency::fromUnits(budget.Loan().Amount()));
    converted.EquityAmount = convert(Currency::fromUnits(budget.Equity().Amount()));
    converted.CashNeeded = convert(budget.CashNeeded());
    converted.LoanRepayments = convert(budget.Loan().AnnualRepayment());
    converted.EquityRepayments = convert(budget.Equity().AnnualRepayment());
    converted.TotalOngoingCosts = convert(budget.OngoingCosts().TotalOngoingFull());
    converted.AnnualRent = convert(budget.Rent().AnnualRent());
    converted.CashReceipts = convert(budget.Rent().AnnualIncomeFull());
    converted.CashPayments = convert(figures.CashPaymentsFull());
    converted.NetCashFlow = convert(figures.NetCashFlowFull());
    converted.PrincipalPayments = convert(figures.PrincipalPayments());
    converted.CapitalCosts = convert(budget.OngoingCosts().CapitalCosts());
    converted.Depreciation = convert(budget.OngoingCosts().Depreciation());
    converted.NetProfit = convert(figures.NetProfitFull());
    converted.NetProfitWithAppreciation = convert(figures.NetProfitAfterAppreciation(bvFull));
    converted.GrossEquity = convert(figures.GrossEquityAmount());
    converted.BECashReceipts = convert(figures.BECashReceiptsFull());
    converted.CurrentMarketValue = convert(costs.EstCurrentMarketValue());

    // Evaluating and own properties each also go into their own block; any other type that is not
    // sold reaches only the all-but-sold block, which every non-sold property joins.
    if (type == ptEvaluating)
        addToBlock(summary.Blocks[sbEvaluating], converted);
    if (type == ptOwn)
        addToBlock(summary.Blocks[sbOwn], converted);
    addToBlock(summary.Blocks[sbAllButSold], converted);
}

void AddPropertyToSummary(
    TPortfolioSummary& summary, const TCalculatorData& property, Currency summaryRate, Currency baseRate)
{
    // Passes on the property's own type and budget, so the same sold-skip and conversion rules
    // apply.
    AddPropertyToSummary(summary, property.PropertyType(), property.BudgetData(), summaryRate, baseRate);
}

} // namespace pl
