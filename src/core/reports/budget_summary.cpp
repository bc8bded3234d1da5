#include "core/reports/budget_summary.h"

#include "core/calc/currency_conversion.h"
#include "core/model/budget_data.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"

#include <functional>

namespace pl {

namespace {

constexpr TBudgetVariant kVariants[] = { bvFull, bvAdj };

// Builds the rows of one grid with the display's formats.
class TRows : public TShownCells {
public:
    TRows(const TSummaryDisplay& display, int32_t occupancy)
        : TShownCells(display)
        , m_occupancy(occupancy)
    {
    }

    void title(const std::string& text)
    {
        TSummaryRow row;
        row.Type = TSummaryRow::Kind::Title;
        row.Label = text;
        m_rows.push_back(row);
    }
    void headers()
    {
        TSummaryRow row;
        row.Type = TSummaryRow::Kind::Headers;
        row.Cells[0].Text = "@52 Wks";
        row.Cells[1].Text = OccupancyHeader(m_occupancy);
        m_rows.push_back(row);
    }
    // A row whose value per variant comes from value and is flagged by red.
    TSummaryRow& add(
        const std::string& label, const std::string& hint, const std::function<TReportCell(TBudgetVariant)>& cell)
    {
        TSummaryRow row;
        row.Label = label;
        row.Hint = hint;
        for (const TBudgetVariant variant : kVariants)
            row.Cells[variant] = cell(variant);
        m_rows.push_back(row);
        return m_rows.back();
    }

