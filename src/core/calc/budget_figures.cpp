/*
 * Computes each budget figure on demand from the referenced budget data, rounding every
 * intermediate sum to 1/10000 and handing the ratios to TCalculations, which supplies the zero
 * guards. Per-variant figures pick the full or adjusted receipts, payments and running costs
 * through CashReceipts, CashPayments and totalOngoing, then build on each other: NetCashFlow feeds
 * NetProfit, which feeds the appreciation and NPP figures. The year's principal and interest of
 * the main and equity loans go through loanYearSum, which keeps each result in a mutable cache
 * keyed by the loan terms and budget year, so figures that reuse them work out the period sums
 * once until an input changes.
 */
#include "core/calc/budget_figures.h"

#include "core/model/budget_data.h"
#include "core/model/finance.h"

#include <algorithm>
#include <limits>

namespace pl {

namespace {

// Turns an integer amount into a Currency through the same long double rounding the other figures
// use, so a loan's amount can be passed where TCalculations takes a Currency.
Currency units(int64_t amount)
{
    return round4(static_cast<long double>(amount));
}

// The budget year's repayment periods of a loan with `frequency` periods a year:
// f * y + 1 through f * y + f, held inside the range of a period number.
struct YearPeriods {
    int32_t first;
    int32_t last;
};

// The product is taken in 64 bits so a large year cannot overflow before clamping. Example:
// frequency 12 and year 2 give start 24 and periods 25 through 36; year 0 gives periods 1 through
// 12. A frequency of 0 gives a last period one below the first.
YearPeriods yearPeriods(uint8_t frequency, int32_t year)
{
    const int64_t start = static_cast<int64_t>(frequency) * year;
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return { clamp(start + 1), clamp(start + frequency) };
}

} // namespace

// Only a reference to the budget is kept; the four caches start with no inputs, so the first
// request for each loan sum always computes it.
TBudgetFigures::TBudgetFigures(const TBudgetData& budget, TFigureOptions options)
    : m_budget(budget)
    , m_options(options)
{
}

// --- Common to both variants ---

Currency TBudgetFigures::TotalCost() const
{
    return m_budget.TotalCost();
}

Currency TBudgetFigures::AverageInterestRate() const
{
    const TLoan& loan = m_budget.Loan();
    const TLoan& equity = m_budget.Equity();
    // Both amounts are widened to 64 bits before adding so two large amounts cannot overflow.
    // Example: a loan of 300000 at 6 and equity of 100000 at 8 give parts 4.5 and 2, so 6.5.
    const int64_t total = static_cast<int64_t>(loan.Amount()) + equity.Amount();
    if (total == 0)
        return Currency();
    const long double t = static_cast<long double>(total);
    // Each part is rounded on its own before the two are added, so the result is the sum of two
    // rounded shares rather than one rounded weighted average.
    const Currency loanPart = round4(static_cast<long double>(loan.Amount()) / t * ld(loan.Rate()));
    const Currency equityPart = round4(static_cast<long double>(equity.Amount()) / t * ld(equity.Rate()));
    return round4(ld(loanPart) + ld(equityPart));
}

Currency TBudgetFigures::RiskFreeReturn() const
{
    const long double equity = static_cast<long double>(m_budget.Equity().Amount());
    // The rate is a percentage, hence the division by 100; at 6.5 with equity 100000 and cash
    // needed 20000 this gives 7800.
    return round4(ld(AverageInterestRate()) / 100.0L * (equity + ld(m_budget.CashNeeded())));
}

Currency TBudgetFigures::LoanToValueRatio() const
{
    const Currency value = m_budget.PropertyCosts().EstMarketValue();
    if (value.isZero())
        return Currency();
    // Both loans count as borrowed. Example: 400000 borrowed against a value of 500000 gives 80.
    const int64_t borrowed = static_cast<int64_t>(m_budget.Loan().Amount()) + m_budget.Equity().Amount();
    return round4(static_cast<long double>(borrowed) / ld(value) * 100.0L);
}

Currency TBudgetFigures::loanYearSum(TLoanYearSum& sum, const TLoan& loan, TLoanYearFigure figure) const
{
    // Every loan term the period sums depend on, plus the budget year, goes into the key; a change
    // to any one of them makes the next call work the figure out again.
    const TLoanYearSum::TInputs inputs { loan.Rate(), loan.Period(), loan.Amount(), loan.Frequency(),
        loan.RepaymentType(), loan.Repayment(), m_budget.BudgetYear() };
    // An empty optional never equals a value, so a sum not yet worked out is computed here.
    if (sum.Inputs != inputs) {
        // The figure is called through the member pointer, so one cache routine serves both
        // principal and interest.
        sum.Value = (this->*figure)(loan);
        sum.Inputs = inputs;
    }
    return sum.Value;
}

Currency TBudgetFigures::principalForYear(const TLoan& loan) const
{
    // An interest-only loan repays no principal in any year.
    if (loan.RepaymentType() == rtIO)
        return Currency();
    const YearPeriods p = yearPeriods(loan.Frequency(), m_budget.BudgetYear());
    // The rate comes before the term here but after it in InterestForPeriods.
    return TFinance::PrincipalForPeriods(
        p.first, p.last, loan.Rate(), loan.Period(), loan.Amount(), loan.Frequency(), loan.Repayment());
}

Currency TBudgetFigures::interestForYear(const TLoan& loan) const
{
    if (loan.RepaymentType() == rtIO) {
        // Every period of an interest-only loan pays the first period's interest.
        const Currency period = TFinance::InterestForPeriods(
            1, 1, loan.Period(), loan.Rate(), loan.Amount(), loan.Frequency(), loan.Repayment());
        // A first-period interest of 1500 at frequency 12 gives 18000, the same for every budget
        // year.
        return round4(ld(period) * static_cast<long double>(loan.Frequency()));
    }
    const YearPeriods p = yearPeriods(loan.Frequency(), m_budget.BudgetYear());
    return TFinance::InterestForPeriods(
        p.first, p.last, loan.Period(), loan.Rate(), loan.Amount(), loan.Frequency(), loan.Repayment());
}

Currency TBudgetFigures::LoanPrincipalForYear() const
{
    // Each of the four accessors binds its own cache member to its own loan; the main and equity
    // loans share principalForYear and interestForYear but never a cache.
    return loanYearSum(m_loanPrincipal, m_budget.Loan(), &TBudgetFigures::principalForYear);
}

Currency TBudgetFigures::EquityPrincipalForYear() const
{
    return loanYearSum(m_equityPrincipal, m_budget.Equity(), &TBudgetFigures::principalForYear);
}

Currency TBudgetFigures::PrincipalPayments() const
{
    return round4(ld(LoanPrincipalForYear()) + ld(EquityPrincipalForYear()));
}

Currency TBudgetFigures::LoanInterestForYear() const
{
    return loanYearSum(m_loanInterest, m_budget.Loan(), &TBudgetFigures::interestForYear);
}

Currency TBudgetFigures::EquityInterestForYear() const
{
    return loanYearSum(m_equityInterest, m_budget.Equity(), &TBudgetFigures::interestForYear);
}

Currency TBudgetFigures::InterestPaid() const
{
    return round4(ld(LoanInterestForYear()) + ld(EquityInterestForYear()));
}

Currency TBudgetFigures::GrossEquityAmount() const
{
    // Negative when the total cost is above the estimated market value.
    return round4(ld(m_budget.PropertyCosts().EstMarketValue()) - ld(TotalCost()));
}

Currency TBudgetFigures::GrossEquityPercent() const
{
    // The same gross amount against two bases: a value of 500000 and cost of 450000 give 50000,
    // which is 11.1111 here and 10 in NetEquityPercent.
    return TCalculations::CalcPercentOfBase(TotalCost(), GrossEquityAmount());
}

Currency TBudgetFigures::NetEquityPercent() const
{
    return TCalculations::CalcPercentOfBase(m_budget.PropertyCosts().EstMarketValue(), GrossEquityAmount());
}

Currency TBudgetFigures::UnrealisedEquity() const
{
    const int64_t borrowed = static_cast<int64_t>(m_budget.Loan().Amount()) + m_budget.Equity().Amount();
    return round4(ld(m_budget.PropertyCosts().EstMarketValue()) - static_cast<long double>(borrowed));
}

Currency TBudgetFigures::Goer() const
{
    // Appreciation divided by the unrealised equity, times 100; 0 when the unrealised equity is 0.
    return TCalculations::CalcPercentOf(UnrealisedEquity(), m_budget.PropertyCosts().EstCapitalAppreciation());
}

Currency TBudgetFigures::DeductibleExpenses() const
{
    const TOngoingCost& oc = m_budget.OngoingCosts();
    const Currency parts[] = {
        InterestPaid(),
        oc.PropertyManagementFeesWeekly(),
        oc.MaintenanceCostsWeekly(),
        oc.OtherManagementCosts(),
        oc.BodyCorporateFees(),
        oc.CouncilRates(),
        oc.UtilityRates(),
        oc.LandTax(),
        oc.InsurancePremiums(),
        oc.Depreciation(),
    };
    Currency total;
    // Rounds after each addition, so the total matches a running sum taken in the listed order;
    // the interest part comes from the cached loan sums.
    for (const Currency part : parts)
        total = round4(ld(total) + ld(part));
    return total;
}

Currency TBudgetFigures::GrossProfitLoss() const
{
    // Always the full variant. Example: receipts 30000, running costs 25000 of which 3000 are
    // capital costs, and appreciation 20000 give 30000 - 22000 + 20000 = 28000.
    return round4(ld(CashReceipts(bvFull)) - (ld(totalOngoing(bvFull)) - ld(m_budget.OngoingCosts().CapitalCosts()))
        + ld(m_budget.PropertyCosts().EstCapitalAppreciation()));
}

int32_t TBudgetFigures::DMMThreshold() const
{
    return TCalculations::DMMThreshold(m_options.DMMExperience, LoanToValueRatio());
}

// --- Per variant ---

Currency TBudgetFigures::CashReceipts(TBudgetVariant variant) const
{
    // Any variant other than bvAdj selects the full value.
    return variant == bvAdj ? m_budget.Rent().AnnualIncomeAdj() : m_budget.Rent().AnnualIncomeFull();
}

Currency TBudgetFigures::CashPayments(TBudgetVariant variant) const
{
    return variant == bvAdj ? m_budget.OngoingCosts().CashPaymentsAdj() : m_budget.OngoingCosts().CashPaymentsFull();
}

Currency TBudgetFigures::totalOngoing(TBudgetVariant variant) const
{
    return variant == bvAdj ? m_budget.OngoingCosts().TotalOngoingAdj() : m_budget.OngoingCosts().TotalOngoingFull();
}

Currency TBudgetFigures::NetCashFlow(TBudgetVariant variant) const
{
    // A divisor of 1 keeps the annual figure: receipts minus payments.
    return TCalculations::CalcNetCashFlow(1, CashPayments(variant), CashReceipts(variant));
}

Currency TBudgetFigures::NetProfit(TBudgetVariant variant) const
{
    const TOngoingCost& oc = m_budget.OngoingCosts();
    // Example: net cash flow -5000, principal 4000, capital costs 1000 and depreciation 3000 give
    // -3000; the principal comes from the cached loan sums.
    return TCalculations::CalcNetProfit(
        oc.Depreciation(), oc.CapitalCosts(), PrincipalPayments(), NetCashFlow(variant));
}

Currency TBudgetFigures::AfterAppreciation(TBudgetVariant variant) const
{
    return round4(ld(m_budget.PropertyCosts().EstMarketValue()) + ld(NetProfit(variant)) - ld(TotalCost()));
}

Currency TBudgetFigures::NetProfitAfterAppreciation(TBudgetVariant variant) const
{
    return round4(ld(NetProfit(variant)) + ld(m_budget.PropertyCosts().EstCapitalAppreciation()));
}

Currency TBudgetFigures::GrossReturn(TBudgetVariant variant) const
{
    return TCalculations::CalcPercentOf(TotalCost(), CashReceipts(variant));
}

Currency TBudgetFigures::NetReturn(TBudgetVariant variant) const
{
    return TCalculations::CalcNetReturn(
        TotalCost(), m_budget.OngoingCosts().CapitalCosts(), totalOngoing(variant), CashReceipts(variant));
}

Currency TBudgetFigures::ROI(TBudgetVariant variant) const
{
    return TCalculations::CalcReturnOnInvestment(
        TotalCost(), m_budget.PropertyCosts().EstCapitalAppreciation(), CashReceipts(variant));
}

Currency TBudgetFigures::CashOnCash(TBudgetVariant variant) const
{
    // Whether the equity amount counts with the cash needed is decided by the option inside
    // TCalculations.
    return TCalculations::CalcCashOnCash(
        units(m_budget.Equity().Amount()), m_budget.CashNeeded(), NetCashFlow(variant), m_options.UseEquityCashOnCash);
}

Currency TBudgetFigures::PaybackPeriod(TBudgetVariant variant) const
{
    return TCalculations::CalcPaybackPeriod(
        NetCashFlow(variant), units(m_budget.Equity().Amount()), m_budget.CashNeeded(), m_options.UseEquityCashOnCash);
}

Currency TBudgetFigures::NPP(TBudgetVariant variant) const
{
    return TCalculations::CalcNetProfitPercentage(units(m_budget.Equity().Amount()), m_budget.CashNeeded(),
        m_budget.PropertyCosts().EstCapitalAppreciation(), NetProfit(variant));
}

int32_t TBudgetFigures::BEOccupancy(TBudgetVariant variant) const
{
    // Example: payments 26000 against receipts of 52000 a year give 26 weeks.
    return TCalculations::CalcBreakEvenWeeks(CashPayments(variant), CashReceipts(variant));
}

Currency TBudgetFigures::BECashReceipts(TBudgetVariant variant) const
{
    // A divisor of 1 makes this the annual cash payments themselves.
    return TCalculations::CalcPerPeriod(1, CashPayments(variant));
}

Currency TBudgetFigures::breakEvenRate(const TLoan& loan, TBudgetVariant variant) const
{
    // A loan read from an empty group has frequency 0: there is no period to spread
    // the income over, so no rate either.
    if (loan.Amount() <= 0 || loan.Frequency() == 0)
        return Currency();
    // The income left for finance once the other cash payments are met, per period.
    const Currency payment = round4(
        (ld(CashReceipts(variant)) - (ld(CashPayments(variant)) - ld(m_budget.OngoingCosts().TotalLoanRepayments())))
        / static_cast<long double>(loan.Frequency()));
    // Both loans' amounts form the principal even when the term and frequency are the equity
    // loan's.
    const int64_t borrowed = static_cast<int64_t>(m_budget.Loan().Amount()) + m_budget.Equity().Amount();
    return TFinance::BreakEvenRate(loan.Period(), borrowed, loan.Frequency(), payment);
}

Currency TBudgetFigures::BERateLoan(TBudgetVariant variant) const
{
    return breakEvenRate(m_budget.Loan(), variant);
}

Currency TBudgetFigures::BERateEquity(TBudgetVariant variant) const
{
    return breakEvenRate(m_budget.Equity(), variant);
}

TRiskTest TBudgetFigures::NPPv3I(TBudgetVariant variant) const
{
    // Nothing put in: no percentage to test.
    if (!TCalculations::NetProfitPercentageApplies(units(m_budget.Equity().Amount()), m_budget.CashNeeded()))
        return {};
    return TCalculations::NPPv3I(NPP(variant), AverageInterestRate());
}

TRiskTest TBudgetFigures::ProfitRiskAssessment(TBudgetVariant variant) const
{
    // Only the receipts differ between the variants; the interest paid is the same cached year
    // figure for both.
    return TCalculations::ProfitRiskAssessment(
        CashReceipts(variant), m_budget.PropertyCosts().EstCapitalAppreciation(), InterestPaid());
}

TRiskTest TBudgetFigures::DangerMoneyMultiple(TBudgetVariant variant) const
{
    // The risk-free return and the loan-to-value ratio do not depend on the variant; the
    // experience option chooses the threshold row.
    return TCalculations::DangerMoneyMultiple(CashReceipts(variant), m_budget.PropertyCosts().EstCapitalAppreciation(),
        RiskFreeReturn(), m_options.DMMExperience, LoanToValueRatio());
}

} // namespace pl
