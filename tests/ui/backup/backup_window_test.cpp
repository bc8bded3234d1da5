// The backup utility's window over a program folder with archives: what the list
// shows, when Restore may be pressed, deleting an archive and choosing another folder.
#include "core/archive/cabinet_writer.h"
#include "core/backup/backup_archive.h"
#include "core/platform/program_lock.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

#include "backup/backup_window.h"

namespace pl::backup {
namespace {

namespace fs = std::filesystem;

// On the first call this creates the QApplication that all the tests share, and later calls return
// it. Each fixture calls it before building any widget.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_ui_backup";
    static char* argv[] = { name, nullptr };
    // Never destroyed: at exit, a static application would go after the input
    // devices it owns have been torn down.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// An archive of one file of bytes that do not compress, so the archive is a little
// larger than bytes.
void writeArchive(const fs::path& path, std::size_t bytes)
{
    // Bytes come from a Mersenne Twister seeded with the size, so a given size always gives the
    // same contents.
    std::string data(bytes, '\0');
    std::mt19937 random(static_cast<unsigned>(bytes));
    for (char& c : data)
        c = static_cast<char>(random());
    // The source file sits beside the archive and is removed once the archive is written. The
    // stored entry name uses a backslash as its folder separator.
    const fs::path source = path.string() + ".source";
    test::writeFile(source, data);
    ASSERT_TRUE(createCabinet(path, { TCabinetEntry { source, "data\\file.bin" } }));
    fs::remove(source);
}

// A program folder whose backup folder holds two archives; settings kept in the test.
class BackupWindowTest : public ::testing::Test {
protected:
    BackupWindowTest()
    {
        application();
        // Settings go to a temporary folder, because XDG_CONFIG_HOME is set before the window is
        // built and reads them.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_settings.path()));
        test::writeFile(m_app / "Proplens", "");
        // The names are yyyyMMddhhmmss date-times. At 1100 and 2200 incompressible bytes the
        // archives list as 1 Kb and 2 Kb.
        writeArchive(m_app / "backup" / "20070303140509.plb", 1100);
        writeArchive(m_app / "backup" / "20070304140509.plb", 2200);
        m_window = std::make_unique<TFormPLBackupMain>(m_app.path(), std::string());
        m_window->setPrompts(&m_prompts);
        m_window->setFileChooser(&m_files);
        // These are looked up by object name and may be null; only the first test asserts that
        // they are not.
        m_list = m_window->findChild<QTreeWidget*>("ListView1");
        m_restore = m_window->findChild<QPushButton*>("btnRestore");
    }

    // Delete is sent as a key release, not a press, on the list; these tests expect the window to
    // act on the release.
    void pressDelete() { QTest::keyRelease(m_list, Qt::Key_Delete); }

