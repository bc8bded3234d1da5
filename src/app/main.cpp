// The main program: one instance per program folder and user, the splash window while
// the main window starts, then the main window until it closes.
#include "core/platform/file_sys.h"
#include "core/platform/program_lock.h"
#include "qtcommon/companion_folder.h"
#include "qtcommon/message_prompts.h"
#include "qtcommon/qt_text.h"
#include "qtcommon/single_instance.h"
#include "ui/shell/main_window.h"
#include "ui/shell/package_opener.h"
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

namespace {

// Shows a message where the user sees it (a start from the file manager has no
// terminal) and writes it to standard error on one line.
void tellUser(const std::string& text)
{
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
    pl::ui::TMessageBoxPrompts prompts;
    prompts.inform("Proplens", text, pl::TUserPrompts::Kind::Error);
}

// A second start opened with a property package hands it to the running program,
// which imports it as it would have at its own start. Refuses, and says why, a name
// that is no readable file. The exit status of the second start.
int handOver(const std::string& appFolder, const QString& package)
{
    if (const pl::Status readable = pl::CheckReadableFile(pl::ui::fromQt(package), "a property package"); !readable) {
        tellUser(readable.error());
        return 1;
    }
    if (!pl::ui::TSingleInstance::SendOpenRequest(appFolder, package)) {
        tellUser("Proplens is running but did not take \"" + pl::ui::fromQt(package)
            + "\".\rWait until its window shows, then open the package again, or import it there with File, "
              "Import Property.");
        return 1;
    }
    return 0;
}

} // namespace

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

    // A property package opened from outside (the file manager's "Open With").
    QString package;
    if (const QStringList args = QCoreApplication::arguments(); args.size() > 1)
        package = QFileInfo(args.at(1)).absoluteFilePath();

    // A second start leaves the running program to the user, handing over the package
    // it was opened with, and ends.
    pl::ui::TSingleInstance instance(appFolder);
    if (!instance.Claim()) {
        if (instance.ChannelFailed()) {
            tellUser(pl::ui::fromQt(instance.Refusal()));
            return 1;
        }
        // A backup, restore or update will not hand the folder over: say so where the
        // user sees it, since a start from a desktop launcher has no terminal.
        if (const auto holder = pl::TProgramFolderLock::Holder(appFolder);
            holder && *holder != pl::TLockHolder::MainProgram) {
            tellUser(pl::StartRefusedText(*holder));
            return 1;
        }
        std::fprintf(stderr, "Proplens is already running for this folder (%s).\n", qPrintable(instance.Refusal()));
        if (!package.isEmpty())
            return handOver(appFolder, package);
        pl::ui::TSingleInstance::SendActivateRequest(appFolder);
        return 0;
    }

    // Packages handed over while the window is still being made wait for it; the
    // connection is made before the first events are handled, so none is lost.
    QPointer<pl::ui::TPackageOpener> opener;
    QStringList handedOver;
    if (!package.isEmpty())
        handedOver.append(package);
    QObject::connect(&instance, &pl::ui::TSingleInstance::openRequested, &app, [&](const QString& path) {
        if (opener)
            opener->Open(path);
        else
            handedOver.append(path);
    });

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
    // The start's own package first, then those handed over meanwhile; later ones as
    // they come. Each is imported once the window is free.
    opener = new pl::ui::TPackageOpener(window);
    for (const QString& path : std::as_const(handedOver))
        opener->Open(path);
    return QApplication::exec();
}
