/*
 * Builds the master summary grid from a static table of row rules. Each rule maps a grid row to a
 * key, a label, a cell kind, its styling, a red rule and a lambda that reads one yearly value from
 * a summary block or its ratios. MasterSummaryRows computes the ratios of the first three blocks
 * once. It then runs every rule against each of those blocks, flags red through isRed and divides
 * flow rows into the display period. Headers and titles are fixed lists that fill row 0 and the
 * gap rows between the figure rows.
 */
#include "core/reports/master_summary_rows.h"

#include "core/calc/currency_conversion.h"
#include "core/calc/summary_ratios.h"

#include <functional>

namespace pl {

namespace {

// Which test turns a cell red. None is never red, Negative is red below zero, and Above52 is red
// past 52 units. BelowReceipts looks at the block rather than the row's value.
enum class TRedRule : uint8_t { None, Negative, Above52, BelowReceipts };

// How one row reads its value from a block and its ratios.
struct TRowRule {
    // Grid row the values land in. Rows 1, 10, 19, 27 and 31 are left free for
    // MasterSummaryTitles, and row 0 is left for the headers.
    int Row;
    const char* Key;
    const char* Label;
    TSummaryCellKind Kind;
    // Money divided into the display period.
    bool Divided;
    // Applied to the yearly value before any division into periods.
    TRedRule Red;
    bool Bold;
    bool Italic;
    // Reads the yearly figure. Percentages and years also come back as Currency, so every row
    // fills the same Values array.
    std::function<Currency(const TSummaryBlock&, const TSummaryRatios&)> Value;
};

using K = TSummaryCellKind;
using R = TRedRule;
using B = TSummaryBlock;
using Q = TSummaryRatios;

// Built once on first call and kept for the program's life. Its order is the order of the rows
// MasterSummaryRows returns.
const std::vector<TRowRule>& rowRules()
{
    // PaybackPeriod is wrapped with Currency::fromUnits because the ratio is held as a plain
    // number rather than as Currency.
    static const std::vector<TRowRule> rules {
        { 2, "PurchasePrice", "Purchase Price", K::Money, false, R::None, false, false,
            [](const B& b, const Q&) { return b.PurchasePrice; } },
        { 3, "ClosingCosts", "Closing Costs", K::Money, false, R::None, false, false,
            [](const B& b, const Q&) { return b.ClosingCosts; } },
        { 4, "TotalBorrowed", "Total Borrowed", K::Money, false, R::None, false, false,
            [](const B& b, const Q&) { return b.TotalFinanced; } },
        { 5, "CashNeeded", "Cash Needed", K::Money, false, R::None, false, false,
            [](const B& b, const Q&) { return b.CashNeeded; } },
        { 6, "LoanRepayments", "Loan Repayments", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.LoanRepayments; } },
        { 7, "EquityRepayments", "Equity Repayments", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.EquityRepayments; } },
        { 8, "OngoingCosts", "Ongoing Costs", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.TotalOngoingCosts; } },
        { 9, "Rent", "Rent @52 Wks", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.AnnualRent; } },
        { 11, "CashReceipts", "Cash Receipts", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.CashReceipts; } },
        { 12, "CashPayments", "- Cash Payments", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.CashPayments; } },
        { 13, "NetCashFlow", " = Net Cash Flow", K::Money, true, R::Negative, true, false,
            [](const B& b, const Q&) { return b.NetCashFlow; } },
        { 14, "PrincipalPayments", " + Principal Payments", K::Money, true, R::None, false, true,
            [](const B& b, const Q&) { return b.PrincipalPayments; } },
        { 15, "CapitalCosts", " + Capital Costs", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.CapitalCosts; } },
        { 16, "Depreciation", " - Depreciation", K::Money, true, R::None, false, false,
            [](const B& b, const Q&) { return b.Depreciation; } },
        { 17, "NetProfit", "Net Profit", K::Money, true, R::Negative, true, false,
            [](const B& b, const Q&) { return b.NetProfit; } },
        { 18, "AfterAppreciation", " = After Appreciation", K::Money, true, R::Negative, false, true,
            [](const B& b, const Q&) { return b.NetProfitWithAppreciation; } },
        { 20, "GrossReturn", "Gross Return", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.GrossReturn; } },
        { 21, "NetReturn", "Net Return", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.NetReturn; } },
        { 22, "ROI", "ROI", K::Percent, false, R::Negative, false, false, [](const B&, const Q& q) { return q.ROI; } },
        { 23, "CashOnCash", "Cash on Cash", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.CashOnCash; } },
        { 24, "PaybackPeriod", "Payback Period", K::Years, false, R::Negative, false, false,
            [](const B&, const Q& q) { return Currency::fromUnits(q.PaybackPeriod); } },
        { 25, "GoER", "GoER", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.GoER; } },
        { 26, "NPP", "NPP", K::Percent, false, R::Negative, false, false, [](const B&, const Q& q) { return q.NPP; } },
        // Equity is what the properties are worth above their cost: a standing amount,
        // the same whatever period the flows are shown for.
        { 28, "GrossEquity", "Gross Equity", K::Money, false, R::Negative, false, false,
            [](const B& b, const Q&) { return b.GrossEquity; } },
        { 29, "GrossEquityPercent", "Gross Equity", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.GrossEquityPercent; } },
        { 30, "NetEquityPercent", "Net Equity", K::Percent, false, R::Negative, false, false,
            [](const B&, const Q& q) { return q.NetEquityPercent; } },
        { 32, "Occupancy", "Occupancy", K::Weeks, false, R::Above52, false, false,
            [](const B& b, const Q&) { return b.BEOccupancy; } },
        { 33, "BECashReceipts", "Cash Receipts", K::Money, true, R::BelowReceipts, false, false,
            [](const B& b, const Q&) { return b.BECashReceipts; } },
    };
    return rules;
}

