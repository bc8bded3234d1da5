// A companion's close request while the main program asks its user: the companion
// waits without a limit while the question is open and stops at once when the program
// is kept open.
#include "qtcommon/main_program_closer.h"
#include "qtcommon/single_instance.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "ui/shell/main_window.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TMainProgramCloser;
using pl::ui::TSingleInstance;
using Outcome = TMainProgramCloser::Outcome;

// A limit of three looks (300 ms), so the tests can wait well past it.
constexpr int kShortLimit = 3;
constexpr int kPastTheLimitMs = 1000;

// A main program that only talks on the channel: it answers "close" with "asking",
// then says what the test tells it, or ends.
class FakeMainProgram {
public:
    explicit FakeMainProgram(const std::string& appFolder)
    {
        const QString name = TSingleInstance::ServerName(appFolder);
        QLocalServer::removeServer(name);
        m_listening = TSingleInstance::PrepareChannelFolder().ok() && m_server.listen(name);
        QObject::connect(&m_server, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    while (socket->canReadLine())
                        if (socket->readLine().trimmed() == TSingleInstance::CloseMessage) {
                            m_asked.append(socket);
                            socket->write("asking\n");
                        }
                });
        });
    }

    bool listening() const { return m_listening; }
    void say(const char* line)
    {
        for (const QPointer<QLocalSocket>& socket : std::as_const(m_asked))
            if (socket) {
                socket->write(QByteArray(line) + '\n');
                socket->flush();
            }
    }
    // The program ends: its channel closes and its name goes.
    void end()
    {
        for (const QPointer<QLocalSocket>& socket : std::as_const(m_asked))
            if (socket)
                socket->abort();
        m_server.close();
    }

private:
    QLocalServer m_server;
    QList<QPointer<QLocalSocket>> m_asked;
    bool m_listening = false;
};

TEST(CloseRequest, TheCloserWaitsPastTheLimitWhileAskedAndHearsHowTheQuestionWasAnswered)
{
    pl::test::ensureApplication();
    struct Case {
        const char* name;
        std::function<void(FakeMainProgram&)> answer;
        bool closed;
        Outcome outcome;
    };
    const Case cases[] = {
        { "kept open", [](FakeMainProgram& program) { program.say("staying"); }, false, Outcome::KeptOpen },
        { "ended", [](FakeMainProgram& program) { program.end(); }, true, Outcome::Closed },
        // Answered, but the program stays on: the usual limit runs again.
        { "answered and stuck", [](FakeMainProgram& program) { program.say("closing"); }, false,
            Outcome::StillRunning },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        FakeMainProgram program(folder.path());
        ASSERT_TRUE(program.listening());
        TMainProgramCloser closer(folder.path(), nullptr, kShortLimit);
        QSignalSpy asking(&closer, &TMainProgramCloser::asking);
        QSignalSpy finished(&closer, &TMainProgramCloser::finished);
        closer.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asking.count() == 1; }, 5000));
        EXPECT_TRUE(asking.at(0).at(0).toBool());
        QTest::qWait(kPastTheLimitMs);
        EXPECT_TRUE(closer.Busy());
        EXPECT_EQ(finished.count(), 0);

        c.answer(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
        EXPECT_EQ(finished.at(0).at(0).toBool(), c.closed);
        EXPECT_EQ(closer.LastOutcome(), c.outcome);
        EXPECT_FALSE(closer.Busy());
    }
}

// A main program that does not answer on its channel gets the plain limit.
TEST(CloseRequest, AProgramThatSaysNothingGetsThePlainLimit)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    QLocalServer silent;
    ASSERT_TRUE(TSingleInstance::PrepareChannelFolder().ok());
    QLocalServer::removeServer(TSingleInstance::ServerName(folder.path()));
    ASSERT_TRUE(silent.listen(TSingleInstance::ServerName(folder.path())));
    TMainProgramCloser closer(folder.path(), nullptr, kShortLimit);
    QSignalSpy finished(&closer, &TMainProgramCloser::finished);
    closer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(closer.LastOutcome(), Outcome::StillRunning);
}

// Prompts whose confirm runs a step of the test while the question is open, then
// answers from the script.
class OpenQuestionPrompts : public pl::test::ScriptedPrompts {
public:
    std::function<void()> whileOpen;

    bool confirm(const std::string& caption, const std::string& text, Kind kind, bool yesNo) override
    {
        if (whileOpen)
            whileOpen();
        return ScriptedPrompts::confirm(caption, text, kind, yesNo);
    }
};

// The real main window, wired to its channel as the program is: its exit question
// holds a companion's close for as long as it is open; No sends the companion away
// at once, Yes lets it wait for the end.
TEST(CloseRequest, TheMainWindowsExitQuestionHoldsTheCompanionAndItsAnswerReachesIt)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    folder.writeOptions({ { "ConfirmExit", "1" }, { "DPIWarn", "0" } });
    OpenQuestionPrompts prompts;
    auto instance = std::make_unique<TSingleInstance>(folder.path());
    ASSERT_TRUE(instance->Claim());
    pl::ui::TFormPlensMain window(folder.path(), &prompts);
    QObject::connect(
        instance.get(), &TSingleInstance::closeRequested, &window, [&window] { window.close(); }, Qt::QueuedConnection);
    QObject::connect(&window, &pl::ui::TFormPlensMain::closeState, instance.get(), &TSingleInstance::TellCloseState);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // No, to a companion with the short limit: held past it while the question is
    // open, then sent away at once, told the window stays.
    {
        TMainProgramCloser closer(folder.path(), nullptr, kShortLimit);
        QSignalSpy asking(&closer, &TMainProgramCloser::asking);
        QSignalSpy finished(&closer, &TMainProgramCloser::finished);
        bool heldWhileOpen = false;
        prompts.whileOpen = [&] {
            heldWhileOpen = QTest::qWaitFor([&] { return asking.count() == 1; }, 5000);
            QTest::qWait(kPastTheLimitMs);
            heldWhileOpen = heldWhileOpen && closer.Busy() && finished.isEmpty();
        };
        prompts.confirmAnswers = { false };
        closer.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
        EXPECT_TRUE(heldWhileOpen);
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        EXPECT_EQ(closer.LastOutcome(), Outcome::KeptOpen);
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(prompts.texts().size(), 1u);
        EXPECT_EQ(prompts.texts()[0], "Are you sure you want to exit?");
    }

    // Yes: the companion hears the close go on, and the program's end ends its wait.
    {
        TMainProgramCloser closer(folder.path());
        QSignalSpy asking(&closer, &TMainProgramCloser::asking);
        QSignalSpy finished(&closer, &TMainProgramCloser::finished);
        bool askedWhileOpen = false;
        prompts.whileOpen = [&] { askedWhileOpen = QTest::qWaitFor([&] { return asking.count() == 1; }, 5000); };
        prompts.confirmAnswers = { true };
        closer.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
        EXPECT_TRUE(askedWhileOpen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asking.count() == 2; }, 5000));
        EXPECT_FALSE(asking.at(1).at(0).toBool());
        EXPECT_TRUE(closer.Busy());
        instance.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
        EXPECT_TRUE(finished.at(0).at(0).toBool());
        EXPECT_EQ(closer.LastOutcome(), Outcome::Closed);
    }
}

} // namespace
