// proplens-cli figures: every figure of every property and closed year of a portfolio.
#include "cli/commands.h"
#include "cli/figure_record.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/reports/budget_summary.h"

namespace pl::cli {

// Returned unchanged as the command's output when help is asked for; it describes the options that
// RunFigures checks.
const char* const FiguresHelp = "Usage: proplens-cli figures FILE [--format json|csv] [--equity-cash-on-cash]\n"
                                "                            [--experience N] [--display [--div-mode N]]\n"
                                "\n"
                                "Reads the portfolio file FILE as the program does and prints the figures of\n"
                                "every property: the budget, the actuals and each closed year of its history.\n"
                                "The actuals end with the year's risk figures, judged with the rate and the\n"
                                "loan-to-value ratio of the same budget (\"RiskFreeReturn\", and the tests\n"
                                "\"DangerMoneyMultiple\", \"NPPv3I\", \"ProfitRiskAssessment\"); the totals\n"
                                "the Actual page shows are \"NetSaleProceeds\", \"CashReceipts\" (Total\n"
                                "Income), \"TotalClosingCosts\", \"TotalCost\" (Purchase Price Total),\n"
                                "\"TotalLoanRepayments\", \"CashPayments\" (Total Cash Payments) and\n"
                                "\"TotalOngoing\" (Ongoing Costs Total). In JSON each property also lists its\n"
                                "\"journal\": [{\"ID\", \"Date\", \"ItemType\", \"Amount\", \"Description\",\n"
                                "\"Notes\"}] in journal order.\n"
                                "\n"
                                "Options:\n"
                                "  --format json           (default) one JSON document: {\"portfolio\": {\"ID\",\n"
                                "                          \"Title\"}, \"properties\": [{\"key\", \"ID\", \"Title\",\n"
                                "                          \"PropertyType\", \"budget\", \"actual\", \"journal\",\n"
                                "                          \"history\"}]}\n"
                                "  --format csv            one row per property and year, a column per figure\n"
                                "  --equity-cash-on-cash   cash on cash and payback count the equity amount with\n"
                                "                          the cash needed (the program's option, off by default)\n"
                                "  --experience N          the investor's experience for the danger money\n"
                                "                          multiple: 0 novice (default), 1 average, 2 expert\n"
                                "  --display               (JSON) each property also gets \"display\": the budget\n"
                                "                          summary's four grids as the screen shows them, each\n"
                                "                          row {\"label\", \"cells\": [{\"text\", \"value\", \"red\",\n"
                                "                          \"verdict\"}]} for the full year and the occupancy;\n"
                                "                          money without a symbol, with cents, in the file's\n"
                                "                          currency\n"
                                "  --div-mode N            the display period of --display in periods a year:\n"
                                "                          52 (default), 26, 12, 4, 2 or 1\n"
                                "\n"
                                "Amounts, rates, percentages, ratios and years are strings with exactly four\n"
                                "decimals and \".\" (\"-12232.4000\"); whole numbers (years of ownership, weeks,\n"
                                "periods, frequencies, loan amounts, thresholds) are numbers. A risk test is\n"
                                "{\"value\", \"applicable\", \"pass\"}; when it does not apply its value is\n"
                                "\"0.0000\" and pass is null. The file is only read.\n"
                                "\n"
                                "Exit status: 0 on success; 2 when the arguments are wrong or FILE is missing or\n"
                                "cannot be read.\n";

namespace {

// The budget summary's grids as one JSON object, keyed by grid name.
std::string DisplayCellsJson(const TBudgetData& budget, const TFigureOptions& options, int32_t periods)
{
    // Renders the budget summary for the given number of display periods per year, with the same
    // figure options, as one JSON object. Each grid name keys an array of its value rows.
    TSummaryDisplay shown;
    shown.PeriodsPerYear = periods;
    shown.Options = options;
    TJsonObject grids;
    for (const TSummaryGrid& grid : BudgetSummaryGrids(budget, shown)) {
        std::vector<TJsonObject> rows;
        for (const TSummaryRow& row : grid.Rows) {
            // Rows of any other kind are left out of the JSON.
            if (row.Type != TSummaryRow::Kind::Values)
                continue;
            std::vector<TJsonObject> cells;
            for (const TReportCell& cell : row.Cells) {
                // Any verdict other than Pass or Fail is written as "none".
                const char* verdict = cell.Verdict == TVerdict::Pass ? "pass"
                    : cell.Verdict == TVerdict::Fail                 ? "fail"
                                                                     : "none";
                cells.push_back(TJsonObject()
                                    .text("text", cell.Text)
                                    .amount("value", cell.Value)
                                    .boolean("red", cell.Red)
                                    .text("verdict", verdict));
            }
            rows.push_back(TJsonObject().text("label", row.Label).objects("cells", cells));
        }
        grids.objects(grid.Name, rows);
    }
    return grids.str();
}

} // namespace

// Every option is checked before the portfolio file is opened, so argument errors never read FILE.
// The figures of each property are then built in the session's order and written in the chosen
// format.
TCommandResult RunFigures(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("figures", text)); };
    // Two flags and three valued options are declared.
    TArgs parsed({ "--equity-cash-on-cash", "--display" }, { "--format", "--experience", "--div-mode" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli figures --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(FiguresHelp);
    if (parsed.positional().size() != 1)
        return fail("expected FILE (see proplens-cli figures --help)");

    TFigureOptions options;
    options.UseEquityCashOnCash = parsed.has("--equity-cash-on-cash");
    if (const auto experience = parsed.value("--experience")) {
        // Only the exact one-character texts are accepted, so "01" or " 1" is rejected.
        // Subtracting '0' then maps "1" to 1, and likewise 0 and 2.
        if (*experience != "0" && *experience != "1" && *experience != "2")
            return fail("--experience must be 0, 1 or 2, not \"" + *experience + "\"");
        options.DMMExperience = (*experience)[0] - '0';
    }
    const std::string format = parsed.value("--format").value_or("json");
    if (format != "json" && format != "csv")
        return fail("--format must be json or csv, not \"" + format + "\"");

    const bool display = parsed.has("--display");
    // The period count is read and checked before the pairing checks below, so a bad --div-mode
    // value is reported even when --display is missing. Without the option it is 52.
    const Result<int32_t> periods = divModeOption(parsed, 52);
    if (!periods)
        return fail(periods.error());
    // --div-mode is meaningful only with --display, and --display only with JSON output; either
    // mismatch is a bad-input error.
    if (parsed.value("--div-mode") && !display)
        return fail("--div-mode goes with --display");
    if (display && format != "json")
        return fail("--display goes with --format json");

    const std::string& fileName = parsed.positional()[0];
    auto opened = TPortfolioSession::Open(fileName);
    if (!opened)
        return fail(opened.error());
    // The reference stays valid only while opened is alive, which is until the function returns.
    const TPortfolioSession& portfolio = *opened.value();

    TPortfolioFigures figures;
    figures.ID = portfolio.Header().ID;
    figures.Title = portfolio.Header().Title;
    // An index is used because Key(i) and Properties()[i] describe the same property.
    for (size_t i = 0; i < portfolio.Properties().size(); ++i) {
        figures.Properties.push_back(PropertyFigures(portfolio.Key(i), *portfolio.Properties()[i], options));
        // Display cells are built from the live budget only; closed years get none.
        if (display)
            figures.Properties.back().DisplayJson
                = DisplayCellsJson(portfolio.Properties()[i]->BudgetData(), options, periods.value());
    }
    // The format is already known to be json or csv at this point.
    return TCommandResult::ok(format == "csv" ? FiguresToCsv(figures) : FiguresToJson(figures));
}

} // namespace pl::cli
