// proplens-cli export and import: property packages (".plp") of a portfolio file in a
// program folder.
#include "cli/commands.h"
#include "cli/portfolio_session.h"
#include "core/manage/property_package.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace pl::cli {

// Returned by RunExport for --help. Its exit statuses match the code: argument, reading and lookup
// problems go through badInput, and a package that could not be written goes through failed.
const char* const ExportHelp = "Usage: proplens-cli export --app-folder DIR FILE KEY OUT.plp\n"
                               "\n"
                               "Exports the property stored under KEY (\"P000\", ...) in the portfolio file FILE\n"
                               "as a property package: the property without its ID, with the documents and\n"
                               "pictures of its folders DIR/docs/ID and DIR/images/ID. \".plp\" is appended to\n"
                               "OUT unless it ends in it. DIR is the program folder; loading the portfolio makes\n"
                               "the properties' folders there as the program does. Prints the package's path.\n"
                               "Without --app-folder, DIR is the data folder of this copy: the user's\n"
                               "(\"~/.local/share/proplens\") for an installed copy.\n"
                               "\n"
                               "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read or\n"
                               "holds no property KEY; 1 when the package could not be written.\n";

// Returned by RunImport for --help. Argument and package problems go through badInput; write and
// save failures go through failed.
const char* const ImportHelp = "Usage: proplens-cli import --app-folder DIR FILE IN.plp\n"
                               "\n"
                               "Imports the property package IN.plp into the portfolio file FILE: the property\n"
                               "gets a new ID and is appended, its documents and pictures are copied into its\n"
                               "folders below the program folder DIR, and the portfolio is saved as the\n"
                               "program's full save does (\".bak\" kept). Prints the new property's key and ID.\n"
                               "Without --app-folder, DIR is the data folder of this copy: the user's\n"
                               "(\"~/.local/share/proplens\") for an installed copy.\n"
                               "\n"
                               "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read or\n"
                               "IN.plp is not a property package (nothing is changed then); 1 when the\n"
                               "attachments or the portfolio could not be written (the portfolio file is then\n"
                               "left as it was).\n";

namespace {

// Filled by parsePackageArgs only when it returns no problem and no help was asked for; otherwise
// it is left untouched.
struct TPackageArgs {
    std::filesystem::path AppFolder;
    std::vector<std::string> Positional;
};

// The shared arguments: --app-folder DIR (an existing folder) and count positionals.
std::optional<std::string> parsePackageArgs(const std::vector<std::string>& args, size_t count, const char* expected,
    const char* command, TPackageArgs& out, bool& help)
{
    // The first list is empty and --app-folder is the only named option, so any other option is
    // reported by parse.
    TArgs parsed({}, { "--app-folder" });
    if (auto problem = parsed.parse(args))
        return *problem + " (see proplens-cli " + command + " --help)";
    // Help is checked before the positional count, so "export --help" with no FILE still returns
    // the help text rather than a count error.
    help = parsed.helpRequested();
    if (help)
        return std::nullopt;
    // A wrong positional count is reported before a missing or bad program folder.
    if (parsed.positional().size() != count)
        return std::string("expected ") + expected + " (see proplens-cli " + command + " --help)";
    // appFolderOption decides the folder, either from the option or otherwise. When it gives none,
    // the command stops here.
    const auto folder = appFolderOption(parsed);
    if (!folder)
        return std::string("--app-folder DIR is required (see proplens-cli ") + command + " --help)";
    // The error_code overload makes an unreadable or missing path count as "not a folder" instead
    // of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(*folder, ec))
        return "the program folder \"" + *folder + "\" is not a folder";
    out.AppFolder = *folder;
    out.Positional = parsed.positional();
    return std::nullopt;
}

} // namespace

// Parses the arguments, opens FILE and finds KEY in it (which makes the properties' folders below
// DIR), writes the package, and prints the path that was written.
TCommandResult RunExport(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("export", text)); };
    TPackageArgs parsed;
    bool help = false;
    if (auto problem = parsePackageArgs(args, 3, "FILE KEY OUT.plp", "export", parsed, help))
        return fail(*problem);
    if (help)
        return TCommandResult::ok(ExportHelp);
    // Positional[0] is FILE and Positional[1] is KEY. A missing file, a parse failure or an
    // unknown key all become bad input (exit 2).
    const auto opened = TPropertySession::Open(parsed.Positional[0], parsed.Positional[1], parsed.AppFolder);
    if (!opened)
        return fail(opened.error());
    // The printed path comes from the export, not from OUT, because it may carry an appended
    // ".plp". A failure here is a write problem and is reported as failed, not as bad input.
    const auto written = ExportPropertyPackage(parsed.AppFolder, *opened.value().Property, parsed.Positional[2]);
    if (!written)
        return TCommandResult::failed(commandError("export", written.error()));
    return TCommandResult::ok(written.value().string() + "\n");
}

// Checks the package file, opens the portfolio, lets the import add the property through the
// manager, then saves. On any failure after the property is made, its folders are removed and
// nothing is saved.
TCommandResult RunImport(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("import", text)); };
    TPackageArgs parsed;
    bool help = false;
    if (auto problem = parsePackageArgs(args, 2, "FILE IN.plp", "import", parsed, help))
        return fail(*problem);
    if (help)
        return TCommandResult::ok(ImportHelp);
    // The package is checked before the portfolio is opened, so a missing package fails before
    // opening makes any property folders.
    const std::string& package = parsed.Positional[1];
    if (auto problem = checkInputFile(package))
        return fail(*problem);

    auto opened = TPortfolioSession::Open(parsed.Positional[0], parsed.AppFolder);
    if (!opened)
        return fail(opened.error());
    // opened owns the session until the function returns; portfolio and manager are references
    // into it.
    TPortfolioSession& portfolio = *opened.value();
    TPropertyManager& manager = portfolio.Manager();

    // added stays null unless the import reaches the callback. why records which kind of failure
    // ended the import.
    TCalculatorData* added = nullptr;
    TImportFailure why = TImportFailure::None;
    const auto imported = ImportPropertyPackage(
        parsed.AppFolder, package,
        [&](const TCalculatorData& packaged) {
            // NewProperty builds the property from the packaged data and returns it. The pointer
            // goes back to the import and is also kept in added for cleanup and output.
            added = manager.NewProperty(&packaged);
            return added;
        },
        {}, &why);
    if (!imported) {
        // A package that cannot be used is bad input; a write that failed is not.
        if (why != TImportFailure::Write)
            return fail(imported.error());
        // A write failure before the callback ran means no property was made, so there are no
        // folders to remove.
        if (!added)
            return TCommandResult::failed(commandError("import", imported.error()));
        // The property was made but its attachments were not copied: it is not saved,
        // and its folders go with it.
        manager.DeletePropertyFolders(added->ID());
        return TCommandResult::failed(commandError("import", imported.error()));
    }
    // The save is the last step. If it fails, the new property's folders are removed so the
    // attachments do not outlive a portfolio that never recorded them.
    if (const Status saved = portfolio.Save(); !saved) {
        manager.DeletePropertyFolders(added->ID());
        return TCommandResult::failed(commandError("import", saved.error()));
    }
    // The new property was appended, so its key is the one for the last index; with three
    // properties after the import that is PropertyKey(2). It is printed with its new ID.
    return TCommandResult::ok(PropertyKey(portfolio.Properties().size() - 1) + " " + added->ID() + "\n");
}

} // namespace pl::cli
