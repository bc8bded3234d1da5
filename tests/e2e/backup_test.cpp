// The backup utility run for real beside the main program in a program folder of their
// own: on the command line (as a scheduled job runs it) and through its window.
#include "core/backup/backup_archive.h"
#include "core/platform/close_wait.h"
#include "core/platform/program_lock.h"
#include "qtcommon/main_program_closer.h"
#include "qtcommon/single_instance.h"
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

#include "gui_driver.h"

namespace pl::test {
namespace {

using pl::test::clickInWindow;
using pl::test::screenshotScreen;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using TTree = std::map<std::string, std::string>;

// Every file and folder of the four data folders, with the files' bytes.
TTree dataOf(const fs::path& app)
{
    TTree tree;
    for (const char* name : kBackupFolders) {
        if (!fs::exists(app / name))
            continue;
        for (auto it = fs::recursive_directory_iterator(app / name); it != fs::recursive_directory_iterator(); ++it)
            tree[fs::relative(it->path(), app).string()] = it->is_directory() ? "folder" : readFile(it->path());
    }
    return tree;
}

// The main program's folder with the utility in its tools folder and settings of its own.
class BackupFolder : public ::testing::Test {
protected:
    explicit BackupFolder(bool confirmExit = true)
    {
        if (confirmExit) {
            // The main program asks its exit question, so a close that went through its
            // own exit path shows.
            const fs::path config = m_main.folder() / "conf" / "Config.xml";
            std::string text = readFile(config);
            const std::string off = "<ConfirmExit value=\"0\"/>";
            text.replace(text.find(off), off.size(), "<ConfirmExit value=\"1\"/>");
            writeFile(config, text);
        }
        // The program folder holds the companions already (installPrograms).
        if (!fs::exists(m_main.folder() / "tools" / "PLBackup")) {
            fs::create_directories(m_main.folder() / "tools");
            fs::copy_file(PL_APP_DIR "/tools/PLBackup", m_main.folder() / "tools" / "PLBackup");
        }
        writeFile(m_main.folder() / "docs" / "{A}" / "lease.pdf", "lease");
        writeFile(m_main.folder() / "images" / "{A}" / "front.jpg", std::string(300000, 'j'));
        writeFile(m_main.folder() / "conf" / "notes.txt", "first notes");
    }

    // The utility with arguments, its settings kept in this test's folder.
    void startUtility(QProcess& utility, const QStringList& args)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(m_settings.path()));
        utility.setProcessEnvironment(environment);
        utility.start(QString::fromStdString((m_main.folder() / "tools" / "PLBackup").string()), args);
        ASSERT_TRUE(utility.waitForStarted(10000));
    }

    // Answers the main program's exit question with key, as its user would.
    void answerExitQuestion(const char* key)
    {
        const std::string question = m_main.waitForWindow("Confirm", 15000);
        ASSERT_FALSE(question.empty()) << "the main program did not ask its exit question";
        m_main.focus(question);
        m_main.keys({ key });
    }

    std::string backupFolder() const { return (m_main.folder() / "backup").string(); }

    TGuiProgram m_main;
    TempFolder m_settings;
};

TEST_F(BackupFolder, CommandLineClosesTheMainProgramThroughItsExitThenBacksUpAndRestores)
{
    // A run that cannot close the main program (its user says No) changes nothing. It
    // waits for the answer however long the user takes, saying why once, and ends as
    // soon as the answer is No.
    ASSERT_TRUE(m_main.start());
    {
        QProcess refused;
        startUtility(refused, { "--backup" });
        ASSERT_FALSE(m_main.waitForWindow("Confirm", 15000).empty()) << "the main program did not ask";
        EXPECT_FALSE(refused.waitForFinished(TCloseWait::kMaxWaits * TCloseWait::kIntervalMs + 2000))
            << "the utility gave up while the question was open";
        answerExitQuestion("Escape");
        ASSERT_TRUE(refused.waitForFinished(30000));
        EXPECT_EQ(refused.exitCode(), 1);
        const std::string log = refused.readAllStandardError().toStdString();
        EXPECT_THAT(log, HasSubstr("cannot shut down Proplens"));
        const std::string note = pl::ui::TMainProgramCloser::kAskingNote;
        ASSERT_THAT(log, HasSubstr(note));
        EXPECT_EQ(log.find(note, log.find(note) + 1), std::string::npos) << log;
        EXPECT_THAT(log, HasSubstr("Proplens was not closed, so the backup was not made."));
        EXPECT_TRUE(ListBackups(backupFolder()).empty());
        EXPECT_TRUE(pl::ui::TSingleInstance::IsRunning(m_main.folder().string()));
    }

    QProcess backup;
    startUtility(backup, { "--backup" });
    answerExitQuestion("Return");
    ASSERT_TRUE(m_main.ended()) << "the main program did not end through its own exit";
    ASSERT_TRUE(backup.waitForFinished(30000));
    const std::string backupLog = backup.readAllStandardError().toStdString();
    ASSERT_EQ(backup.exitCode(), 0) << backupLog;
    EXPECT_THAT(backupLog, HasSubstr("Backing up: 100%"));
    const auto made = ListBackups(backupFolder());
    ASSERT_EQ(made.size(), 1u);
    QProcess tested;
    tested.start("cabextract", { "-t", QString::fromStdString(made[0].path) });
    ASSERT_TRUE(tested.waitForFinished(30000));
    EXPECT_EQ(tested.exitCode(), 0) << tested.readAllStandardError().toStdString();
    const TTree backedUp = dataOf(m_main.folder());

    // The data change, and the main program runs again.
    fs::remove_all(m_main.folder() / "docs" / "{A}");
    writeFile(m_main.folder() / "images" / "{B}" / "new.jpg", "added later");
    writeFile(m_main.folder() / "conf" / "notes.txt", "changed notes");
    ASSERT_TRUE(m_main.start());

    QProcess restore;
    startUtility(restore, { "--restore", QString::fromStdString(made[0].path) });
    answerExitQuestion("Return");
    ASSERT_TRUE(m_main.ended()) << "the main program did not end through its own exit";
    ASSERT_TRUE(restore.waitForFinished(30000));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    EXPECT_EQ(dataOf(m_main.folder()), backedUp);
    EXPECT_FALSE(fs::exists(m_main.folder() / ".restore"));
}

