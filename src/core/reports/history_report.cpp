/*
 * Lays out one year's budget-against-actual report as a fixed 33 by 9 grid, plus the journal
 * detail listing for that year. TReportGrid owns the rows and offers placement helpers. Each block
 * function fills its own region, reading actual amounts as journal totals by type code and budget
 * amounts from the budget data and its figure classes. HistoryReportTable calls each block
 * function once, and take() then moves the rows out. The details side lists journal items grouped
 * by type in a fixed code order and skips types that add up to zero.
 */
#include "core/reports/history_report.h"

#include "core/calc/actual_figures.h"
#include "core/calc/budget_figures.h"
#include "core/calc/currency_conversion.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"
#include "core/model/history.h"
#include "core/model/number_format.h"
#include "core/reports/history_report_hints.h"
#include "core/reports/report_cells.h"

#include <array>

namespace pl {

namespace {

// Across the grid are three blocks of three columns each (label, Actual, Budget). Down the grid
// are the upper band, the separator at kHistorySeparatorRow and the lower band.
constexpr int kRows = 33;
constexpr int kColumns = 9;

// Fills the 33 x 9 report: the label, "Actual" and "Budget" cells of one row of a block.
class TReportGrid : public TShownCells {
public:
    // Columns 0, 3 and 6 are the label columns and are shaded from the start. label() never resets
    // Shaded, so written labels keep that shading.
    explicit TReportGrid(const THistoryDisplay& display)
        : TShownCells(display)
        , m_rows(kRows, TReportRow(kColumns))
    {
        for (TReportRow& row : m_rows)
            for (int column = 0; column < kColumns; column += 3)
                row[static_cast<size_t>(column)].Shaded = true;
        // The separator's first cell spans all nine columns. None of the block functions writes to
        // that row.
        TReportCell& line = at(kHistorySeparatorRow, 0);
        line.Span = kColumns;
    }

    // Uses vector::at, so a row outside 0-32 or a column outside 0-8 throws std::out_of_range
    // instead of writing past the grid.
    TReportCell& at(int row, int column) { return m_rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)); }

    // A block's title spanning its three columns, and unless bare the "Actual"/"Budget" row.
    void block(int row, int column, const std::string& title, bool withHeaders = true)
    {
        // The title goes into the block's label column and spans its three columns. The headers go
        // on the next row in the Actual and Budget columns, leaving that row's label cell blank.
        TReportCell& cell = at(row, column);
        cell = heading(title);
        cell.Span = 3;
        if (!withHeaders)
            return;
        // heading() replaces the whole cell, unlike label(), which edits fields of the existing
        // cell.
        at(row + 1, column + 1) = heading("Actual");
        at(row + 1, column + 2) = heading("Budget");
    }

    void label(int row, int column, const std::string& text, bool bold = false, bool italic = false)
    {
        TReportCell& cell = at(row, column);
        cell.Kind = TReportKind::Text;
        cell.Text = text;
        cell.Bold = bold;
        cell.Italic = italic;
        // The hint is looked up column first, matching the (column, row) keys of
        // HistoryReportHint. A position with no hint gets an empty string.
        cell.Hint = HistoryReportHint(column, row);
    }

    // Callers pass the same label column they gave label(). The two values go into the two columns
    // to its right.
    void pair(int row, int column, TReportCell actual, TReportCell budget)
    {
        at(row, column + 1) = std::move(actual);
        at(row, column + 2) = std::move(budget);
    }

    // Moves the rows out, so the grid holds no rows afterwards and must not be filled or read
    // again.
    TReportTable take(std::string name) { return { std::move(name), std::move(m_rows) }; }

private:
    static TReportCell heading(const std::string& text)
    {
        TReportCell cell;
        cell.Kind = TReportKind::Text;
        cell.Text = text;
        cell.Bold = true;
        cell.Centred = true;
        cell.Shaded = true;
        return cell;
    }
    std::vector<TReportRow> m_rows;
};

