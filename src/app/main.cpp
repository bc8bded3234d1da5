// The main program: one instance per program folder and user, the splash window while
// the main window starts, then the main window until it closes.
#include "core/platform/program_lock.h"
#include "qtcommon/companion_folder.h"
#include "qtcommon/message_prompts.h"
#include "qtcommon/qt_text.h"
#include "qtcommon/single_instance.h"
#include "ui/shell/main_window.h"
#include "ui/shell/property_commands.h"
#include "ui/shell/session_preload.h"
#include "ui/shell/splash_window.h"
#include "ui/shell/tool_tips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Proplens"));
    QApplication::setOrganizationName(QStringLiteral("CorvalenDesigns"));
    QApplication::setApplicationVersion(QStringLiteral(PL_VERSION));

    // The data folder: the program's own folder for a copy in a folder of its own, the
    // user's data folder for an installed copy (made ready on the first start).
    const auto folders = pl::ui::ProgramDataFolders(
        pl::ui::fromQt(QDir(QCoreApplication::applicationDirPath()).absolutePath()), "Proplens", "where its data is");
    if (!folders) {
        pl::ui::ShowMessage(nullptr, "Proplens", folders.error(), pl::TUserPrompts::Kind::Error);
        return 1;
    }
    const std::string appFolder = folders.value().Data;

    // A second start leaves the running program to the user and ends quietly.
    pl::ui::TSingleInstance instance(appFolder);
    if (!instance.Claim()) {
        // A backup, restore or update will not hand the folder over: say so where the
        // user sees it, since a start from a desktop launcher has no terminal.
        if (const auto holder = pl::TProgramFolderLock::Holder(appFolder);
            holder && *holder != pl::TLockHolder::MainProgram) {
            const std::string text = pl::StartRefusedText(*holder);
            std::string line = text;
            std::replace(line.begin(), line.end(), '\r', ' ');
            std::fprintf(stderr, "%s\n", line.c_str());
            pl::ui::TMessageBoxPrompts prompts;
            prompts.inform("Proplens", text, pl::TUserPrompts::Kind::Error);
            return 1;
        }
        std::fprintf(stderr, "Proplens is already running for this folder (%s).\n", qPrintable(instance.Refusal()));
        pl::ui::TSingleInstance::SendActivateRequest(appFolder);
        return 0;
    }

    // The portfolio files are read on the second core while the splash shows.
    pl::ui::StartSessionPreload(appFolder);
    pl::ui::TFormSplash::ShowSplash(pl::ui::TFormSplash::Mode::Loading);
    QApplication::processEvents();
    pl::ui::ApplyToolTipTiming(app);

    // A close request closes the program whatever box is open: the boxes open are
    // answered as Cancel (a scheduled backup must not wait for a start-up error nobody
    // reads). One that arrives while the window is still starting answers the rest of
    // the start's boxes so too, and is carried out once the window shows. A request
    // repeated while the close asks its own question leaves it to the user.
    QPointer<pl::ui::TFormPlensMain> mainWindow;
    bool closePending = false;
    QObject::connect(
        &instance, &pl::ui::TSingleInstance::closeRequested, &app,
        [&] {
            if (instance.CloseUnderWay())
                return;
            const bool shown = mainWindow && mainWindow->isVisible();
            if (!shown)
                pl::ui::SetBoxesAnsweredAsCancel(true);
            pl::ui::AnswerOpenBoxesAsCancel();
            if (shown)
                QTimer::singleShot(0, mainWindow, &QWidget::close);
            else
                closePending = true;
        },
        Qt::QueuedConnection);
    QObject::connect(&instance, &pl::ui::TSingleInstance::activateRequested, &app, [&] {
        if (mainWindow && mainWindow->isVisible()) {
            mainWindow->showNormal();
            mainWindow->raise();
            mainWindow->activateWindow();
        }
    });

    pl::ui::TFormPlensMain window(appFolder);
    // The close's own question is asked again: the companions wait for its answer.
    pl::ui::SetBoxesAnsweredAsCancel(false);
    mainWindow = &window;
    // The companions that asked for the close hear when it asks and how it was answered.
    QObject::connect(&window, &pl::ui::TFormPlensMain::closeState, &instance, &pl::ui::TSingleInstance::TellCloseState);
    window.show();
    // The splash stays over the window until its close timer ends.
    if (pl::ui::TFormSplash* splash = pl::ui::TFormSplash::Current())
        splash->raise();
    if (closePending)
        QTimer::singleShot(0, &window, &QWidget::close);
    // A property package opened from outside (the file manager's "Open With") is
    // imported once the window shows.
    if (const QStringList args = QCoreApplication::arguments(); args.size() > 1) {
        const QString package = QFileInfo(args.at(1)).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, package] { window.PropertyCommands().ImportPropertyFile(package); });
    }
    return QApplication::exec();
}
