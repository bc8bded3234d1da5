// The actuals report: per year the property header, a page of the year's actual
// figures and a page of its journal by item type.
#include "core/calc/actual_figures.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/enumerations.h"
#include "core/model/journal_item.h"
#include "core/reports/actual_summary.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"

namespace pl {

namespace {

using C = TReportCells;

// Holds one year's actuals, the figures derived from them and the cell maker, all by reference, so
// a TYear must not outlive the objects it was built from. T totals the year's journal items of a
// type code, and base turns that total into the cell TReportCells::base makes.
struct TYear {
    const TActualData& Actuals;
    const TActualFigures& Figures;
    const TReportCells& Cells;

    Currency T(TJournalItemType code) const { return Actuals.TotalOfType(code); }
    TReportCell base(TJournalItemType code) const { return Cells.base(T(code)); }
};

// Appends a two-cell row: the caption, then the value.
void addRow(TReportTable& table, const std::string& caption, TReportCell value)
{
    table.Rows.push_back({ C::caption(caption), std::move(value) });
}

TReportTable figuresTable(const TYear& y)
{
    const TActualFigures& f = y.Figures;
    const TReportCells& cells = y.Cells;
    TReportTable table { "Actual Figures", {} };
    table.Rows.push_back(C::title("Property Costs", 2));
    addRow(table, "Purchase Price", y.base(301));
    addRow(table, "Deposit", y.base(302));
    // The balance is not a stored type but is derived as purchase price minus deposit. For
    // example, totals of 500,000 and 50,000 give 450,000.
    addRow(table, "Balance", cells.base(y.T(301) - y.T(302)));
    addRow(table, "Purchase Price Total", cells.base(f.TotalCost()));
    table.Rows.push_back(C::title("Estimated Property Value", 2));
    addRow(table, "Property Value", y.base(308));
    addRow(table, "Capital Appreciation", y.base(309));
    table.Rows.push_back(C::title("Weekly Cash Receipts", 2));
    addRow(table, "Annual Rent", y.base(321));
    addRow(table, "Annual Other", y.base(322));
    addRow(table, "Tax Benefit", y.base(323));
    addRow(table, "Total Income", cells.base(f.CashReceipts()));
    table.Rows.push_back(C::title("Closing Costs", 2));
    // The names line up with the codes 701 to 711 by position (code - 701), so the eleven names
    // and the loop bounds must change together.
    const char* const closing[] = { "Legal Costs", "Loan Application Fees", "Mortgage Registration", "Mortgage Duty",
        "Mortgage Insurance", "Other Borrowing Costs", "Stamp Duty", "Building Inspections", "Initial Repairs",
        "Miscellaneous Costs", "Finders Fee" };
    for (TJournalItemType code = 701; code <= 711; ++code)
        addRow(table, closing[code - 701], y.base(code));
    addRow(table, "Closing Costs Total", cells.base(f.TotalClosingCosts()));
    table.Rows.push_back(C::title("Ongoing Costs", 2));
    addRow(table, "Total Loan Repayments", cells.base(f.TotalLoanRepayments()));
    // There are ten names for the codes 902 to 911, indexed by code - 902. The loan repayments row
    // above comes from the figures, not from a code in this loop.
    const char* const ongoing[] = { "Property Management Fees", "Other Management Costs", "Body Corporate Fees",
        "Council Rates", "Utility Rates", "Land Tax", "Insurance Premiums", "Maintenance Costs", "Miscellaneous",
        "Capital Costs" };
    for (TJournalItemType code = 902; code <= 911; ++code)
        addRow(table, ongoing[code - 902], y.base(code));
    addRow(table, "Total Cash Payments", cells.base(f.CashPayments()));
    // Depreciation sits between the cash payments total and the ongoing total, as it does in the
    // budget report.
    addRow(table, "Depreciation", y.base(912));
    addRow(table, "Total Ongoing Costs", cells.base(f.TotalOngoing()));
    return table;
}

TReportTable saleTable(const TYear& y)
{
    TReportTable table { "Sale", {} };
    const char* const captions[] = { "Sale Price", "Commision", "Legal Costs", "Finance Payout", "Other Sale Costs" };
    // Codes 303 to 307 map onto the five captions by code - 303.
    for (TJournalItemType code = 303; code <= 307; ++code)
        addRow(table, captions[code - 303], y.base(code));
    addRow(table, "Net Sale Proceeds", y.Cells.base(y.Figures.NetSaleProceeds()));
    return table;
}

TReportTable financeTable(const TYear& y)
{
    TReportTable table { "Finance", {} };
    // The header row leaves the caption column blank; the second column holds the loan figures and
    // the third the equity figures.
    table.Rows.push_back({ C::text(""), C::title("Loan", 1)[0], C::title("Equity", 1)[0] });
    const char* const captions[] = { "Interest", "Principal", "Balance" };
    for (TJournalItemType i = 0; i < 3; ++i)
        table.Rows.push_back({ C::caption(captions[i]), y.base(802 + i), y.base(812 + i) });
    // Cash needed has only a loan column, so the third cell stays empty.
    table.Rows.push_back({ C::caption("Cash Needed"), y.base(821), {} });
    return table;
}

TReportTable summaryTable(const TYear& y, const TBudgetData& budget, const TFigureOptions& options)
{
    const TActualFigures& f = y.Figures;
    const TReportCells& cells = y.Cells;
    const TActualRiskFigures risk = ActualRiskFigures(f, budget, options);
    // The multiple is judged against the risk-free return of the cash put in and the
    // budget's equity; that is the return printed beside it.
    const Currency riskFree = f.ReportRiskFreeReturn(risk.AverageInterestRate, budget.Equity().Amount());
    // NPPv3I is judged at the risk figures' average interest rate, and the danger money multiple
    // against riskFree and their loan-to-value ratio.
    const TRiskTest nppv3i = f.NPPv3I(risk.AverageInterestRate);
    const TRiskTest profitRisk = f.ProfitRiskAssessment();
    const TRiskTest dmm = f.DangerMoneyMultiple(riskFree, risk.LoanToValueRatio);
    // A test that does not apply leaves its cells blank in both the ratio rows and the verdict
    // rows.
    const auto ratio = [&](const TRiskTest& t) { return t.Applicable ? cells.percent(t.Value) : TReportCell {}; };
    const auto judged = [&](const TRiskTest& t) { return t.Applicable ? C::verdict(t.Pass) : TReportCell {}; };

    TReportTable table { "Actual Summary", {} };
    table.Rows.push_back(C::title("Risk Assesment", 2));
    addRow(table, "NPPv3I", ratio(nppv3i));
    addRow(table, "Profit Risk Assesment", ratio(profitRisk));
    addRow(table, "Risk Free Return", cells.converted(riskFree));
    addRow(table, "Danger Money Multiple", dmm.Applicable ? cells.multiple(dmm.Value) : TReportCell {});
    table.Rows.push_back(C::title("Pass or Fail", 2));
    addRow(table, "NPPv3I", judged(nppv3i));
    addRow(table, "Profit Risk Assesment", judged(profitRisk));
    // The caption names the experience level the test was judged at; ActualsReport has already
    // brought it into the range 0 to 2.
    addRow(table, "DMM (" + ExperienceLevelText(options.DMMExperience) + ")", judged(dmm));
    table.Rows.push_back(C::title("Profitability", 2));
    addRow(table, "Cash Receipts", cells.converted(f.CashReceipts()));
    addRow(table, " - Cash Payments", cells.converted(f.CashPayments()));
    addRow(table, "  = Net Cash Flow", cells.converted(f.NetCashFlow()));
    // Principal is the loan's and the equity loan's principal together, codes 803 and 813, the
    // same cells as the finance table's Principal row.
    addRow(table, "  + Principal Payments", cells.converted(y.T(803) + y.T(813)));
    addRow(table, "  + Capital Costs", cells.converted(y.T(911)));
    addRow(table, "  - Depreciation", cells.converted(y.T(912)));
    addRow(table, "  = Net Profit", cells.converted(f.NetProfit()));
    addRow(table, "  = After Appreciation", cells.converted(f.NetProfitAfterAppreciation()));
    table.Rows.push_back(C::title("Earnings Return", 2));
    addRow(table, "Gross Return", cells.percent(f.GrossReturn()));
    addRow(table, "Net Return", cells.percent(f.NetReturn()));
    addRow(table, "ROI", cells.percent(f.ROI()));
    addRow(table, "Cash On Cash", cells.percent(f.CashOnCash()));
    addRow(table, "Payback Period", cells.whole(f.PaybackPeriod(), " years"));
    addRow(table, "GoER", cells.percent(f.Goer()));
    addRow(table, "NPP", cells.percent(f.NPP()));
    table.Rows.push_back(C::title("Equity Return", 2));
    // Passing false converts the amount without dividing it into display periods, because the
    // gross equity is a holding, not a flow.
    addRow(table, "Gross Equity", cells.converted(f.GrossEquityAmount(), false));
    addRow(table, "Gross Equity", cells.percent(f.GrossEquityPercent()));
    addRow(table, "Net Equity", cells.percent(f.NetEquityPercent()));
    return table;
}

} // namespace

// Lists each journal item type from index 1 up in a four-column table. Each type gets a title row
// with its bold total, and then, when its items add up to other than 0, a header row and one row
// per item.
TReportTable ActualsJournalTable(const TActualData& actuals, const THistoryDisplay& display)
{
    const TReportCells cells(display);
    TReportTable table { "Journal", {} };
    for (int index = 1; index < JournalItemTypeCount; ++index) {
        const TJournalItemType code = JournalItemTypeByIndex(index);
        const TJournalItems items = actuals.ItemsOfType(code);
        TReportCell total = cells.base(items.Total());
        // The prefix goes on the formatted text only, so the cell's value stays the plain total.
        total.Text = "Total: " + total.Text;
        total.Bold = true;
        table.Rows.push_back({ C::title(JournalItemTypeText(code), 1)[0], total, {}, {} });
        // Every type whose items add up to other than 0 explains its total, whatever
        // its sign.
        if (items.Count() == 0 || items.Total() == Currency())
            continue;
        TReportRow header;
        for (const char* caption : { "Date", "Amount", "Description", "Notes" })
            header.push_back(C::caption(caption));
        table.Rows.push_back(header);
        for (const TJournalItem* item : items)
            table.Rows.push_back({ C::date(item->Date()), cells.base(item->Amount()), C::text(item->Descritpion()),
                C::text(item->Notes()) });
    }
    return table;
}

// Builds two pages per year, in the order given: first the year's figures, sale, finance and
// summary, then its journal. Each entry's Actuals and Budget are dereferenced, so both must be
// set.
TReport ActualsReport(const TCalculatorData& property, const std::vector<THistoryEntry>& years,
    const THistoryDisplay& display, const TProgress& progress)
{
    TFigureOptions options = display.Summary.Options;
    // An experience level outside 0 to 2 falls back to 0 for the figures and the DMM label. For
    // example, 3 gives 0.
    if (options.DMMExperience < 0 || options.DMMExperience > 2)
        options.DMMExperience = 0;
    const TReportCells cells(display);
    TReport report { "Proplens: Actuals Report", {} };
    for (size_t i = 0; i < years.size(); ++i) {
        const THistoryEntry& year = years[i];
        // When progress asks to stop, the loop ends and the pages built so far are returned.
        if (!reportProgress(progress, i, years.size(), year.Title))
            break;
        const TActualFigures figures(*year.Actuals, options);
        const TYear y { *year.Actuals, figures, cells };
        TReportPage page { "Actuals Year - " + year.Title, false, {}, {}, {} };
        page.Tables.push_back(PropertyHeaderTable(property));
        // The year line repeats the page title and names the calculation mode for the display's
        // periods.
        page.Tables.push_back(ReportYearLine(page.Title, cells.Periods()));
        page.Tables.push_back(figuresTable(y));
        page.Tables.push_back(saleTable(y));
        page.Tables.push_back(financeTable(y));
        page.Tables.push_back(summaryTable(y, *year.Budget, options));
        report.Pages.push_back(std::move(page));
        TReportPage journal { "Journal - " + year.Title, false, {}, {}, {} };
        journal.Tables.push_back(ActualsJournalTable(*year.Actuals, display));
        report.Pages.push_back(std::move(journal));
    }
    return report;
}

} // namespace pl
