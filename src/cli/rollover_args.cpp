#include "cli/rollover_args.h"

#include "core/manage/roll_over.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace pl::cli {

namespace {

std::optional<int> parseWhole(const std::string& text, int low, int high)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    const int value = std::stoi(text);
    return value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<TDate> parseIsoDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = parseWhole(text.substr(0, 4), 1, 9999);
    const auto month = parseWhole(text.substr(5, 2), 1, 12);
    const auto day = parseWhole(text.substr(8, 2), 1, 31);
    TDate date = 0;
    if (!year || !month || !day || !tryEncodeDate(*year, *month, *day, date))
        return std::nullopt;
    return date;
}

namespace {

const char* const kTypes[] = { "all", "evaluating", "own", "sold" };

} // namespace

std::optional<int> parseMonth(const std::optional<std::string>& text)
{
    return text ? parseWhole(*text, 1, 12) : std::nullopt;
}

Result<int> chosenYear(const TArgs& parsed, int month)
{
    const auto year = parsed.value("--year");
    const auto today = parsed.value("--today");
    if (year.has_value() == today.has_value())
        return Result<int>::failure("give either --year Y or --today yyyy-mm-dd (see --help)");
    if (year) {
        const auto value = parseWhole(*year, 1900, 2100);
        if (!value)
            return Result<int>::failure("--year must be a year from 1900 to 2100, not \"" + *year + "\"");
        return *value;
    }
    const auto date = parseIsoDate(*today);
    if (!date)
        return Result<int>::failure("--today must be a date as yyyy-mm-dd, not \"" + *today + "\"");
    return DefaultRollOverYear(month, *date);
}

std::string isoDateTime(TDate date, bool withTime)
{
    const CivilDateTime c = decodeDateTime(date);
    char text[32];
    if (withTime)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
            c.second, c.millisecond);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::optional<std::string> parseRolloverArgs(const std::vector<std::string>& args, TRolloverArgs& out)
{
    const std::string see = " (see proplens-cli rollover --help)";
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string keys;
        if (args[i] == "--key") {
            if (i + 1 == args.size())
                return "--key needs a value" + see;
            keys = args[++i];
        } else if (args[i].rfind("--key=", 0) == 0) {
            keys = args[i].substr(6);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        std::istringstream list(keys);
        for (std::string key; std::getline(list, key, ',');) {
            if (!key.empty())
                out.Keys.push_back(key);
        }
    }
    TArgs parsed(
        { "--all", "--clear-budget", "--clear-actuals", "--replace" }, { "--out", "--year", "--today", "--type" });
    if (auto problem = parsed.parse(rest))
        return *problem + see;
    out.Help = parsed.helpRequested();
    if (out.Help)
        return std::nullopt;
    if (parsed.positional().size() != 1)
        return "expected FILE" + see;
    out.File = parsed.positional()[0];
    const auto target = parsed.value("--out");
    if (!target || target->empty())
        return "--out OUT is required" + see;
    out.Out = *target;
    std::error_code error;
    if (std::filesystem::equivalent(out.File, out.Out, error))
        return "OUT must not be FILE: the roll-over never writes in place";
    out.All = parsed.has("--all");
    if (out.All == !out.Keys.empty())
        return "give either --key KEY... or --all" + see;
    if (const auto type = parsed.value("--type")) {
        if (!out.All)
            return "--type goes with --all" + see;
        const auto found = std::find(std::begin(kTypes), std::end(kTypes), *type);
        if (found == std::end(kTypes))
            return "--type must be all, evaluating, own or sold, not \"" + *type + "\"";
        out.Type = found == std::begin(kTypes) ? -1 : static_cast<int>(found - std::begin(kTypes));
    }
    // The month comes from FILE: the year is checked here with a January start and
    // chosen again once the file is read.
    if (const Result<int> year = chosenYear(parsed, 1); !year)
        return year.error();
    if (const auto year = parsed.value("--year"))
        out.Year = std::stoi(*year);
    out.Today = parsed.value("--today");
    out.ClearBudget = parsed.has("--clear-budget");
    out.ClearActuals = parsed.has("--clear-actuals");
    out.Replace = parsed.has("--replace");
    return std::nullopt;
}

Result<std::vector<std::string>> chosenKeys(const TPortfolioSession& session, TRolloverArgs& request)
{
    using TKeys = Result<std::vector<std::string>>;
    if (request.Today) {
        TDate today = 0;
        if (const auto date = parseIsoDate(*request.Today))
            today = *date;
        request.Year = DefaultRollOverYear(session.Header().FinYearStart, today);
    }
    std::vector<std::string> keys;
    const auto& properties = session.Properties();
    if (request.All) {
        for (size_t i = 0; i < properties.size(); ++i) {
            if (request.Type < 0 || static_cast<int>(properties[i]->PropertyType()) == request.Type)
                keys.push_back(session.Key(i));
        }
        return keys;
    }
    for (const std::string& key : request.Keys) {
        bool found = false;
        for (size_t i = 0; i < properties.size() && !found; ++i)
            found = session.Key(i) == key;
        if (!found)
            return TKeys::failure("no property \"" + key + "\" in \"" + request.File + "\"");
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    return keys;
}

} // namespace pl::cli
