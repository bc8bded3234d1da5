#include "qtcommon/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "core/platform/program_lock.h"
#include "qtcommon/qt_text.h"

namespace pl::ui {

namespace {

constexpr const char* kActivateMessage = "activate";

QString userKey()
{
#if defined(Q_OS_UNIX)
    return QString::number(static_cast<qulonglong>(::getuid()));
#else
    return QDir::home().dirName();
#endif
}

} // namespace

QString TSingleInstance::ServerName(const std::string& appFolder)
{
    const QFileInfo info(toQt(appFolder));
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Short enough for a socket path on every system.
    return QStringLiteral("Proplens-%1-%2").arg(userKey(), QString::fromLatin1(digest.left(24)));
}

bool TSingleInstance::IsRunning(const std::string& appFolder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(appFolder));
    const bool connected = socket.waitForConnected(timeoutMs);
    socket.abort();
    return connected;
}

const char* TSingleInstance::CloseAnswer(CloseState state)
{
    switch (state) {
    case CloseState::Asking:
        return "asking";
    case CloseState::Closing:
        return "closing";
    case CloseState::Staying:
        return "staying";
    }
    return "";
}

std::optional<TSingleInstance::CloseState> TSingleInstance::ParseCloseAnswer(const QByteArray& line)
{
    const QByteArray word = line.trimmed();
    for (const CloseState state : { CloseState::Asking, CloseState::Closing, CloseState::Staying })
        if (word == CloseAnswer(state))
            return state;
    return std::nullopt;
}

namespace {

std::unique_ptr<QLocalSocket> openWith(const QString& name, const char* message, int timeoutMs)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name);
    if (!socket->waitForConnected(timeoutMs))
        return nullptr;
    socket->write(QByteArray(message) + '\n');
    if (!socket->waitForBytesWritten(timeoutMs))
        return nullptr;
    return socket;
}

} // namespace

bool TSingleInstance::sendMessage(const std::string& appFolder, const char* message, int timeoutMs)
{
    const std::unique_ptr<QLocalSocket> socket = openWith(ServerName(appFolder), message, timeoutMs);
    if (!socket)
        return false;
    socket->disconnectFromServer();
    if (socket->state() != QLocalSocket::UnconnectedState)
        socket->waitForDisconnected(timeoutMs);
    return true;
}

bool TSingleInstance::SendCloseRequest(const std::string& appFolder, int timeoutMs)
{
    return sendMessage(appFolder, CloseMessage, timeoutMs);
}

std::unique_ptr<QLocalSocket> TSingleInstance::OpenCloseRequest(const std::string& appFolder, int timeoutMs)
{
    return openWith(ServerName(appFolder), CloseMessage, timeoutMs);
}

void TSingleInstance::SendActivateRequest(const std::string& appFolder, int timeoutMs)
{
    sendMessage(appFolder, kActivateMessage, timeoutMs);
}

TSingleInstance::TSingleInstance(std::string appFolder, QObject* parent)
    : QObject(parent)
    , m_appFolder(std::move(appFolder))
{
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::claimFolder()
{
    // The lock lives in the program folder, so no environment (another TMPDIR, say)
    // lets two programs work on one folder. It goes with the process, however it ends.
    auto lock = std::make_unique<TProgramFolderLock>(m_appFolder);
    if (lock->Held()) {
        m_folderLock = std::move(lock);
        return true;
    }
    // A folder the program cannot write in has no lock file; the local server still
    // keeps a second start out.
    return !TProgramFolderLock::IsBusy(m_appFolder);
}

bool TSingleInstance::Claim()
{
    if (!m_folderLock && !claimFolder()) {
        m_refusal = QStringLiteral("another program holds the program folder's lock");
        return false;
    }
    const QString name = ServerName(m_appFolder);
    // Two programs started at the same moment must not both find no server and then
    // remove each other's name; the lock makes the check and the listen one step.
    const QString lockPath = QDir::temp().filePath(name + QStringLiteral(".lock"));
    QLockFile lock(lockPath);
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000)) {
        m_refusal = QStringLiteral("the start-up lock %1 stayed taken").arg(lockPath);
        return false;
    }
    if (IsRunning(m_appFolder, 1000)) {
        m_refusal = QStringLiteral("a program answers on %1").arg(name);
        return false;
    }
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    // Only this user may ask the program to close.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        m_refusal = QStringLiteral("cannot listen on %1: %2").arg(name, m_server->errorString());
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &TSingleInstance::acceptConnections);
    return true;
}

void TSingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(256).trimmed();
                if (line == CloseMessage) {
                    m_closeClients.removeIf([](const QPointer<QLocalSocket>& client) { return client.isNull(); });
                    if (!m_closeClients.contains(socket))
                        m_closeClients.append(socket);
                    // A close already under way (its question open, say) does not
                    // start again: the companion hears where it is.
                    if (m_closeState)
                        socket->write(QByteArray(CloseAnswer(*m_closeState)) + '\n');
                    emit closeRequested();
                } else if (line == kActivateMessage)
                    emit activateRequested();
            }
            // A client that sends an endless line is cut off.
            if (socket->bytesAvailable() > 256)
                socket->abort();
        });
    }
}

void TSingleInstance::TellCloseState(CloseState state)
{
    const QByteArray line = QByteArray(CloseAnswer(state)) + '\n';
    for (const QPointer<QLocalSocket>& client : std::as_const(m_closeClients))
        if (client && client->state() == QLocalSocket::ConnectedState) {
            client->write(line);
            client->flush();
        }
    if (state == CloseState::Staying) {
        m_closeClients.clear();
        m_closeState.reset();
    } else {
        m_closeState = state;
    }
}

} // namespace pl::ui
