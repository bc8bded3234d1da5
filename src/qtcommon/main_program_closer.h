#pragma once

#include "core/platform/close_wait.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QLocalSocket;

namespace pl::ui {

// Closes the running main program of a program folder the way its own Exit does: the
// companion sends "close" over the single-instance channel (the main window then asks
// its exit question and saves), and waits, looking every 100 ms, about ten seconds in
// all (TCloseWait). The program counts as running while it answers on its channel or
// holds its folder's lock (the lock goes only when its last save has ended). The
// closer listens on the channel for how the close goes: while the program asks its
// user there is no limit, and when the user keeps it open the wait ends at once. A
// program that says nothing gets the plain limit. A backup, restore or update holding
// the folder's lock is not waited for: the close ends at once (OtherWork), and
// FolderBusyText says what holds it.
class TMainProgramCloser : public QObject {
    Q_OBJECT
public:
    // How a close ended.
    enum class Outcome {
        Closed, // the program is gone (or none was running)
        StillRunning, // the wait ran out
        KeptOpen, // its user answered that it stays open
        OtherWork // a backup, restore or update holds the folder: nothing was asked of anyone
    };

    // What the companions show while the program asks its user.
    static constexpr const char* kAskingNote = "Proplens is asking a question: answer it to go on";
    // What a companion says when the user kept the program open: "Proplens was not
    // closed, so " + notDone + ".", notDone saying what was not done ("the backup was
    // not made").
    static std::string KeptOpenText(const std::string& notDone);

    // maxWaits other than TCloseWait::kMaxWaits only in tests.
    explicit TMainProgramCloser(std::string appFolder, QObject* parent = nullptr, int maxWaits = TCloseWait::kMaxWaits);
    ~TMainProgramCloser() override;

    // Whether the main program of the folder (or a backup or restore) is running now.
    static bool IsRunning(const std::string& appFolder);

    // Sends the close request and waits, blocking: for the command line. asking (when
    // given) runs once, the first time the program says it asks its user.
    static Outcome CloseAndWait(const std::string& appFolder, const std::function<void()>& asking = {});

    // Sends the close request and returns at once; asking and finished follow from the
    // event loop.
    void Start();
    bool Busy() const { return m_timer.isActive(); }
    // How the last close ended (Closed before any).
    Outcome LastOutcome() const { return m_outcome; }

signals:
    // The program shows a question in its close (true) or its user answered it and the
    // close goes on (false).
    void asking(bool open);
    // The close ended: closed once the program is gone; otherwise LastOutcome says why.
    void finished(bool closed);

private:
    void look();
    void hear();
    void end(Outcome outcome);

    std::string m_appFolder;
    int m_maxWaits;
    TCloseWait m_wait;
    QTimer m_timer;
    std::unique_ptr<QLocalSocket> m_channel;
    Outcome m_outcome = Outcome::Closed;
};

} // namespace pl::ui
