#include "core/platform/program_lock.h"
#include "qtcommon/single_instance.h"
#include "support/program_folder.h"
#include "support/qt_application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>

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
    QLocalServer::removeServer(name);
    const QString socketPath = QDir::temp().filePath(name);
    {
        QFile stale(socketPath);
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

} // namespace