// Fills rows 0-20 of the first block using base() on both sides, unlike the receipts and ongoing
// blocks, which use basePerPeriod().
void propertyBlock(TReportGrid& grid, const TActualData& actuals, const TBudgetData& budget)
{
    const auto type = [&](TJournalItemType code) { return actuals.TotalOfType(code); };
    const TClosingCost& closing = budget.ClosingCosts();
    grid.block(0, 0, "Property");
    grid.label(2, 0, "Purchase Price");
    grid.pair(2, 0, grid.base(type(301)), grid.base(budget.PropertyCosts().PurchasePrice()));
    grid.label(3, 0, "Closing Costs", true);
    // The order must follow the journal types: entry i pairs with type 701 + i on row 4 + i. So
    // Legal Costs reads type 701 on row 4, and Finders Fee reads type 711 on row 14.
    const std::array<std::pair<const char*, const TCostItem*>, 11> costs { {
        { "  Legal Costs", &closing.LegalCosts() },
        { "  Loan App. Fees", &closing.LoanApplicationFees() },
        { "  Mortgage Rego.", &closing.MortgageRegistration() },
        { "  Mortgage Duty", &closing.MortgageDuty() },
        { "  Mortgage Ins.", &closing.MortgageInsurance() },
        { "  Other Borrow", &closing.OtherBorrowingCosts() },
        { "  Stamp Duty", &closing.StampDuty() },
        { "  Building Insp.", &closing.BuildingInspections() },
        { "  Initial Repairs", &closing.MaintenanceCleanUp() },
        { "  Miscellaneous", &closing.Miscellaneous() },
        { "  Finders Fee", &closing.FindersFee() },
    } };
    // The actual total is summed from the per-type amounts shown above it. The budget total comes
    // from the closing costs' own TotalClosingCosts().
    Currency closingTotal;
    for (size_t i = 0; i < costs.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        const Currency amount = type(static_cast<TJournalItemType>(701 + i));
        closingTotal += amount;
        grid.label(row, 0, costs[i].first);
        grid.pair(row, 0, grid.base(amount), grid.base(costs[i].second->Value()));
    }
    grid.label(15, 0, "Total Closing Costs");
    grid.pair(15, 0, grid.base(closingTotal), grid.base(closing.TotalClosingCosts()));
    grid.label(16, 0, "Total Purchase Cost");
    // The actual purchase cost is rebuilt as type 301 plus the closing total summed above.
    grid.pair(16, 0, grid.base(type(301) + closingTotal), grid.base(budget.TotalCost()));
    grid.label(18, 0, "Cash Needed");
    grid.pair(18, 0, grid.base(type(821)), grid.base(budget.CashNeeded()));
    grid.label(20, 0, "Est Current Market Value");
    // Types 308 and 309 are added on the actual side, set against the budget's current market
    // value plus its estimated appreciation.
    grid.pair(20, 0, grid.base(type(308) + type(309)),
        grid.base(budget.PropertyCosts().EstCurrentMarketValue() + budget.PropertyCosts().EstCapitalAppreciation()));
}