    test::TempFolder m_settings;
    test::TempFolder m_app;
    test::ScriptedPrompts m_prompts;
    test::ScriptedFileChooser m_files;
    std::unique_ptr<TFormPLBackupMain> m_window;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
};

TEST_F(BackupWindowTest, ListsTheArchivesAndEnablesRestoreOnlyForASelectedOne)
{
    ASSERT_NE(m_list, nullptr);
    ASSERT_NE(m_restore, nullptr);
    EXPECT_EQ(m_list->headerItem()->text(0), "Name");
    EXPECT_EQ(m_list->headerItem()->text(1), "Size");
    ASSERT_EQ(m_list->topLevelItemCount(), 2);
    // The name column shows the archive's date-time in the system locale's long form: in an
    // English locale, 20070303140509 shows as Saturday, 03 Mar 2007 14:05:09.
    const QString expected = QLocale::system().toString(
        QDateTime(QDate(2007, 3, 3), QTime(14, 5, 9)), QStringLiteral("dddd, dd MMM yyyy hh:mm:ss"));
    EXPECT_EQ(m_list->topLevelItem(0)->text(0), expected);
    EXPECT_EQ(m_list->topLevelItem(0)->text(1), "1 Kb");
    EXPECT_EQ(m_list->topLevelItem(1)->text(1), "2 Kb");

    EXPECT_FALSE(m_restore->isEnabled());
    // Selecting directly, with no click, still updates Restore at once, so the button follows the
    // list's selection as it changes.
    m_list->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(m_restore->isEnabled());
    m_list->clearSelection();
    EXPECT_FALSE(m_restore->isEnabled());
}

TEST_F(BackupWindowTest, ADamagedArchiveIsMarkedAndCannotBeRestored)
{
    // 1500 bytes of 'x' are not a readable archive. Its name is the latest date, and it shows as
    // the third item.
    test::writeFile(m_app / "backup" / "20070305140509.plb", std::string(1500, 'x'));
    m_window->RefreshBackupList();
    ASSERT_EQ(m_list->topLevelItemCount(), 3);
    QTreeWidgetItem& damaged = *m_list->topLevelItem(2);
    EXPECT_TRUE(damaged.text(0).endsWith(" (damaged)")) << damaged.text(0).toStdString();
    EXPECT_FALSE(damaged.toolTip(0).isEmpty());
    EXPECT_FALSE(m_list->topLevelItem(0)->text(0).endsWith(" (damaged)"));
    damaged.setSelected(true);
    EXPECT_FALSE(m_restore->isEnabled());
    m_list->clearSelection();
    m_list->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(m_restore->isEnabled());
}

TEST_F(BackupWindowTest, AnArchiveOfAnotherProgramFolderIsRestoredOnlyAfterAskingNamingIt)
{
    // A backup of another copy of the program, made into this copy's backup folder.
    const test::TempFolder other;
    test::writeFile(other / "Proplens", "");
    test::writeFile(other / "data" / "20070303140509.xml", "<root><P000/></root>");
    // The other folder's archive is written into this copy's backup folder, so after refreshing,
    // the list has three items and the new one is last.
    const auto made = CreateBackup(
        other.path(), (m_app / "backup").string(), encodeDateTime(CivilDateTime { 2008, 1, 1, 9, 0, 0, 0 }));
    ASSERT_TRUE(made.ok()) << made.error();
    test::writeFile(m_app / "data" / "mine.xml", "<root/>");
    m_window->RefreshBackupList();
    ASSERT_EQ(m_list->topLevelItemCount(), 3);
    m_list->topLevelItem(2)->setSelected(true);
    ASSERT_TRUE(m_restore->isEnabled());

    m_prompts.confirmAnswers = { false };
    m_restore->click();
    // The prompt comes after the click returns, so the test waits up to 10 s for it. The extra 100
    // ms lets anything that follows the decline happen before the prompts are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.shown.empty(); }, 10000));
    QTest::qWait(100);
    ASSERT_EQ(m_prompts.texts().size(), 1u);
    EXPECT_THAT(m_prompts.texts()[0], ::testing::HasSubstr("made from another Proplens folder"));
    // The prompt is expected to name the other folder in its weakly canonical form.
    EXPECT_THAT(m_prompts.texts()[0], ::testing::HasSubstr(fs::weakly_canonical(other.path()).string()));
    // Declined: this copy's data are as they were.
    EXPECT_TRUE(fs::exists(m_app / "data" / "mine.xml"));
}

TEST_F(BackupWindowTest, ABackupNamesEachFileItLeftOutAndWhy)
{
    // Each of the twenty names holds a backslash, so none can be stored; lease.pdf is ordinary and
    // is saved.
    for (int i = 0; i < 20; ++i)
        test::writeFile(m_app / "docs" / "{A}" / ("scan\\" + std::to_string(100 + i) + ".pdf"), "x");
    test::writeFile(m_app / "docs" / "{A}" / "lease.pdf", "lease");
    m_window->findChild<QPushButton*>("btnBackup")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.shown.empty(); }, 20000));
    const std::string text = m_prompts.texts().at(0);
    // The message uses \r as its line break.
    EXPECT_THAT(text, ::testing::StartsWith("Backup Completed\r\rNot saved:\r"));
    EXPECT_THAT(text,
        ::testing::HasSubstr("docs/{A}/scan\\100.pdf (its name holds a \"\\\", which a backup archive takes for a "
                             "folder separator)\r"));
    // Fifteen are named, the rest counted.
    EXPECT_THAT(text, ::testing::EndsWith("\rand 5 more"));
}

TEST_F(BackupWindowTest, ABackupFindingAnotherBackupAtWorkSaysSoAtOnce)
{
    // Holding the folder lock as a backup makes this window's own backup find another backup at
    // work.
    const TProgramFolderLock running(m_app.path(), TLockHolder::Backup);
    ASSERT_TRUE(running.Held());
    m_window->findChild<QPushButton*>("btnBackup")->click();
    // Well before the wait for a main program would end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.shown.empty(); }, 3000));
    EXPECT_EQ(m_prompts.texts().at(0),
        "A backup of this Proplens folder is being made, so the backup was not made. Try again when it has finished.");
}

