#pragma once

#include "core/calc/calculations.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <cstdint>
#include <optional>

namespace pl {

class TBudgetData;
class TLoan;

// The two occupancy variants of the budget figures: let all 52 weeks, or let for the
// expected number of weeks. Only the receipts and the two percentage-based running
// costs differ between them.
enum TBudgetVariant : uint8_t { bvFull = 0, bvAdj = 1 };

// The user's options that some figures depend on.
struct TFigureOptions {
    // "UseEquityCashOnCash": cash on cash and payback count the equity amount with the
    // cash needed.
    bool UseEquityCashOnCash = false;
    // "DMMExperience": 0 novice, 1 average, 2 expert; selects the danger money multiple.
    int32_t DMMExperience = 0;
};

// The yearly performance figures of one budget and its three risk tests. Each figure
// is computed on demand from the budget as it is now, rounded to 1/10000, and defined
// here once for every view, report and command that shows it. The object only refers
// to the budget, which must outlive it. Never throws: every ratio has a zero guard
// that gives 0.
//
// The loans' principal and interest for the budget year are sums over every period
// of the year with a power in each, and most figures build on them; each of the four
// sums is kept with the loan terms and year it was worked out from and worked out
// again only when one of those changed. Not for use from several threads at once.
class TBudgetFigures {
public:
    explicit TBudgetFigures(const TBudgetData& budget, TFigureOptions options = {});

    // The budget the figures are of.
    const TBudgetData& Budget() const { return m_budget; }

    // --- Common to both variants ---

    // Purchase price + total closing costs.
    Currency TotalCost() const;
    // The loans' rates weighted by their amounts; 0 without loans.
    Currency AverageInterestRate() const;
    // AverageInterestRate / 100 x (equity amount + cash needed).
    Currency RiskFreeReturn() const;
    // (loan + equity amount) / estimated market value x 100; 0 when the value is 0.
    Currency LoanToValueRatio() const;
    // Principal repaid on each loan in the budget year; 0 for an interest-only loan and
    // for a year after the term.
    Currency LoanPrincipalForYear() const;
    Currency EquityPrincipalForYear() const;
    Currency PrincipalPayments() const;
    // Interest paid on each loan in the budget year. An interest-only loan pays one
    // period's interest every period, whatever the year.
    Currency LoanInterestForYear() const;
    Currency EquityInterestForYear() const;
    Currency InterestPaid() const;
    // Estimated market value - total cost, and as a percentage of each.
    Currency GrossEquityAmount() const;
    Currency GrossEquityPercent() const;
    Currency NetEquityPercent() const;
    // Estimated market value - (loan + equity amount).
    Currency UnrealisedEquity() const;
    // Growth on equity: appreciation as a percentage of the unrealised equity.
    Currency Goer() const;
    // Interest and the deductible running costs (full fees, depreciation; not
    // miscellaneous or capital costs).
    Currency DeductibleExpenses() const;
    // Full receipts - (full running costs - capital costs) + appreciation.
    Currency GrossProfitLoss() const;
    // The danger money multiple required at this budget's loan-to-value ratio.
    int32_t DMMThreshold() const;

    // --- Per variant ---

    // Annual income (rent, other income, tax benefit).
    Currency CashReceipts(TBudgetVariant variant) const;
    // Annual cash payments: loan repayments and running costs, depreciation excluded.
    Currency CashPayments(TBudgetVariant variant) const;
    Currency NetCashFlow(TBudgetVariant variant) const;
    // Net cash flow + principal + capital costs - depreciation.
    Currency NetProfit(TBudgetVariant variant) const;
    // Estimated market value + net profit - total cost: the whole unrealised gain (the
    // figure "AfterAppreciation" of the command line; no screen shows it by that label).
    Currency AfterAppreciation(TBudgetVariant variant) const;
    // Net profit + the year's estimated capital appreciation: what every screen, report
    // and workbook shows as " = After Appreciation".
    Currency NetProfitAfterAppreciation(TBudgetVariant variant) const;
    Currency GrossReturn(TBudgetVariant variant) const;
    Currency NetReturn(TBudgetVariant variant) const;
    Currency ROI(TBudgetVariant variant) const;
    Currency CashOnCash(TBudgetVariant variant) const;
    // Whole years; -1 when never, 0 without cash flow.
    Currency PaybackPeriod(TBudgetVariant variant) const;
    // Net profit percentage: (appreciation + net profit) / (equity amount + cash needed) x 100.
    Currency NPP(TBudgetVariant variant) const;
    // Weeks of letting needed to pay the cash payments.
    int32_t BEOccupancy(TBudgetVariant variant) const;
    // Receipts needed to break even: the cash payments.
    Currency BECashReceipts(TBudgetVariant variant) const;
    // The annual rate at which the income left for finance would repay both loans'
    // amounts over the main loan's (or the equity loan's) term and frequency; 0 when
    // that loan's amount is not above 0 or its frequency is 0.
    Currency BERateLoan(TBudgetVariant variant) const;
    Currency BERateEquity(TBudgetVariant variant) const;