TEST_F(BackupFolder, WhileAnUpdateHoldsTheFolderTheBackupAndTheMainProgramSayWhat)
{
    const TProgramFolderLock update(m_main.folder().string(), TLockHolder::Update);
    ASSERT_TRUE(update.Held());

    // The backup is refused at once, naming the update, not a main program that is not running.
    QProcess backup;
    startUtility(backup, { "--backup" });
    ASSERT_TRUE(backup.waitForFinished(TCloseWait::kMaxWaits * TCloseWait::kIntervalMs / 2));
    EXPECT_EQ(backup.exitCode(), 1);
    const std::string log = backup.readAllStandardError().toStdString();
    EXPECT_THAT(log, HasSubstr("An update is being installed in this Proplens folder, so the backup was not made."));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("cannot shut down")));
    EXPECT_TRUE(ListBackups(backupFolder()).empty());

    // The main program, started from a launcher, says so in a box rather than only on stderr.
    QProcess main;
    main.start(QString::fromStdString((m_main.folder() / "Proplens").string()), QStringList {});
    ASSERT_TRUE(main.waitForStarted(10000));
    const std::string box = m_main.waitForWindow("Proplens", 30000);
    ASSERT_FALSE(box.empty()) << main.readAllStandardError().toStdString();
    EXPECT_FALSE(main.waitForFinished(500)) << "the program ended without waiting for its box";
    screenshotScreen("main_program_refused_during_update");
    m_main.focus(box);
    m_main.keys({ "Return" });
    ASSERT_TRUE(main.waitForFinished(10000));
    EXPECT_EQ(main.exitCode(), 1);
    EXPECT_THAT(main.readAllStandardError().toStdString(),
        HasSubstr("Proplens cannot start now: an update is being installed in this Proplens folder."));
}

TEST_F(BackupFolder, AStartUpErrorBoxNobodyAnswersDoesNotHoldUpAScheduledBackup)
{
    // No exit question, as a scheduled job's user would have it.
    const fs::path config = m_main.folder() / "conf" / "Config.xml";
    std::string text = readFile(config);
    const std::string on = "<ConfirmExit value=\"1\"/>";
    text.replace(text.find(on), on.size(), "<ConfirmExit value=\"0\"/>");
    writeFile(config, text);
    // A portfolio that does not read: the start shows an error box and waits.
    writeFile(m_main.folder() / "data" / "20070101000000.xml", "<root><P000");
    QProcess main;
    main.start(QString::fromStdString((m_main.folder() / "Proplens").string()), QStringList {});
    ASSERT_TRUE(main.waitForStarted(10000));
    ASSERT_FALSE(m_main.waitForWindow("Error", 30000).empty()) << main.readAllStandardError().toStdString();
    screenshotScreen("startup_error_before_backup");

    QProcess backup;
    startUtility(backup, { "--backup" });
    ASSERT_TRUE(backup.waitForFinished(60000));
    const std::string log = backup.readAllStandardError().toStdString();
    EXPECT_EQ(backup.exitCode(), 0) << log;
    EXPECT_EQ(ListBackups(backupFolder()).size(), 1u) << log;
    ASSERT_TRUE(main.waitForFinished(20000)) << "the main program did not close";
    EXPECT_EQ(main.exitCode(), 0);
    // The file that did not read was left as it was.
    EXPECT_EQ(readFile(m_main.folder() / "data" / "20070101000000.xml"), "<root><P000");
}

