// The updater: its window, or with --check / --install-all a run without one for
// scheduled jobs.
#include "qtcommon/companion_folder.h"
#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

#include "updater/command_line.h"
#include "updater/updater_settings.h"
#include "updater/updater_window.h"

namespace {

// The folders of the updater's copy (an application object must exist).
pl::Result<pl::TDataFolders> programFolders()
{
    return pl::ui::ProgramDataFolders(
        pl::ui::fromQt(QCoreApplication::applicationDirPath()), "The updater", "which installation to update");
}

// Where the updates of the copy come from: an installed copy is the package manager's.
pl::TUpdateSource updateSource(const pl::TDataFolders& folders, const std::string& server)
{
    pl::TUpdateSource source = pl::updater::UpdateSourceOf(folders.Data, server);
    source.PackageManaged = folders.Installed;
    return source;
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const pl::updater::TUpdaterCommand command = pl::updater::ParseCommandLine(args);
    using Kind = pl::updater::TUpdaterCommand::Kind;
    if (command.kind == Kind::Bad) {
        std::cerr << "PLUpdater: " << command.error << "\n" << pl::updater::CommandLineUsage();
        return 2;
    }
    if (command.kind == Kind::Help) {
        std::cout << pl::updater::CommandLineUsage();
        return 0;
    }
    if (command.kind != Kind::Window) {
        // No display is needed (cron, a systemd timer).
        QCoreApplication app(argc, argv);
        const auto folders = programFolders();
        if (!folders) {
            std::cerr << "PLUpdater: " << folders.error() << "\n";
            return 1;
        }
        return pl::updater::RunCommandLine(
            command, folders.value().Data, updateSource(folders.value(), command.server), std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("PLUpdater");
    const auto folders = programFolders();
    pl::updater::TFormPLUpdaterMain window(folders ? folders.value().Data : std::string(),
        folders ? std::string() : folders.error(),
        folders ? updateSource(folders.value(), command.server) : pl::TUpdateSource());
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
