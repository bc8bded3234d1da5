// proplens-cli summary: the Home tab's master summary of a program folder.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/reports/master_summary.h"
#include "core/reports/master_summary_rows.h"
#include "core/store/config_dao.h"

#include <filesystem>

namespace pl::cli {

// Printed as the whole output of --help with status 0. The keys it lists must match those that
// RunSummary writes.
const char* const SummaryHelp
    = "Usage: proplens-cli summary --app-folder DIR [--portfolio ID] [--div-mode N]\n"
      "\n"
      "Opens the program folder DIR as the program starts and prints the master\n"
      "summary of its Home tab: for the Evaluating, Own and All blocks the count and\n"
      "every figure, in the display currency of the preferences. Without --app-folder,\n"
      "DIR is the data folder of this copy: the user's (\"~/.local/share/proplens\")\n"
      "for an installed copy.\n"
      "\n"
      "Options:\n"
      "  --portfolio ID   only the portfolio of that ID (default: every portfolio)\n"
      "  --div-mode N     periods per year the flows are divided into: 52, 26, 12, 4,\n"
      "                   2 or 1 (default: the period the program last showed)\n"
      "\n"
      "Output: {\"portfolio\": ID or null, \"divMode\", \"currency\": {\"ID\", \"Symbol\"},\n"
      "\"blocks\": [{\"name\", \"header\", \"count\", \"figures\": {KEY: value}}]}. Money is\n"
      "shown per period where the program divides it; percentages are in percent;\n"
      "\"PaybackPeriod\" is in years and \"Occupancy\" in weeks. Values are strings\n"
      "with exactly four decimals and \".\". Each figure's red flag is listed under\n"
      "\"red\" by key. No figure is saved (a version-0 file gets its new name, as at\n"
      "the program's start).\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, DIR is not a\n"
      "folder or no portfolio has the ID.\n";

namespace {

// The order must match the block indices 0, 1 and 2 used for summary.Blocks, row.Values and
// row.Red in RunSummary.
const char* const kBlockNames[] = { "Evaluating", "Own", "All" };

} // namespace

TCommandResult RunSummary(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("summary", text)); };
    TArgs parsed({}, { "--app-folder", "--portfolio", "--div-mode" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli summary --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(SummaryHelp);
    // The command takes no positional arguments; the first stray one is named in the error.
    if (!parsed.positional().empty())
        return fail("unexpected argument \"" + parsed.positional()[0] + "\" (see proplens-cli summary --help)");
    // When appFolderOption yields no folder, the command stops here before anything is opened.
    const auto folder = appFolderOption(parsed);
    if (!folder)
        return fail("--app-folder DIR is required (see proplens-cli summary --help)");
    std::error_code ec;
    // The error_code overload makes a filesystem error count as not a folder instead of throwing.
    if (!std::filesystem::is_directory(*folder, ec))
        return fail("the program folder \"" + *folder + "\" is not a folder");
    // The default of 0 marks --div-mode as not given, and the stored display period is used in its
    // place further down.
    const Result<int32_t> divMode = divModeOption(parsed, 0);
    if (!divMode)
        return fail(divMode.error());
    int32_t periods = divMode.value();

    TCliPrompts prompts;
    // Opens the folder as the program does at start; questions it would ask go through the
    // command-line prompts object.
    TProgramSession session(*folder, prompts);
    const std::string portfolioID = parsed.value("--portfolio").value_or("");
    // An empty ID means every portfolio, so it is only looked up when one is given.
    if (!portfolioID.empty() && !session.Portfolios().FindPortfolio(portfolioID))
        return fail("no portfolio of \"" + *folder + "\" has the ID \"" + portfolioID + "\"");
    if (periods == 0) {
        // As the program starts: only the low seven bits name the period.
        const int index = DisplayPeriodIndex(session.Config().DivMode() & 0x7F);
        // A stored period that names no display period falls back to 52, weekly.
        periods = index >= 0 ? PeriodsPerYear(index) : 52;
    }

    const std::string currencyID = session.Config().CurrencyID();
    const TCurrencyItem& currency = session.Currencies().FindCurrency(currencyID);
    // Every figure is converted into the display currency from the preferences, and the same ID
    // selects the currency reported in the output.
    const TPortfolioSummary summary
        = SummarisePortfolios(session.Portfolios(), session.Currencies(), currencyID, portfolioID);
    const std::vector<TMasterSummaryRow> rows
        = MasterSummaryRows(summary, periods, session.Config().UseEquityCashOnCash());
    // The headers have four entries; block b takes header b + 1, so entry 0 is not used here.
    const std::array<std::string, 4> headers = MasterSummaryHeaders(summary);

    std::vector<TJsonObject> blocks;
    for (size_t block = 0; block < 3; ++block) {
        TJsonObject figures;
        std::vector<std::string> red;
        for (const TMasterSummaryRow& row : rows) {
            // Each row gives one value per block under the same key, so every block lists the same
            // figure keys.
            figures.amount(row.Key, row.Values[block]);
            if (row.Red[block])
                red.push_back(row.Key);
        }
        // Each figure whose red flag is set for this block is listed by key under red.
        blocks.push_back(TJsonObject()
                             .text("name", kBlockNames[block])
                             .text("header", headers[block + 1])
                             .number("count", summary.Blocks[block].Count)
                             .object("figures", figures)
                             .texts("red", red));
    }
    TJsonObject out;
    if (portfolioID.empty())
        out.null("portfolio");
    else
        out.text("portfolio", portfolioID);
    // Reports the period count after any fallback, so it is always the value the figures were
    // divided by.
    out.number("divMode", periods)
        .object("currency", TJsonObject().text("ID", currency.ID()).text("Symbol", currency.CurrencySymbol()))
        .objects("blocks", blocks);
    return TCommandResult::ok(out.str() + "\n");
}

} // namespace pl::cli
