// proplens-cli rollover and rollover-period: the roll-over of a financial year.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "core/manage/roll_over.h"
#include "core/model/currency.h"

#include <filesystem>
#include <system_error>

namespace pl::cli {

const char* const RolloverPeriodHelp
    = "Usage: proplens-cli rollover-period --month M (--year Y | --today yyyy-mm-dd)\n"
      "\n"
      "The financial year that starts on the 1st of month M (1 to 12) of year Y, or the\n"
      "one that holds the day given by --today, as the roll-over closes it:\n"
      "{\"month\":7,\"year\":2007,\"start\":\"2007-07-01\",\"title\":\"2007-2008\",\n"
      " \"closingDate\":\"2008-06-30T23:59:59.999\",\"closingSerial\":\"39630.0000\"}\n"
      "closingSerial is the closing date as the portfolio file stores it.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong.\n";

const char* const RolloverHelp = "Usage: proplens-cli rollover FILE --out OUT (--year Y | --today yyyy-mm-dd)\n"
                                 "           (--key KEY... | --all [--type all|evaluating|own|sold])\n"
                                 "           [--clear-budget] [--clear-actuals] [--replace]\n"
                                 "\n"
                                 "Rolls the properties of the portfolio file FILE over into the financial year\n"
                                 "starting in Y (the file's FinancialYearStart gives the month; --today picks the\n"
                                 "year that holds that day) and writes the result to OUT with the program's full\n"
                                 "save; FILE is not changed. --key names a property by its element (P000); it may\n"
                                 "be repeated or given a comma-separated list. --all takes every property of the\n"
                                 "type given (all by default), in file order. Each property's budget and journal\n"
                                 "become a history year; --clear-budget and --clear-actuals then clear the yearly\n"
                                 "budget figures and every journal item but the purchase and sale items.\n"
                                 "A property whose history already holds the year (\"exists\") or a later one\n"
                                 "(\"earlier\") is left out, unless --replace is given.\n"
                                 "\n"
                                 "Prints the outcome as JSON: the portfolio, the year, its title and closing\n"
                                 "serial, and per property whether it was rolled, skipped (and why) or failed,\n"
                                 "the year replaced, the journal items kept and removed, and its history years.\n"
                                 "\n"
                                 "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read\n"
                                 "or a key is unknown; 1 when OUT could not be written (it then holds no rolled\n"
                                 "property).\n";

namespace {

const char* outcomeSkip(const TRollOverResult& result)
{
    return result.Result == TRollOverResult::Outcome::Skipped ? result.Reason.c_str() : nullptr;
}

TJsonObject propertyJson(const TRollOverResult& result, const TCalculatorData& property, const std::string& key)
{
    TJsonObject json;
    json.text("key", key).text("ID", result.ID).text("Title", result.Title);
    json.boolean("rolled", result.Result == TRollOverResult::Outcome::Rolled);
    if (const char* skip = outcomeSkip(result))
        json.text("skipped", skip);
    else
        json.null("skipped");
    if (result.Result == TRollOverResult::Outcome::Failed)
        json.text("failed", result.Reason);
    if (result.ReplacedYearID.empty())
        json.null("replacedYearID");
    else
        json.text("replacedYearID", result.ReplacedYearID);
    json.number("journalItemsKept", static_cast<int64_t>(result.JournalItemsKept));
    json.number("journalItemsRemoved", static_cast<int64_t>(result.JournalItemsRemoved));
    std::vector<TJsonObject> years;
    for (const auto& year : property.History().HistoryYears()) {
        TJsonObject y;
        y.text("ID", year->ID()).text("Title", year->Title());
        y.amount("Date", Currency::round4(year->Date()));
        y.number("BudgetYear", year->BudgetData().BudgetYear());
        years.push_back(y);
    }
    json.objects("historyYears", years);
    return json;
}

} // namespace

TCommandResult RunRolloverPeriod(const std::vector<std::string>& args)
{
    TArgs parsed({}, { "--month", "--year", "--today" });
    if (auto problem = parsed.parse(args))
        return TCommandResult::badInput(commandError("rollover-period", *problem + " (see --help)"));
    if (parsed.helpRequested())
        return TCommandResult::ok(RolloverPeriodHelp);
    if (!parsed.positional().empty())
        return TCommandResult::badInput(commandError("rollover-period", "no FILE is taken (see --help)"));
    const auto month = parseMonth(parsed.value("--month"));
    if (!month)
        return TCommandResult::badInput(commandError("rollover-period", "--month M (1 to 12) is required"));
    const Result<int> year = chosenYear(parsed, *month);
    if (!year)
        return TCommandResult::badInput(commandError("rollover-period", year.error()));
    const TRollOverPeriod period = RollOverPeriod(*month, year.value());
    TJsonObject json;
    json.number("month", period.Month).number("year", period.Year);
    json.text("start", isoDateTime(period.Start, false)).text("title", period.Title);
    json.text("closingDate", isoDateTime(period.Date, true));
    json.amount("closingSerial", Currency::round4(period.Date));
    return TCommandResult::ok(json.str() + "\n");
}

TCommandResult RunRollover(const std::vector<std::string>& args)
{
    TRolloverArgs request;
    if (auto problem = parseRolloverArgs(args, request))
        return TCommandResult::badInput(commandError("rollover", *problem));
    if (request.Help)
        return TCommandResult::ok(RolloverHelp);

    // Everything is checked on FILE before OUT is written.
    auto source = TPortfolioSession::Open(request.File);
    if (!source)
        return TCommandResult::badInput(commandError("rollover", source.error()));
    const Result<std::vector<std::string>> keys = chosenKeys(*source.value(), request);
    if (!keys)
        return TCommandResult::badInput(commandError("rollover", keys.error()));
    const int month = source.value()->Header().FinYearStart;
    const TRollOverPeriod period = RollOverPeriod(month, request.Year);
    source.value().reset();

    std::error_code error;
    std::filesystem::copy_file(request.File, request.Out, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return TCommandResult::failed(
            commandError("rollover", "cannot write \"" + request.Out + "\": " + error.message()));
    auto out = TPortfolioSession::Open(request.Out);
    if (!out)
        return TCommandResult::failed(commandError("rollover", out.error()));
    TPortfolioSession& session = *out.value();

    std::vector<int32_t> tags;
    std::vector<std::string> keyOfTag;
    for (const std::string& key : keys.value()) {
        for (size_t i = 0; i < session.Properties().size(); ++i) {
            if (session.Key(i) == key)
                tags.push_back(session.Properties()[i]->RuntimeTag());
        }
    }
    const TRollOverOptions options { request.ClearBudget, request.ClearActuals,
        request.Replace ? TRollOverReplace::Replace : TRollOverReplace::Skip };
    TCliPrompts prompts;
    const TRollOverReport report = RollOver(session.Manager(), tags, period, options, prompts);
    if (const Status saved = session.Save(); !saved)
        return TCommandResult::failed(
            commandError("rollover", "no property is rolled over in \"" + request.Out + "\": " + saved.error()));

    std::vector<TJsonObject> properties;
    for (const TRollOverResult& result : report.Properties) {
        for (size_t i = 0; i < session.Properties().size(); ++i) {
            if (session.Properties()[i]->RuntimeTag() == result.Tag)
                properties.push_back(propertyJson(result, *session.Properties()[i], session.Key(i)));
        }
    }
    TJsonObject portfolio;
    portfolio.text("ID", session.Header().ID).text("Title", session.Header().Title);
    portfolio.number("FinancialYearStart", month);
    TJsonObject json;
    json.object("portfolio", portfolio).number("year", period.Year).text("title", period.Title);
    json.amount("closingSerial", Currency::round4(period.Date));
    json.boolean("clearBudget", request.ClearBudget).boolean("clearActuals", request.ClearActuals);
    json.objects("properties", properties).text("out", request.Out);
    return TCommandResult::ok(json.str() + "\n");
}

} // namespace pl::cli
