// The commands that work on a program folder take the one given, else the data folder
// of the copy they belong to, by the rule the programs follow; a folder that is
// missing or cannot be used is named with what to do.
#include "support/program_folder.h"
#include "support/summary_fixture.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

using TEnvironment = std::vector<std::pair<std::string, std::string>>;

// Lays a copy of the built proplens-cli into folder; its path.
std::string placeCopy(const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path copy = folder / "proplens-cli";
    fs::copy_file(PL_CLI_PATH, copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

// An installed copy below root: the command line in usr/bin, the shipped files in
// usr/share/proplens. Its proplens-cli.
std::string installCopy(const TempFolder& root)
{
    writeFile(root / "usr/share/proplens/conf/Tables.xml", "<root/>");
    return placeCopy(root / "usr/bin");
}

// Each command that works on a program folder: its arguments without the folder, and
// how the folder is given to it.
struct FolderCommand {
    std::vector<std::string> args;
    std::vector<std::string> folderArgs(const std::string& folder) const
    {
        std::vector<std::string> all = args;
        if (args[0] == "report")
            all.insert(all.begin() + 2, folder); // report summary DIR
        else
            all.insert(all.begin() + 1, { "--app-folder", folder });
        return all;
    }
};

TEST(DataFolderOption, CommandsWithoutAFolderUseTheDataFolderOfTheirCopy)
{
    // A copy in a program folder of its own keeps its data there.
    ProgramFolder own;
    writeSummaryFixture(own);
    own.write("Proplens", "");
    const std::string ownCli = placeCopy(own.path());
    // An installed copy keeps the user's data in $XDG_DATA_HOME/proplens.
    TempFolder root;
    const std::string installedCli = installCopy(root);
    ProgramFolder userData;
    writeSummaryFixture(userData);
    fs::create_directories(root / "xdg");
    fs::create_directory_symlink(userData.path(), root / "xdg/proplens");

    struct Layout {
        const char* what;
        std::string cli;
        TEnvironment environment;
        std::string folder;
    };
    const Layout layouts[] = {
        { "a folder of its own", ownCli, {}, own.path() },
        { "installed", installedCli, { { "XDG_DATA_HOME", root.file("xdg") } }, root.file("xdg/proplens") },
    };
    // Each command, with a text its output holds only when it read the fixture.
    const std::pair<FolderCommand, std::string> commands[] = {
        { { { "summary" } }, "\"350000.0000\"" },
        { { { "summary", "--portfolio", kFlatsID, "--div-mode", "12" } }, "\"150000.0000\"" },
        { { { "report", "summary" } }, "Summary Total for Houses" },
        { { { "report", "summary", "--total", "--format", "text" } }, "Summary Total for All" },
    };
    for (const Layout& layout : layouts)
        for (const auto& [command, marker] : commands) {
            std::string shown = layout.what;
            for (const std::string& arg : command.args)
                shown += " " + arg;
            SCOPED_TRACE(shown);
            const TCliRun byDefault = runCopy(layout.cli, command.args, layout.environment);
            const TCliRun given = runCopy(layout.cli, command.folderArgs(layout.folder), layout.environment);
            EXPECT_EQ(byDefault.ExitCode, 0) << byDefault.Err;
            EXPECT_EQ(byDefault.Err, "");
            EXPECT_NE(byDefault.Out.find(marker), std::string::npos) << byDefault.Out;
            EXPECT_EQ(byDefault.Out, given.Out);
        }
    // The option names the folder of the report too.
    EXPECT_EQ(runCopy(installedCli, { "report", "summary", "--app-folder", own.path() }).Out,
        runCopy(installedCli, { "report", "summary", own.path() }).Out);
}

TEST(DataFolderOption, AMissingOrUnusableFolderIsNamedWithWhatToDo)
{
    TempFolder root;
    const std::string installedCli = installCopy(root);
    writeFile(root / "notes.txt", "not a folder");
    fs::create_directory(root / "closed");
    fs::permissions(root / "closed", fs::perms::none, fs::perm_options::replace);
    writeFile(root / "plupdate2.txt", "a=01/01/2007;u/;f;T;D;;0\n");
    const std::string sample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";
    const TEnvironment newUser = { { "XDG_DATA_HOME", root.file("xdg") } };

    const FolderCommand commands[] = {
        { { "summary" } },
        { { "report", "summary" } },
        { { "update-offer", root.file("plupdate2.txt") } },
        { { "export", sample, "P000", root.file("out.plp") } },
        { { "import", root.file("target.xml"), root.file("in.plp") } },
    };
    const std::string data = "\"" + root.file("xdg/proplens") + "\"";
    for (const FolderCommand& command : commands) {
        SCOPED_TRACE(command.args[0]);
        const auto refused = [&](const TCliRun& run, const std::vector<std::string>& parts) {
            EXPECT_EQ(run.ExitCode, 2);
            EXPECT_EQ(run.Out, "");
            for (const std::string& part : parts)
                EXPECT_NE(run.Err.find(part), std::string::npos) << "\"" << part << "\" not in: " << run.Err;
        };
        const std::string how
            = command.args[0] == "report" ? "as DIR (proplens-cli report summary DIR)" : "with --app-folder DIR";
        // A new user of an installed copy has no data folder yet.
        refused(runCopy(installedCli, command.args, newUser),
            { "the data folder " + data + " does not exist yet", "start Proplens once to make it", how });
        // A copy that belongs to no installation needs the folder given.
        refused(runCli(command.args), { "give the program folder, the one holding conf/ and data/, " + how });
        // A folder given that is not there, or is a file.
        refused(runCopy(installedCli, command.folderArgs(root.file("nowhere"))),
            { "there is no folder \"" + root.file("nowhere") + "\": check its name", how });
        refused(runCopy(installedCli, command.folderArgs(root.file("notes.txt"))),
            { "\"" + root.file("notes.txt") + "\" is a file, not a folder", how });
        // A folder the user may not open (permissions hold for a user without
        // privileges only).
        EXPECT_EQ(runUnprivileged([&] {
            const TCliRun run = runCopy(installedCli, command.folderArgs(root.file("closed")));
            const std::string words = "you may not open the folder \"" + root.file("closed") + "\"";
            if (run.ExitCode == 2 && run.Err.find(words) != std::string::npos)
                return 0;
            std::fprintf(stderr, "%d: %s\n", run.ExitCode, run.Err.c_str());
            return 1;
        }),
            0);
    }
}

} // namespace
} // namespace pl::test
