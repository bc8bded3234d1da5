/*
 * Works out the actual yearly figures of a property from its journal by adding item amounts per
 * type code and feeding those totals, and figures built from them, to the shared TCalculations
 * formulas. total() fills a per-type map on its first call and keeps it in a mutable optional, so
 * each later figure reads the map instead of walking the journal again. Many figures build on
 * others, such as CashPayments on TotalLoanRepayments and NetProfit on NetCashFlow. Sums go
 * through long double and round4, either after each addition or once at the end, and that choice
 * is kept per figure.
 */
#include "core/calc/actual_figures.h"

#include "core/model/actual_data.h"

#include <initializer_list>

namespace pl {

namespace {

// Left-to-right accumulation, rounded after each addition.
Currency accumulate(std::initializer_list<Currency> parts)
{
    // Starts from a default Currency, the same value total() gives for a type with no items.
    Currency sum;
    for (const Currency part : parts)
        sum = round4(ld(sum) + ld(part));
    return sum;
}

} // namespace

TActualFigures::TActualFigures(const TActualData& actuals, TFigureOptions options)
    : m_actuals(actuals)
    , m_options(options)
{
}

Currency TActualFigures::total(int code) const
{
    // Every figure asks for several totals, each of which would otherwise walk the
    // whole journal. Each type's amounts are added in journal order, as the journal's
    // own TotalOfType adds them (which matters where a sum saturates).
    if (!m_totals) {
        // The map is made before the walk, so an empty journal still leaves a map and is never
        // walked twice.
        m_totals.emplace();
        for (const auto& item : m_actuals.JournalItems())
            (*m_totals)[item->ItemType()] += item->Amount();
    }
    const auto found = m_totals->find(static_cast<TJournalItemType>(code));
    // A code that no journal item carries yields a default Currency rather than an error.
    return found == m_totals->end() ? Currency() : found->second;
}

Currency TActualFigures::TotalClosingCosts() const
{
    Currency sum;
    // Covers 701 to 711 inclusive, eleven codes, each rounded in as it is added.
    for (int code = 701; code <= 711; ++code)
        sum = round4(ld(sum) + ld(total(code)));
    return sum;
}

Currency TActualFigures::TotalCost() const
{
    return accumulate({ total(301), TotalClosingCosts() });
}

Currency TActualFigures::CashReceipts() const
{
    return accumulate({ total(321), total(322), total(323) });
}

Currency TActualFigures::TotalLoanRepayments() const
{
    return accumulate({ total(802), total(803), total(812), total(813) });
}

Currency TActualFigures::LoanRepayments() const
{
    return accumulate({ total(802), total(803) });
}

Currency TActualFigures::EquityRepayments() const
{
    return accumulate({ total(812), total(813) });
}

Currency TActualFigures::InterestPaid() const
{
    return accumulate({ total(802), total(812) });
}

Currency TActualFigures::PrincipalPayments() const
{
    return accumulate({ total(803), total(813) });
}

Currency TActualFigures::CashPayments() const
{
    Currency sum = TotalLoanRepayments();
    // Starts from the four repayment codes, then adds running costs 902 to 911; depreciation (912)
    // stays out here and TotalOngoing adds it.
    for (int code = 902; code <= 911; ++code)
        sum = round4(ld(sum) + ld(total(code)));
    return sum;
}

Currency TActualFigures::TotalOngoing() const
{
    return accumulate({ CashPayments(), total(912) });
}

Currency TActualFigures::NetCashFlow() const
{
    return TCalculations::CalcNetCashFlow(1, CashPayments(), CashReceipts());
}

Currency TActualFigures::NetProfit() const
{
    return TCalculations::CalcNetProfit(total(912), total(911), PrincipalPayments(), NetCashFlow());
}

Currency TActualFigures::NetProfitAfterAppreciation() const
{
    return round4(ld(NetProfit()) + ld(total(309)));
}

Currency TActualFigures::GrossReturn() const
{
    return TCalculations::CalcPercentOf(TotalCost(), CashReceipts());
}

Currency TActualFigures::NetReturn() const
{
    return TCalculations::CalcNetReturn(TotalCost(), total(911), TotalOngoing(), CashReceipts());
}

Currency TActualFigures::ROI() const
{
    return TCalculations::CalcReturnOnInvestment(TotalCost(), total(309), CashReceipts());
}

Currency TActualFigures::CashOnCash() const
{
    // The equity balance stands for the equity, the cash amount for the cash needed.
    return TCalculations::CalcCashOnCash(total(814), total(821), NetCashFlow(), m_options.UseEquityCashOnCash);
}

Currency TActualFigures::PaybackPeriod() const
{
    return TCalculations::CalcPaybackPeriod(NetCashFlow(), total(814), total(821), m_options.UseEquityCashOnCash);
}

Currency TActualFigures::UnrealisedEquity() const
{
    // Rounded once at the end: 308 = 100000, 309 = 5000, 814 = 20000, 804 = 60000 gives 105000 -
    // 80000 = 25000.
    return round4(ld(total(308)) + ld(total(309)) - (ld(total(814)) + ld(total(804))));
}

Currency TActualFigures::Goer() const
{
    return TCalculations::CalcPercentOf(UnrealisedEquity(), total(309));
}

Currency TActualFigures::NPP() const
{
    return TCalculations::CalcNetProfitPercentage(total(814), total(821), total(309), NetProfit());
}

Currency TActualFigures::GrossEquityAmount() const
{
    const Currency salePrice = total(303);
    // Only a sale price above zero counts: with 303 = 0, 308 = 200000, 309 = 10000 and a total
    // cost of 150000, the amount is 60000.
    const Currency value = salePrice > Currency() ? salePrice : accumulate({ total(308), total(309) });
    return round4(ld(value) - ld(TotalCost()));
}

Currency TActualFigures::GrossEquityPercent() const
{
    return TCalculations::CalcPercentOfBase(TotalCost(), GrossEquityAmount());
}

Currency TActualFigures::NetEquityPercent() const
{
    return TCalculations::CalcPercentOfBase(accumulate({ total(308), total(309) }), GrossEquityAmount());
}

Currency TActualFigures::NetSaleProceeds() const
{
    // Unlike accumulate, the four sale costs are added unrounded and the difference is rounded
    // once.
    return round4(ld(total(303)) - (ld(total(304)) + ld(total(305)) + ld(total(306)) + ld(total(307))));
}

Currency TActualFigures::GrossProfitLoss() const
{
    // Capital costs (911) are taken back out of TotalOngoing before it is subtracted.
    return round4(ld(CashReceipts()) - (ld(TotalOngoing()) - ld(total(911))) + ld(total(309)));
}

Currency TActualFigures::ActualRiskFreeReturn(Currency averageInterestRate) const
{
    // With a rate of 5, 821 = 10000, 813 = 0 and 814 = 30000, this gives 0.05 x 40000 = 2000.
    return round4(ld(averageInterestRate) / 100.0L * (ld(total(821)) + ld(total(813)) + ld(total(814))));
}

Currency TActualFigures::ReportRiskFreeReturn(Currency averageInterestRate, int32_t equityAmount) const
{
    return round4(ld(averageInterestRate) / 100.0L * (ld(total(821)) + static_cast<long double>(equityAmount)));
}

TRiskTest TActualFigures::NPPv3I(Currency averageInterestRate) const
{
    // An empty journal, or nothing put in as NetProfitPercentageApplies judges 814 and 821, gives
    // a default TRiskTest.
    if (m_actuals.JournalItems().empty() || !TCalculations::NetProfitPercentageApplies(total(814), total(821)))
        return {};
    return TCalculations::NPPv3I(NPP(), averageInterestRate);
}

TRiskTest TActualFigures::ProfitRiskAssessment() const
{
    if (m_actuals.JournalItems().empty())
        return {};
    // Interest here is InterestPaid, the interest of both loans (802 + 812).
    return TCalculations::ProfitRiskAssessment(CashReceipts(), total(309), InterestPaid());
}

TRiskTest TActualFigures::DangerMoneyMultiple(Currency riskFreeReturn, Currency loanToValueRatio) const
{
    if (m_actuals.JournalItems().empty())
        return {};
    return TCalculations::DangerMoneyMultiple(
        CashReceipts(), total(309), riskFreeReturn, m_options.DMMExperience, loanToValueRatio);
}

} // namespace pl
