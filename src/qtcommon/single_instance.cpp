#include "qtcommon/single_instance.h"

#include "core/platform/program_lock.h"
#include "qtcommon/qt_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pl::ui {

namespace {

constexpr const char* kActivateMessage = "activate";
constexpr const char* kOpenMessage = "open ";
// The longest line a client may send: an open request of the longest path,
// percent-encoded.
constexpr qint64 kMaxLine = 16384;

} // namespace

QString TSingleInstance::ChannelFolder()
{
    return QDir::tempPath() + QStringLiteral("/proplens-") + QString::number(static_cast<qulonglong>(::geteuid()));
}

Status TSingleInstance::PrepareChannelFolder()
{
    const QByteArray folder = QFile::encodeName(ChannelFolder());
    const std::string shown = "\"" + folder.toStdString() + "\"";
    const std::string what
        = "Proplens keeps the way its programs talk to each other private to you in the folder " + shown + ", ";
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return Status::failure(what + "which could not be made: " + std::strerror(errno)
            + ". Check that the temporary folder exists and that you may write in it.");
    struct stat info { };
    if (::lstat(folder.constData(), &info) != 0)
        return Status::failure(what + "which cannot be looked at: " + std::strerror(errno) + ".");
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        const char* taken = "a file";
        if (S_ISDIR(info.st_mode))
            taken = "another user's folder";
        else if (S_ISLNK(info.st_mode))
            taken = "a link";
        return Status::failure(what + "but that name is taken by " + taken
            + ". Ask the computer's administrator to remove it, then start Proplens again.");
    }
    // A folder of ours that others may enter is closed again; a new one is made closed.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.constData(), 0700) != 0)
        return Status::failure(what + "but others may enter it and it could not be closed to them: "
            + std::strerror(errno) + ". Remove the folder, then start Proplens again.");
    return Status();
}

QString TSingleInstance::ServerName(const std::string& appFolder)
{
    const QFileInfo info(toQt(appFolder));
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Short enough for a socket path on every system.
    return ChannelFolder() + QStringLiteral("/pl-") + QString::fromLatin1(digest.left(24));
}

bool TSingleInstance::PeerIsThisUser(qintptr socketDescriptor)
{
#if defined(SO_PEERCRED)
    struct ucred peer { };
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof(peer))
        return false;
    return peer.uid == ::geteuid();
#else
    // The channel folder, which only the user may enter, is the whole guard here.
    (void)socketDescriptor;
    return true;
#endif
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

std::unique_ptr<QLocalSocket> openWith(const QString& name, const QByteArray& message, int timeoutMs)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name);
    if (!socket->waitForConnected(timeoutMs))
        return nullptr;
    // Only a program of this user hears what the user asks (a file's name, say).
    if (!TSingleInstance::PeerIsThisUser(socket->socketDescriptor()))
        return nullptr;
    socket->write(message + '\n');
    if (!socket->waitForBytesWritten(timeoutMs))
        return nullptr;
    return socket;
}

} // namespace

bool TSingleInstance::sendMessage(const std::string& appFolder, const QByteArray& message, int timeoutMs)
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

bool TSingleInstance::SendOpenRequest(const std::string& appFolder, const QString& path, int timeoutMs)
{
    // Percent-encoded, so no name (one with a line break, say) can end the line early.
    return sendMessage(appFolder, kOpenMessage + QFile::encodeName(path).toPercentEncoding(), timeoutMs);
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
    m_channelFailed = false;
    if (!m_folderLock && !claimFolder()) {
        m_refusal = QStringLiteral("another program holds the program folder's lock");
        return false;
    }
    if (const Status prepared = PrepareChannelFolder(); !prepared) {
        m_refusal = toQt(prepared.error());
        m_channelFailed = true;
        return false;
    }
    const QString name = ServerName(m_appFolder);
    // Two programs started at the same moment must not both find no server and then
    // remove each other's name; the lock makes the check and the listen one step.
    const QString lockPath = name + QStringLiteral(".lock");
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
    // Only this user may ask the program anything: the folder is the user's alone, the
    // socket too, and each connection's peer is checked.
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
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray raw = socket->readLine(kMaxLine + 1);
                // A line too long for any request is cut off with its client.
                if (!raw.endsWith('\n')) {
                    socket->abort();
                    return;
                }
                const QByteArray line = raw.trimmed();
                if (line == CloseMessage) {
                    m_closeClients.removeIf([](const QPointer<QLocalSocket>& client) { return client.isNull(); });
                    if (!m_closeClients.contains(socket))
                        m_closeClients.append(socket);
                    // A close already under way (its question open, say) does not
                    // start again: the companion hears where it is.
                    if (m_closeState)
                        socket->write(QByteArray(CloseAnswer(*m_closeState)) + '\n');
                    emit closeRequested();
                } else if (line == kActivateMessage) {
                    emit activateRequested();
                } else if (line.startsWith(kOpenMessage)) {
                    const QString path
                        = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(qstrlen(kOpenMessage))));
                    // The second start sends the path it was given made absolute; its
                    // own working folder means nothing here.
                    if (QFileInfo(path).isAbsolute())
                        emit openRequested(path);
                }
            }
            // A client that sends an endless line is cut off.
            if (socket->bytesAvailable() > kMaxLine)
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
