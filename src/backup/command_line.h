#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl::backup {

// What the utility was asked to do on its command line.
struct TBackupCommand {
    enum class Kind { Window, Backup, Restore, Help, Bad };
    Kind kind = Kind::Window;
    std::string folder; // --backup --folder DIR
    std::string archive; // --restore FILE, or the archive the window restores once it shows
    std::string error; // Bad: what is wrong
};

// Reads the arguments after the program name: none opens the window, and so does one
// archive FILE (not an option), which the window then offers to restore; "--backup
// [--folder DIR]", "--restore FILE" and "--help" run without one. Anything else is Bad.
TBackupCommand ParseCommandLine(const std::vector<std::string>& args);

// The usage text of --help and of bad arguments.
std::string CommandLineUsage();

// Runs a backup or restore without a window, for a scheduled job: closes a running
// main program as the window does, then works through the core with progress lines on
// err. Returns the exit code: 0 done, 1 failed (the message on err names the file and
// the reason).
int RunCommandLine(const TBackupCommand& command, const std::string& appFolder, std::ostream& err);

} // namespace pl::backup
