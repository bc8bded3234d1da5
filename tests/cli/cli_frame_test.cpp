// The frame every command shares: usage, help of each command, exit codes and the
// rule that a failure writes its reason to stderr and nothing to stdout.
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace pl::test {
namespace {

// Every command of the program.
const std::vector<const char*> kCommands
    = { "figures", "duty", "resave", "export", "import", "loan-repayments", "quick" };

TEST(CliFrame, UsageListsTheCommands)
{
    // No arguments, "help" and "--help" all print the same usage and exit 0.
    for (const std::vector<std::string>& args : { std::vector<std::string> {}, { "help" }, { "--help" } }) {
        const TCliRun run = runCli(args);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_NE(run.Out.find("Usage: proplens-cli COMMAND"), std::string::npos);
        for (const char* command : kCommands)
            EXPECT_NE(run.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_EQ(run.Err, "");
    }
}

TEST(CliFrame, EveryCommandHasItsHelp)
{
    for (const char* command : kCommands) {
        for (const char* flag : { "--help", "-h" }) {
            const TCliRun run = runCli({ command, flag });
            EXPECT_EQ(run.ExitCode, 0) << command;
            // rfind with position 0 tests that Out begins with the command's usage line.
            EXPECT_EQ(run.Out.rfind(std::string("Usage: proplens-cli ") + command, 0), 0u) << run.Out;
            EXPECT_EQ(run.Err, "");
        }
        // "help COMMAND" must print exactly what "COMMAND --help" prints.
        EXPECT_EQ(runCli({ "help", command }).Out, runCli({ command, "--help" }).Out);
    }
}

TEST(CliFrame, BadArgumentsExitTwoWithTheReasonOnStderrOnly)
{
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        { { "frobnicate" }, "unknown command \"frobnicate\"" },
        { { "duty", "--bogus" }, "unknown option --bogus" },
        { { "duty", "only-one" }, "expected TABLES_FILE PATH AMOUNT" },
        { { "resave" }, "expected FILE" },
        { { "resave", "--force" }, "unknown option --force" },
    };
    for (const auto& c : cases)
        expectBadInput(c.args, { c.reason });
}

// Runs a command that must be refused as bad input (exit 2, nothing on stdout) and
// gives its reason: stderr without the "proplens-cli COMMAND: " in front.
std::string refusal(const std::vector<std::string>& args)
{
    // Bad input exits 2 and writes nothing to stdout.
    const TCliRun run = runCli(args);
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::string prefix = "proplens-cli " + args[0] + ": ";
    EXPECT_EQ(run.Err.rfind(prefix, 0), 0u) << run.Err;
    // Stderr is returned whole when the prefix is missing; that case is already recorded as a
    // failure above.
    return run.Err.rfind(prefix, 0) == 0 ? run.Err.substr(prefix.size()) : run.Err;
}

TEST(CliFrame, CommandsOnOnePropertyRefuseAFileAndAKeyInTheSameWords)
{
    const std::string sample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";
    TempFolder app;
    const std::string missing = app.file("missing.xml");
    // Each command with its arguments around FILE and KEY.
    struct Case {
        std::string command;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        { "history", {}, {} },
        { "copy-budget", {}, {} },
        { "project", {}, {} },
        { "charts", {}, {} },
        { "report", { "budget" }, {} },
        { "export", { "--app-folder", app.path() }, { app.file("out.plp") } },
    };
    std::string unreadable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto run = [&](const std::string& file, const std::string& key) {
            std::vector<std::string> args { c.command };
            args.insert(args.end(), c.before.begin(), c.before.end());
            args.push_back(file);
            args.push_back(key);
            args.insert(args.end(), c.after.begin(), c.after.end());
            return refusal(args);
        };
        // A key not in the file gets one wording, ending in a newline, from every command.
        EXPECT_EQ(run(sample, "P999"), "\"" + sample + "\" holds no property \"P999\"\n");
        const std::string reason = run(missing, "P000");
        EXPECT_NE(reason.find(missing), std::string::npos) << reason;
        // The first command's reason for the missing file becomes the reference, and each later
        // command must give the same text.
        if (unreadable.empty())
            unreadable = reason;
        EXPECT_EQ(reason, unreadable);
    }
    // No command, export included, created the missing file while failing.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CliFrame, EveryCommandReadsTheDivModeAlike)
{
    const std::string sample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";
    TempFolder app;
    const std::vector<std::vector<std::string>> commands = {
        { "figures", sample, "--display" },
        { "charts", sample },
        { "summary", "--app-folder", app.path() },
        { "report", "budget", sample, "P000" },
        { "report", "summary", app.path() },
    };
    // A value is taken as written: no leading zero, nothing after the number.
    for (const std::string value : { "7", "0", "052", "52x", "", "Weekly" })
        for (std::vector<std::string> args : commands) {
            args.insert(args.end(), { "--div-mode", value });
            SCOPED_TRACE(args[0] + " --div-mode \"" + value + "\"");
            EXPECT_EQ(refusal(args), "--div-mode must be 52, 26, 12, 4, 2 or 1, not \"" + value + "\"\n");
        }
    // A good period still needs the grids it divides.
    EXPECT_EQ(refusal({ "figures", sample, "--div-mode", "12" }), "--div-mode goes with --display\n");
}

} // namespace
} // namespace pl::test
