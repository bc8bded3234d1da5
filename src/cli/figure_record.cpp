#include "cli/figure_record.h"

#include "core/calc/actual_figures.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/history.h"

namespace pl::cli {

namespace {

using TBudgetAmount = Currency (TBudgetFigures::*)() const;
using TBudgetVariantAmount = Currency (TBudgetFigures::*)(TBudgetVariant) const;
using TBudgetVariantTest = TRiskTest (TBudgetFigures::*)(TBudgetVariant) const;
using TActualAmount = Currency (TActualFigures::*)() const;

struct TNamed {
    std::string_view Name;
    TBudgetAmount Figure;
};

// Figures common to both variants, after the values read from the budget itself.
constexpr TNamed kCommonFigures[] = {
    {"TotalCost", &TBudgetFigures::TotalCost},
    {"AverageInterestRate", &TBudgetFigures::AverageInterestRate},
    {"RiskFreeReturn", &TBudgetFigures::RiskFreeReturn},
    {"LoanToValueRatio", &TBudgetFigures::LoanToValueRatio},
    {"LoanPrincipalForYear", &TBudgetFigures::LoanPrincipalForYear},
    {"EquityPrincipalForYear", &TBudgetFigures::EquityPrincipalForYear},
    {"PrincipalPayments", &TBudgetFigures::PrincipalPayments},
    {"LoanInterestForYear", &TBudgetFigures::LoanInterestForYear},
    {"EquityInterestForYear", &TBudgetFigures::EquityInterestForYear},
    {"InterestPaid", &TBudgetFigures::InterestPaid},
    {"GrossEquityAmount", &TBudgetFigures::GrossEquityAmount},
    {"GrossEquityPercent", &TBudgetFigures::GrossEquityPercent},
    {"NetEquityPercent", &TBudgetFigures::NetEquityPercent},
    {"UnrealisedEquity", &TBudgetFigures::UnrealisedEquity},
    {"Goer", &TBudgetFigures::Goer},
    {"DeductibleExpenses", &TBudgetFigures::DeductibleExpenses},
    {"GrossProfitLoss", &TBudgetFigures::GrossProfitLoss},
};

// Per-variant figures: the name of the Full twin, then of the Adj twin.
struct TVariantAmount {
    std::string_view Full;
    std::string_view Adj;
    TBudgetVariantAmount Figure;
};

constexpr TVariantAmount kVariantFigures[] = {
    {"CashReceiptsFull", "CashReceiptsAdj", &TBudgetFigures::CashReceipts},
    {"CashPaymentsFull", "CashPaymentsAdj", &TBudgetFigures::CashPayments},
    {"NetCashFlowFull", "NetCashFlowAdj", &TBudgetFigures::NetCashFlow},
    {"NetProfitFull", "NetProfitAdj", &TBudgetFigures::NetProfit},
    {"AfterAppreciationFull", "AfterAppreciationAdj", &TBudgetFigures::AfterAppreciation},
    {"GrossReturnFull", "GrossReturnAdj", &TBudgetFigures::GrossReturn},
    {"NetReturnFull", "NetReturnAdj", &TBudgetFigures::NetReturn},
    {"ROIFull", "ROIAdj", &TBudgetFigures::ROI},
    {"CashOnCashFull", "CashOnCashAdj", &TBudgetFigures::CashOnCash},
    {"PaybackPeriodFull", "PaybackPeriodAdj", &TBudgetFigures::PaybackPeriod},
    {"NPPFull", "NPPAdj", &TBudgetFigures::NPP},
};

// After the break-even occupancy (whole weeks) come these.
constexpr TVariantAmount kBreakEvenFigures[] = {
    {"BECashReceiptsFull", "BECashReceiptsAdj", &TBudgetFigures::BECashReceipts},
    {"BERateLoanFull", "BERateLoanAdj", &TBudgetFigures::BERateLoan},
    {"BERateEquityFull", "BERateEquityAdj", &TBudgetFigures::BERateEquity},
};

struct TVariantTest {
    std::string_view Full;
    std::string_view Adj;
    TBudgetVariantTest Test;
};

constexpr TVariantTest kRiskTests[] = {
    {"NPPv3IFull", "NPPv3IAdj", &TBudgetFigures::NPPv3I},
    {"ProfitRiskAssessmentFull", "ProfitRiskAssessmentAdj", &TBudgetFigures::ProfitRiskAssessment},
    {"DangerMoneyMultipleFull", "DangerMoneyMultipleAdj", &TBudgetFigures::DangerMoneyMultiple},
};

struct TActualNamed {
    std::string_view Name;
    TActualAmount Figure;
};

constexpr TActualNamed kActualFigures[] = {
    {"TotalClosingCosts", &TActualFigures::TotalClosingCosts},
    {"TotalCost", &TActualFigures::TotalCost},
    {"CashReceipts", &TActualFigures::CashReceipts},
    {"TotalLoanRepayments", &TActualFigures::TotalLoanRepayments},
    {"LoanRepayments", &TActualFigures::LoanRepayments},
    {"EquityRepayments", &TActualFigures::EquityRepayments},
    {"InterestPaid", &TActualFigures::InterestPaid},
    {"PrincipalPayments", &TActualFigures::PrincipalPayments},
    {"CashPayments", &TActualFigures::CashPayments},
    {"TotalOngoing", &TActualFigures::TotalOngoing},
    {"NetCashFlow", &TActualFigures::NetCashFlow},
    {"NetProfit", &TActualFigures::NetProfit},
    {"GrossReturn", &TActualFigures::GrossReturn},
    {"NetReturn", &TActualFigures::NetReturn},
    {"ROI", &TActualFigures::ROI},
    {"CashOnCash", &TActualFigures::CashOnCash},
    {"PaybackPeriod", &TActualFigures::PaybackPeriod},
    {"UnrealisedEquity", &TActualFigures::UnrealisedEquity},
    {"Goer", &TActualFigures::Goer},
    {"NPP", &TActualFigures::NPP},
    {"GrossEquityAmount", &TActualFigures::GrossEquityAmount},
    {"GrossEquityPercent", &TActualFigures::GrossEquityPercent},
    {"NetEquityPercent", &TActualFigures::NetEquityPercent},
    {"NetSaleProceeds", &TActualFigures::NetSaleProceeds},
    {"GrossProfitLoss", &TActualFigures::GrossProfitLoss},
};

void addVariant(TFigureRecord& record, const TBudgetFigures& figures, TBudgetVariant variant)
{
    const auto name = [variant](std::string_view full, std::string_view adj) { return variant == bvFull ? full : adj; };
    for (const auto& f : kVariantFigures)
        record.push_back({name(f.Full, f.Adj), (figures.*f.Figure)(variant)});
    record.push_back({name("BEOccupancyFull", "BEOccupancyAdj"), int64_t{figures.BEOccupancy(variant)}});
    for (const auto& f : kBreakEvenFigures)
        record.push_back({name(f.Full, f.Adj), (figures.*f.Figure)(variant)});
    for (const auto& t : kRiskTests)
        record.push_back({name(t.Full, t.Adj), (figures.*t.Test)(variant)});
}

} // namespace

TFigureRecord BudgetFigureRecord(const TBudgetData& budget, const TFigureOptions& options)
{
    const TBudgetFigures figures(budget, options);
    const TLoan& loan = budget.Loan();
    const TLoan& equity = budget.Equity();
    const TPropertyCost& purchase = budget.PropertyCosts();
    const TOngoingCost& ongoing = budget.OngoingCosts();

    TFigureRecord record = {
        {"BudgetYear", int64_t{budget.BudgetYear()}},
        {"DMMThreshold", int64_t{figures.DMMThreshold()}},
        {"ExpectedOccupancy", int64_t{budget.Rent().ExpectedOccupancy()}},
        {"LoanPeriod", int64_t{loan.Period()}},
        {"LoanFrequency", int64_t{loan.Frequency()}},
        {"EquityPeriod", int64_t{equity.Period()}},
        {"EquityFrequency", int64_t{equity.Frequency()}},
        {"LoanRate", loan.Rate()},
        {"EquityRate", equity.Rate()},
        {"DepositPercent", purchase.DepositPercent()},
        {"PropertyManagementFeesPercent", ongoing.PropertyManagementFeesPercent()},
        {"MaintenanceCostsPercent", ongoing.MaintenanceCostsPercent()},
        {"CashNeeded", budget.CashNeeded()},
        {"LoanNeeded", budget.LoanNeeded()},
        {"EquityNeeded", budget.EquityNeeded()},
        // Loan amounts are whole currency units held as integers.
        {"LoanAmount", int64_t{loan.Amount()}},
        {"EquityAmount", int64_t{equity.Amount()}},
        {"LoanRepayment", loan.Repayment()},
        {"EquityRepayment", equity.Repayment()},
        {"TotalLoanRepayments", ongoing.TotalLoanRepayments()},
        {"Deposit", purchase.Deposit().Value()},
        {"PurchaseBalance", purchase.PurchaseBalance()},
        {"TotalClosingCosts", budget.ClosingCosts().TotalClosingCosts()},
        {"EstMarketValue", purchase.EstMarketValue()},
        // The "Weekly" fields hold the entered or derived annual amounts.
        {"PropertyManagementFeesFull", ongoing.PropertyManagementFeesWeekly()},
        {"PropertyManagementFeesAdj", ongoing.PropertyManagementFeesAdj()},
        {"MaintenanceCostsFull", ongoing.MaintenanceCostsWeekly()},
        {"MaintenanceCostsAdj", ongoing.MaintenanceCostsAdj()},
    };
    for (const auto& f : kCommonFigures)
        record.push_back({f.Name, (figures.*f.Figure)()});
    addVariant(record, figures, bvFull);
    addVariant(record, figures, bvAdj);
    return record;
}

TFigureRecord ActualFigureRecord(const TActualData& actuals, const TFigureOptions& options)
{
    const TActualFigures figures(actuals, options);
    TFigureRecord record;
    record.reserve(std::size(kActualFigures));
    for (const auto& f : kActualFigures)
        record.push_back({f.Name, (figures.*f.Figure)()});
    return record;
}

TPropertyFigures PropertyFigures(const std::string& key, const TCalculatorData& property, const TFigureOptions& options)
{
    TPropertyFigures result;
    result.Key = key;
    result.ID = property.ID();
    result.Title = property.Title();
    result.PropertyType = property.PropertyType();
    result.Budget = BudgetFigureRecord(property.BudgetData(), options);
    result.Actual = ActualFigureRecord(property.ActualData(), options);
    for (const auto& year : property.History().HistoryYears()) {
        result.History.push_back({year->ID(), year->Title(), BudgetFigureRecord(year->BudgetData(), options),
                                  ActualFigureRecord(year->ActualData(), options)});
    }
    return result;
}

} // namespace pl::cli