void receiptsAndFinance(TReportGrid& grid, const TActualData& actuals, const TBudgetData& budget)
{
    const auto type = [&](TJournalItemType code) { return actuals.TotalOfType(code); };
    // The figures here are built without figure options, unlike returnsBlock, which passes them.
    const TBudgetFigures figures(budget);
    grid.block(0, 3, "Annual Cash Receipts");
    grid.label(2, 3, "Rent");
    grid.pair(2, 3, grid.basePerPeriod(type(321)), grid.basePerPeriod(budget.Rent().AnnualRent()));
    grid.label(3, 3, "Other Receipts");
    grid.pair(3, 3, grid.basePerPeriod(type(322)), grid.basePerPeriod(budget.Rent().AnnualOtherIncome()));
    grid.label(4, 3, "Tax Benefit");
    grid.pair(4, 3, grid.basePerPeriod(type(323)), grid.basePerPeriod(budget.Rent().AnnualTaxBenefit()));
    grid.label(5, 3, "Total");
    grid.pair(
        5, 3, grid.basePerPeriod(type(321) + type(322) + type(323)), grid.basePerPeriod(figures.CashReceipts(bvFull)));

    grid.block(7, 3, "Finance", false);
    // Each loan uses three consecutive journal types from First: First is interest, First + 1
    // principal and First + 2 balance. So the loan reads 802-804 on rows 8-11, and the equity
    // reads 812-814 on rows 13-16.
    const struct {
        int Row;
        const char* Principal;
        const char* Interest;
        const char* Total;
        const char* Balance;
        TJournalItemType First; // interest; principal and balance follow
        const TLoan& Loan;
    } loans[] = {
        { 8, "Loan - Principal", "Loan - Interest", "Total - Loan", "Loan - Balance", 802, budget.Loan() },
        { 13, "Equity - Principal", "Equity - Interest", "Total Equity", "Equity Balance", 812, budget.Equity() },
    };
    for (const auto& loan : loans) {
        const Currency interest = type(loan.First);
        const Currency principal = type(static_cast<TJournalItemType>(loan.First + 1));
        grid.label(loan.Row, 3, loan.Principal);
        // The budget side of the principal, interest and balance rows is a default Currency. Only
        // the total row is set against the budget's annual repayment.
        grid.pair(loan.Row, 3, grid.basePerPeriod(principal), grid.base({}));
        grid.label(loan.Row + 1, 3, loan.Interest);
        grid.pair(loan.Row + 1, 3, grid.basePerPeriod(interest), grid.base({}));
        grid.label(loan.Row + 2, 3, loan.Total);
        grid.pair(
            loan.Row + 2, 3, grid.basePerPeriod(interest + principal), grid.basePerPeriod(loan.Loan.AnnualRepayment()));
        grid.label(loan.Row + 3, 3, loan.Balance);
        // The balance goes through base(), as in the property block, rather than basePerPeriod().
        grid.pair(loan.Row + 3, 3, grid.base(type(static_cast<TJournalItemType>(loan.First + 2))), grid.base({}));
    }
}

void ongoingBlock(TReportGrid& grid, const TActualData& actuals, const TBudgetData& budget)
{
    const auto type = [&](TJournalItemType code) { return actuals.TotalOfType(code); };
    const TOngoingCost& costs = budget.OngoingCosts();
    const TActualFigures actual(actuals);
    const TBudgetFigures figures(budget);
    grid.block(0, 6, "Ongoing Costs");
    grid.label(2, 6, "Loan Payments");
    // Actual loan payments add interest and principal of both the loan (802, 803) and the equity
    // (812, 813), the same types the finance block shows.
    grid.pair(2, 6, grid.basePerPeriod(type(802) + type(803) + type(812) + type(813)),
        grid.basePerPeriod(costs.TotalLoanRepayments()));
    // Entry i pairs with journal type 902 + i on row 3 + i, so the ten rows cover types 902-911 on
    // rows 3-12. Capital Improvements is type 911, the same type profitabilityBlock shows as
    // capital costs.
    const std::array<std::pair<const char*, Currency>, 10> rows { {
        { "Property Management Fees", costs.PropertyManagementFeesWeekly() },
        { "Other Management Costs", costs.OtherManagementCosts() },
        { "Body Corporate", costs.BodyCorporateFees() },
        { "Council Rates", costs.CouncilRates() },
        { "Utility Rates", costs.UtilityRates() },
        { "Land Tax", costs.LandTax() },
        { "Insurance Premiums", costs.InsurancePremiums() },
        { "Maintenance", costs.MaintenanceCostsWeekly() },
        { "Miscellaneous", costs.Miscellaneous() },
        { "Capital Improvements", costs.CapitalCosts() },
    } };
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = 3 + static_cast<int>(i);
        grid.label(row, 6, rows[i].first);
        grid.pair(row, 6, grid.basePerPeriod(type(static_cast<TJournalItemType>(902 + i))),
            grid.basePerPeriod(rows[i].second));
    }
    // Total Cash Payments comes from the figure classes' CashPayments, not from adding the rows
    // above.
    const Currency payments = actual.CashPayments();
    const Currency budgetPayments = figures.CashPayments(bvFull);
    grid.label(14, 6, "Total Cash Payments");
    grid.pair(14, 6, grid.basePerPeriod(payments), grid.basePerPeriod(budgetPayments));
    grid.label(16, 6, "Depreciation");
    grid.pair(16, 6, grid.basePerPeriod(type(912)), grid.basePerPeriod(costs.Depreciation()));
    grid.label(18, 6, "Total Costs");
    // Total Costs adds depreciation to cash payments on each side; on the actual side depreciation
    // is type 912.
    grid.pair(
        18, 6, grid.basePerPeriod(payments + type(912)), grid.basePerPeriod(budgetPayments + costs.Depreciation()));
}

