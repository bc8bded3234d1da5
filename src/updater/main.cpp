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

// The program folder around the updater (an application object must exist).
pl::Result<std::string> programFolder()
{
    return pl::ui::CompanionProgramFolder(
        pl::ui::fromQt(QCoreApplication::applicationDirPath()), "The updater", "which installation to update");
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
        const auto appFolder = programFolder();
        if (!appFolder) {
            std::cerr << "PLUpdater: " << appFolder.error() << "\n";
            return 1;
        }
        return pl::updater::RunCommandLine(command, appFolder.value(), std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("PLUpdater");
    const auto appFolder = programFolder();
    const std::string folder = appFolder ? appFolder.value() : std::string();
    pl::updater::TFormPLUpdaterMain window(folder, appFolder ? std::string() : appFolder.error(),
        folder.empty() ? pl::TUpdateSource() : pl::updater::UpdateSourceOf(folder, command.server));
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
