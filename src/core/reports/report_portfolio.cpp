// The portfolio summary report: the master summary's blocks, a page per portfolio.
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/reports/master_summary.h"
#include "core/reports/master_summary_rows.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"

#include <algorithm>
#include <map>

namespace pl {

namespace {

using C = TReportCells;

// A report row: its caption and the master summary row it shows ("" for the net
// purchase price, the one figure the Home tab does not show).
struct TLine {
    // Printed as it stands; the leading blanks and signs give the indentation.
    const char* Caption;
    // An empty key makes summaryTable add purchase price and closing costs itself.
    const char* Key;
};

// Span is the number of columns the title covers: the caption plus the three blocks.
struct TSection {
    const char* Title;
    int Span;
    std::vector<TLine> Lines;
};

const std::vector<TSection>& sections()
{
    // Built once on first use; "Return" has no lines, so it prints only its title row.
    static const std::vector<TSection> all {
        { "Summary", 4,
            { { "Purchase Price", "PurchasePrice" }, { " + Closing Costs", "ClosingCosts" },
                { "  = Net Purchase Price", "" }, { "Total Borrowed", "TotalBorrowed" },
                { "Cash Needed", "CashNeeded" }, { "Loan Repayment", "LoanRepayments" },
                { "Equity Repayment", "EquityRepayments" }, { "Ongoing Costs", "OngoingCosts" },
                { "Rent @ 52 Weeks", "Rent" } } },
        { "Profitability", 4,
            { { "Cash Receipts", "CashReceipts" }, { " - Cash Payments", "CashPayments" },
                { "  = Net Cash Flow", "NetCashFlow" }, { "  + Principal Payments", "PrincipalPayments" },
                { "  + Capital Costs", "CapitalCosts" }, { "  - Depreciation", "Depreciation" },
                { "  = Net Profit", "NetProfit" }, { " = After Appreciation", "AfterAppreciation" } } },
        { "Return", 4, {} },
        { "Earnings", 4,
            { { "Gross Return", "GrossReturn" }, { "Net Return", "NetReturn" }, { "Cash On Cash", "CashOnCash" },
                { "Payback Period", "PaybackPeriod" } } },
        { "Equity", 4,
            { { "Gross Equity", "GrossEquity" }, { "Gross Equity", "GrossEquityPercent" },
                { "Net Equity", "NetEquityPercent" } } },
        { "Break Even", 4, { { "Occupancy", "Occupancy" }, { "Cash Receipts", "BECashReceipts" } } },
    };
    return all;
}

TReportCell shown(const TReportCells& cells, TSummaryCellKind kind, Currency value)
{
    // Money and any other kind fall through to the base cell. PortfolioSummaryReport gives that
    // cell the display symbol, because the amounts are already converted.
    switch (kind) {
    case TSummaryCellKind::Percent:
        return cells.percent(value);
    case TSummaryCellKind::Years:
        return cells.whole(value, " years");
    case TSummaryCellKind::Weeks:
        return cells.whole(value, " weeks");
    case TSummaryCellKind::Money:
        break;
    }
    return cells.base(value);
}

TReportTable summaryTable(const TPortfolioSummary& summary, const TSummaryDisplay& display, const TReportCells& cells)
{
    // Rows are looked up by key, so the order of sections() decides the layout; if a key appears
    // twice, emplace keeps the first row.
    std::map<std::string, TMasterSummaryRow> byKey;
    for (TMasterSummaryRow& row :
        MasterSummaryRows(summary, ReportPeriods(display.PeriodsPerYear), display.Options.UseEquityCashOnCash))
        byKey.emplace(row.Key, std::move(row));
    TReportTable table { "Portfolio Summary", {} };
    // An empty corner cell sits above the captions.
    TReportRow header { C::text("") };
    for (const char* column : { "Evaluating", "Own", "All" }) {
        TReportCell cell = C::title(column, 1)[0];
        cell.Centred = true;
        header.push_back(cell);
    }
    table.Rows.push_back(header);
    for (const TSection& section : sections()) {
        table.Rows.push_back(C::title(section.Title, section.Span));
        for (const TLine& line : section.Lines) {
            TReportRow row { C::caption(line.Caption) };
            // Blocks 0 to 2 follow the header: Evaluating, Own, All.
            for (size_t block = 0; block < 3; ++block) {
                // Tests for the empty key.
                if (*line.Key == 0) {
                    const TSummaryBlock& figures = summary.Blocks[block];
                    // A price of 500000 and closing costs of 20000 show as 520000 in that block.
                    row.push_back(cells.base(figures.PurchasePrice + figures.ClosingCosts));
                    continue;
                }
                // at throws std::out_of_range if the master rows lack the key.
                const TMasterSummaryRow& found = byKey.at(line.Key);
                TReportCell cell = shown(cells, found.Kind, found.Values[block]);
                // Red is flagged per block, as the master summary row marks it.
                cell.Red = found.Red[block];
                row.push_back(cell);
            }
            table.Rows.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace

TReport PortfolioSummaryReport(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::vector<std::string>& portfolioIDs, bool withTotal, const std::string& displayCurrencyID,
    const TSummaryDisplay& display, const TProgress& progress)
{
    THistoryDisplay look;
    look.Summary = display;
    // The symbol is looked up once and printed on every page.
    look.Summary.Symbol = currencies.FindCurrency(displayCurrencyID).CurrencySymbol();
    // The blocks already hold display-currency amounts: shown as they are.
    look.BaseSymbol = look.Summary.Symbol;
    const TReportCells cells(look);

    // Walking the manager's list gives its order. A repeated ID adds no second page, and an ID
    // with no portfolio is skipped.
    std::vector<const TPortfolio*> chosen;
    for (const auto& portfolio : portfolios.Portfolios())
        if (std::find(portfolioIDs.begin(), portfolioIDs.end(), portfolio->ID()) != portfolioIDs.end())
            chosen.push_back(portfolio.get());

    TReport report { "Proplens: Portfolio Summary Report", {} };
    const auto addPage = [&](const std::string& title, const std::vector<std::string>& ids) {
        // Each page summarises its own IDs afresh, with amounts converted into the display
        // currency.
        const TPortfolioSummary summary = SummarisePortfolios(portfolios, currencies, displayCurrencyID, ids);
        report.Pages.push_back({ title, false, { summaryTable(summary, look.Summary, cells) }, {}, {} });
    };
    // A total of one portfolio would only repeat its own page.
    const bool total = withTotal && chosen.size() >= 2;
    // With three portfolios and a total, there are 4 steps: the total is step 0 and the portfolios
    // are steps 1 to 3.
    const size_t steps = chosen.size() + (total ? 1 : 0);
    if (total) {
        // Stopping here returns a report with no pages.
        if (!reportProgress(progress, 0, steps, "Summary Total for All"))
            return report;
        std::vector<std::string> ids;
        for (const TPortfolio* portfolio : chosen)
            ids.push_back(portfolio->ID());
        addPage("Summary Total for All", ids);
    }
    for (const TPortfolio* portfolio : chosen) {
        // The number of pages built so far is the step number; a stop returns the pages done.
        if (!reportProgress(progress, report.Pages.size(), steps, portfolio->Title()))
            break;
        addPage("Summary Total for " + portfolio->Title(), { portfolio->ID() });
    }
    return report;
}

} // namespace pl
