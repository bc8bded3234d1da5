// proplens-cli report: the rows of a printed report, as JSON, text or a workbook.
#include "cli/commands.h"
#include "cli/portfolio_session.h"
#include "cli/report_json.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/platform/atomic_file.h"
#include "core/reports/portfolio_display.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_text.h"
#include "core/store/config_dao.h"
#include "core/store/currency_dao.h"

#include <filesystem>
#include <sstream>

namespace pl::cli {

const char* const ReportHelp = "Usage: proplens-cli report details|budget|actuals|performance FILE KEY [options]\n"
                               "       proplens-cli report summary [DIR] [options]\n"
                               "\n"
                               "Prints the rows of a printed report, the same rows the preview lays out. The\n"
                               "property reports read the property stored under KEY (\"P000\", ...) in the\n"
                               "portfolio file FILE; the portfolio summary opens the program folder DIR as the\n"
                               "program starts and shows its portfolios in the currency of the preferences.\n"
                               "Without DIR (or --app-folder DIR), DIR is the data folder of this copy: the\n"
                               "user's (\"~/.local/share/proplens\") for an installed copy.\n"
                               "\n"
                               "Options:\n"
                               "  --years LIST         budget and actuals: the years, comma-separated titles\n"
                               "                       (\"Current,2007\"); default every year, newest first\n"
                               "  --include WHAT       performance: budget, actuals or all (default all)\n"
                               "  --gallery            details: add the page of pictures\n"
                               "  --app-folder DIR     details: the program folder holding images/KEY's ID;\n"
                               "                       summary: the program folder, as DIR\n"
                               "  --currency-file F    property reports: the currency list (Currency.xml) for\n"
                               "                       the portfolio's base and display currencies\n"
                               "  --portfolio ID       summary: a portfolio to show (repeatable; default all)\n"
                               "  --total              summary: a first page adding the chosen portfolios\n"
                               "                       (when two or more are chosen)\n"
                               "  --div-mode N         periods per year: 52, 26, 12, 4, 2 or 1 (default: the\n"
                               "                       property's, or the program's last for the summary)\n"
                               "  --format F           json (default), text or xlsx\n"
                               "  --out OUT            write to OUT instead of stdout (required for xlsx)\n"
                               "\n"
                               "JSON: {\"title\", \"pages\": [{\"title\", \"landscape\", \"tables\": [{\"name\",\n"
                               "\"rows\": [{\"cells\": [{\"text\", \"kind\", \"value\"?, \"span\"?, \"red\"?}]}]}],\n"
                               "\"pictures\"}]}; \"kind\" is empty, text, money, percent, number or date;\n"
                               "money, percentages and numbers carry \"value\" as a string with four decimals,\n"
                               "dates as yyyy-mm-dd.\n"
                               "\n"
                               "The workbook has one sheet per page (a page of pictures only has none), numbers\n"
                               "as numbers and dates as dates; the sheet of the performance report's\n"
                               "\"Charts\" page holds each chart's series, one row per year.\n"
                               "\n"
                               "Exit status: 0 on success; 2 when the arguments are wrong, a file or the\n"
                               "program folder cannot be read, KEY, a year or a portfolio is unknown, or OUT\n"
                               "cannot be written.\n";

namespace {

using TFail = std::function<TCommandResult(const std::string&)>;

std::vector<std::string> commaList(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

TCommandResult output(const TArgs& parsed, const TReport& report, const TFail& fail)
{
    const std::string format = parsed.value("--format").value_or("json");
    const auto out = parsed.value("--out");
    if (format == "xlsx") {
        if (!out)
            return fail("--format xlsx needs --out OUT");
        const std::string error = SaveReportWorkbook(*out, report);
        return error.empty() ? TCommandResult::ok({}) : fail(error);
    }
    if (format != "json" && format != "text")
        return fail("--format must be json, text or xlsx, not \"" + format + "\"");
    const std::string text = format == "json" ? ReportJson(report) : ReportText(report);
    if (!out)
        return TCommandResult::ok(text);
    const Status written = writeFileAtomic(*out, text);
    return written ? TCommandResult::ok({}) : fail("cannot write \"" + *out + "\": " + written.error());
}

TCommandResult propertyReport(const std::string& kind, const TArgs& parsed, const TFail& fail)
{
    if (parsed.positional().size() != 3)
        return fail("expected " + kind + " FILE KEY (see proplens-cli report --help)");
    const std::string& fileName = parsed.positional()[1];
    const std::string& key = parsed.positional()[2];
    const auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    const TPortfolioHeader& header = opened.value().Portfolio->Header();

    std::unique_ptr<TCurrencyDAO> currencyStore;
    if (const auto currencyFile = parsed.value("--currency-file")) {
        if (auto problem = checkInputFile(*currencyFile))
            return fail(*problem);
        currencyStore = std::make_unique<TCurrencyDAO>(*currencyFile);
        if (!currencyStore->OpenStatus())
            return fail(currencyStore->OpenStatus().error());
    }
    const TCurrencyManager currencies(currencyStore.get());
    const Result<int32_t> periods = divModeOption(parsed, property->DisplayDivision());
    if (!periods)
        return fail(periods.error());
    TSummaryDisplay settings;
    settings.PeriodsPerYear = periods.value();
    const THistoryDisplay display = PortfolioDisplay(PortfolioCurrencies(header, currencies), settings);

    if (kind == "details") {
        std::filesystem::path images;
        const std::string& id = property->ID();
        if (const auto folder = parsed.value("--app-folder");
            folder && !id.empty() && std::filesystem::path(id).filename() == id && id != "." && id != "..")
            images = std::filesystem::path(*folder) / "images" / id;
        return output(parsed, PropertyDetailsReport(*property, images, parsed.has("--gallery")), fail);
    }
    if (kind == "performance") {
        const std::string include = parsed.value("--include").value_or("all");
        if (include != "all" && include != "budget" && include != "actuals")
            return fail("--include must be budget, actuals or all, not \"" + include + "\"");
        return output(parsed, PerformanceReport(*property, include != "actuals", include != "budget", display), fail);
    }
    std::vector<THistoryEntry> years = HistoryEntries(*property);
    if (const auto wanted = parsed.value("--years")) {
        std::vector<THistoryEntry> chosen;
        for (const std::string& title : commaList(*wanted)) {
            const auto found = std::find_if(
                years.begin(), years.end(), [&](const THistoryEntry& entry) { return entry.Title == title; });
            if (found == years.end())
                return fail("property \"" + key + "\" has no year \"" + title + "\"");
            chosen.push_back(*found);
        }
        if (chosen.empty())
            return fail("--years names no year");
        years = chosen;
    }
    return output(parsed,
        kind == "budget" ? BudgetReport(*property, years, display) : ActualsReport(*property, years, display), fail);
}

TCommandResult summaryReport(const TArgs& parsed, const TFail& fail)
{
    if (parsed.positional().size() > 2)
        return fail("expected summary [DIR] (see proplens-cli report --help)");
    std::optional<std::string> given = parsed.value("--app-folder");
    if (parsed.positional().size() == 2) {
        if (given && *given != parsed.positional()[1])
            return fail("give the program folder once, as DIR or with --app-folder, not both");
        given = parsed.positional()[1];
    }
    const Result<std::string> chosen = programFolderOption(given, "as DIR (proplens-cli report summary DIR)");
    if (!chosen)
        return fail(chosen.error());
    const std::string& folder = chosen.value();
    const Result<int32_t> divMode = divModeOption(parsed, 0);
    if (!divMode)
        return fail(divMode.error());
    int32_t periods = divMode.value();

    TCliPrompts prompts;
    TProgramSession session(folder, prompts);
    std::vector<std::string> ids = parsed.values("--portfolio");
    for (const std::string& id : ids)
        if (!session.Portfolios().FindPortfolio(id))
            return fail("no portfolio of \"" + folder + "\" has the ID \"" + id + "\"");
    if (ids.empty())
        for (const auto& portfolio : session.Portfolios().Portfolios())
            ids.push_back(portfolio->ID());
    if (periods == 0) {
        // As the program starts: only the low seven bits name the period.
        const int index = DisplayPeriodIndex(session.Config().DivMode() & 0x7F);
        periods = index >= 0 ? PeriodsPerYear(index) : 52;
    }
    TSummaryDisplay display;
    display.PeriodsPerYear = periods;
    display.ShowCents = session.Config().ShowCents();
    display.Options.UseEquityCashOnCash = session.Config().UseEquityCashOnCash();
    display.Options.DMMExperience = session.Config().DMMExperience();
    return output(parsed,
        PortfolioSummaryReport(session.Portfolios(), session.Currencies(), ids, parsed.has("--total"),
            session.Config().CurrencyID(), display),
        fail);
}

} // namespace

TCommandResult RunReport(const std::vector<std::string>& args)
{
    const TFail fail = [](const std::string& text) { return TCommandResult::badInput(commandError("report", text)); };
    TArgs parsed({ "--gallery", "--total" },
        { "--years", "--include", "--app-folder", "--currency-file", "--portfolio", "--div-mode", "--format",
            "--out" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli report --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(ReportHelp);
    if (parsed.positional().empty())
        return fail("expected details, budget, actuals, performance or summary (see proplens-cli report --help)");
    const std::string& kind = parsed.positional()[0];
    if (kind == "summary")
        return summaryReport(parsed, fail);
    if (kind == "details" || kind == "budget" || kind == "actuals" || kind == "performance")
        return propertyReport(kind, parsed, fail);
    return fail("unknown report \"" + kind + "\" (see proplens-cli report --help)");
}

} // namespace pl::cli
