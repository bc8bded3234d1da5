#include "core/calc/projection.h"

#include "core/model/budget_data.h"
#include "core/model/finance.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

// value x (1 + percent / 100)^years, rounded to 1/10000.
Currency grow(Currency value, Currency percent, int32_t years)
{
    return round4(ld(value) * std::pow(1.0L + ld(percent) / 100.0L, static_cast<long double>(years)));
}

Currency units(int64_t amount)
{
    return round4(static_cast<long double>(amount));
}

// One loan in one year of ownership.
struct TLoanYear {
    Currency Interest;
    Currency Principal;
    Currency Repayments; // the cash paid: repayments, and an interest-only loan's amount at the end of its term
};

// Whether the loan costs anything at all: an amount and repayment periods.
bool active(const TLoan& loan)
{
    return loan.Amount() > 0 && loan.Frequency() > 0 && loan.Period() > 0;
}

// The loan's year of ownership `year` (zero-based), as the budget works it out.
TLoanYear loanYear(const TLoan& loan, int32_t year)
{
    if (!active(loan) || year >= loan.Period())
        return {};
    const uint8_t f = loan.Frequency();
    TLoanYear result;
    result.Repayments = loan.AnnualRepayment();
    if (loan.RepaymentType() == rtIO) {
        const Currency period
            = TFinance::InterestForPeriods(1, 1, loan.Period(), loan.Rate(), loan.Amount(), f, loan.Repayment());
        result.Interest = round4(ld(period) * static_cast<long double>(f));
        if (year == loan.Period() - 1) {
            // The amount falls due with the last repayment of the term.
            result.Principal = units(loan.Amount());
            result.Repayments = round4(ld(result.Repayments) + ld(result.Principal));
        }
        return result;
    }
    const int32_t first = f * year + 1;
    const int32_t last = f * year + f;
    result.Interest
        = TFinance::InterestForPeriods(first, last, loan.Period(), loan.Rate(), loan.Amount(), f, loan.Repayment());
    result.Principal
        = TFinance::PrincipalForPeriods(first, last, loan.Rate(), loan.Period(), loan.Amount(), f, loan.Repayment());
    return result;
}

// What the loan is owed at the start of its year of ownership `year`.
Currency openingBalance(const TLoan& loan, int32_t year)
{
    if (!active(loan) || year >= loan.Period())
        return {};
    if (loan.RepaymentType() == rtIO || year <= 0)
        return units(loan.Amount());
    const Currency repaid = TFinance::PrincipalForPeriods(
        1, loan.Frequency() * year, loan.Rate(), loan.Period(), loan.Amount(), loan.Frequency(), loan.Repayment());
    return std::max(Currency(), round4(static_cast<long double>(loan.Amount()) - ld(repaid)));
}

// What is left after the year: nothing once the term is over.
Currency closingBalance(const TLoan& loan, int32_t year, Currency opening, Currency principal)
{
    if (!active(loan) || year >= loan.Period() - 1)
        return {};
    return std::max(Currency(), round4(ld(opening) - ld(principal)));
}

// Year `index`'s (zero-based) running costs: the entered amounts grown, the
// percentage fees on the grown rent, and the loans' repayments.
void growCosts(TOngoingCost& costs, const TOngoingCost& base, const TRent& rent, Currency percent, int32_t index)
{
    costs.Assign(base);
    const auto g = [&](Currency value) { return grow(value, percent, index); };
    costs.SetPropertyManagementFeesWeekly(g(base.PropertyManagementFeesWeekly()));
    costs.SetMaintenanceCostsWeekly(g(base.MaintenanceCostsWeekly()));
    costs.SetOtherManagementCosts(g(base.OtherManagementCosts()));
    costs.SetBodyCorporateFees(g(base.BodyCorporateFees()));
    costs.SetCouncilRates(g(base.CouncilRates()));
    costs.SetUtilityRates(g(base.UtilityRates()));
    costs.SetLandTax(g(base.LandTax()));
    costs.SetInsurancePremiums(g(base.InsurancePremiums()));
    costs.SetMiscellaneous(g(base.Miscellaneous()));
    costs.SetCapitalCosts(g(base.CapitalCosts()));
    costs.SetRentBasisFull(rent.AnnualRent());
    costs.SetRentBasisAdj(rent.AnnualAdjustedRent());
    costs.RecalcManagementFees();
    costs.RecalcMaintenanceCosts();
}

Currency sum(Currency a, Currency b)
{
    return round4(ld(a) + ld(b));
}

} // namespace

TProjectionSettings ResolveProjectionSettings(const TProjectionAssumptions& assumptions, const TBudgetData& budget)
{
    TProjectionSettings settings;
    settings.HoldYears = assumptions.HoldYears.value_or(TProjectionAssumptions::DefaultHoldYears);
    settings.RentGrowth = assumptions.RentGrowth.value_or(TProjectionAssumptions::DefaultRentGrowth);
    settings.CostGrowth = assumptions.CostGrowth.value_or(TProjectionAssumptions::DefaultCostGrowth);
    settings.CapitalGrowth = assumptions.CapitalGrowth.value_or(TCalculations::CalcPercentOf(
        budget.PropertyCosts().EstCurrentMarketValue(), budget.PropertyCosts().EstCapitalAppreciation()));
    settings.SellingCosts = assumptions.SellingCosts.value_or(TProjectionAssumptions::DefaultSellingCosts);
    settings.DiscountRate = assumptions.DiscountRate.value_or(budget.Loan().Rate());
    return settings;
}

