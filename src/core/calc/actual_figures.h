#pragma once

#include "core/calc/budget_figures.h"
#include "core/calc/calculations.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <cstdint>
#include <map>
#include <optional>

namespace pl {

class TActualData;

// The yearly performance figures of a journal of actual transactions, by item type
// (never by date). Sums are accumulated with rounding to 1/10000 after each addition.
// Figures the journal cannot give (the average interest rate, the loan-to-value ratio)
// come from the property's budget and are passed in. The object only refers to the
// journal, which must outlive it. Never throws; every ratio has a zero guard giving 0.
//
// The journal is totalled by item type once, when the first figure is asked for, and
// every figure is built from those totals: an object is for one look at a journal
// that does not change meanwhile (make a new one after a change). Not for use from
// several threads at once.
class TActualFigures {
public:
    explicit TActualFigures(const TActualData& actuals, TFigureOptions options = {});

    // Closing costs 701..711.
    Currency TotalClosingCosts() const;
    // Purchase price (301) + closing costs.
    Currency TotalCost() const;
    // Rent, other income and tax benefit (321, 322, 323).
    Currency CashReceipts() const;
    // Interest and principal of both loans (802, 803, 812, 813).
    Currency TotalLoanRepayments() const;
    Currency LoanRepayments() const; // 802 + 803
    Currency EquityRepayments() const; // 812 + 813
    Currency InterestPaid() const; // 802 + 812
    Currency PrincipalPayments() const; // 803 + 813
    // Loan repayments and the running costs 902..911 (capital costs included,
    // depreciation excluded).
    Currency CashPayments() const;
    // Cash payments + depreciation (912).
    Currency TotalOngoing() const;
    Currency NetCashFlow() const;
    // Net cash flow + principal + capital costs (911) - depreciation (912).
    Currency NetProfit() const;
    // Net profit + the capital appreciation booked (309): " = After Appreciation".
    Currency NetProfitAfterAppreciation() const;
    Currency GrossReturn() const;
    Currency NetReturn() const;
    // (receipts + capital appreciation (309)) / total cost x 100.
    Currency ROI() const;
    // Net cash flow on the cash put in (821), plus the equity balance (814) when the
    // option says so.
    Currency CashOnCash() const;
    // Whole years; -1 when never, 0 without cash flow.
    Currency PaybackPeriod() const;
    // Value (308) + appreciation (309) - (equity balance (814) + loan balance (804)).
    Currency UnrealisedEquity() const;
    Currency Goer() const;
    Currency NPP() const;
    // The sale price (303) when above 0, else value + appreciation, less the total cost.
    Currency GrossEquityAmount() const;
    Currency GrossEquityPercent() const;
    Currency NetEquityPercent() const;
    // Sale price - (commission, legal costs, finance payout, other sale costs).
    Currency NetSaleProceeds() const;
    // Receipts - (running costs - capital costs) + appreciation.
    Currency GrossProfitLoss() const;

    // The risk-free return of the actuals summary: averageInterestRate / 100 x (cash
    // amount (821) + equity principal (813) + equity balance (814)).
    Currency ActualRiskFreeReturn(Currency averageInterestRate) const;
    // The risk-free return of the actuals report: averageInterestRate / 100 x (cash
    // amount (821) + the budget's equity amount).
    Currency ReportRiskFreeReturn(Currency averageInterestRate, int32_t equityAmount) const;

    // The risk tests on the actual NPP, receipts, appreciation (309) and interest, with
    // the budget's average interest rate and loan-to-value ratio. A journal without items
    // has nothing to test, nor has NPPv3I when nothing was put in (814 + 821 is 0):
    // such a test is not applicable (no value, no verdict).
    TRiskTest NPPv3I(Currency averageInterestRate) const;
    TRiskTest ProfitRiskAssessment() const;
    TRiskTest DangerMoneyMultiple(Currency riskFreeReturn, Currency loanToValueRatio) const;

private:
    // The sum of the amounts of the journal's items of that type.
    Currency total(int code) const;

    const TActualData& m_actuals;
    TFigureOptions m_options;
    mutable std::optional<std::map<TJournalItemType, Currency>> m_totals;
};

} // namespace pl
