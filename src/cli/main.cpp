// proplens-cli: the command-line companion for scripting and checking. It links the
// core (with its update part) only. Every command prints its help with --help; a
// failing command writes its reason to stderr and nothing to stdout.
#include "cli/commands.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string usage()
{
    std::string text = "Usage: proplens-cli COMMAND [ARGS...]\n"
                       "\n"
                       "The command-line companion of Proplens.\n"
                       "\n"
                       "Commands:\n";
    for (const auto& command : pl::cli::Commands()) {
        std::string name = command.Name;
        name.resize(17, ' ');
        text += "  " + name + command.Summary + "\n";
    }
    text += "  help             show this text\n"
            "\n"
            "\"proplens-cli COMMAND --help\" describes a command.\n"
            "Exit status: 0 on success, 2 on bad input, 1 when writing a result failed.\n";
    return text;
}

// Writes all of text to stdout; false when it could not be written (a full disk, a
// closed pipe).
bool writeOutput(const std::string& text)
{
    if (text.empty())
        return true;
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    return written == text.size() && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1 && args[0] == "help") {
            for (const auto& command : pl::cli::Commands()) {
                if (args[1] == command.Name)
                    return writeOutput(command.Help) ? pl::cli::ExitOk : pl::cli::ExitFailed;
            }
        }
        return writeOutput(usage()) ? pl::cli::ExitOk : pl::cli::ExitFailed;
    }
    for (const auto& command : pl::cli::Commands()) {
        if (args[0] != command.Name)
            continue;
        const pl::cli::TCommandResult result = command.Run({ args.begin() + 1, args.end() });
        if (result.ExitCode != pl::cli::ExitOk) {
            std::cerr << result.Error;
            return result.ExitCode;
        }
        if (!writeOutput(result.Output)) {
            std::cerr << "proplens-cli " << command.Name << ": could not write the output\n";
            return pl::cli::ExitFailed;
        }
        return pl::cli::ExitOk;
    }
    std::cerr << "proplens-cli: unknown command \"" << args[0] << "\"\n\n" << usage();
    return pl::cli::ExitBadInput;
}