TProjection Project(const TBudgetData& budget, const TProjectionSettings& settings, TFigureOptions options)
{
    TProjection result;
    result.Settings = settings;
    const int32_t years
        = std::clamp(settings.HoldYears, TProjectionAssumptions::MinHoldYears, TProjectionAssumptions::MaxHoldYears);

    const TBudgetFigures figures(budget, options);
    const Currency averageRate = figures.AverageInterestRate();
    const Currency riskFreeReturn = figures.RiskFreeReturn();
    const Currency cashNeeded = budget.CashNeeded();
    const Currency equityAmount = units(budget.Equity().Amount());
    const TLoan& loan = budget.Loan();
    const TLoan& equityLoan = budget.Equity();
    const TOngoingCost& baseCosts = budget.OngoingCosts();

    Currency loanOwed = openingBalance(loan, budget.BudgetYear());
    Currency equityOwed = openingBalance(equityLoan, budget.BudgetYear());
    Currency value = budget.PropertyCosts().EstCurrentMarketValue();
    const Currency firstValue = budget.PropertyCosts().EstMarketValue();
    Currency invested = cashNeeded;
    Currency cumulativeFlow;

    result.Flows.push_back(round4(-ld(cashNeeded)));
    TRent rent;
    TOngoingCost costs;
    for (int32_t index = 0; index < years; ++index) {
        TProjectionYear row;
        row.Year = index + 1;
        row.BudgetYear = budget.BudgetYear() + index;

        rent.Assign(budget.Rent());
        rent.SetWeeklyRent(grow(budget.Rent().WeeklyRent(), settings.RentGrowth, index));
        rent.SetOtherIncome(grow(budget.Rent().OtherIncome(), settings.RentGrowth, index));
        growCosts(costs, baseCosts, rent, settings.CostGrowth, index);
        const TLoanYear l = loanYear(loan, row.BudgetYear);
        const TLoanYear e = loanYear(equityLoan, row.BudgetYear);
        costs.SetTotalLoanRepayments(sum(l.Repayments, e.Repayments));

        row.CashReceipts = rent.AnnualIncomeAdj();
        row.CashPayments = costs.CashPaymentsAdj();
        row.NetCashFlow = TCalculations::CalcNetCashFlow(1, row.CashPayments, row.CashReceipts);
        row.InterestPaid = sum(l.Interest, e.Interest);
        row.PrincipalPayments = sum(l.Principal, e.Principal);
        row.NetProfit = TCalculations::CalcNetProfit(
            costs.Depreciation(), costs.CapitalCosts(), row.PrincipalPayments, row.NetCashFlow);

        const Currency opening = sum(loanOwed, equityOwed);
        row.MarketValue = grow(firstValue, settings.CapitalGrowth, index);
        row.Appreciation = round4(ld(row.MarketValue) - ld(value));
        value = row.MarketValue;
        loanOwed = closingBalance(loan, row.BudgetYear, loanOwed, l.Principal);
        equityOwed = closingBalance(equityLoan, row.BudgetYear, equityOwed, e.Principal);
        row.LoanBalance = loanOwed;
        row.EquityBalance = equityOwed;
        row.Equity = round4(ld(row.MarketValue) - ld(loanOwed) - ld(equityOwed));
        row.LoanToValueRatio
            = row.MarketValue.isZero() ? Currency() : round4(ld(opening) / ld(row.MarketValue) * 100.0L);
        if (row.NetCashFlow < Currency())
            invested = round4(ld(invested) - ld(row.NetCashFlow));
        row.CashInvested = invested;

        const Currency npp
            = TCalculations::CalcNetProfitPercentage(equityAmount, cashNeeded, row.Appreciation, row.NetProfit);
        row.NPPv3I = TCalculations::NPPv3I(npp, averageRate);
        row.ProfitRiskAssessment
            = TCalculations::ProfitRiskAssessment(row.CashReceipts, row.Appreciation, row.InterestPaid);
        row.DangerMoneyMultiple = TCalculations::DangerMoneyMultiple(
            row.CashReceipts, row.Appreciation, riskFreeReturn, options.DMMExperience, row.LoanToValueRatio);

        if (!result.FirstPositiveYear && row.NetCashFlow > Currency())
            result.FirstPositiveYear = row.Year;
        cumulativeFlow = sum(cumulativeFlow, row.NetCashFlow);
        if (!result.PaybackYear && cumulativeFlow >= cashNeeded)
            result.PaybackYear = row.Year;
        result.Flows.push_back(row.NetCashFlow);
        result.Years.push_back(row);
    }

    TProjectionExit& exit = result.Exit;
    exit.SalePrice = value;
    exit.SellingCosts = round4(ld(value) * ld(settings.SellingCosts) / 100.0L);
    exit.LoansRepaid = sum(loanOwed, equityOwed);
    exit.NetProceeds = round4(ld(exit.SalePrice) - ld(exit.SellingCosts) - ld(exit.LoansRepaid));
    result.Flows.back() = sum(result.Flows.back(), exit.NetProceeds);

    std::vector<double> flows;
    for (const Currency flow : result.Flows)
        flows.push_back(flow.toDouble());
    result.Irr = InternalRateOfReturn(flows);
    result.NetPresentValue = round4(NetPresentValue(flows, ld(settings.DiscountRate) / 100.0));
    return result;
}

} // namespace pl
