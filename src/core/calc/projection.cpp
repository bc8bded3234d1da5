/*
 * Turns one budget into a year-by-year hold projection that ends in a sale, with its payback, IRR
 * and net present value. ResolveProjectionSettings fills in the empty assumptions first, and
 * Project then walks the hold years. Each year, rent and running costs are regrown from the
 * budget's own amounts, and two TProjectionLoanSchedule objects (main and equity loan) supply
 * interest, principal, repayments and balances. These feed cash flow, profit, equity and the risk
 * tests. The schedules must be advanced exactly once per year, in order, because each carries its
 * balance into the next call.
 */
#include "core/calc/projection.h"

#include "core/calc/projection_loan.h"
#include "core/model/budget_data.h"
#include "core/model/finance.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

// value x (1 + percent / 100)^years, rounded to 1/10000.
Currency grow(Currency value, Currency percent, int32_t years)
{
    // An exponent of 0 returns the value unchanged, so year 1 matches the budget. Example: 100 at
    // 3% over 2 years gives 100 × 1.0609 = 106.09.
    return round4(ld(value) * std::pow(1.0L + ld(percent) / 100.0L, static_cast<long double>(years)));
}

Currency units(int64_t amount)
{
    return round4(static_cast<long double>(amount));
}

// Year `index`'s (zero-based) running costs: the entered amounts grown, the
// percentage fees on the grown rent, and the loans' repayments.
void growCosts(TOngoingCost& costs, const TOngoingCost& base, const TRent& rent, Currency percent, int32_t index)
{
    // Assign first copies every field of the base, so anything not regrown below, such as
    // depreciation, stays as entered. The costs object is reused across years, and growing from
    // base rather than from last year's values keeps growth from compounding twice.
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
    // The rent basis must be set before the two Recalc calls so that the percentage management and
    // maintenance fees follow the grown rent.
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
    // Each empty assumption takes its default; a set value, zero included, is kept as it is.
    settings.HoldYears = assumptions.HoldYears.value_or(TProjectionAssumptions::DefaultHoldYears);
    settings.RentGrowth = assumptions.RentGrowth.value_or(TProjectionAssumptions::DefaultRentGrowth);
    settings.CostGrowth = assumptions.CostGrowth.value_or(TProjectionAssumptions::DefaultCostGrowth);
    // Without a set value, capital growth is a percentage derived from the budget's current market
    // value and its estimated appreciation.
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
    // Hold years outside the allowed range are clamped to the nearest end rather than rejected.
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

    TProjectionLoanSchedule loanSchedule(
        loan, "main loan", budget.BudgetYear(), figures.LoanInterestForYear(), figures.LoanPrincipalForYear());
    TProjectionLoanSchedule equitySchedule(equityLoan, "equity loan", budget.BudgetYear(),
        figures.EquityInterestForYear(), figures.EquityPrincipalForYear());
    // What is owed on both loans at the start of year 1; the loop moves these to each year's
    // closing balances.
    Currency loanOwed = loanSchedule.Opening();
    Currency equityOwed = equitySchedule.Opening();
    // value holds the previous year's end value and starts at the current market value, while the
    // yearly values grow from the estimated value. So year 1's appreciation is the estimated value
    // less the current one, e.g. 520,000 − 500,000 = 20,000.
    Currency value = budget.PropertyCosts().EstCurrentMarketValue();
    const Currency firstValue = budget.PropertyCosts().EstMarketValue();
    // Starts at the purchase cash and only ever grows, by each year's shortfall.
    Currency invested = cashNeeded;
    Currency cumulativeFlow;

    // The first flow is the purchase outlay, negative because it is paid out.
    result.Flows.push_back(round4(-ld(cashNeeded)));
    TRent rent;
    TOngoingCost costs;
    for (int32_t index = 0; index < years; ++index) {
        TProjectionYear row;
        row.Year = index + 1;
        row.BudgetYear = budget.BudgetYear() + index;

        // Assign resets the rent to the budget each year before the two amounts are regrown with
        // exponent index, so occupancy and the other fields stay at the budget's values.
        rent.Assign(budget.Rent());
        rent.SetWeeklyRent(grow(budget.Rent().WeeklyRent(), settings.RentGrowth, index));
        rent.SetOtherIncome(grow(budget.Rent().OtherIncome(), settings.RentGrowth, index));
        growCosts(costs, baseCosts, rent, settings.CostGrowth, index);
        // Each Next call advances its schedule one year; the first call gives the budget's own
        // loan year.
        const TProjectionLoanYear l = loanSchedule.Next();
        const TProjectionLoanYear e = equitySchedule.Next();
        row.MainLoan = l;
        row.EquityLoan = e;
        // This is set after growCosts, whose Assign would overwrite it, and before CashPaymentsAdj
        // reads it, so the year's payments include both loans' repayments.
        costs.SetTotalLoanRepayments(sum(l.Repayments, e.Repayments));

        row.CashReceipts = rent.AnnualIncomeAdj();
        row.CashPayments = costs.CashPaymentsAdj();
        row.NetCashFlow = TCalculations::CalcNetCashFlow(1, row.CashPayments, row.CashReceipts);
        row.InterestPaid = sum(l.Interest, e.Interest);
        row.PrincipalPayments = sum(l.Principal, e.Principal);
        row.NetProfit = TCalculations::CalcNetProfit(
            costs.Depreciation(), costs.CapitalCosts(), row.PrincipalPayments, row.NetCashFlow);

        // Taken before loanOwed and equityOwed move to this year's closing balances, so the ratio
        // compares start-of-year borrowings with the end-of-year value. Example: 400,000 owed
        // against 500,000 gives 80.
        const Currency opening = sum(loanOwed, equityOwed);
        row.MarketValue = grow(firstValue, settings.CapitalGrowth, index);
        row.Appreciation = round4(ld(row.MarketValue) - ld(value));
        value = row.MarketValue;
        loanOwed = l.Balance;
        equityOwed = e.Balance;
        row.LoanBalance = loanOwed;
        row.EquityBalance = equityOwed;
        row.Equity = round4(ld(row.MarketValue) - ld(loanOwed) - ld(equityOwed));
        row.LoanToValueRatio
            = row.MarketValue.isZero() ? Currency() : round4(ld(opening) / ld(row.MarketValue) * 100.0L);
        // Only a shortfall adds to the cash invested: invested 100,000 and a net cash flow of
        // −5,000 give 105,000, while a surplus leaves it unchanged.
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

        // Both milestones keep the first year in which they are met.
        if (!result.FirstPositiveYear && row.NetCashFlow > Currency())
            result.FirstPositiveYear = row.Year;
        cumulativeFlow = sum(cumulativeFlow, row.NetCashFlow);
        // Example: with 50,000 cash needed and 20,000 a year, the total reaches 60,000 in year 3,
        // which becomes the payback year.
        if (!result.PaybackYear && cumulativeFlow >= cashNeeded)
            result.PaybackYear = row.Year;
        result.Flows.push_back(row.NetCashFlow);
        result.Years.push_back(row);
    }

    // Notes are gathered after the loop because Next can still add notes; the main loan's notes
    // come first.
    for (const TProjectionLoanSchedule* schedule : { &loanSchedule, &equitySchedule })
        result.Notes.insert(result.Notes.end(), schedule->Notes().begin(), schedule->Notes().end());

    TProjectionExit& exit = result.Exit;
    // After the loop, value holds the last year's market value.
    exit.SalePrice = value;
    // Example: a sale at 600,000 with selling costs of 2.5 gives 15,000.
    exit.SellingCosts = round4(ld(value) * ld(settings.SellingCosts) / 100.0L);
    exit.LoansRepaid = sum(loanOwed, equityOwed);
    exit.NetProceeds = round4(ld(exit.SalePrice) - ld(exit.SellingCosts) - ld(exit.LoansRepaid));
    // The sale proceeds go into the last year's flow, so IRR and NPV see one cash flow per year
    // after the purchase.
    result.Flows.back() = sum(result.Flows.back(), exit.NetProceeds);

    // The IRR and NPV routines take doubles, so the flows are copied out. The discount rate is
    // passed as a fraction, so 7 becomes 0.07.
    std::vector<double> flows;
    for (const Currency flow : result.Flows)
        flows.push_back(flow.toDouble());
    result.Irr = InternalRateOfReturn(flows);
    result.NetPresentValue = round4(NetPresentValue(flows, ld(settings.DiscountRate) / 100.0));
    return result;
}

} // namespace pl