void profitabilityBlock(TReportGrid& grid, const TActualData& actuals, const TBudgetData& budget)
{
    const TActualFigures actual(actuals);
    const TBudgetFigures figures(budget);
    grid.block(22, 0, "Profitability");
    grid.label(24, 0, "Cash Receipts");
    grid.pair(24, 0, grid.flow(actual.CashReceipts()), grid.flow(figures.CashReceipts(bvFull)));
    grid.label(25, 0, "- Cash Payments");
    grid.pair(25, 0, grid.flow(actual.CashPayments()), grid.flow(figures.CashPayments(bvFull)));
    grid.label(26, 0, " = Net Cashflow", true);
    // RedBelowZero wraps the flow cell first and Bold wraps the result, so negative net cashflow
    // is both red and bold.
    grid.pair(26, 0, TShownCells::Bold(TShownCells::RedBelowZero(grid.flow(actual.NetCashFlow()))),
        TShownCells::Bold(TShownCells::RedBelowZero(grid.flow(figures.NetCashFlow(bvFull)))));
    grid.label(27, 0, " + Principal Payments", false, true);
    grid.pair(27, 0, grid.flow(actual.PrincipalPayments()), grid.flow(figures.PrincipalPayments()));
    grid.label(28, 0, " + Capital Costs");
    // Capital costs and depreciation are read straight as journal types 911 and 912 here, as in
    // the ongoing block.
    grid.pair(28, 0, grid.flow(actuals.TotalOfType(911)), grid.flow(budget.OngoingCosts().CapitalCosts()));
    grid.label(29, 0, " - Depreciation");
    grid.pair(29, 0, grid.flow(actuals.TotalOfType(912)), grid.flow(budget.OngoingCosts().Depreciation()));
    grid.label(30, 0, "Net Profit", true);
    grid.pair(30, 0, TShownCells::Bold(TShownCells::RedBelowZero(grid.flow(actual.NetProfit()))),
        TShownCells::Bold(TShownCells::RedBelowZero(grid.flow(figures.NetProfit(bvFull)))));
    grid.label(31, 0, "Unrealised Est. Equity");
    grid.pair(31, 0, grid.flow(actual.UnrealisedEquity()), grid.flow(figures.UnrealisedEquity()));
    grid.label(32, 0, "Gross Profit / Loss");
    grid.pair(32, 0, TShownCells::RedBelowZero(grid.flow(actual.GrossProfitLoss())),
        TShownCells::RedBelowZero(grid.flow(figures.GrossProfitLoss())));
}

