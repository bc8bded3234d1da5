// The updater run for real from a program folder beside the running main program,
// against a local update server (Python's http.server) whose files minisign signed.
#include "qtcommon/single_instance.h"
#include "support/temp_folder.h"
#include "ui/updater/update_server.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui_driver.h"

namespace pl::test {
namespace {

using pl::test::clickInWindow;
using pl::test::screenshotScreen;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Whether done() comes true within timeoutMs, looking every 200 ms.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    // Polls done() before any sleep, so a condition that is already true returns at once; the time
    // is checked only after a false poll, so a wait can run up to about 200 ms past timeoutMs.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(200);
    }
    return true;
}

// What one updater run left behind; exitCode stays -1, and out and err stay empty, when the
// process had to be killed after not finishing within a minute.
struct TRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Each test gets its own started update server and a program folder whose main program trusts that
// server's public key, with version.txt and old.dat written so that all three published packages
// are newer than what is installed.
class UpdaterProgram : public ::testing::Test {
protected:
    UpdaterProgram()
        : m_key(startedKey())
        , m_main({ { "UpdatePublicKey", m_key.c_str() } })
    {
        // The tables package is built once and kept in m_tablesZip, so the tamper step can flip a
        // byte of exactly what was published and publishGood can put the good one back.
        m_server.publishSampleManifest();
        m_tablesZip = zipOf({ { "Tables.merge", readFile(PL_FIXTURES_DIR "/tables/Tables.merge") } });
        publishGood();
        // Only tables has an older date here; tool and data have no line at all, and the "other"
        // line must survive every install in place, as the expected version.txt texts show.
        writeFile(m_main.folder() / "conf" / "version.txt", "tables=01/01/2007\nother=02/02/2002\n");
        writeFile(m_main.folder() / "conf" / "old.dat", "old data");
    }

    // Runs inside the member initialisers, so it depends on m_server being declared before m_key
    // and m_main; EXPECT rather than ASSERT, since a value must still be returned when the start
    // fails.
    std::string startedKey()
    {
        EXPECT_TRUE(m_server.start());
        return m_server.publicKey();
    }

    // Each package is published with its version line; the tests call this again to restore all
    // three after tampering with them.
    void publishGood()
    {
        m_server.publish("tables.zip", m_tablesZip, "tables=05/03/2007");
        m_server.publish("_PLTool", "#!/bin/sh\necho tool\n", "tool=01/02/2007");
        m_server.publish("old.dat", "new data", "data=01/03/2007");
    }

