#pragma once

#include "core/update/update_session.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace pl::updater {

// What the updater was asked to do on its command line.
struct TUpdaterCommand {
    enum class Kind { Window, Check, InstallAll, Help, Bad };
    Kind kind = Kind::Window;
    std::string server; // --server URL: replaces the "UpdateServer" setting for this run
    std::string error; // Bad: what is wrong
};

// Reads the arguments after the program name: none opens the window; "--check",
// "--install-all" and "--help" run without one; "--server URL" may follow the first
// three. Anything else is Bad.
TUpdaterCommand ParseCommandLine(const std::vector<std::string>& args);

// The usage text of --help and of bad arguments.
std::string CommandLineUsage();

// Runs a check or an install without a window. --check prints each offered item on
// out as name, date and title separated by tabs (exit 0; 3 when up to date);
// --install-all closes a running main program through its own exit path and applies
// every offered item without questions (a program item is saved, not run). Messages
// go to err. Exit 1 when the check or any item failed.
// source says where the updates come from (UpdateSourceOf); a copy the package manager
// updates says so and installs nothing (exit 3 for --check, 0 for --install-all).
int RunCommandLine(const TUpdaterCommand& command, const std::string& appFolder, const TUpdateSource& source,
    std::ostream& out, std::ostream& err);

} // namespace pl::updater