    std::vector<TSummaryRow> take() { return std::move(m_rows); }

private:
    int32_t m_occupancy;
    std::vector<TSummaryRow> m_rows;
};

TSummaryGrid riskGrid(const TBudgetFigures& figures, const TSummaryDisplay& display, int32_t occupancy)
{
    TRows rows(display, occupancy);
    rows.title("RISK ASSESMENT");
    rows.headers();
    // A test with nothing to test shows no value; otherwise red when it fails.
    const auto ratio = [&rows](const TRiskTest& test) {
        return test.Applicable ? rows.percent(test.Value, !test.Pass) : TReportCell {};
    };
    rows.add("NPPv3I", "NPP v 3X Interest (Net Profit Percentage >= (3 X Average Interest Rate))",
        [&](TBudgetVariant v) { return ratio(figures.NPPv3I(v)); });
    rows.add("Profit Risk Assesment",
        "Profit Risk Assesment ((Annual Income + Expected Annual Growth) >= 2 X Interest Amount Paid)",
        [&](TBudgetVariant v) { return ratio(figures.ProfitRiskAssessment(v)); });
    rows.add("Risk Free Return", "Risk Free Return ((Cash Down + Equity Amount) * Average Interest Rate %)",
        [&](TBudgetVariant) { return rows.flow(figures.RiskFreeReturn()); });
    rows.add("Danger Money Multiple", "DMM (((Annual Income + Expected Annual Growth) / Risk Free Return))",
        [&](TBudgetVariant v) {
            const TRiskTest dmm = figures.DangerMoneyMultiple(v);
            return dmm.Applicable ? rows.multiple(dmm.Value) : TReportCell {};
        });
    rows.title("Pass or Fail");
    rows.add("NPPv3I", "NPP v 3X Interest (Must be at least 3 X the average interest rate)",
        [&](TBudgetVariant v) { return TShownCells::verdict(figures.NPPv3I(v)); });
    rows.add("Profit Risk Assesment", "Profit Risk Assesment (Must be at least 2 X interest paid)",
        [&](TBudgetVariant v) { return TShownCells::verdict(figures.ProfitRiskAssessment(v)); });
    const int32_t level = display.Options.DMMExperience;
    rows.add("DMM (" + ExperienceLevels.at(level >= 0 && level <= 2 ? static_cast<size_t>(level) : 0) + ")",
        "DMM (See help file for DMM matrix, set your experience level in the preferences)",
        [&](TBudgetVariant v) { return TShownCells::verdict(figures.DangerMoneyMultiple(v)); });
    return { "asgSummary", rows.take() };
}

TSummaryGrid cashFlowGrid(const TBudgetFigures& figures, const TSummaryDisplay& display, int32_t occupancy)
{
    const TOngoingCost& ongoing = figures.Budget().OngoingCosts();
    TRows rows(display, occupancy);
    rows.title("PROFITABILITY");
    rows.headers();
    rows.add("Cash Receipts", "The total annual income",
        [&](TBudgetVariant v) { return rows.flow(figures.CashReceipts(v)); });
    rows.add("- Cash Payments", "Annual cash costs associated with the ongoing ownership of the property",
        [&](TBudgetVariant v) { return rows.flow(figures.CashPayments(v)); });
    rows.add(" = Net Cash Flow", "Net Cash Flow",
            [&](TBudgetVariant v) {
                const Currency flow = figures.NetCashFlow(v);
                return rows.flow(flow, flow < Currency());
            })
        .Bold
        = true;
    rows.add("+ Principal Payments",
            "Principal Payments (Complete years repayments is assumed for current and history finance repayments!)",
            [&](TBudgetVariant) { return rows.flow(figures.PrincipalPayments()); })
        .Italic
        = true;
    rows.add("+ Capital Costs", "Capital Costs", [&](TBudgetVariant) { return rows.flow(ongoing.CapitalCosts()); });
    rows.add("- Depreciation", "Depreciation", [&](TBudgetVariant) { return rows.flow(ongoing.Depreciation()); });
    rows.add(" = Net Profit", "Net Profit",
            [&](TBudgetVariant v) {
                const Currency profit = figures.NetProfit(v);
                return rows.flow(profit, profit < Currency());
            })
        .Bold
        = true;
    rows.add(" = After Appreciation", "Net Profit + Capital Appreciation after Costs",
            [&](TBudgetVariant v) {
                const Currency after = figures.NetProfitAfterAppreciation(v);
                return rows.flow(after, after < Currency());
            })
        .Italic
        = true;
    return { "asgCashFlow", rows.take() };
}

TSummaryGrid returnGrid(const TBudgetFigures& figures, const TSummaryDisplay& display, int32_t occupancy)
{
    const bool withEquity = display.Options.UseEquityCashOnCash;
    TRows rows(display, occupancy);
    const auto negative = [&rows](Currency value) { return rows.percent(value, value < Currency()); };
    rows.title("EARNINGS RETURN");
    rows.headers();
    rows.add("Gross Return",
        "Typical gross return on investment calculation. (Gross annual income / (Purchase price + closing costs))",
        [&](TBudgetVariant v) { return rows.percent(figures.GrossReturn(v)); });
    rows.add("Net Return",
        "Return on investment calculation based on net profit. (Net pre-tax profit / (Purchase price + Closing "
        "costs))",
        [&](TBudgetVariant v) { return negative(figures.NetReturn(v)); });
    rows.add("ROI",
        "Return on investment. ((Gross Annual Income + Expected Annual Growth) / (Purchase Price + Closing costs))",
        [&](TBudgetVariant v) { return negative(figures.ROI(v)); });
    rows.add("Cash on Cash",
        withEquity ? "Return based on net cash back compared with cash needed (Annual net cashflow / (Cash needed + "
                     "Equity Amount))"
                   : "Return based on net cash back compared with cash needed (Annual net cashflow / Cash needed)",
        [&](TBudgetVariant v) { return negative(figures.CashOnCash(v)); });
    rows.add("Payback Period",
        withEquity ? "Payback Period ((Cash Needed + Equity Amount) / Annual net cash flow)"
                   : "Payback Period (Cash Needed / Annual net cash flow)",
        [&](TBudgetVariant v) {
            return rows.number(figures.PaybackPeriod(v), patterns::Years, {}, figures.CashOnCash(v) < Currency());
        });
    rows.add("GoER", "Growth on Equity Return. (Expected Annual Growth / Current Equity)",
        [&](TBudgetVariant) { return negative(figures.Goer()); });
    const long double threeRates = ld(figures.AverageInterestRate()) * 3;
    rows.add("NPP", "Net Proifit Percentage. ((Net Profit + Expected Growth) / (Cash Down + Equity Amount)",
        [&](TBudgetVariant v) {
            const Currency npp = figures.NPP(v);
            return rows.percent(npp, ld(npp) < threeRates);
        });
    return { "asgReturn", rows.take() };
}

TSummaryGrid breakEvenGrid(const TBudgetFigures& figures, const TSummaryDisplay& display, int32_t occupancy)
{
    TRows rows(display, occupancy);
    const auto spanning = [&rows](TSummaryRow& row) { row.Spanning = true; };
    rows.title("EQUITY RETURN");
    const Currency gross = figures.GrossEquityAmount();
    spanning(rows.add("Gross Equity",
        "Amount of annual capital appreciation for the current year. (Estimated Market Value - (Purchase price + "
        "closing costs))",
        [&](TBudgetVariant) { return rows.standing(gross, gross < Currency()); }));
    spanning(rows.add("Gross Equity",
        "Percentage of annual capital appreciation for the current year as a percentage of total acquisition cost. "
        "(Est Capital Appreciation  / (Purchase price + closing costs))",
        [&](TBudgetVariant) {
            return rows.percent(figures.GrossEquityPercent(), figures.GrossEquityPercent() < Currency());
        }));
    spanning(rows.add("Net Equity",
        "Percentage of annual capital appreciation for the current year as a percentage of market value at the "
        "beginning of the period. (Est Capital Appreciation  / (Current Market Value))",
        [&](TBudgetVariant) {
            return rows.percent(figures.NetEquityPercent(), figures.NetEquityPercent() < Currency());
        }));
    rows.title("BREAK EVEN");
    rows.headers();
    rows.add("Occupancy",
        "The minimum number of weeks the property must be rented in order to earn enough income to cover cash costs",
        [&](TBudgetVariant v) {
            const Currency receipts = figures.CashReceipts(v);
            const Currency payments = figures.CashPayments(v);
            // Weeks needed against the whole year, or against the weeks expected.
            const long double needed = receipts.isZero() ? 0 : ld(payments) / (ld(receipts) / 52);
            const long double limit = v == bvFull ? 52 : occupancy;
            const bool red = !receipts.isZero() && (v == bvFull ? needed > limit : limit < needed);
            return rows.number(Currency::fromUnits(figures.BEOccupancy(v)), patterns::Weeks, {}, red);
        });
    rows.add("Cash Receipts", "The minimum rent needed at which the property becomes cashflow neutral",
        [&](TBudgetVariant v) {
            return rows.flow(figures.BECashReceipts(v), figures.CashReceipts(v) < figures.CashPayments(v));
        });
    rows.add("Rate Loan",
        "The maximum loan finance percentage interest rate at which the property becomes cashflow neutral",
        [&](TBudgetVariant v) { return rows.percent(figures.BERateLoan(v)); });
    rows.add("Rate Equity",
        "The maximum equity finance percentage interest rate at which the property becomes cashflow neutral",
        [&](TBudgetVariant v) { return rows.percent(figures.BERateEquity(v)); });
    return { "asgBreakEven", rows.take() };
}

} // namespace

std::string OccupancyHeader(int32_t weeks)
{
    return "@" + std::to_string(weeks) + " Wks";
}

std::array<TSummaryGrid, 4> BudgetSummaryGrids(const TBudgetData& budget, const TSummaryDisplay& display)
{
    TSummaryDisplay shown = display;
    // Only the three experience levels exist.
    if (shown.Options.DMMExperience < 0 || shown.Options.DMMExperience > 2)
        shown.Options.DMMExperience = 0;
    const TBudgetFigures figures(budget, shown.Options);
    const int32_t occupancy = budget.Rent().ExpectedOccupancy();
    return { riskGrid(figures, shown, occupancy), cashFlowGrid(figures, shown, occupancy),
        returnGrid(figures, shown, occupancy), breakEvenGrid(figures, shown, occupancy) };
}

} // namespace pl
