// The updater's window against a local update server whose files are signed with
// minisign: what it offers, what Update puts in place, and what it refuses.
#include "core/update/installed_dates.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "update_server.h"
#include "updater/updater_window.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test gets a fresh program folder and a running server that has the sample manifest, with
// two extra lines, and packages signed with the server's own key.
class UpdaterWindow : public ::testing::Test {
protected:
    UpdaterWindow()
    {
        ensureWidgetsApplication();
        // Installed dates: tables 01/01/2007 is older than the manifest's 05/03/2007, so it is
        // offered. other 02/02/2002 is newer than the manifest's 01/01/2002, so it is not. tool
        // and data are not recorded, so both are offered.
        m_folder.write("conf/version.txt", "tables=01/01/2007\nother=02/02/2002\n");
        m_folder.write("conf/old.dat", "old data");
        m_folder.write("Proplens", "");
        EXPECT_TRUE(m_server.start());
        // A line without '=' and a second tables entry are added; the tests expect exactly three
        // titles, so neither adds an item.
        m_server.publishSampleManifest({
            "a line without an equals sign",
            "tables=09/09/2009;" + m_server.downloads() + ";again.zip;Tax tables again;Twice;conf\\;2",
        });
        m_tablesZip = zipOf({ { "Tables.merge", "<root/>" }, { "sub/readme.txt", "read me" } });
        // Each trusted comment repeats the item's name=date from the manifest.
        m_server.publish("tables.zip", m_tablesZip, "tables=05/03/2007");
        m_server.publish("_PLTool", "#!/bin/sh\necho tool\n", "tool=01/02/2007");
        m_server.publish("old.dat", "new data", "data=01/03/2007");
    }

    // Opens the window and waits until it offers something or has ended.
    void open() { open(TUpdateSource { m_server.url(), m_server.publicKey() }); }
    void open(const TUpdateSource& source)
    {
        m_window = std::make_unique<updater::TFormPLUpdaterMain>(m_folder.path(), std::string(), source);
        // The scripted prompts stand in for dialogs: they answer each question and record its text
        // in shown.
        m_window->setPrompts(&m_prompts);
        m_window->show();
        m_list = m_window->findChild<QListWidget*>("cbUpdateItems");
        m_update = m_window->findChild<QPushButton*>("btnUpdate");
        ASSERT_NE(m_list, nullptr);
        ASSERT_NE(m_update, nullptr);
        // The window either lists its offers or hides itself after a message (nothing new, or an
        // error); the wait is bounded at 20 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() > 0 || !m_window->isVisible(); }, 20000));
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < m_list->count(); ++i)
            result.push_back(m_list->item(i)->text().toStdString());
        return result;
    }

    // Signs the server's downloads as a distributor does, with the release script.
    void signRelease(QProcess& release) const
    {
        // The release script signs what lies below downloads/ with the given secret key; the
        // caller reads the exit code and output afterwards.
        release.start(QStringLiteral("python3"),
            { QString::fromUtf8(PL_SOURCE_DIR "/scripts/release"), QStringLiteral("--key"),
                QString::fromStdString(m_server.secretKeyFile()), QString::fromStdString(m_server.file("")) });
        // A failing ASSERT only leaves this helper, so callers check the exit code themselves.
        ASSERT_TRUE(release.waitForFinished(60000));
    }

    void checkAllAndUpdate()
    {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::Checked);
        ASSERT_TRUE(m_update->isEnabled());
        m_update->click();
        // The window hides once the update run, prompts included, is over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, 30000));
    }

    ProgramFolder m_folder;
    UpdateServer m_server;
    ScriptedPrompts m_prompts;
    std::string m_tablesZip;
    std::unique_ptr<updater::TFormPLUpdaterMain> m_window;
    QListWidget* m_list = nullptr;
    QPushButton* m_update = nullptr;
};

TEST_F(UpdaterWindow, OffersTheNewerItemsUncheckedAndEnablesUpdateOnlyWhileOneIsChecked)
{
    open();
    EXPECT_EQ(m_window->windowTitle(), "Proplens Updater");
    EXPECT_THAT(titles(), ElementsAre("Tax tables", "Portfolio tool", "Data file"));
    for (int i = 0; i < m_list->count(); ++i)
        EXPECT_EQ(m_list->item(i)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m_update->isEnabled());
    // Row 2 is "Data file"; selecting it shows its description.
    m_list->setCurrentRow(2);
    EXPECT_EQ(m_window->findChild<QPlainTextEdit*>("memoDescription")->toPlainText(), "Replaces the data");
    m_list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(m_update->isEnabled());
    m_list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(m_update->isEnabled());
    // Browsing and checking items asks nothing.
    EXPECT_TRUE(m_prompts.shown.empty());
    // Only the manifest and its signature were fetched.
    EXPECT_THAT(m_server.requests(), ElementsAre("/downloads/plupdate2.txt", "/downloads/plupdate2.txt.minisig"));
}