// Says whether one cell of a row is red. Every rule but BelowReceipts tests the value itself.
bool isRed(TRedRule rule, Currency value, const TSummaryBlock& block)
{
    switch (rule) {
    case R::Negative:
        return value < Currency();
    case R::Above52:
        // Counts in whole units: 53 is red, while exactly 52 is not.
        return value > Currency::fromUnits(52);
    case R::BelowReceipts:
        // Ignores value and compares the block's own yearly receipts with its break-even receipts.
        // For example, receipts of 20,000 against a break-even of 22,000 make the cell red.
        return block.CashReceipts < block.BECashReceipts;
    case R::None:
        break;
    }
    return false;
}

} // namespace

// Column 0 is a fixed caption, and each other column shows its block's name with that block's
// Count.
std::array<std::string, 4> MasterSummaryHeaders(const TPortfolioSummary& summary)
{
    const auto named = [&](const char* name, TSummaryBlockIndex block) {
        // For example, a block with two properties gives "Own [2]".
        return std::string(name) + " [" + std::to_string(summary.Blocks[block].Count) + "]";
    };
    return { "Budget Figures", named("Evaluating", sbEvaluating), named("Own", sbOwn), named("All", sbAllButSold) };
}

// Built once and kept for the program's life. Its rows are exactly the gaps left in rowRules.
const std::vector<TMasterSummaryTitle>& MasterSummaryTitles()
{
    static const std::vector<TMasterSummaryTitle> titles {
        { 1, "SUMMARY" },
        { 10, "PROFITABILITY" },
        { 19, "RETURN" },
        { 27, "EQUITY" },
        { 31, "BREAK EVEN" },
    };
    return titles;
}

// Fills one TMasterSummaryRow per rule, copying the rule's styling and evaluating it against
// blocks 0 to 2 of summary.
std::vector<TMasterSummaryRow> MasterSummaryRows(
    const TPortfolioSummary& summary, int32_t periodsPerYear, bool useEquityCashOnCash)
{
    // Computed once per block rather than once per row, because every percent and years rule reads
    // from them.
    std::array<TSummaryRatios, 3> ratios;
    // Reads summary.Blocks by position, so Blocks must hold at least three entries.
    for (size_t block = 0; block < ratios.size(); ++block)
        ratios[block] = SummaryRatios(summary.Blocks[block], useEquityCashOnCash);

    std::vector<TMasterSummaryRow> rows;
    rows.reserve(rowRules().size());
    // Passing one as both the base and the display rate leaves the amount in its currency.
    // DisplayAmount then only divides it into periods.
    const Currency one = Currency::fromUnits(1);
    for (const TRowRule& rule : rowRules()) {
        TMasterSummaryRow row;
        row.Row = rule.Row;
        row.Key = rule.Key;
        row.Label = rule.Label;
        row.Kind = rule.Kind;
        row.Bold = rule.Bold;
        row.Italic = rule.Italic;
        for (size_t block = 0; block < ratios.size(); ++block) {
            const TSummaryBlock& figures = summary.Blocks[block];
            const Currency yearly = rule.Value(figures, ratios[block]);
            // Red is judged on the undivided yearly value, so dividing and rounding cannot change
            // the flag.
            row.Red[block] = isRed(rule.Red, yearly, figures);
            // Only Divided rules are split into periods. For example, a yearly 5,200 with
            // periodsPerYear 52 shows 100, while prices, equity and ratios are shown as they are.
            row.Values[block] = rule.Divided ? DisplayAmount(yearly, one, one, periodsPerYear) : yearly;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pl
