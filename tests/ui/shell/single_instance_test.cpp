#include "core/platform/program_lock.h"
#include "qtcommon/single_instance.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TSingleInstance;

TEST(SingleInstance, NameIsTheSameForEverySpellingOfTheFolder)
{
    ProgramFolder folder;
    ProgramFolder other;
    std::filesystem::create_directories(folder.file("tools"));
    std::filesystem::create_symlink(folder.path(), other.file("link"));
    const QString name = TSingleInstance::ServerName(folder.path());
    EXPECT_EQ(TSingleInstance::ServerName(folder.path() + "/"), name);
    EXPECT_EQ(TSingleInstance::ServerName(folder.path() + "/tools/.."), name);
    EXPECT_EQ(TSingleInstance::ServerName(other.file("link")), name);
    EXPECT_NE(TSingleInstance::ServerName(other.path()), name);
}

TEST(SingleInstance, OnlyTheFirstClaimsAndItHearsTheCloseRequest)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    TSingleInstance first(folder.path());
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(TSingleInstance::IsRunning(folder.path()));
    TSingleInstance second(folder.path());
    EXPECT_FALSE(second.Claim());

    QSignalSpy closes(&first, &TSingleInstance::closeRequested);
    // The client waits for the server, which answers on this thread: send from the
    // event loop's side by polling.
    bool sent = false;
    QTimer::singleShot(0, [&] { sent = TSingleInstance::SendCloseRequest(folder.path()); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes.count() == 1; }, 5000));
    EXPECT_TRUE(sent);
}

// The local server's name lives in the temporary folder, which the environment moves;
// the program folder's lock does not move with it.
TEST(SingleInstance, AnotherTemporaryFolderDoesNotMakeASecondInstance)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    ProgramFolder otherTemp;
    TSingleInstance first(folder.path());
    ASSERT_TRUE(first.Claim());
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(otherTemp.path()));
    TSingleInstance second(folder.path());
    const bool claimed = second.Claim();
    if (previous.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    EXPECT_FALSE(claimed);
    EXPECT_TRUE(folder.exists(pl::kProgramLockName));
}

TEST(SingleInstance, StaleNameOfAnEndedProgramIsTakenOver)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    const QString name = TSingleInstance::ServerName(folder.path());
    // What a program that was killed leaves behind: the name, with nobody listening.
    ASSERT_TRUE(TSingleInstance::PrepareChannelFolder().ok());
    QLocalServer::removeServer(name);
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(TSingleInstance::IsRunning(folder.path()));
    TSingleInstance instance(folder.path());
    EXPECT_TRUE(instance.Claim());
    EXPECT_TRUE(TSingleInstance::IsRunning(folder.path()));
}

TEST(SingleInstance, CloseRequestWithoutAProgramFails)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    EXPECT_FALSE(TSingleInstance::SendCloseRequest(folder.path(), 500));
}

// Points TMPDIR, and with it the channel folder, at another folder for the life of the
// object.
class TempDirOverride {
public:
    explicit TempDirOverride(const std::string& folder)
        : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QByteArray::fromStdString(folder));
    }
    ~TempDirOverride()
    {
        if (m_previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
    }
    TempDirOverride(const TempDirOverride&) = delete;
    TempDirOverride& operator=(const TempDirOverride&) = delete;

private:
    QByteArray m_previous;
};

