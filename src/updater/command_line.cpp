#include "updater/command_line.h"

#include "core/archive/extract_journal.h"
#include "core/backup/backup_archive.h"
#include "core/platform/program_lock.h"
#include "core/update/update_log.h"
#include "qtcommon/main_program_closer.h"

#include <algorithm>
#include <ostream>

#include "updater/qt_downloader.h"
#include "updater/update_texts.h"
#include "updater/updater_settings.h"

namespace pl::updater {

namespace {

// The program's texts break lines with "\r"; a terminal wants "\n".
std::string lines(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

int installAll(const std::vector<TVersionRec>& items, TDownloader& downloader, const TUpdateSource& source,
    const std::string& appFolder, std::ostream& err)
{
    using Closer = ui::TMainProgramCloser;
    const Closer::Outcome closed = Closer::CloseAndWait(appFolder, [&err] {
        err << "PLUpdater: " << Closer::kAskingNote << "\n" << std::flush;
    });
    if (closed == Closer::Outcome::KeptOpen)
        err << "PLUpdater: " << Closer::KeptOpenText("the update was not installed") << "\n";
    if (closed != Closer::Outcome::Closed) {
        err << "PLUpdater: " << lines(FolderBusyText(appFolder, "the update was not installed")) << "\n";
        return 1;
    }
    // Held while the items go in: no main program, backup or second updater meanwhile.
    const TProgramFolderLock lock(appFolder, TLockHolder::Update);
    if (!lock.Held()) {
        err << "PLUpdater: " << lines(FolderBusyText(appFolder, "the update was not installed")) << "\n";
        return 1;
    }
    // An update killed while its files went into place is finished first.
    if (Status finished = CompleteInterruptedExtraction(appFolder); !finished) {
        err << "PLUpdater: " << lines(finished.error()) << "\n";
        return 1;
    }
    int status = 0;
    for (const TVersionRec& item : items) {
        const TItemOutcome outcome = ApplyUpdateItem(downloader, source, appFolder, item);
        if (!outcome.Applied) {
            if (!outcome.Detail.empty())
                AppendUpdateLog(appFolder, item.ItemName + ": " + outcome.Detail);
            err << "PLUpdater: " << item.ItemName << ": " << lines(outcome.Message) << "\n";
            status = 1;
            continue;
        }
        err << "PLUpdater: installed " << item.ItemName << " (" << item.ItemTitle << ")\n";
        if (!outcome.ProgramToRun.empty())
            err << "PLUpdater: " << lines(SavedProgramText(outcome.ProgramToRun)) << "\n";
    }
    return status;
}

} // namespace

TUpdaterCommand ParseCommandLine(const std::vector<std::string>& args)
{
    TUpdaterCommand command;
    const auto bad = [&](std::string error) {
        command.kind = TUpdaterCommand::Kind::Bad;
        command.error = std::move(error);
        return command;
    };
    size_t next = 0;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        command.kind = TUpdaterCommand::Kind::Help;
        return args.size() == 1 ? command : bad("--help takes no arguments");
    }
    if (!args.empty() && args[0] == "--check") {
        command.kind = TUpdaterCommand::Kind::Check;
        next = 1;
    } else if (!args.empty() && args[0] == "--install-all") {
        command.kind = TUpdaterCommand::Kind::InstallAll;
        next = 1;
    }
    if (next < args.size() && args[next] == "--server") {
        if (next + 1 >= args.size() || args[next + 1].empty())
            return bad("--server needs an address");
        command.server = args[next + 1];
        next += 2;
    }
    if (next < args.size())
        return bad("unknown argument \"" + args[next] + "\"");
    return command;
}

std::string CommandLineUsage()
{
    return "Usage: PLUpdater [--server URL]                open the updater window\n"
           "       PLUpdater --check [--server URL]        list the updates on offer\n"
           "       PLUpdater --install-all [--server URL]  install every update on offer\n"
           "--check prints one line per update: name, date and title, separated by tabs.\n"
           "--install-all closes a running Proplens first; a program update is saved, not run.\n"
           "--server replaces the \"UpdateServer\" setting for this run.\n"
           "Exit status: 0 done, 1 failed, 2 bad arguments, 3 (--check) up to date.\n";
}

int RunCommandLine(const TUpdaterCommand& command, const std::string& appFolder, const TUpdateSource& source,
    std::ostream& out, std::ostream& err)
{
    TQtDownloader downloader;
    const TUpdateCheck check = CheckForUpdates(downloader, source, appFolder);
    AppendUpdateLog(appFolder, check.Detail);
    if (check.Result == TUpdateCheck::State::UpToDate || check.Result == TUpdateCheck::State::PackageManaged) {
        err << "PLUpdater: " << lines(check.Message) << "\n";
        return command.kind == TUpdaterCommand::Kind::Check ? 3 : 0;
    }
    if (check.Result != TUpdateCheck::State::Offered) {
        err << "PLUpdater: " << lines(check.Message) << "\n";
        return 1;
    }
    if (command.kind == TUpdaterCommand::Kind::Check) {
        for (const TVersionRec& item : check.Items)
            out << item.ItemName << "\t" << dateToText(item.ReleaseDate) << "\t" << item.ItemTitle << "\n";
        return 0;
    }
    return installAll(check.Items, downloader, source, appFolder, err);
}

} // namespace pl::updater