    // Always appends --server with the local URL, so no run reaches any other server; a run that
    // hangs is killed and reported as exit code -1.
    TRun updater(const QStringList& args)
    {
        QProcess process;
        process.start(QString::fromStdString((m_main.folder() / "tools" / "PLUpdater").string()),
            args + QStringList { "--server", QString::fromStdString(m_server.url()) });
        TRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(2000);
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    UpdateServer m_server;
    std::string m_key;
    TGuiProgram m_main;
    std::string m_tablesZip;
};

TEST_F(UpdaterProgram, RefusedUpdatesLeaveTheProgramFolderByteIdentical)
{
    // The whole folder tree is captured to prove that every refused run leaves it exactly as it
    // was.
    const auto before = programFolderTree(m_main.folder());
    // A manifest signed with another key: nothing past it is fetched.
    UpdateServer stranger;
    m_server.sign("plupdate2.txt", "plupdate2.txt", &stranger);
    TRun run = updater({ "--install-all" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("The update information could not be verified\nCannot check for updates!"));
    EXPECT_EQ(programFolderTree(m_main.folder()), before);
    // Every request was for the manifest name, so nothing listed in a manifest the main key did
    // not verify was fetched.
    for (const std::string& path : m_server.requests())
        EXPECT_THAT(path, HasSubstr("plupdate2.txt"));

    // A signed manifest whose packages are tampered, unsigned or missing.
    m_server.sign("plupdate2.txt", "plupdate2.txt");
    std::string flipped = m_tablesZip;
    // Flipping the lowest bit of the middle byte keeps the zip's size while its signature no
    // longer matches.
    flipped[flipped.size() / 2] ^= 1;
    m_server.publish("tables.zip", flipped);
    // Three faults, one per package, each expected to give its own message below.
    m_server.remove("_PLTool.minisig");
    m_server.remove("old.dat");
    run = updater({ "--install-all" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("tables: The update Tax tables could not be verified"));
    EXPECT_THAT(run.err, HasSubstr("tool: The update Portfolio tool could not be verified"));
    EXPECT_THAT(run.err, HasSubstr("data: Can't download version file: "));
    EXPECT_EQ(programFolderTree(m_main.folder()), before);

    // A hostile zip, genuinely signed, is refused whole.
    publishGood();
    // The zip holds a legitimate Tables.merge beside an entry climbing out of the folder.
    m_server.publish("tables.zip", zipOf({ { "Tables.merge", "x" }, { "../escape.txt", "x" } }), "tables=05/03/2007");
    // A check still succeeds and lists all three packages, because the zip's contents are looked
    // at only on install.
    run = updater({ "--check" });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        run.out, "tables\t05/03/2007\tTax tables\ntool\t01/02/2007\tPortfolio tool\ndata\t01/03/2007\tData file\n");
    run = updater({ "--install-all" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("would be written outside its folder"));
    EXPECT_FALSE(fs::exists(m_main.folder() / "escape.txt"));
    // Refused whole: not even the legitimate Tables.merge is written.
    EXPECT_FALSE(fs::exists(m_main.folder() / "conf" / "Tables.merge"));
}

TEST_F(UpdaterProgram, InstallAllClosesTheMainProgramAndItsNextStartTakesTheTablesAndTheTool)
{
    ASSERT_TRUE(m_main.start());
    TRun run = updater({ "--install-all" });
    // The install must make the running main program exit by itself before it replaces files.
    ASSERT_TRUE(m_main.ended()) << "the main program did not end through its own exit";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("installed tables (Tax tables)"));
    EXPECT_EQ(readFile(m_main.folder() / "conf" / "Tables.merge"), readFile(PL_FIXTURES_DIR "/tables/Tables.merge"));
    EXPECT_FALSE(fs::exists(m_main.folder() / "conf" / "tables.zip"));
    EXPECT_EQ(readFile(m_main.folder() / "conf" / "old.dat"), "new data");
    // Only the permission bits are compared, so the staged tool must end up executable by its
    // owner and readable and executable by everyone else.
    EXPECT_EQ(int(fs::status(m_main.folder() / "tools" / "_PLTool").permissions()) & 0777, 0755);
    // The tables date is updated in its own line, "other" keeps its place, and the new tool and
    // data lines are appended in the order they were published.
    EXPECT_EQ(readFile(m_main.folder() / "conf" / "version.txt"),
        "tables=05/03/2007\nother=02/02/2002\ntool=01/02/2007\ndata=01/03/2007\n");

    // The next start merges the tables and puts the tool in place.
    ASSERT_TRUE(m_main.start());
    EXPECT_FALSE(fs::exists(m_main.folder() / "conf" / "Tables.merge"));
    EXPECT_EQ(readFile(m_main.folder() / "tools" / "PLTool"), "#!/bin/sh\necho tool\n");
    EXPECT_FALSE(fs::exists(m_main.folder() / "tools" / "_PLTool"));
    ASSERT_TRUE(m_main.close());

    run = updater({ "--check" });
    // Exit code 3 means nothing newer is on offer, with nothing printed on standard output.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.err, HasSubstr("Proplens is up to date"));
    EXPECT_EQ(run.out, "");

    m_server.stop();
    run = updater({ "--check" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("A connection to the internet could not be found\nCannot check for updates!"));
}

TEST_F(UpdaterProgram, TheWindowUpdatesAndTheNextStartTakesTheTablesAndTheTool)
{
    ASSERT_TRUE(m_main.start());
    QProcess updater;
    updater.start(QString::fromStdString((m_main.folder() / "tools" / "PLUpdater").string()),
        { "--server", QString::fromStdString(m_server.url()) });
    const std::string window = m_main.waitForWindow("Proplens Updater", 20000);
    ASSERT_FALSE(window.empty());
    // The window checks for updates as it opens: wait for the check to reach the server.
    ASSERT_TRUE(waitFor([&] { return m_server.requests().size() >= 2; }, 30000));
    QThread::msleep(1000);
    m_main.focus(window);
    // The three check boxes of the list, one row apart, then "Update".
    for (const int y : { 38, 52, 66 })
        clickInWindow(window, 22, y);
    clickInWindow(window, 423, 297);
    ASSERT_TRUE(m_main.ended()) << "the main program did not end through its own exit";
    const std::string question = m_main.waitForWindow("PLUpdater", 20000);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(readFile(m_main.folder() / "conf" / "old.dat"), "new data");
    screenshotScreen("updater-question");
    // Up to three tries, as the key may not reach the question while it is still taking the focus.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_main.focus(question);
        m_main.keys({ "alt+n" }); // No: the test starts the program itself
        if (m_main.waitForWindowGone("PLUpdater", 5000))
            break;
    }
    ASSERT_TRUE(updater.waitForFinished(20000));
    EXPECT_EQ(updater.exitCode(), 0);
    EXPECT_EQ(readFile(m_main.folder() / "conf" / "version.txt"),
        "tables=05/03/2007\nother=02/02/2002\ntool=01/02/2007\ndata=01/03/2007\n");

    // The tables wait to be merged and the tool waits under its pending name for the
    // next start, which takes both.
    EXPECT_TRUE(fs::exists(m_main.folder() / "conf" / "Tables.merge"));
    EXPECT_EQ(readFile(m_main.folder() / "tools" / "_PLTool"), "#!/bin/sh\necho tool\n");
    ASSERT_TRUE(m_main.start());
    EXPECT_FALSE(fs::exists(m_main.folder() / "conf" / "Tables.merge"));
    EXPECT_EQ(readFile(m_main.folder() / "tools" / "PLTool"), "#!/bin/sh\necho tool\n");
    EXPECT_FALSE(fs::exists(m_main.folder() / "tools" / "_PLTool"));
    EXPECT_TRUE(m_main.close());
}

// An unknown argument ends the run with exit code 2, the argument named on standard error and
// nothing on standard output.
TEST_F(UpdaterProgram, BadArgumentsAreRefused)
{
    QProcess process;
    process.start(QString::fromStdString((m_main.folder() / "tools" / "PLUpdater").string()), { "--check", "--bogus" });
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("unknown argument \"--bogus\""));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
}

} // namespace
} // namespace pl::test