TEST_F(UpdaterWindow, UpdateAppliesEveryCheckedItemRecordsItAndOffersTheRestart)
{
    open();
    checkAllAndUpdate();
    EXPECT_EQ(m_folder.read("conf/Tables.merge"), "<root/>");
    EXPECT_EQ(m_folder.read("conf/sub/readme.txt"), "read me");
    // The zip is unpacked into conf and not kept, and no updates folder is left behind.
    EXPECT_FALSE(m_folder.exists("conf/tables.zip"));
    EXPECT_FALSE(m_folder.exists("updates"));
    EXPECT_EQ(m_folder.read("tools/_PLTool"), "#!/bin/sh\necho tool\n");
    // The tool gets executable bits: rwxr-xr-x once masked with 0777.
    EXPECT_EQ(int(fs::status(m_folder / "tools" / "_PLTool").permissions()) & 0777, 0755);
    EXPECT_EQ(m_folder.read("conf/old.dat"), "new data");
    EXPECT_EQ(
        m_folder.read("conf/version.txt"), "tables=05/03/2007\nother=02/02/2002\ntool=01/02/2007\ndata=01/03/2007\n");
    // Only the restart question (answered No) was asked.
    EXPECT_THAT(m_prompts.texts(), ElementsAre("Would you like to restart Proplens?"));

    m_prompts.shown.clear();
    // With every item recorded, a second open offers nothing and hides after the up-to-date
    // message.
    open();
    EXPECT_THAT(m_prompts.texts(), ElementsAre("Proplens is up to date"));
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(UpdaterWindow, ATamperedOrMissingPackageIsRefusedAndOfferedAgain)
{
    // Changed after signing, signed by someone else, and not there at all.
    std::string flipped = m_tablesZip;
    // Flipping one bit in the middle keeps the old signature, which no longer matches the file.
    flipped[flipped.size() / 2] ^= 1;
    m_server.publish("tables.zip", flipped);
    // The second server has its own key pair.
    UpdateServer stranger;
    m_server.sign("_PLTool", "tool=01/02/2007", &stranger);
    m_server.remove("old.dat");
    // The snapshot leaves out temp/, where the run writes its log, so refusals must change nothing
    // else.
    const auto before = programFolderTree(m_folder.path());
    open();
    checkAllAndUpdate();
    EXPECT_EQ(programFolderTree(m_folder.path()), before);
    const std::vector<std::string> texts = m_prompts.texts();
    // Three refusals in manifest order, then the restart question.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_THAT(texts[0], HasSubstr("The update Tax tables could not be verified\r"));
    EXPECT_THAT(texts[1], HasSubstr("The update Portfolio tool could not be verified\r"));
    EXPECT_THAT(texts[2], HasSubstr("Can't download version file: "));
    EXPECT_EQ(texts[3], "Would you like to restart Proplens?");
    // The user reads what happened; the addresses and the reasons go to the log.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_THAT(texts[i], Not(HasSubstr("http"))) << i;
    const std::string log = m_folder.read("temp/PLUpdater.log");
    EXPECT_THAT(log, HasSubstr("tables: http://"));
    EXPECT_THAT(log, HasSubstr("does not match the file"));
    EXPECT_THAT(log, HasSubstr("another key"));
    EXPECT_THAT(log, HasSubstr("data: http://"));

    m_prompts.shown.clear();
    open();
    // Refused items were not recorded, so all three are offered again.
    EXPECT_THAT(titles(), ElementsAre("Tax tables", "Portfolio tool", "Data file"));
}

TEST_F(UpdaterWindow, AManifestSignedByAnotherKeyOffersNothingAndFetchesNothingElse)
{
    UpdateServer stranger;
    // Only the manifest is re-signed, with the stranger's key; no package or its signature is
    // requested.
    m_server.sign("plupdate2.txt", "plupdate2.txt", &stranger);
    open();
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_EQ(m_prompts.texts().size(), 1u);
    EXPECT_THAT(
        m_prompts.texts()[0], HasSubstr("The update information could not be verified\rCannot check for updates!"));
    EXPECT_THAT(m_server.requests(), ElementsAre("/downloads/plupdate2.txt", "/downloads/plupdate2.txt.minisig"));
}

TEST_F(UpdaterWindow, NoServerMeansNoConnectionAndAMissingManifestCannotBeDownloaded)
{
    // With the server up but the manifest gone, the error is a failed download.
    m_server.remove("plupdate2.txt");
    open();
    ASSERT_EQ(m_prompts.texts().size(), 1u);
    EXPECT_THAT(m_prompts.texts()[0], HasSubstr("Can't download version file: "));

    // With the server stopped, the connection is refused, which gives a different message.
    m_server.stop();
    m_prompts.shown.clear();
    open();
    EXPECT_THAT(
        m_prompts.texts(), ElementsAre("A connection to the internet could not be found\rCannot check for updates!"));
}

TEST_F(UpdaterWindow, ACopyNotSetUpSaysSoInPlainWordsAndFetchesNothing)
{
    // An empty public key.
    open(TUpdateSource { m_server.url(), "" });
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_EQ(m_prompts.texts().size(), 1u);
    EXPECT_THAT(m_prompts.texts()[0], HasSubstr("Updates are not set up for this copy"));
    EXPECT_THAT(m_prompts.texts()[0], Not(HasSubstr("UpdatePublicKey")));
    // Nothing is fetched when no key is set.
    EXPECT_TRUE(m_server.requests().empty());
    // Whoever supports the copy finds the missing setting in the log.
    EXPECT_THAT(m_folder.read("temp/PLUpdater.log"), HasSubstr("no \"UpdatePublicKey\" is set"));
}

TEST_F(UpdaterWindow, AnInstalledCopyLeavesUpdatesToThePackageManagerAndFetchesNothing)
{
    // The third field of TUpdateSource set to true; the window only informs and requests nothing.
    open(TUpdateSource { m_server.url(), m_server.publicKey(), true });
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_THAT(m_prompts.texts()[0], HasSubstr("package manager"));
    EXPECT_EQ(m_prompts.shown[0].kind, TUserPrompts::Kind::Information);
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(UpdaterWindow, AReleaseSignedWithTheReleaseScriptIsOfferedAndInstalled)
{
    // The fixture's signatures are removed, so every signature checked below comes from the
    // release script.
    for (const char* name : { "plupdate2.txt", "tables.zip", "_PLTool", "old.dat" })
        m_server.remove(std::string(name) + ".minisig");
    // other.dat is listed in the manifest, so it must exist for the script to sign; the next test
    // removes a listed file.
    m_server.publish("other.dat", "older data");
    QProcess release;
    signRelease(release);
    ASSERT_EQ(release.exitCode(), 0) << release.readAllStandardError().toStdString();
    EXPECT_THAT(release.readAllStandardOutput().toStdString(), HasSubstr("signed tables.zip as tables=05/03/2007"));

    open();
    EXPECT_THAT(titles(), ElementsAre("Tax tables", "Portfolio tool", "Data file"));
    checkAllAndUpdate();
    EXPECT_EQ(m_folder.read("conf/Tables.merge"), "<root/>");
    EXPECT_EQ(m_folder.read("conf/old.dat"), "new data");
}

TEST_F(UpdaterWindow, AReleaseWithAMissingItemSignsNothing)
{
    // The manifest's signature is removed first, so the check below shows the script wrote no new
    // one.
    m_server.remove("plupdate2.txt.minisig");
    m_server.remove("old.dat");
    QProcess release;
    signRelease(release);
    EXPECT_EQ(release.exitCode(), 1);
    EXPECT_THAT(release.readAllStandardError().toStdString(), HasSubstr("old.dat"));
    EXPECT_FALSE(fs::exists(m_server.file("plupdate2.txt.minisig")));
}

TEST_F(UpdaterWindow, AProgramToRunStartsLastWithoutTheRestartQuestion)
{
    const std::string base = m_server.downloads();
    const std::string marker = m_folder.file("ran.txt");
    // setup comes first in the manifest and has an empty folder field, yet the marker shows it ran
    // only after the tool was in place.
    m_server.publishManifest({
        "setup=01/06/2007;" + base + ";setup.exe;Installer;Runs;;1",
        "tool=01/02/2007;" + base + ";_PLTool;Portfolio tool;A tool;tools\\;0",
    });
    // The installer notes whether the tool was already in place when it ran.
    m_server.publish(
        "setup.exe", "#!/bin/sh\ntest -f tools/_PLTool && echo after > " + marker + "\n", "setup=01/06/2007");
    // Answers yes to running the update now.
    m_prompts.confirmAnswers = { true };
    open();
    checkAllAndUpdate();
    // The run question replaces the restart question.
    EXPECT_THAT(m_prompts.texts(), ElementsAre("Do you wan't to run this update now?"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(marker); }, 10000));
    EXPECT_EQ(m_folder.read("ran.txt"), "after\n");
    // The run program is recorded with its manifest date.
    EXPECT_EQ(dateToText(TInstalledDates(m_folder.path()).InstalledDate("setup")), "01/06/2007");
}

TEST_F(UpdaterWindow, ADeclinedProgramIsSavedAndRecordedButAnExclusiveOneIsNot)
{
    const std::string base = m_server.downloads();
    // An installer whose last field is 4.
    m_server.publishManifest({ "setup=01/06/2007;" + base + ";setup.exe;Installer;Runs;;4" });
    m_server.publish("setup.exe", "#!/bin/sh\n", "setup=01/06/2007");
    open();
    ASSERT_THAT(titles(), ElementsAre("Installer"));
    // With no confirm answer scripted, the run question is declined, as the saved-file message
    // shows.
    checkAllAndUpdate();
    EXPECT_THAT(m_prompts.texts(),
        ElementsAre("Do you wan't to run this update now?",
            "The downloaded update has been saved to\r\r" + m_folder.file("updates/setup.exe")
                + "\r\rPlease make sure Proplens is not open when running this update manually",
            "Would you like to restart Proplens?"));
    // A date of 0 means the declined program was not recorded.
    EXPECT_EQ(TInstalledDates(m_folder.path()).InstalledDate("setup"), 0);
}

} // namespace
} // namespace pl::test