// A raw connection to a local socket at path; the descriptor, or -1 with errno set.
int connectTo(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The channel lies in a folder of the user's own that nobody else may enter: made so,
// closed again when it was left open, refused when someone else holds its name.
TEST(SingleInstance, TheChannelIsPrivateToTheUser)
{
    pl::test::ensureApplication();
    pl::test::TempFolder temp;
    const TempDirOverride tmp(temp.path());
    ProgramFolder folder;
    const std::string channel = TSingleInstance::ChannelFolder().toStdString();
    EXPECT_EQ(channel, temp.file("proplens-" + std::to_string(::geteuid())));
    EXPECT_TRUE(TSingleInstance::ServerName(folder.path()).startsWith(TSingleInstance::ChannelFolder() + "/"));

    TSingleInstance instance(folder.path());
    ASSERT_TRUE(instance.Claim()) << instance.Refusal().toStdString();
    struct stat info { };
    ASSERT_EQ(::lstat(channel.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Another user cannot reach the socket (as root the test lends the folder's
    // entry for a moment, so only the socket's own mode is left to refuse it).
    const std::string socket = TSingleInstance::ServerName(folder.path()).toStdString();
    ASSERT_EQ(::lstat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    if (::geteuid() == 0) {
        ::chmod(channel.c_str(), 0711);
        EXPECT_EQ(pl::test::runUnprivileged([&] { return connectTo(socket) < 0 && errno == EACCES ? 0 : 1; }), 0);
        ::chmod(channel.c_str(), 0700);
    }
    EXPECT_EQ(pl::test::runUnprivileged([&] { return connectTo(socket) < 0 ? 0 : 1; }), 0);

    // A folder of ours left open to others is closed at the next start.
    ::chmod(channel.c_str(), 0777);
    EXPECT_TRUE(TSingleInstance::PrepareChannelFolder().ok());
    ASSERT_EQ(::lstat(channel.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A name someone else holds (or a file, or a link) is refused, named, with what to
    // do; the program does not start on it.
    const std::filesystem::path ours(channel);
    std::filesystem::remove_all(ours);
    std::filesystem::create_directory_symlink(temp.path(), ours);
    const pl::Status linked = TSingleInstance::PrepareChannelFolder();
    ASSERT_FALSE(linked.ok());
    EXPECT_NE(linked.error().find("\"" + channel + "\""), std::string::npos) << linked.error();
    EXPECT_NE(linked.error().find("administrator"), std::string::npos) << linked.error();
    std::filesystem::remove(ours);
    if (::geteuid() == 0) {
        std::filesystem::create_directory(ours);
        ASSERT_EQ(::chown(channel.c_str(), 65534, 65534), 0);
        ProgramFolder other;
        TSingleInstance refused(other.path());
        EXPECT_FALSE(refused.Claim());
        EXPECT_TRUE(refused.ChannelFailed());
        EXPECT_TRUE(refused.Refusal().contains(QString::fromStdString(channel))) << refused.Refusal().toStdString();
        std::filesystem::remove(ours);
    }
}

// The check of the other end: a connection from this user passes, one from another
// user does not.
TEST(SingleInstance, ThePeerMustBeThisUser)
{
    pl::test::TempFolder temp;
    const std::string path = temp.file("s");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(listener, 4), 0);

    const int own = connectTo(path);
    ASSERT_GE(own, 0);
    const int ownAccepted = ::accept(listener, nullptr, nullptr);
    EXPECT_TRUE(TSingleInstance::PeerIsThisUser(ownAccepted));
    // The queued connection keeps who made it after its maker ended.
    ASSERT_EQ(pl::test::runUnprivileged([&] { return connectTo(path) >= 0 ? 0 : 1; }), 0);
    const int otherAccepted = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(otherAccepted, 0);
    EXPECT_EQ(TSingleInstance::PeerIsThisUser(otherAccepted), ::geteuid() != 0);
    EXPECT_FALSE(TSingleInstance::PeerIsThisUser(-1));
    for (const int fd : { own, ownAccepted, otherAccepted, listener })
        ::close(fd);
}

// A second start hands over the package's path whatever its characters; the running
// program takes only absolute paths, and cuts off a line too long for any request.
TEST(SingleInstance, OpenRequestsCarryThePathAsGiven)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    TSingleInstance instance(folder.path());
    ASSERT_TRUE(instance.Claim());
    QSignalSpy opened(&instance, &TSingleInstance::openRequested);
    QSignalSpy activated(&instance, &TSingleInstance::activateRequested);

    const QStringList paths = {
        QStringLiteral("/home/ann/Unit 4.plp"),
        QStringLiteral("/home/ann/50% off\nline\r.plp"),
        QString::fromUtf8("/home/ann/Maison \xc3\xa0 vendre \xe2\x82\xac.plp"),
        QStringLiteral("/home/ann/open activate close.plp"),
    };
    for (const QString& path : paths) {
        bool sent = false;
        QTimer::singleShot(0, [&] { sent = TSingleInstance::SendOpenRequest(folder.path(), path); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000)) << path.toStdString();
        EXPECT_TRUE(sent);
        EXPECT_EQ(opened.takeFirst().at(0).toString(), path);
    }
    // A relative path means nothing to the running program; a line past the limit
    // ends the connection; nothing of either is taken.
    bool sent = false;
    QTimer::singleShot(0, [&] {
        sent = TSingleInstance::SendOpenRequest(folder.path(), QStringLiteral("relative.plp"))
            && TSingleInstance::SendOpenRequest(folder.path(), QStringLiteral("/") + QString(20000, QChar('a')));
        TSingleInstance::SendActivateRequest(folder.path());
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activated.isEmpty(); }, 5000));
    EXPECT_TRUE(sent);
    QTest::qWait(100);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
