// proplens-cli lookup: the addresses the map and suburb statistics buttons open.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "core/manage/web_lookup.h"
#include "core/model/address.h"
#include "core/store/config_dao.h"

namespace pl::cli {

const char* const LookupHelp = "Usage: proplens-cli lookup [--street TEXT] [--city TEXT] [--state TEXT]\n"
                               "                           [--postcode TEXT] [--country TEXT]\n"
                               "                           [--maps-prefix URL] [--stats-prefix URL]\n"
                               "\n"
                               "The web addresses the Details page opens for an address: the map service's and\n"
                               "the suburb statistics service's. A prefix left out or empty is the built-in\n"
                               "service; a \"\\n\" in --street separates street lines. Only http and https\n"
                               "addresses are opened; any other gives null.\n"
                               "\n"
                               "Output, one JSON object: {\"mapSearch\", \"map\", \"statsSearch\", \"stats\"}.\n"
                               "\n"
                               "Exit status: 0 on success; 2 when the arguments are wrong.\n";

namespace {

std::string unescapedLines(std::string text)
{
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

TJsonObject& optionalText(TJsonObject& object, std::string_view name, const std::optional<std::string>& value)
{
    return value ? object.text(name, *value) : object.null(name);
}

} // namespace

TCommandResult RunLookup(const std::vector<std::string>& args)
{
    TArgs parsed({}, { "--street", "--city", "--state", "--postcode", "--country", "--maps-prefix", "--stats-prefix" });
    if (const auto problem = parsed.parse(args))
        return TCommandResult::badInput(commandError("lookup", *problem + " (see proplens-cli lookup --help)"));
    if (parsed.helpRequested())
        return TCommandResult::ok(LookupHelp);
    if (!parsed.positional().empty())
        return TCommandResult::badInput(
            commandError("lookup", "unexpected argument \"" + parsed.positional()[0] + "\""));
    const auto option = [&](const char* name) { return parsed.value(name).value_or(""); };
    TAddress address;
    address.SetStreet(unescapedLines(option("--street")));
    address.SetCity(option("--city"));
    address.SetState(option("--state"));
    address.SetPostalCode(option("--postcode"));
    address.SetCountry(option("--country"));
    TJsonObject out;
    out.text("mapSearch", address.MapSearchText());
    optionalText(out, "map", MapLookupAddress(address, option("--maps-prefix"), TConfigDAO::DefaultGoogleMapsPrefix));
    out.text("statsSearch", address.SuburbStatsSearchText());
    optionalText(
        out, "stats", StatsLookupAddress(address, option("--stats-prefix"), TConfigDAO::DefaultSuburbStatsPrefix));
    return TCommandResult::ok(out.str() + "\n");
}

} // namespace pl::cli
