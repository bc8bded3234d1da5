#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QLocalServer;

namespace pl {
class TProgramFolderLock;
} // namespace pl

namespace pl::ui {

// One running main program per installation and user. The running program holds an
// exclusive lock on a file in its program folder for its lifetime and listens on a
// local server whose name is derived from its canonical program folder; a second
// start finds it by either. Companion programs send it the message "close", which
// runs the main window's normal close.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The message that asks the running program to close.
    static constexpr const char* CloseMessage = "close";

    // The local server name of the program folder: the same for every spelling of the
    // folder (links, "..", a trailing "/"), different per user and per folder.
    static QString ServerName(const std::string& appFolder);

    // True when a program of that folder answers on its local server.
    static bool IsRunning(const std::string& appFolder, int timeoutMs = 1000);
    // Sends the close message to the running program of that folder. False when none
    // answers or the message could not be delivered.
    static bool SendCloseRequest(const std::string& appFolder, int timeoutMs = 3000);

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
};

} // namespace pl::ui
