// The backup utility: its window, or with --backup / --restore a run without one for
// scheduled jobs.
#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>
#include <string>
#include <vector>

#include "backup/backup_settings.h"
#include "backup/backup_window.h"
#include "backup/command_line.h"

namespace {

// The folder holding the program file (an application object must exist).
std::string ownFolder()
{
    // Needs the application object that main constructs first: both branches build it before
    // asking for this folder.
    return pl::ui::fromQt(QCoreApplication::applicationDirPath());
}

} // namespace

int main(int argc, char* argv[])
{
    // The program name is dropped, so args holds only what follows it, as ParseCommandLine
    // expects.
    std::vector<std::string> args(argv + 1, argv + argc);
    const pl::backup::TBackupCommand command = pl::backup::ParseCommandLine(args);
    using Kind = pl::backup::TBackupCommand::Kind;
    if (command.kind == Kind::Bad) {
        std::cerr << "PLBackup: " << command.error << "\n" << pl::backup::CommandLineUsage();
        // Exit code 2 for arguments that cannot be used, apart from the 1 a failed headless run
        // returns.
        return 2;
    }
    if (command.kind == Kind::Help) {
        std::cout << pl::backup::CommandLineUsage();
        return 0;
    }
    // Backup and Restore run here without a window; only Window falls through to the dialog below.
    if (command.kind != Kind::Window) {
        // No display is needed (cron, a systemd timer).
        QCoreApplication app(argc, argv);
        // Failing to find the program folder ends the scheduled run with exit code 1 before
        // anything is closed or touched.
        const auto appFolder = pl::backup::ProgramFolderOf(ownFolder());
        if (!appFolder) {
            std::cerr << "PLBackup: " << appFolder.error() << "\n";
            return 1;
        }
        return pl::backup::RunCommandLine(command, appFolder.value(), std::cerr);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Proplens Backup Utility");
    const auto appFolder = pl::backup::ProgramFolderOf(ownFolder());
    // Unlike the headless run, a missing program folder still opens the window; it gets an empty
    // folder and the error text to show instead.
    pl::backup::TFormPLBackupMain window(
        appFolder ? appFolder.value() : std::string(), appFolder ? std::string() : appFolder.error());
    // The archive named on the command line is made absolute against the current directory before
    // the window is asked to restore it.
    if (!command.archive.empty())
        window.RestoreArchive(pl::ui::fromQt(QFileInfo(pl::ui::toQt(command.archive)).absoluteFilePath()));
    // Closing the dialog ends the event loop, so exec returns and the process exits.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
