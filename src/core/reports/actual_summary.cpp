#include "core/reports/actual_summary.h"

#include "core/calc/actual_figures.h"
#include "core/calc/budget_figures.h"
#include "core/calc/currency_conversion.h"
#include "core/model/actual_data.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"

namespace pl {

namespace {

// Builds the one-value rows of a grid with the display's formats.
class TYearRows : public TShownCells {
public:
    explicit TYearRows(const TSummaryDisplay& display)
        : TShownCells(display)
    {
    }

    void title(const std::string& text)
    {
        TSummaryRow row;
        row.Type = TSummaryRow::Kind::Title;
        row.Label = text;
        m_rows.push_back(row);
    }
    // A bold caption across both columns.
    void caption(const std::string& text)
    {
        TSummaryRow row;
        row.Type = TSummaryRow::Kind::Headers;
        row.Cells[0].Text = text;
        m_rows.push_back(row);
    }
    TSummaryRow& add(const std::string& label, const std::string& hint, TReportCell cell)
    {
        TSummaryRow row;
        row.Label = label;
        row.Hint = hint;
        row.Cells[0] = std::move(cell);
        m_rows.push_back(row);
        return m_rows.back();
    }

    TReportCell negativePercent(Currency value) const { return percent(value, value < Currency()); }
    TReportCell years(Currency value) const { return number(value, patterns::Years, {}, value < Currency()); }
    // A test with nothing to test shows no value; otherwise red when it fails.
    TReportCell ratio(const TRiskTest& test) const
    {
        return test.Applicable ? percent(test.Value, !test.Pass) : TReportCell {};
    }

