/*
 * Splits a command's arguments into flags, valued options and positional arguments, and holds the
 * helpers every command shares: the default data folder, the input-file check, the --div-mode
 * choice and the error-line format. TArgs::parse fills its sets, maps and positional list in one
 * pass over the arguments; has, value, values and positional only read what it left, so parse has
 * to run first. A failed parse returns the reason at the first bad argument, keeping whatever was
 * gathered before it.
 */
#include "cli/cli_args.h"

#include "core/model/enumerations.h"
#include "core/platform/data_folder.h"

#include <filesystem>
#include <system_error>

namespace pl::cli {

std::optional<std::string> TArgs::parse(const std::vector<std::string>& args)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" everything is positional, and so is any text not starting with a dash or of
        // one character, such as a lone "-".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            m_positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help is recognised whatever flags the command declared, and never fails.
        if (arg == "-h" || arg == "--help") {
            m_seen.insert("--help");
            continue;
        }
        // The name is the text before the first '=', so "--tables=a=b" names "--tables" with value
        // "a=b".
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (m_flags.count(name)) {
            if (eq != std::string::npos)
                return "option " + name + " takes no value";
            m_seen.insert(name);
        } else if (m_valued.count(name)) {
            if (eq != std::string::npos) {
                m_values[name] = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even when it starts with a dash, so
                // "--sale-price -5" gives "-5".
                m_values[name] = args[++i];
            } else {
                return "option " + name + " needs a value";
            }
            // A repeated option overwrites m_values, so value() gives the last one, while
            // m_allValues keeps each in order for values().
            m_allValues[name].push_back(m_values[name]);
            m_seen.insert(name);
        } else {
            // A lone "-5" is a (negative) number, not an option.
            if (arg[1] >= '0' && arg[1] <= '9') {
                m_positional.push_back(arg);
                continue;
            }
            return "unknown option " + name;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TArgs::value(const std::string& option) const
{
    const auto it = m_values.find(option);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> TArgs::values(const std::string& option) const
{
    const auto it = m_allValues.find(option);
    return it == m_allValues.end() ? std::vector<std::string>() : it->second;
}

std::optional<std::string> appFolderOption(const TArgs& parsed)
{
    if (auto given = parsed.value("--app-folder"))
        return given;
    // Without the option, the copy is found from the folder of the running program; neither a
    // program folder nor an installed shared folder means no copy, and no folder is given.
    const TFolderFacts facts = ObserveFolderFacts(OwnExecutableFolder());
    if (facts.ProgramFolder.empty() && facts.InstalledShared.empty())
        return std::nullopt;
    const auto folders = ResolveDataFolders(facts);
    if (!folders)
        return std::nullopt;
    return folders.value().Data;
}

std::optional<std::string> checkInputFile(const std::string& path)
{
    std::error_code ec;
    // The error-code form keeps a failed status call from throwing; such a path then fails the
    // exists test and is reported as no such file.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return "Could not read \"" + path + "\": no such file";
    if (!std::filesystem::is_regular_file(status))
        return "Could not read \"" + path + "\": not a regular file";
    return std::nullopt;
}

Result<int32_t> divModeOption(const TArgs& parsed, int32_t fallback)
{
    const auto divMode = parsed.value("--div-mode");
    if (!divMode)
        return fallback;
    std::string choices;
    // The value must equal a period's decimal text exactly, so "052" or "52 " fails; the choice
    // list is complete only on failure, when the loop has run over every period.
    for (size_t i = 0; i < DisplayPeriods.size(); ++i) {
        const std::string periods = std::to_string(DisplayPeriods[i].PeriodsPerYear);
        if (*divMode == periods)
            return static_cast<int32_t>(DisplayPeriods[i].PeriodsPerYear);
        choices += (i == 0 ? "" : i + 1 == DisplayPeriods.size() ? " or " : ", ") + periods;
    }
    return Result<int32_t>::failure("--div-mode must be " + choices + ", not \"" + *divMode + "\"");
}

std::string commandError(const std::string& command, const std::string& text)
{
    return "proplens-cli " + command + ": " + text + "\n";
}

} // namespace pl::cli