TEST_F(BackupWindowTest, AnArchiveOpenedFromOutsideIsRestoredOnceTheWindowShowsAfterTheWarning)
{
    // A backup kept outside the backup folder, then changed data.
    test::writeFile(m_app / "data" / "mine.xml", "<root>backed up</root>");
    const test::TempFolder downloads;
    const auto made
        = CreateBackup(m_app.path(), downloads.path(), encodeDateTime(CivilDateTime { 2008, 1, 1, 9, 0, 0, 0 }));
    ASSERT_TRUE(made.ok()) << made.error();
    test::writeFile(m_app / "data" / "mine.xml", "<root>changed</root>");

    // Each pass uses a fresh window and fresh prompts. The first pass declines, leaving the data
    // changed; the second accepts, bringing back the backed-up text.
    for (const bool answer : { false, true }) {
        SCOPED_TRACE(answer ? "restored" : "declined");
        auto window = std::make_unique<TFormPLBackupMain>(m_app.path(), std::string());
        test::ScriptedPrompts prompts;
        window->setPrompts(&prompts);
        prompts.confirmAnswers = { answer };
        // Called before show, RestoreArchive prompts nothing yet; the warning appears only once
        // the window shows.
        window->RestoreArchive(made.value().archive);
        EXPECT_TRUE(prompts.shown.empty()); // nothing before the window shows
        window->show();
        // When accepted, two prompts show, the warning and then Restore Completed; when declined,
        // only the warning shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.texts().size() >= (answer ? 2u : 1u); }, 10000));
        QTest::qWait(100);
        EXPECT_EQ(
            test::readFile(m_app / "data" / "mine.xml"), answer ? "<root>backed up</root>" : "<root>changed</root>");
        if (answer) {
            ASSERT_EQ(prompts.texts().size(), 2u);
            EXPECT_THAT(prompts.texts()[1], ::testing::HasSubstr("Restore Completed"));
        } else {
            EXPECT_EQ(prompts.texts().size(), 1u);
        }
    }
}

TEST_F(BackupWindowTest, DeleteAsksOnlyForASelectedArchiveAndDeletesOnYes)
{
    // With nothing selected, Delete asks nothing.
    pressDelete();
    EXPECT_TRUE(m_prompts.shown.empty());

    m_list->topLevelItem(0)->setSelected(true);
    // The first answer, No, keeps the file. The second, Yes, is used on the next press and deletes
    // it.
    m_prompts.confirmAnswers = { false, true };
    pressDelete();
    ASSERT_EQ(m_prompts.texts(), std::vector<std::string> { "Do you wan't to delete this backup?" });
    EXPECT_TRUE(fs::exists(m_app / "backup" / "20070303140509.plb"));

    m_list->topLevelItem(0)->setSelected(true);
    pressDelete();
    EXPECT_FALSE(fs::exists(m_app / "backup" / "20070303140509.plb"));
    EXPECT_TRUE(fs::exists(m_app / "backup" / "20070304140509.plb"));
    // After the deletion the list holds one item with nothing selected, so Restore is disabled.
    EXPECT_EQ(m_list->topLevelItemCount(), 1);
    EXPECT_FALSE(m_restore->isEnabled());
}

TEST_F(BackupWindowTest, AnotherFolderIsChosenFromTheBackupFolderAndTakesTheArchivesAlong)
{
    test::TempFolder target;
    auto* path = m_window->findChild<QLineEdit*>("editBackupPath");
    auto* browse = m_window->findChild<QToolButton*>("editBackupPathButton");
    ASSERT_NE(path, nullptr);
    ASSERT_NE(browse, nullptr);
    const QString before = path->text();

    // A cancelled chooser changes nothing and asks nothing more.
    m_files.answer(QString());
    // The chooser is asked for a folder that starts at the current path, with no kind.
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_EQ(m_files.asked.size(), 1U);
    EXPECT_EQ(m_files.asked[0].call, test::ScriptedFileChooser::Call::Folder);
    EXPECT_EQ(m_files.asked[0].request.Folder, before);
    EXPECT_TRUE(m_files.asked[0].request.Kind.isEmpty());
    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_EQ(path->text(), before);

    // A folder chosen and confirmed receives the archives.
    m_files.answer(target.path());
    m_prompts.confirmAnswers = { true };
    // A chosen folder is confirmed in a prompt naming it. On Yes the path field shows it, both
    // archives are found there, and both are still listed.
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_EQ(m_prompts.shown.size(), 1U);
    EXPECT_EQ(m_prompts.texts()[0], "Please confirm the new backup location\r" + target.path());
    EXPECT_EQ(path->text(), QString::fromStdString(target.path()));
    EXPECT_TRUE(fs::exists(target / "20070303140509.plb"));
    EXPECT_TRUE(fs::exists(target / "20070304140509.plb"));
    EXPECT_EQ(m_list->topLevelItemCount(), 2);
}

} // namespace
} // namespace pl::backup