void returnsBlock(
    TReportGrid& grid, const TActualData& actuals, const TBudgetData& budget, const TFigureOptions& options)
{
    const TActualFigures actual(actuals, options);
    const TBudgetFigures figures(budget, options);
    grid.block(22, 3, "Returns");
    // Red marks ratios to be shown red when negative; Gross Return is the only one that never
    // turns red. Row 30 is left out here and filled below with the gross equity amount, between
    // NPP on row 29 and the equity percentages on rows 31-32.
    const struct {
        int Row;
        const char* Label;
        Currency Actual;
        Currency Budget;
        bool Red;
    } rows[] = {
        { 24, "Gross Return", actual.GrossReturn(), figures.GrossReturn(bvFull), false },
        { 25, "Net Return", actual.NetReturn(), figures.NetReturn(bvFull), true },
        { 26, "ROI", actual.ROI(), figures.ROI(bvFull), true },
        { 27, "Cash-On-Cash", actual.CashOnCash(), figures.CashOnCash(bvFull), true },
        { 28, "GoER", actual.Goer(), figures.Goer(), true },
        { 29, "NPP", actual.NPP(), figures.NPP(bvFull), true },
        { 31, "Gross Equity", actual.GrossEquityPercent(), figures.GrossEquityPercent(), true },
        { 32, "Net Equity", actual.NetEquityPercent(), figures.NetEquityPercent(), true },
    };
    for (const auto& row : rows) {
        grid.label(row.Row, 3, row.Label);
        // Example: a negative ROI has Red set and comes out red, while a negative Gross Return
        // stays plain because its Red is false.
        grid.pair(row.Row, 3, grid.percent(row.Actual, row.Red && row.Actual < Currency()),
            grid.percent(row.Budget, row.Red && row.Budget < Currency()));
    }
    grid.label(30, 3, "Gross Equity");
    // The gross equity amount goes through standing() rather than percent(), and it is red when
    // negative.
    grid.pair(30, 3, TShownCells::RedBelowZero(grid.standing(actual.GrossEquityAmount())),
        TShownCells::RedBelowZero(grid.standing(figures.GrossEquityAmount())));
}

void otherBlock(TReportGrid& grid, const TCalculatorData& property)
{
    const TPropertyDetails& details = property.DemographicData().PropertyDetails();
    grid.block(22, 6, "Other", false);
    // Dates sit on rows 24-29 in this order. Each date goes in column 7 spanning columns 7 and 8,
    // with its label and hint in column 6.
    const std::array<std::pair<const char*, TDate>, 6> dates { {
        { "Offer", details.OfferDate() },
        { "Offer Lapses", details.OfferLapsesDate() },
        { "Contract Signed", details.ContractSignedDate() },
        { "Contract Unconditional", details.ContractUnconditionalDate() },
        { "Purchase Settlement", details.PurchaseSettlementDate() },
        { "Sale Settlement", details.SaleSettlementDate() },
    } };
    // An empty value gives an Empty cell rather than a Text cell with no text. The cell still
    // spans two columns.
    const auto text = [&](int row, const std::string& value) {
        TReportCell& cell = grid.at(row, 7);
        cell.Kind = value.empty() ? TReportKind::Empty : TReportKind::Text;
        cell.Text = value;
        cell.Span = 2;
    };
    for (size_t i = 0; i < dates.size(); ++i) {
        const int row = 24 + static_cast<int>(i);
        grid.label(row, 6, dates[i].first);
        TReportCell& cell = grid.at(row, 7);
        // Assigning the date cell replaces the whole cell, so Span must be set after the
        // assignment.
        cell = TReportCells::date(dates[i].second);
        cell.Span = 2;
    }
    const TContact& agent = property.DemographicData().SellingAgent().Contact();
    grid.label(31, 6, "Agent Name");
    text(31, agent.Name().FullName());
    grid.label(32, 6, "Agent Contact Phone");
    text(32, agent.Phone().Business());
}

// The journal types in the order the details list them.
std::vector<TJournalItemType> detailTypes()
{
    // Type 0 comes first, then each inclusive range in ascending order. This order is the order in
    // which sections appear in the details table.
    std::vector<TJournalItemType> codes { 0 };
    const auto range = [&](int first, int last) {
        // The bounds are inclusive, so range(821, 821) adds the single code 821.
        for (int code = first; code <= last; ++code)
            codes.push_back(static_cast<TJournalItemType>(code));
    };
    range(301, 309);
    range(321, 323);
    range(701, 711);
    range(801, 804);
    range(811, 814);
    range(821, 821);
    range(901, 912);
    return codes;
}

