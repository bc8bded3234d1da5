// The budget report: per year the property header and a page of the year's budget.
#include "core/calc/budget_figures.h"
#include "core/model/budget_data.h"
#include "core/model/enumerations.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"

namespace pl {

namespace {

using C = TReportCells;

// Builds a three-cell row: the caption, the item's value and the text of its cost type.
TReportRow costRow(const TReportCells& cells, const std::string& caption, const TCostItem& item)
{
    return { C::caption(caption), cells.base(item.Value()), C::text(CostTypeText(item.CostType())) };
}

// Uses the same sections, captions and order as the actuals report's figures table, with a third
// column for each cost's type. The add helper leaves that column empty where there is no type.
TReportTable figuresTable(const TBudgetData& budget, const TReportCells& cells)
{
    const TPropertyCost& costs = budget.PropertyCosts();
    const TRent& rent = budget.Rent();
    const TClosingCost& closing = budget.ClosingCosts();
    const TOngoingCost& ongoing = budget.OngoingCosts();
    TReportTable table { "Budget Figures", {} };
    auto& rows = table.Rows;
    const auto add = [&](const std::string& caption, TReportCell value) {
        rows.push_back({ C::caption(caption), std::move(value), {} });
    };
    rows.push_back(C::title("Property Costs", 3));
    add("Purchase Price", cells.base(costs.PurchasePrice()));
    // The value is the effective deposit, while the type text is the stored deposit's.
    rows.push_back({ C::caption("Deposit"), cells.base(costs.EffectiveDeposit()),
        C::text(CostTypeText(costs.Deposit().CostType())) });
    rows.push_back(
        { C::caption("Balance"), cells.base(costs.PurchaseBalance()), C::text(CostTypeText(costs.BalanceCostType())) });
    add("Purchase Price Total", cells.base(budget.TotalCost()));
    rows.push_back(C::title("Estimated Property Value", 3));
    add("Current Market Value", cells.base(costs.EstCurrentMarketValue()));
    add("Capital Appreciation", cells.base(costs.EstCapitalAppreciation()));
    rows.push_back(C::title("Weekly Cash Receipts", 3));
    add("Weekly Rent", cells.base(rent.WeeklyRent()));
    // Occupancy shows the whole weeks in the value column and their percentage in the third
    // column. For example, 48 weeks sits beside the percent that OccupancyPercent gives.
    rows.push_back({ C::caption("Expected Occupancy"),
        cells.whole(Currency::fromUnits(rent.ExpectedOccupancy()), " weeks"), cells.percent(rent.OccupancyPercent()) });
    add("Adjusted Rent", cells.base(rent.AdjustedWeeklyRent()));
    add("Other Weekly Income", cells.base(rent.OtherIncome()));
    add("Tax Benefit", cells.base(rent.TaxBenefit()));
    rows.push_back(C::title("Closing Costs", 3));
    rows.push_back(costRow(cells, "Legal Costs", closing.LegalCosts()));
    rows.push_back(costRow(cells, "Loan Application Fees", closing.LoanApplicationFees()));
    rows.push_back(costRow(cells, "Mortgage Registration", closing.MortgageRegistration()));
    rows.push_back(costRow(cells, "Mortgage Duty", closing.MortgageDuty()));
    rows.push_back(costRow(cells, "Mortgage Insurance", closing.MortgageInsurance()));
    rows.push_back(costRow(cells, "Other Borrowing Costs", closing.OtherBorrowingCosts()));
    rows.push_back(costRow(cells, "Stamp Duty", closing.StampDuty()));
    rows.push_back(costRow(cells, "Building Inspections", closing.BuildingInspections()));
    // The Initial Repairs caption reads the maintenance clean-up cost, matching the ninth closing
    // cost name of the actuals report.
    rows.push_back(costRow(cells, "Initial Repairs", closing.MaintenanceCleanUp()));
    rows.push_back(costRow(cells, "Miscellaneous Costs", closing.Miscellaneous()));
    rows.push_back(costRow(cells, "Finders Fee", closing.FindersFee()));
    add("Closing Costs Total", cells.base(closing.TotalClosingCosts()));
    rows.push_back(C::title("Ongoing Costs", 3));
    // The ongoing rows follow the actuals report's order: the loan repayments total first, then
    // the ten costs, the cash payments, depreciation and the ongoing total.
    add("Total Loan Repayments", cells.base(ongoing.TotalLoanRepayments()));
    add("Property Management Fees", cells.base(ongoing.PropertyManagementFeesWeekly()));
    add("Other Management Costs", cells.base(ongoing.OtherManagementCosts()));
    add("Body Corporate Fees", cells.base(ongoing.BodyCorporateFees()));
    add("Council Rates", cells.base(ongoing.CouncilRates()));
    add("Utility Rates", cells.base(ongoing.UtilityRates()));
    add("Land Tax", cells.base(ongoing.LandTax()));
    add("Insurance Premiums", cells.base(ongoing.InsurancePremiums()));
    add("Maintenance Costs", cells.base(ongoing.MaintenanceCostsWeekly()));
    add("Miscellaneous", cells.base(ongoing.Miscellaneous()));
    add("Capital Costs", cells.base(ongoing.CapitalCosts()));
    add("Total Cash Payments", cells.base(ongoing.CashPaymentsFull()));
    add("Depreciation", cells.base(ongoing.Depreciation()));
    add("Total Ongoing Costs", cells.base(ongoing.TotalOngoingFull()));
    return table;
}

// Has two value columns, loan finance then equity finance. Each row comes from calling one lambda
// on both loans, so the two columns are formatted the same way.
TReportTable financeTable(const TBudgetData& budget, const TReportCells& cells)
{
    const TLoan& loan = budget.Loan();
    const TLoan& equity = budget.Equity();
    TReportTable table { "Finance", {} };
    auto& rows = table.Rows;
    rows.push_back({ C::text(""), C::title("Loan Finance", 1)[0], C::title("Equity Finance", 1)[0] });
    const auto both = [&](const std::string& caption, auto value) {
        rows.push_back({ C::caption(caption), value(loan), value(equity) });
    };
    // Amount and Period come as plain numbers and go through Currency::fromUnits so they can use
    // the currency cells.
    both("Amount", [&](const TLoan& l) { return cells.base(Currency::fromUnits(l.Amount())); });
    both("Rate", [&](const TLoan& l) { return cells.percent(l.Rate()); });
    both("Period", [&](const TLoan& l) { return cells.whole(Currency::fromUnits(l.Period()), " years"); });
    both("Frequency", [&](const TLoan& l) { return C::text(FrequencyText(l.Frequency())); });
    both("Type", [&](const TLoan& l) { return C::text(RepaymentTypeText(l.RepaymentType())); });
    both("Repayment", [&](const TLoan& l) { return cells.base(l.Repayment()); });
    // Cash needed is the budget's figure, shown once under the loan column.
    rows.push_back({ C::caption("Cash Needed"), cells.base(budget.CashNeeded()), {} });
    return table;
}

// The two value columns of the summary: the full year, then the expected occupancy.
TReportTable summaryTable(
    const TBudgetData& budget, const TBudgetFigures& f, const TReportCells& cells, const std::string& experience)
{
    TReportTable table { "Budget Summary", {} };
    auto& rows = table.Rows;
    const auto pair = [&](const std::string& caption, auto value) {
        // Each row calls value twice, first with the full-year variant and then with the
        // expected-occupancy variant. Rows whose figure does not depend on occupancy ignore the
        // variant and show the same amount in both columns.
        rows.push_back({ C::caption(caption), value(bvFull), value(bvAdj) });
    };
    const auto header = [&](const std::string& title) {
        // Writes a section title followed by the two column headings. For example, an expected
        // occupancy of 48 gives "@52 Weeks" and "@48 Weeks".
        TReportRow row = C::title(title, 1);
        row.push_back(C::title("@52 Weeks", 1)[0]);
        row.push_back(C::title("@" + std::to_string(budget.Rent().ExpectedOccupancy()) + " Weeks", 1)[0]);
        rows.push_back(row);
    };
    // A test that does not apply shows neither value nor verdict.
    const auto ratio = [&](const TRiskTest& t) { return t.Applicable ? cells.percent(t.Value) : TReportCell {}; };
    const auto judged = [&](const TRiskTest& t) { return t.Applicable ? C::verdict(t.Pass) : TReportCell {}; };
    header("Risk Assesment");
    // Each test is computed per variant here, and again in the Pass or Fail rows.
    pair("NPPv3I", [&](TBudgetVariant v) { return ratio(f.NPPv3I(v)); });
    pair("Profit Risk Assesment", [&](TBudgetVariant v) { return ratio(f.ProfitRiskAssessment(v)); });
    pair("Risk Free Return", [&](TBudgetVariant) { return cells.converted(f.RiskFreeReturn()); });
    // The multiple shows as a multiple, not a percentage, and is blank where the test does not
    // apply.
    pair("Danger Money Multiple", [&](TBudgetVariant v) {
        const TRiskTest test = f.DangerMoneyMultiple(v);
        return test.Applicable ? cells.multiple(test.Value) : TReportCell {};
    });
    header("Pass or Fail");
    pair("NPPv3I", [&](TBudgetVariant v) { return judged(f.NPPv3I(v)); });
    pair("Profit Risk Assesment", [&](TBudgetVariant v) { return judged(f.ProfitRiskAssessment(v)); });
    pair("DMM (" + experience + ")", [&](TBudgetVariant v) { return judged(f.DangerMoneyMultiple(v)); });
    const TOngoingCost& ongoing = budget.OngoingCosts();
    header("Profitability");
    pair("Cash Receipts", [&](TBudgetVariant v) { return cells.converted(f.CashReceipts(v)); });
    pair(" - Cash Payments", [&](TBudgetVariant v) { return cells.converted(f.CashPayments(v)); });
    pair("  = Net Cash Flow", [&](TBudgetVariant v) { return cells.converted(f.NetCashFlow(v)); });
    // Principal, capital costs and depreciation are single budget figures, so both columns repeat
    // them.
    pair("  + Principal Payments", [&](TBudgetVariant) { return cells.converted(f.PrincipalPayments()); });
    pair("  + Capital Costs", [&](TBudgetVariant) { return cells.converted(ongoing.CapitalCosts()); });
    pair("  - Depreciation", [&](TBudgetVariant) { return cells.converted(ongoing.Depreciation()); });
    pair("  = Net Profit", [&](TBudgetVariant v) { return cells.converted(f.NetProfit(v)); });
    pair("  = After Appreciation", [&](TBudgetVariant v) { return cells.converted(f.NetProfitAfterAppreciation(v)); });
    header("Earnings Return");
    pair("Gross Return", [&](TBudgetVariant v) { return cells.percent(f.GrossReturn(v)); });
    pair("Net Return", [&](TBudgetVariant v) { return cells.percent(f.NetReturn(v)); });
    pair("ROI", [&](TBudgetVariant v) { return cells.percent(f.ROI(v)); });
    pair("Cash On Cash", [&](TBudgetVariant v) { return cells.percent(f.CashOnCash(v)); });
    // The payback period is shown as whole years.
    pair("Payback Period", [&](TBudgetVariant v) { return cells.whole(f.PaybackPeriod(v), " years"); });
    pair("GoER", [&](TBudgetVariant) { return cells.percent(f.Goer()); });
    pair("NPP", [&](TBudgetVariant v) { return cells.percent(f.NPP(v)); });
    // Equity return has one value column: the title spans all three columns and the third cell
    // stays empty.
    rows.push_back(C::title("Equity Return", 3));
    // The gross equity is what the property holds: converted, not divided, as on the
    // Budget page.
    rows.push_back({ C::caption("Gross Equity"), cells.converted(f.GrossEquityAmount(), false), {} });
    rows.push_back({ C::caption("Gross Equity"), cells.percent(f.GrossEquityPercent()), {} });
    rows.push_back({ C::caption("Net Equity"), cells.percent(f.NetEquityPercent()), {} });
    header("Break Even");
    // Break-even occupancy comes back as a week count and goes through fromUnits to show as whole
    // weeks.
    pair("Occupancy", [&](TBudgetVariant v) { return cells.whole(Currency::fromUnits(f.BEOccupancy(v)), " weeks"); });
    pair("Cash Receipts", [&](TBudgetVariant v) { return cells.converted(f.BECashReceipts(v)); });
    pair("Rate Loan", [&](TBudgetVariant v) { return cells.percent(f.BERateLoan(v)); });
    pair("Rate Equity", [&](TBudgetVariant v) { return cells.percent(f.BERateEquity(v)); });
    return table;
}

} // namespace

// Picks the name of an experience level; any level outside 0 to 2 gives the first name. For
// example, -1 and 5 both give ExperienceLevels[0].
std::string ExperienceLevelText(int32_t level)
{
    return ExperienceLevels.at(level >= 0 && level <= 2 ? static_cast<size_t>(level) : 0);
}

// Builds a one-row table: the title cell, then the calculation mode that FrequencyText names for
// the given periods.
TReportTable ReportYearLine(const std::string& title, int32_t periods)
{
    return { "Year", { { C::title(title, 1)[0], C::text("Calculation Mode: " + FrequencyText(periods)) } } };
}

// Builds one page per year, in the order given. Each page holds the property header, the year
// line, the figures, the finance table and the summary. Each entry's Budget is dereferenced, so it
// must be set.
TReport BudgetReport(const TCalculatorData& property, const std::vector<THistoryEntry>& years,
    const THistoryDisplay& display, const TProgress& progress)
{
    TFigureOptions options = display.Summary.Options;
    // Only the three experience levels exist.
    if (options.DMMExperience < 0 || options.DMMExperience > 2)
        options.DMMExperience = 0;
    // The cells take the display's conversion and periods, and every page of the report shares
    // them.
    const TReportCells cells(display);
    TReport report { "Proplens: Budget Report", {} };
    for (size_t i = 0; i < years.size(); ++i) {
        const THistoryEntry& year = years[i];
        // When progress asks to stop, the loop ends and the report holds the pages done so far.
        if (!reportProgress(progress, i, years.size(), year.Title))
            break;
        // The figures use the clamped options, so the summary's tests and its DMM label agree on
        // the level.
        const TBudgetFigures figures(*year.Budget, options);
        TReportPage page { "Budget Year - " + year.Title, false, {}, {}, {} };
        page.Tables.push_back(PropertyHeaderTable(property));
        page.Tables.push_back(ReportYearLine(page.Title, cells.Periods()));
        page.Tables.push_back(figuresTable(*year.Budget, cells));
        page.Tables.push_back(financeTable(*year.Budget, cells));
        page.Tables.push_back(summaryTable(*year.Budget, figures, cells, ExperienceLevelText(options.DMMExperience)));
        report.Pages.push_back(std::move(page));
    }
    return report;
}

} // namespace pl