    // The risk tests; NPPv3I is not applicable when nothing was put in (equity + cash
    // needed is 0).
    TRiskTest NPPv3I(TBudgetVariant variant) const;
    TRiskTest ProfitRiskAssessment(TBudgetVariant variant) const;
    TRiskTest DangerMoneyMultiple(TBudgetVariant variant) const;

    // The named twins of the per-variant figures.
    Currency CashReceiptsFull() const { return CashReceipts(bvFull); }
    Currency CashReceiptsAdj() const { return CashReceipts(bvAdj); }
    Currency CashPaymentsFull() const { return CashPayments(bvFull); }
    Currency CashPaymentsAdj() const { return CashPayments(bvAdj); }
    Currency NetCashFlowFull() const { return NetCashFlow(bvFull); }
    Currency NetCashFlowAdj() const { return NetCashFlow(bvAdj); }
    Currency NetProfitFull() const { return NetProfit(bvFull); }
    Currency NetProfitAdj() const { return NetProfit(bvAdj); }
    Currency AfterAppreciationFull() const { return AfterAppreciation(bvFull); }
    Currency AfterAppreciationAdj() const { return AfterAppreciation(bvAdj); }
    Currency GrossReturnFull() const { return GrossReturn(bvFull); }
    Currency GrossReturnAdj() const { return GrossReturn(bvAdj); }
    Currency NetReturnFull() const { return NetReturn(bvFull); }
    Currency NetReturnAdj() const { return NetReturn(bvAdj); }
    Currency ROIFull() const { return ROI(bvFull); }
    Currency ROIAdj() const { return ROI(bvAdj); }
    Currency CashOnCashFull() const { return CashOnCash(bvFull); }
    Currency CashOnCashAdj() const { return CashOnCash(bvAdj); }
    Currency PaybackPeriodFull() const { return PaybackPeriod(bvFull); }
    Currency PaybackPeriodAdj() const { return PaybackPeriod(bvAdj); }
    Currency NPPFull() const { return NPP(bvFull); }
    Currency NPPAdj() const { return NPP(bvAdj); }
    int32_t BEOccupancyFull() const { return BEOccupancy(bvFull); }
    int32_t BEOccupancyAdj() const { return BEOccupancy(bvAdj); }
    Currency BECashReceiptsFull() const { return BECashReceipts(bvFull); }
    Currency BECashReceiptsAdj() const { return BECashReceipts(bvAdj); }
    Currency BERateLoanFull() const { return BERateLoan(bvFull); }
    Currency BERateLoanAdj() const { return BERateLoan(bvAdj); }
    Currency BERateEquityFull() const { return BERateEquity(bvFull); }
    Currency BERateEquityAdj() const { return BERateEquity(bvAdj); }

private:
    // One loan's sum for the budget year and everything it was worked out from.
    struct TLoanYearSum {
        struct TInputs {
            Currency Rate;
            int32_t Period;
            int32_t Amount;
            TFrequency Frequency;
            TRepaymentType RepaymentType;
            Currency Repayment;
            int32_t BudgetYear;
            bool operator==(const TInputs&) const = default;
        };
        std::optional<TInputs> Inputs;
        Currency Value;
    };
    using TLoanYearFigure = Currency (TBudgetFigures::*)(const TLoan&) const;

    // The value of figure for loan, from sum while the inputs are those it was
    // worked out from.
    Currency loanYearSum(TLoanYearSum& sum, const TLoan& loan, TLoanYearFigure figure) const;
    Currency principalForYear(const TLoan& loan) const;
    Currency interestForYear(const TLoan& loan) const;
    Currency breakEvenRate(const TLoan& loan, TBudgetVariant variant) const;
    Currency totalOngoing(TBudgetVariant variant) const;

    const TBudgetData& m_budget;
    TFigureOptions m_options;
    mutable TLoanYearSum m_loanPrincipal;
    mutable TLoanYearSum m_equityPrincipal;
    mutable TLoanYearSum m_loanInterest;
    mutable TLoanYearSum m_equityInterest;
};

} // namespace pl
