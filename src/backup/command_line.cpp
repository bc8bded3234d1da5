/*
 * Parses the utility's arguments into a TBackupCommand and runs a backup or restore without the
 * window, reporting on an error stream. RunCommandLine first closes the main program with
 * TMainProgramCloser::CloseAndWait. It then calls CreateBackup or RestoreBackup with a callback
 * that prints whole percentages. Every failure goes through fail, which prefixes the message,
 * turns "\r" into newlines and returns 1; success returns 0.
 */
#include "backup/command_line.h"

#include "core/backup/backup_archive.h"
#include "core/backup/backup_restore.h"
#include "qtcommon/main_program_closer.h"

#include <algorithm>
#include <ostream>

#include "backup/backup_settings.h"

namespace pl::backup {

namespace {

// The program's texts break lines with "\r"; a terminal wants "\n".
std::string lines(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Progress as whole percentages on err, one line each time the figure moves.
TProgress percentLines(std::ostream& err, const char* doing)
{
    // last starts at -1, so the first step with a total prints. The callback returns true on every
    // path.
    return [&err, doing, last = -1](const TProgressStep& step) mutable {
        // A zero total is skipped to avoid dividing by zero.
        if (step.Total == 0)
            return true;
        // Done is capped at Total, so the figure never exceeds 100. For example, Done 3 of Total 8
        // gives 300 / 8 = 37.
        const int percent = static_cast<int>(std::min<std::uint64_t>(step.Done, step.Total) * 100 / step.Total);
        if (percent != last) {
            last = percent;
            err << doing << ": " << percent << "%\n" << std::flush;
        }
        return true;
    };
}

// The core's failures name the file; the one of a main program that will not close
// is the shared text, so the file is added to it.
int fail(std::ostream& err, const std::string& message, const std::string& file)
{
    err << "PLBackup: " << lines(message);
    // Only the shared cannot-close text is matched here, by exact comparison, and the file is
    // named after it.
    if (message == kCannotShutDown)
        err << "\nNothing was written or changed: " << file;
    err << "\n";
    return 1;
}

} // namespace

TBackupCommand ParseCommandLine(const std::vector<std::string>& args)
{
    // With no arguments, the command keeps its default kind and empty fields.
    TBackupCommand command;
    // Each use of bad overwrites the kind, so "--help x" ends up Bad even though Help was set
    // first.
    const auto bad = [&](std::string error) {
        command.kind = TBackupCommand::Kind::Bad;
        command.error = std::move(error);
        return command;
    };
    if (args.empty())
        return command;
    if (args[0] == "--help" || args[0] == "-h") {
        command.kind = TBackupCommand::Kind::Help;
        return args.size() == 1 ? command : bad("--help takes no arguments");
    }
    if (args[0] == "--backup") {
        command.kind = TBackupCommand::Kind::Backup;
        if (args.size() == 1)
            return command;
        if (args[1] != "--folder")
            return bad("unknown argument \"" + args[1] + "\" after --backup");
        // "--backup --folder" alone, or with an empty or extra argument, is rejected.
        if (args.size() != 3 || args[2].empty())
            return bad("--folder needs one folder");
        command.folder = args[2];
        return command;
    }
    if (args[0] == "--restore") {
        command.kind = TBackupCommand::Kind::Restore;
        if (args.size() != 2 || args[1].empty())
            return bad("--restore needs one archive file");
        command.archive = args[1];
        return command;
    }
    // A single argument not starting with "-" keeps the default kind and only sets the archive, as
    // in "PLBackup backup.zip".
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') {
        command.archive = args[0];
        return command;
    }
    return bad("unknown argument \"" + args[0] + "\"");
}

std::string CommandLineUsage()
{
    return "Usage: PLBackup                              open the backup window\n"
           "       PLBackup FILE                         open it and offer to restore FILE\n"
           "       PLBackup --backup [--folder DIR]      back up the data folders into DIR\n"
           "                                             (default: the window's backup folder)\n"
           "       PLBackup --restore FILE               restore the data folders from FILE\n"
           "A running Proplens is closed first. Progress goes to standard error.\n"
           "Exit status: 0 done, 1 failed, 2 bad arguments.\n";
}

int RunCommandLine(const TBackupCommand& command, const std::string& appFolder, std::ostream& err)
{
    // Every kind other than Backup takes the restore path here.
    const bool backup = command.kind == TBackupCommand::Kind::Backup;
    // Without --folder, the stored setting is used as it is.
    const std::string folder = command.folder.empty() ? StoredBackupFolder(appFolder) : command.folder;
    // The name handed to fail is the folder for a backup and the archive for a restore.
    const std::string file = backup ? folder : command.archive;
    using Closer = ui::TMainProgramCloser;
    const Closer::Outcome closed
        = Closer::CloseAndWait(appFolder, [&err] { err << "PLBackup: " << Closer::kAskingNote << "\n"
                                                       << std::flush; });
    // KeptOpen prints its own line and then still fails below with the busy-folder text, since it
    // is not Closed.
    if (closed == Closer::Outcome::KeptOpen)
        err << "PLBackup: " << Closer::KeptOpenText(backup ? "the backup was not made" : "the backup was not restored")
            << "\n";
    if (closed != Closer::Outcome::Closed)
        return fail(
            err, FolderBusyText(appFolder, backup ? "the backup was not made" : "the backup was not restored"), file);
    if (backup) {
        const auto made = CreateBackup(appFolder, folder, nowLocal(), percentLines(err, "Backing up"));
        if (!made)
            return fail(err, made.error(), file);
        err << "PLBackup: backup written to " << made.value().archive << "\n";
        // Skipped files do not turn the result into a failure; each one is listed and the exit
        // status stays 0.
        for (const TSkippedFile& skipped : made.value().skipped)
            err << "PLBackup: not saved: " << SkippedFileText(skipped) << "\n";
        return 0;
    }
    // A scheduled restore cannot be asked: where the archive came from is said instead.
    if (const auto origin = OtherBackupOrigin(command.archive, appFolder))
        err << "PLBackup: " << command.archive << " was made from another Proplens folder, " << *origin << "\n";
    const Status restored = RestoreBackup(appFolder, command.archive, percentLines(err, "Restoring"));
    if (!restored)
        return fail(err, restored.error(), file);
    err << "PLBackup: restored " << command.archive << "\n";
    return 0;
}

} // namespace pl::backup
