// proplens-cli update-offer: what the updater would offer from a manifest file.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "core/update/installed_dates.h"
#include "core/update/update_install.h"
#include "core/update/update_offer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pl::cli {

const char* const UpdateOfferHelp
    = "Usage: proplens-cli update-offer MANIFEST --app-folder DIR\n"
      "\n"
      "Reads the update manifest MANIFEST (a local copy of plupdate2.txt; its signature\n"
      "is not checked here) and prints as JSON the items the updater would offer to the\n"
      "program folder DIR, from the dates DIR/conf/version.txt records:\n"
      "  {\"offered\": [{\"name\", \"date\", \"title\", \"description\", \"url\", \"target\",\n"
      "                \"kind\", \"effectiveKind\", \"recorded\"}, ...]}\n"
      "\"target\" is the file the item writes below DIR (empty, with \"targetError\", when\n"
      "the updater would refuse it); \"recorded\" says whether applying it records its date.\n"
      "Nothing is downloaded or written. Without --app-folder, DIR is the data folder\n"
      "of this copy: the user's (\"~/.local/share/proplens\") for an installed copy.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong or a file cannot be read.\n";

TCommandResult RunUpdateOffer(const std::vector<std::string>& args)
{
    TArgs parsed({}, { "--app-folder" });
    const auto bad
        = [](const std::string& text) { return TCommandResult::badInput(commandError("update-offer", text)); };
    if (auto problem = parsed.parse(args))
        return bad(*problem + " (see proplens-cli update-offer --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(UpdateOfferHelp);
    const auto appFolder = appFolderOption(parsed);
    if (parsed.positional().size() != 1 || !appFolder)
        return bad("expected MANIFEST and --app-folder DIR (see proplens-cli update-offer --help)");
    if (auto problem = checkInputFile(parsed.positional()[0]))
        return bad(*problem);
    std::error_code error;
    if (!std::filesystem::is_directory(*appFolder, error))
        return bad(*appFolder + " is not a folder");
    std::ifstream in(parsed.positional()[0], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        return bad(parsed.positional()[0] + " cannot be read");

    std::vector<TJsonObject> offered;
    for (const TVersionRec& item : SelectOfferedItems(ParseManifest(text.str()), TInstalledDates(*appFolder))) {
        const int effective = EffectiveKind(item.ItemKind, item.ItemFile);
        const auto target = ResolveTarget(*appFolder, item.TargetFolder, item.ItemFile);
        TJsonObject json;
        json.text("name", item.ItemName)
            .text("date", dateToText(item.ReleaseDate))
            .text("title", item.ItemTitle)
            .text("description", item.ItemDescription)
            .text("url", item.SourceURL + item.ItemFile)
            .text("target", target ? target.value().File : std::string());
        if (!target)
            json.text("targetError", target.error());
        json.number("kind", item.ItemKind)
            .number("effectiveKind", effective)
            .boolean("recorded", ShouldRecord(item.ItemKind, effective));
        offered.push_back(std::move(json));
    }
    return TCommandResult::ok(TJsonObject().objects("offered", offered).str() + "\n");
}

} // namespace pl::cli
