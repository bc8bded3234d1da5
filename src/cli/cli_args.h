#pragma once

#include "core/platform/result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pl::cli {

// Exit codes of every command.
constexpr int ExitOk = 0;
// An input that could be read was processed, but writing a result failed.
constexpr int ExitFailed = 1;
// Bad input: wrong arguments, a file that is missing or cannot be read, a value that
// is not understood.
constexpr int ExitBadInput = 2;

// What a command produced. Output goes to stdout only when the command succeeded, so a
// failing command never leaves half a result for a pipeline to consume.
struct TCommandResult {
    int ExitCode = ExitOk;
    std::string Output;
    std::string Error;

    static TCommandResult ok(std::string output) { return { ExitOk, std::move(output), {} }; }
    static TCommandResult badInput(std::string message) { return { ExitBadInput, {}, std::move(message) }; }
    static TCommandResult failed(std::string message) { return { ExitFailed, {}, std::move(message) }; }
};

// The arguments of one command: options ("--name", "--name VALUE", "--name=VALUE")
// anywhere among the positional arguments, "--" ending the options.
class TArgs {
public:
    // flags take no value, valued options take exactly one.
    TArgs(std::set<std::string> flags, std::set<std::string> valued)
        : m_flags(std::move(flags))
        , m_valued(std::move(valued))
    {
    }

    // Splits args. Fails with the reason on an unknown option or a missing value.
    // "--help" and "-h" are always known flags.
    std::optional<std::string> parse(const std::vector<std::string>& args);

    bool helpRequested() const { return has("--help"); }
    bool has(const std::string& flag) const { return m_seen.count(flag) > 0; }
    // The last value given for a valued option.
    std::optional<std::string> value(const std::string& option) const;
    // Every value given for a valued option, in order.
    std::vector<std::string> values(const std::string& option) const;
    const std::vector<std::string>& positional() const { return m_positional; }

private:
    std::set<std::string> m_flags;
    std::set<std::string> m_valued;
    std::set<std::string> m_seen;
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<std::string>> m_allValues;
    std::vector<std::string> m_positional;
};

// The periods a year that --div-mode names, or fallback when the option is not given.
// Fails, whichever command asks, with '--div-mode must be 52, 26, 12, 4, 2 or 1, not
// "VALUE"' when the value is not exactly one of the display periods.
Result<int32_t> divModeOption(const TArgs& parsed, int32_t fallback);

// The value of --app-folder; when it is not given, the data folder of the copy this
// command line belongs to, by the data-folder rule (ResolveDataFolders): the user's
// data folder for an installed copy, the program folder when proplens-cli sits beside
// Proplens. None when the option is missing and the command line belongs to no copy.
std::optional<std::string> appFolderOption(const TArgs& parsed);

// Checks that path names an existing regular file, without creating anything. Fails
// with a message naming the file and the reason.
std::optional<std::string> checkInputFile(const std::string& path);

// A message line for stderr: "proplens-cli COMMAND: TEXT".
std::string commandError(const std::string& command, const std::string& text);

} // namespace pl::cli