TReportCell textCell(const std::string& text, bool boldText = false)
{
    TReportCell cell;
    // An empty string makes an Empty cell, so blank descriptions and notes are not Text cells.
    cell.Kind = text.empty() ? TReportKind::Empty : TReportKind::Text;
    cell.Text = text;
    cell.Bold = boldText;
    return cell;
}

} // namespace

std::vector<THistoryEntry> HistoryEntries(const TCalculatorData& property)
{
    std::vector<THistoryEntry> entries;
    // The current year has an empty ID and the title "Current". Each entry points into property
    // and must not outlive it.
    entries.push_back({ {}, "Current", &property.BudgetData(), &property.ActualData() });
    const auto& years = property.History().HistoryYears();
    // Reverse iteration lists the closed years from the last one stored to the first.
    for (auto year = years.rbegin(); year != years.rend(); ++year)
        entries.push_back({ (*year)->ID(), (*year)->Title(), &(*year)->BudgetData(), &(*year)->ActualData() });
    return entries;
}

TReportTable HistoryReportTable(
    const TCalculatorData& property, const THistoryEntry& entry, const THistoryDisplay& display)
{
    // The block functions write disjoint regions, so their call order does not change the grid.
    // take() must come last because it moves the rows out.
    TReportGrid grid(display);
    propertyBlock(grid, *entry.Actuals, *entry.Budget);
    receiptsAndFinance(grid, *entry.Actuals, *entry.Budget);
    ongoingBlock(grid, *entry.Actuals, *entry.Budget);
    profitabilityBlock(grid, *entry.Actuals, *entry.Budget);
    // Only the returns block receives the figure options; the figure objects in the other blocks
    // are built without them.
    returnsBlock(grid, *entry.Actuals, *entry.Budget, display.Summary.Options);
    otherBlock(grid, property);
    return grid.take(entry.Title);
}

std::vector<THistorySection> HistorySections(const TActualData& actuals)
{
    std::vector<THistorySection> sections;
    for (const TJournalItemType code : detailTypes()) {
        const TJournalItems items = actuals.ItemsOfType(code);
        // A type is skipped when it has no items, or when its items total zero, as with a +100 and
        // a -100 entry.
        if (items.Count() == 0 || items.Total() == Currency())
            continue;
        sections.push_back({ code, { items.begin(), items.end() }, items.Total() });
    }
    return sections;
}

TReportTable HistoryDetailsTable(const TActualData& actuals, const THistoryDisplay& display)
{
    const TShownCells shown(display);
    // Amounts go through base(), and only the Total row's amount is bold.
    const auto money = [&shown](Currency amount, bool boldText) {
        TReportCell cell = shown.base(amount);
        cell.Bold = boldText;
        return cell;
    };
    TReportTable table { "Details", {} };
    TReportRow header;
    for (const char* caption : { "Date", "Amount", "Description", "Notes" }) {
        TReportCell cell = textCell(caption, true);
        // The chained assignment sets both Centred and Shaded to true.
        cell.Centred = cell.Shaded = true;
        header.push_back(cell);
    }
    table.Rows.push_back(header);
    const std::vector<THistorySection> sections = HistorySections(actuals);
    for (const THistorySection& found : sections) {
        TReportCell section = textCell(JournalItemTypeText(found.Type), true);
        section.Centred = section.Shaded = true;
        section.Span = 4;
        // The section row is one cell spanning all four columns, followed by three default cells,
        // so every row keeps four cells.
        table.Rows.push_back({ section, {}, {}, {} });
        for (const TJournalItem* item : found.Items)
            table.Rows.push_back({ TReportCells::date(item->Date()), money(item->Amount(), false),
                textCell(item->Descritpion()), textCell(item->Notes()) });
        table.Rows.push_back({ textCell("Total", true), money(found.Total, true), {}, {} });
    }
    // The closing blank row is added only when at least one section was written. A journal with
    // nothing to show gives just the header row.
    if (!sections.empty())
        table.Rows.push_back(TReportRow(4));
    return table;
}

} // namespace pl
