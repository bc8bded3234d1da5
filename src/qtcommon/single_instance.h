#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace pl {
class TProgramFolderLock;
} // namespace pl

namespace pl::ui {

// One running main program per installation and user. The running program holds an
// exclusive lock on a file in its program folder for its lifetime and listens on a
// local server whose name is derived from its canonical program folder; a second
// start finds it by either. Companion programs send it the message "close", which
// runs the main window's normal close, and may stay connected to hear how the close
// goes: a line "asking" while the close asks its user a question, "closing" once the
// user answered and the close goes on, "staying" when the user kept the program open.
// The connection ends when the program does. A companion that does not listen is told
// nothing it could miss: the program's end is the answer it waits for.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The message that asks the running program to close.
    static constexpr const char* CloseMessage = "close";

    // How the close of the program goes, as told to the companions that asked for it.
    enum class CloseState { Asking, Closing, Staying };
    // The line a state is told with ("asking", "closing", "staying").
    static const char* CloseAnswer(CloseState state);
    // The state a line tells (spaces and the line end trimmed); nothing for another line.
    static std::optional<CloseState> ParseCloseAnswer(const QByteArray& line);

    // The local server name of the program folder: the same for every spelling of the
    // folder (links, "..", a trailing "/"), different per user and per folder.
    static QString ServerName(const std::string& appFolder);

    // True when a program of that folder answers on its local server.
    static bool IsRunning(const std::string& appFolder, int timeoutMs = 1000);
    // Sends the close message to the running program of that folder. False when none
    // answers or the message could not be delivered.
    static bool SendCloseRequest(const std::string& appFolder, int timeoutMs = 3000);
    // Sends the close message and keeps the connection, on which the program's answers
    // come (read them with ParseCloseAnswer). Null when none answers or the message could
    // not be delivered.
    static std::unique_ptr<QLocalSocket> OpenCloseRequest(const std::string& appFolder, int timeoutMs = 3000);

    explicit TSingleInstance(std::string appFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Becomes the program's one instance: takes the program folder's lock (another
    // program holds it: false), connects (another program answers: false), otherwise
    // removes a stale name left by a program that ended abnormally and listens. Also
    // false when the server cannot listen.
    bool Claim();
    // Why the last Claim was refused, for the log of a start that ends at once.
    const QString& Refusal() const { return m_refusal; }
    // Asks the running instance to show its window (used by a second start).
    static void SendActivateRequest(const std::string& appFolder, int timeoutMs = 1000);

    // Tells every companion that asked the program to close, and is still connected,
    // how the close goes; a companion that asks later, while a close is under way, is
    // told the last state at once. After Staying the close is over: the companions told
    // are forgotten.
    void TellCloseState(CloseState state);
    // Whether a close is under way (its question open, say): a repeated request then
    // leaves it to the user's answer.
    bool CloseUnderWay() const { return m_closeState.has_value(); }

signals:
    // A client sent "close".
    void closeRequested();
    // A second start asked this instance to come to the front.
    void activateRequested();

private:
    void acceptConnections();
    bool claimFolder();
    static bool sendMessage(const std::string& appFolder, const char* message, int timeoutMs);

    std::string m_appFolder;
    std::unique_ptr<QLocalServer> m_server;
    std::unique_ptr<TProgramFolderLock> m_folderLock;
    QString m_refusal;
    // The companions that sent "close", and how the close under way goes.
    QList<QPointer<QLocalSocket>> m_closeClients;
    std::optional<CloseState> m_closeState;
};

} // namespace pl::ui
