#include "core/calc/summary_ratios.h"

#include <cmath>

namespace pl {

namespace {

// numerator / divisor × 100, or 0 for a divisor of 0.
Currency percentOf(Currency numerator, Currency divisor)
{
    return divisor.isZero() ? Currency() : round4(ld(numerator) / ld(divisor) * 100);
}

} // namespace

TSummaryRatios SummaryRatios(const TSummaryBlock& block, bool useEquityCashOnCash)
{
    const Currency cost = block.PurchasePrice + block.ClosingCosts;
    const Currency cashBase = useEquityCashOnCash ? block.CashNeeded + block.EquityAmount : block.CashNeeded;

    TSummaryRatios ratios;
    ratios.GrossReturn = percentOf(block.CashReceipts, cost);
    ratios.NetReturn = percentOf(block.CashReceipts - (block.CashPayments - block.CapitalCosts), cost);
    ratios.ROI = percentOf(block.CashReceipts + block.CapitalAppreciation, block.PurchasePrice);
    ratios.CashOnCash = percentOf(block.NetCashFlow, cashBase);
    if (block.NetCashFlow < Currency())
        ratios.PaybackPeriod = -1;
    else if (block.NetCashFlow > Currency())
        ratios.PaybackPeriod = static_cast<int32_t>(std::ceil(ld(cashBase) / ld(block.NetCashFlow)));
    ratios.GoER = percentOf(block.CapitalAppreciation, block.CurrentMarketValue - block.PurchasePrice);
    ratios.NPP = percentOf(block.NetProfit + block.CapitalAppreciation, block.CashNeeded + block.EquityAmount);
    ratios.GrossEquityPercent = percentOf(block.GrossEquity, cost);
    ratios.NetEquityPercent = percentOf(block.GrossEquity, block.CurrentMarketValue + block.CapitalAppreciation);
    return ratios;
}

} // namespace pl