TEST_F(BackupFolder, CommandLineRefusesBadArgumentsAndArchivesWithTheirNameAndReason)
{
    // clang-format off
    const QStringList bad[] = {
        { "--bogus" }, { "--restore" }, { "--backup", "--folder" }, { "--backup", "extra" },
        { "--restore", "a.plb", "b.plb" }, { "a.plb", "b.plb" },
    };
    // clang-format on
    for (const QStringList& args : bad) {
        QProcess utility;
        startUtility(utility, args);
        ASSERT_TRUE(utility.waitForFinished(10000));
        EXPECT_EQ(utility.exitCode(), 2) << args.join(' ').toStdString();
    }

    const TTree before = dataOf(m_main.folder());
    const fs::path junk = m_settings / "junk.plb";
    writeFile(junk, "not a cabinet");
    QProcess utility;
    startUtility(utility, { "--restore", QString::fromStdString(junk.string()) });
    ASSERT_TRUE(utility.waitForFinished(10000));
    EXPECT_EQ(utility.exitCode(), 1);
    EXPECT_THAT(utility.readAllStandardError().toStdString(), HasSubstr(junk.string() + " cannot be restored"));
    EXPECT_EQ(dataOf(m_main.folder()), before);

    QProcess inside;
    startUtility(inside, { "--backup", "--folder", QString::fromStdString((m_main.folder() / "data").string()) });
    ASSERT_TRUE(inside.waitForFinished(10000));
    EXPECT_EQ(inside.exitCode(), 1);
    EXPECT_THAT(inside.readAllStandardError().toStdString(), HasSubstr("cannot hold backups"));
}

class BackupWindow : public BackupFolder {
protected:
    BackupWindow()
        : BackupFolder(false)
    {
    }
};

TEST_F(BackupWindow, BacksUpRestoresAndOffersToStartTheMainProgramAgain)
{
    ASSERT_TRUE(m_main.start());
    QProcess utility;
    startUtility(utility, {});
    const std::string window = m_main.waitForWindow("Proplens Backup");
    ASSERT_FALSE(window.empty());
    m_main.focus(window);
    m_main.keys({ "Tab", "space" }); // the list has the focus; "Backup" is next
    ASSERT_TRUE(m_main.ended()) << "the main program did not end through its own exit";
    std::string box = m_main.waitForWindow("Proplens Backup Utility", 20000);
    screenshotScreen("backup-completed");
    ASSERT_FALSE(box.empty());
    m_main.focus(box);
    m_main.keys({ "Return" });
    ASSERT_EQ(ListBackups(backupFolder()).size(), 1u);
    const TTree backedUp = dataOf(m_main.folder());

    writeFile(m_main.folder() / "conf" / "notes.txt", "changed notes");
    writeFile(m_main.folder() / "images" / "{B}" / "new.jpg", "added later");
    m_main.focus(window);
    screenshotScreen("backup-window");
    // Pick the archive (the list's first row), then "Restore".
    clickInWindow(window, 60, 85);
    m_main.keys({ "Tab", "Tab" });
    screenshotScreen("restore-chosen");
    m_main.keys({ "space" });
    box = m_main.waitForWindow("Proplens Backup Utility", 20000);
    screenshotScreen("restore-warning");
    ASSERT_FALSE(box.empty());
    m_main.focus(box);
    m_main.keys({ "Return" }); // Yes to the warning
    QThread::msleep(1000);
    box = m_main.waitForWindow("Proplens Backup Utility", 20000);
    ASSERT_FALSE(box.empty());
    m_main.focus(box);
    m_main.keys({ "Return" }); // "Restore Completed"
    EXPECT_EQ(dataOf(m_main.folder()), backedUp);

    // "Close" offers to start the main program again; Yes starts it.
    m_main.focus(window);
    clickInWindow(window, 60, 85);
    m_main.keys({ "Tab", "Tab", "Tab" });
    screenshotScreen("close-chosen");
    m_main.keys({ "space" });
    box = m_main.waitForWindow("Proplens Backup Utility", 10000);
    ASSERT_FALSE(box.empty());
    m_main.focus(box);
    m_main.keys({ "Return" });
    ASSERT_TRUE(utility.waitForFinished(10000));
    EXPECT_FALSE(m_main.waitForWindow("Proplens", 30000).empty());
    const std::string folder = m_main.folder().string();
    EXPECT_TRUE(pl::ui::TSingleInstance::SendCloseRequest(folder));
    QElapsedTimer timer;
    timer.start();
    while (pl::ui::TSingleInstance::IsRunning(folder) && timer.elapsed() < 20000)
        QThread::msleep(100);
}

} // namespace
} // namespace pl::test