    std::vector<TSummaryRow> take() { return std::move(m_rows); }

private:
    std::vector<TSummaryRow> m_rows;
};

constexpr const char* kYearToDate = "Year To Date";

TSummaryGrid riskGrid(const TActualRiskFigures& risk, const TSummaryDisplay& display)
{
    TYearRows rows(display);
    rows.title("RISK ASSESMENT");
    rows.caption(kYearToDate);
    rows.add(
        "NPPv3I", "NPP v 3X Interest (Net Profit Percentage >= (3 X Average Interest Rate))", rows.ratio(risk.NPPv3I));
    rows.add("Profit Risk Assesment",
        "Profit Risk Assesment ((Annual Income + Expected Annual Growth) >= 2 X Interest Amount Paid)",
        rows.ratio(risk.ProfitRiskAssessment));
    rows.add("Risk Free Return", "Risk Free Return ((Cash Down + Equity Amount) * Average Interest Rate %)",
        rows.flow(risk.RiskFreeReturn));
    rows.add("Danger Money Multiple", "DMM (((Annual Income + Expected Annual Growth) / Risk Free Return))",
        risk.DangerMoneyMultiple.Applicable ? rows.multiple(risk.DangerMoneyMultiple.Value) : TReportCell {});
    rows.title("Pass or Fail");
    rows.add("NPPv3I", "NPP v 3X Interest (Must be at least 3 X the average interest rate)",
        TShownCells::verdict(risk.NPPv3I));
    rows.add("Profit Risk Assesment", "Profit Risk Assesment (Must be at least 2 X interest paid)",
        TShownCells::verdict(risk.ProfitRiskAssessment));
    rows.add("DMM (" + ExperienceLevels.at(static_cast<size_t>(display.Options.DMMExperience)) + ")",
        "DMM (See help file for DMM matrix, set your experience level in the preferences)",
        TShownCells::verdict(risk.DangerMoneyMultiple));
    return { "asgSummary", rows.take() };
}

TSummaryGrid cashFlowGrid(const TActualFigures& figures, const TActualData& actuals, const TSummaryDisplay& display)
{
    const Currency flow = figures.NetCashFlow();
    const Currency profit = figures.NetProfit();
    const Currency afterGrowth = figures.NetProfitAfterAppreciation();
    TYearRows rows(display);
    rows.title("PROFITABILITY");
    rows.caption(kYearToDate);
    rows.add("Cash Receipts", "The total annual income", rows.flow(figures.CashReceipts()));
    rows.add("- Cash Payments", "Annual cash costs associated with the ongoing ownership of the property",
        rows.flow(figures.CashPayments()));
    rows.add(" = Net Cash Flow", "Net Cash Flow", rows.flow(flow, flow < Currency())).Bold = true;
    rows.add("+ Principal Payments", "Principal Payments", rows.flow(figures.PrincipalPayments()));
    rows.add("+ Capital Costs", "Capital Costs", rows.flow(actuals.TotalOfType(911)));
    rows.add("- Depreciation", "Depreciation", rows.flow(actuals.TotalOfType(912)));
    rows.add(" = Net Profit", "Net Profit", rows.flow(profit, profit < Currency())).Bold = true;
    rows.add(" = After Appreciation", "Net Profit + Capital Appreciation after Costs",
            rows.flow(afterGrowth, afterGrowth < Currency()))
        .Italic
        = true;
    return { "asgCashFlow", rows.take() };
}

TSummaryGrid returnGrid(const TActualFigures& figures, Currency rate, const TSummaryDisplay& display)
{
    const bool withEquity = display.Options.UseEquityCashOnCash;
    TYearRows rows(display);
    rows.title("EARNINGS RETURN");
    rows.caption("Earnings");
    rows.add("Gross Return",
        "Typical gross return on investment calculation. (Gross annual income / (Purchase price + closing costs))",
        rows.percent(figures.GrossReturn()));
    rows.add("Net Return",
        "Return on investment calculation based on net profit. (Net pre-tax profit / (Purchase price + Closing "
        "costs))",
        rows.negativePercent(figures.NetReturn()));
    rows.add("ROI",
        "Return on investment. ((Gross Annual Income + Expected Annual Growth) / (Purchase Price + Closing costs))",
        rows.negativePercent(figures.ROI()));
    rows.add("Cash on Cash",
        withEquity ? "Return based on net cash back compared with cash needed (Annual net cashflow / (Cash needed + "
                     "Equity Amount))"
                   : "Return based on net cash back compared with cash needed (Annual net cashflow / Cash needed)",
        rows.negativePercent(figures.CashOnCash()));
    rows.add("Payback Period",
        withEquity ? "Payback Period ((Cash Needed + Equity Amount) / Annual net cash flow)"
                   : "Payback Period (Cash Needed / Annual net cash flow)",
        rows.years(figures.PaybackPeriod()));
    rows.add("GoER", "Growth on Equity Return. (Annual Growth / Current Equity)", rows.negativePercent(figures.Goer()));
    const Currency npp = figures.NPP();
    rows.add("NPP", "Net Proifit Percentage. ((Net Profit + Annual Growth) / (Cash Down + Equity Amount)",
        rows.percent(npp, ld(npp) < ld(rate) * 3));
    return { "asgReturn", rows.take() };
}

TSummaryGrid equityGrid(const TActualFigures& figures, const TSummaryDisplay& display)
{
    const Currency gross = figures.GrossEquityAmount();
    TYearRows rows(display);
    rows.title("EQUITY RETURN");
    rows.add("Gross Equity",
        "Amount of annual capital appreciation for the current year. (Current Market Value - (Purchase price + "
        "closing costs))",
        rows.standing(gross, gross < Currency()));
    rows.add("Gross Equity",
        "Percentage of annual capital appreciation for the current year as a percentage of total acquisition cost. "
        "(Est Capital Appreciation  / (Purchase price + closing costs))",
        rows.negativePercent(figures.GrossEquityPercent()));
    rows.add("Net Equity",
        "Percentage of annual capital appreciation for the current year as a percentage of market value at the "
        "beginning of the period. (Est Capital Appreciation  / (Current Market Value))",
        rows.negativePercent(figures.NetEquityPercent()));
    return { "asgBreakEven", rows.take() };
}

TFigureOptions knownExperience(TFigureOptions options)
{
    // Only the three experience levels exist.
    if (options.DMMExperience < 0 || options.DMMExperience > 2)
        options.DMMExperience = 0;
    return options;
}

} // namespace

TActualRiskFigures ActualRiskFigures(
    const TActualFigures& figures, const TBudgetData& budget, const TFigureOptions& options)
{
    const TBudgetFigures budgetFigures(budget, knownExperience(options));
    TActualRiskFigures risk;
    risk.AverageInterestRate = budgetFigures.AverageInterestRate();
    risk.LoanToValueRatio = budgetFigures.LoanToValueRatio();
    risk.RiskFreeReturn = figures.ActualRiskFreeReturn(risk.AverageInterestRate);
    risk.NPPv3I = figures.NPPv3I(risk.AverageInterestRate);
    risk.ProfitRiskAssessment = figures.ProfitRiskAssessment();
    risk.DangerMoneyMultiple = figures.DangerMoneyMultiple(risk.RiskFreeReturn, risk.LoanToValueRatio);
    return risk;
}

std::array<TSummaryGrid, 4> ActualSummaryGrids(
    const TActualData& actuals, const TBudgetData& budget, const TSummaryDisplay& display)
{
    TSummaryDisplay shown = display;
    shown.Options = knownExperience(display.Options);
    const TActualFigures figures(actuals, shown.Options);
    const TActualRiskFigures risk = ActualRiskFigures(figures, budget, shown.Options);
    return { riskGrid(risk, shown), cashFlowGrid(figures, actuals, shown),
        returnGrid(figures, risk.AverageInterestRate, shown), equityGrid(figures, shown) };
}

} // namespace pl
