#pragma once

#include "core/platform/close_wait.h"

#include <QObject>
#include <QTimer>

#include <string>

namespace pl::ui {

// Closes the running main program of a program folder the way its own Exit does: the
// companion sends "close" over the single-instance channel (the main window then asks
// its exit question and saves), and waits, looking every 100 ms, about ten seconds in
// all. The program counts as running while it answers on its channel or holds its
// folder's lock (the lock goes only when its last save has ended).
class TMainProgramCloser : public QObject {
    Q_OBJECT
public:
    explicit TMainProgramCloser(std::string appFolder, QObject* parent = nullptr);

    // Whether the main program of the folder (or a backup or restore) is running now.
    static bool IsRunning(const std::string& appFolder);

    // Sends the close request and waits, blocking: for the command line. True once the
    // program is gone (at once when none was running).
    static bool CloseAndWait(const std::string& appFolder);

    // Sends the close request and returns at once; finished(closed) follows from the
    // event loop once the program is gone or the wait has run out.
    void Start();
    bool Busy() const { return m_timer.isActive(); }

signals:
    void finished(bool closed);

private:
    void look();

    std::string m_appFolder;
    TCloseWait m_wait;
    QTimer m_timer;
};

} // namespace pl::ui
