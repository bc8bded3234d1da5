/*
 * Shared helpers for companion windows: a progress dialog, finding the main program, and offering
 * to restart it.
 */
#include "qtcommon/companion_window.h"

#include "qtcommon/main_program_closer.h"
#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pl::ui {

// A range of 0 to 0 makes the bar a busy indicator. With auto close and auto reset off, the dialog
// stays up until it is deleted. processEvents lets it paint before the work starts.
TWorkProgress::TWorkProgress(const QString& label, QWidget* parent)
    : QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, parent)
{
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    show();
    QApplication::processEvents();
}

QString MainProgramOf(const std::string& appFolder)
{
    const QString beside = toQt(appFolder + "/Proplens");
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("Proplens"));
    // When neither program is found, the path beside appFolder is still returned.
    return installed.isEmpty() ? beside : installed;
}

void OfferRestart(TUserPrompts& prompts, const std::string& caption, const std::string& appFolder)
{
    // The main program is started detached, with appFolder as its working folder.
    if (!TMainProgramCloser::IsRunning(appFolder)
        && prompts.confirm(caption, "Would you like to restart Proplens?", TUserPrompts::Kind::Question, true))
        QProcess::startDetached(MainProgramOf(appFolder), {}, toQt(appFolder));
}

} // namespace pl::ui
