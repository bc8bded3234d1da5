// The check and the apply of items over a downloader: nothing unchecked is used, and
// nothing is recorded unless it was applied.
#include "core/update/installed_dates.h"
#include "core/update/update_log.h"
#include "core/update/update_session.h"
#include "support/program_folder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

#include "update_test_support.h"

namespace pl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using State = TUpdateCheck::State;

// The checks fetch from the server plus "downloads/", which is kBase; the failure test confirms
// this through the last requested address.
const std::string kServer = "http://updates.test";
const std::string kBase = "http://updates.test/downloads/";

// Each test starts with tables installed on 01/01/2007 and other on 02/02/2002, a source naming
// the fake server and this signer's public key, and a signed manifest whose tables (a zip into
// conf) and tool (a plain file into tools) are both newer than what is installed.
class UpdateSession : public ::testing::Test {
protected:
    UpdateSession()
    {
        m_folder.write("conf/version.txt", "tables=01/01/2007\nother=02/02/2002\n");
        m_source.Server = kServer + "/";
        m_source.PublicKey = m_signer.PublicKeyLine();
        m_tablesZip = MakeZip({ { "Tables.merge", "merged tables" } });
        publishManifest("tables=05/03/2007;" + kBase + ";tables.zip;Tax tables;New rates;conf\\;2\r\n"
            + "tool=01/02/2007;" + kBase + ";_PLTool;A tool;Tool;tools\\;0\r\n");
        publish("tables.zip", m_tablesZip, "tables=05/03/2007");
        publish("_PLTool", "#!/bin/sh\n", "tool=01/02/2007");
    }

    // The signature's comment is the undated "manifest", which the replay test shows the check
    // accepts only while no dated manifest has been accepted in this folder.
    void publishManifest(const std::string& text)
    {
        m_web.files[kBase + "plupdate2.txt"] = text;
        m_web.files[kBase + "plupdate2.txt.minisig"] = m_signer.Sign(text, "manifest");
    }
    // The comment passed here must be the item's name=date for the package to be accepted;
    // ARefusedItemWritesAndRecordsNothing shows any other text being refused.
    void publish(const std::string& file, const std::string& bytes, const std::string& comment)
    {
        m_web.files[kBase + file] = bytes;
        m_web.files[kBase + file + ".minisig"] = m_signer.Sign(bytes, comment);
    }
    // Runs a full check and returns the item at index, failing the test if nothing was offered;
    // at() throws for a missing index, which gtest reports as a failure.
    TVersionRec offered(size_t index)
    {
        const TUpdateCheck check = CheckForUpdates(m_web, m_source, m_folder.path());
        EXPECT_EQ(check.Result, State::Offered) << check.Message;
        return check.Items.at(index);
    }

    ProgramFolder m_folder;
    TestSigner m_signer;
    FakeDownloader m_web;
    TUpdateSource m_source;
    std::string m_tablesZip;
};

TEST_F(UpdateSession, ASignedManifestOffersTheNewerItemsWhichApplyAndRecord)
{
    const TUpdateCheck check = CheckForUpdates(m_web, m_source, m_folder.path());
    ASSERT_EQ(check.Result, State::Offered) << check.Message;
    ASSERT_EQ(check.Items.size(), 2u);
    EXPECT_EQ(check.Items[0].ItemKind, 2); // CRLF read as LF
    for (const TVersionRec& item : check.Items) {
        // Items are applied one by one in the order offered, each with its own download and
        // signature check.
        const TItemOutcome outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), item);
        ASSERT_TRUE(outcome.Applied) << outcome.Message;
    }
    EXPECT_EQ(m_folder.read("conf/Tables.merge"), "merged tables");
    EXPECT_EQ(m_folder.read("tools/_PLTool"), "#!/bin/sh\n");
    // tables is rewritten in place, other is kept and tool, which had no line, is appended.
    EXPECT_EQ(m_folder.read("conf/version.txt"), "tables=05/03/2007\nother=02/02/2002\ntool=01/02/2007\n");

    // With equal dates now installed the same manifest offers nothing.
    const TUpdateCheck again = CheckForUpdates(m_web, m_source, m_folder.path());
    EXPECT_EQ(again.Result, State::UpToDate);
    EXPECT_EQ(again.Message, "Proplens is up to date");
}

TEST_F(UpdateSession, AManifestThatIsNotSignedByTheKeyOffersNothing)
{
    const TestSigner stranger;
    const std::string manifest = m_web.files[kBase + "plupdate2.txt"];
    const struct {
        const char* what;
        std::string signature; // empty: none published
        std::string key;
        const char* reason;
    } cases[] = {
        { "unsigned", "", m_signer.PublicKeyLine(), "signature could not be downloaded" },
        { "another key", stranger.Sign(manifest, "manifest"), m_signer.PublicKeyLine(), "another key" },
        { "tampered", m_signer.Sign(manifest + "x=01/01/2020;;f;T;D;;0\n", "manifest"), m_signer.PublicKeyLine(),
            "does not match" },
    };
    for (const auto& c : cases) {
        // The published signature is removed first in every round, so the unsigned case really has
        // none and each case sees only its own.
        m_web.files.erase(kBase + "plupdate2.txt.minisig");
        if (!c.signature.empty())
            m_web.files[kBase + "plupdate2.txt.minisig"] = c.signature;
        m_source.PublicKey = c.key;
        // Clearing the request list makes the count below cover only this check.
        m_web.requests.clear();
        const TUpdateCheck check = CheckForUpdates(m_web, m_source, m_folder.path());
        EXPECT_EQ(check.Result, State::Failed) << c.what;
        EXPECT_TRUE(check.Items.empty());
        EXPECT_THAT(
            check.Message, HasSubstr("The update information could not be verified\rCannot check for updates!"));
        // The reason and the address go to the log, not to the user.
        EXPECT_THAT(check.Detail, HasSubstr(c.reason)) << c.what;
        EXPECT_THAT(check.Detail, HasSubstr("plupdate2.txt")) << c.what;
        EXPECT_THAT(check.Message, Not(HasSubstr("http"))) << c.what;
        // Nothing beyond the manifest and its signature was fetched.
        EXPECT_LE(m_web.requests.size(), 2u);
    }
}

// The check must stop with NotSetUp before any request whenever the server or the key is empty;
// the user's message stays general and only Detail names the missing setting.
TEST_F(UpdateSession, ACopyWithoutServerOrKeyIsNotSetUpAndFetchesNothing)
{
    const struct {
        const char* what;
        const char* server;
        bool withKey;
        const char* setting; // named in the log only
    } cases[] = {
        { "no key", "http://updates.test", false, "UpdatePublicKey" },
        { "no server", "", true, "UpdateServer" },
    };
    for (const auto& c : cases) {
        TUpdateSource source { c.server, c.withKey ? m_signer.PublicKeyLine() : "" };
        m_web.requests.clear();
        const TUpdateCheck check = CheckForUpdates(m_web, source, m_folder.path());
        EXPECT_EQ(check.Result, State::NotSetUp) << c.what;
        EXPECT_THAT(check.Message, HasSubstr("Updates are not set up for this copy")) << c.what;
        EXPECT_THAT(check.Message, Not(HasSubstr(c.setting))) << c.what;
        EXPECT_THAT(check.Detail, HasSubstr(c.setting)) << c.what;
        EXPECT_TRUE(check.Items.empty()) << c.what;
        EXPECT_TRUE(m_web.requests.empty()) << c.what;
    }
}

// The third field of TUpdateSource set to true turns the result into PackageManaged even with
// server and key present, again with no request made.
TEST_F(UpdateSession, AnInstalledCopyIsLeftToThePackageManagerEvenWhenSetUp)
{
    TUpdateSource source { "http://updates.test", m_signer.PublicKeyLine(), true };
    m_web.requests.clear();
    const TUpdateCheck check = CheckForUpdates(m_web, source, m_folder.path());
    EXPECT_EQ(check.Result, State::PackageManaged);
    EXPECT_THAT(check.Message, HasSubstr("package manager"));
    EXPECT_TRUE(check.Items.empty());
    EXPECT_TRUE(m_web.requests.empty());
}

// Each entry gets a UTC date and time and two spaces in front; a CR, an LF or a CRLF inside the
// text each become " / " so one entry stays one line, and the empty entry writes nothing, as the
// two-line match shows.
TEST_F(UpdateSession, TheLogKeepsOneLinePerDetailAndNeverFollowsALink)
{
    const std::filesystem::path log = std::filesystem::path(m_folder.path()) / kUpdateLogFile;
    AppendUpdateLog(m_folder.path(), "tables: http://updates.test/tables.zip:\rthe signature\r\nis wrong");
    AppendUpdateLog(m_folder.path(), "");
    AppendUpdateLog(m_folder.path(), "no \"UpdatePublicKey\" is set");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(),
        ::testing::MatchesRegex("[0-9-]+ [0-9:]+ UTC  tables: http://updates.test/tables.zip: / the "
                                "signature / is wrong\n[0-9-]+ [0-9:]+ UTC  no \"UpdatePublicKey\" "
                                "is set\n"));

    // A link planted in the log's place is left as it is and nothing is written through it.
    const std::filesystem::path target = std::filesystem::path(m_folder.path()) / "conf" / "elsewhere.txt";
    std::ofstream(target) << "kept\n";
    std::filesystem::remove(log);
    // The log is replaced by a link to an existing file in conf before the next append.
    std::filesystem::create_symlink(target, log);
    AppendUpdateLog(m_folder.path(), "through a link");
    std::ifstream kept(target);
    std::stringstream keptText;
    keptText << kept.rdbuf();
    // An append through the link would have added a line after "kept".
    EXPECT_EQ(keptText.str(), "kept\n");
}

// The check reads a timestamp from the manifest signature's comment and remembers the newest
// accepted in this folder; after 1800000000 is accepted, 1700000000 is refused although it was
// accepted two steps earlier, and refusals carry "old copy sent again" in Detail.
TEST_F(UpdateSession, AManifestOlderThanTheLastOneAcceptedIsRefused)
{
    const std::string text = "tables=05/03/2007;" + kBase + ";tables.zip;Tax tables;New rates;conf\\;2\r\n";
    struct Step {
        const char* comment; // the trusted comment the manifest is signed with
        bool accepted;
    };
    // One installation sees these manifests in turn.
    // clang-format off
    const Step steps[] = {
        { "manifest",                                        true },  // undated while none dated was seen
        { "timestamp:1700000000\tfile:plupdate2.txt\thashed", true },
        { "timestamp:1700000000\tfile:plupdate2.txt\thashed", true },  // the same one again
        { "timestamp:1699999999\tfile:plupdate2.txt\thashed", false }, // an older one sent again
        { "manifest",                                        false }, // undated after a dated one
        { "timestamp:1800000000\tfile:plupdate2.txt",         true },
        { "timestamp:1700000000\tfile:plupdate2.txt\thashed", false }, // the newest is remembered
        { "timestamp:-5 timestamp:1900000000",               false }, // not a date at all
    };
    // clang-format on
    for (const Step& step : steps) {
        // The manifest text is the same in every step, so acceptance depends only on the comment
        // it is signed with.
        m_web.files[kBase + "plupdate2.txt"] = text;
        m_web.files[kBase + "plupdate2.txt.minisig"] = m_signer.Sign(text, step.comment);
        const TUpdateCheck check = CheckForUpdates(m_web, m_source, m_folder.path());
        EXPECT_EQ(check.Result, step.accepted ? State::Offered : State::Failed) << step.comment;
        if (!step.accepted) {
            EXPECT_THAT(check.Message, HasSubstr("could not be verified")) << step.comment;
            EXPECT_THAT(check.Detail, HasSubstr("old copy sent again")) << step.comment;
            EXPECT_TRUE(check.Items.empty()) << step.comment;
        }
    }
}

// Without a connection the result is NoConnection with a fixed message; with the manifest missing
// the server's reply goes to Detail only, keeping Message free of it.
TEST_F(UpdateSession, ConnectionAndDownloadFailuresOfTheManifest)
{
    m_web.noConnection = true;
    TUpdateCheck check = CheckForUpdates(m_web, m_source, m_folder.path());
    EXPECT_EQ(check.Result, State::NoConnection);
    EXPECT_EQ(check.Message, "A connection to the internet could not be found\rCannot check for updates!");

    m_web.noConnection = false;
    m_web.files.erase(kBase + "plupdate2.txt");
    check = CheckForUpdates(m_web, m_source, m_folder.path());
    EXPECT_EQ(check.Result, State::Failed);
    EXPECT_THAT(check.Message, HasSubstr("Can't download version file: "));
    EXPECT_THAT(check.Message, Not(HasSubstr("File not found")));
    EXPECT_THAT(check.Detail, HasSubstr("File not found"));
    // The last request is the manifest's full address, built from the server setting.
    EXPECT_EQ(m_web.requests.back(), "http://updates.test/downloads/plupdate2.txt");
}

TEST_F(UpdateSession, ARefusedItemWritesAndRecordsNothing)
{
    const TVersionRec tables = offered(0);
    std::string flipped = m_tablesZip;
    // Flipping one bit in the middle keeps the size but no longer matches the signature; the
    // truncated case sends the first 100 bytes under the full file's signature.
    flipped[flipped.size() / 2] ^= 1;
    const TestSigner stranger;
    const struct {
        const char* what;
        std::string bytes;
        std::string signature; // empty: none published
        const char* message;
    } cases[] = {
        { "tampered after signing", flipped, m_signer.Sign(m_tablesZip, "tables=05/03/2007"),
            "does not match the file" },
        { "truncated", m_tablesZip.substr(0, 100), m_signer.Sign(m_tablesZip, "tables=05/03/2007"),
            "does not match the file" },
        { "unsigned", m_tablesZip, "", "signature could not be downloaded" },
        { "another key", m_tablesZip, stranger.Sign(m_tablesZip, "tables=05/03/2007"), "another key" },
        // A genuine signature of another item or an older release is no signature of this one.
        { "replayed for another item", m_tablesZip, m_signer.Sign(m_tablesZip, "tool=05/03/2007"),
            "signed for \"tool=05/03/2007\", not for \"tables=05/03/2007\"" },
        { "replayed from an older release", m_tablesZip, m_signer.Sign(m_tablesZip, "tables=01/01/2006"),
            "not for \"tables=05/03/2007\"" },
    };
    // The snapshot covers contents, modes and links of the whole program folder, so any refused
    // case that wrote, moved or recorded anything shows up as a difference.
    const auto before = treeOf(m_folder.path());
    for (const auto& c : cases) {
        m_web.files[kBase + "tables.zip"] = c.bytes;
        m_web.files.erase(kBase + "tables.zip.minisig");
        if (!c.signature.empty())
            m_web.files[kBase + "tables.zip.minisig"] = c.signature;
        const TItemOutcome outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), tables);
        EXPECT_FALSE(outcome.Applied) << c.what;
        EXPECT_THAT(outcome.Message, HasSubstr("The update Tax tables could not be verified\r")) << c.what;
        EXPECT_THAT(outcome.Detail, HasSubstr(c.message)) << c.what;
        EXPECT_THAT(outcome.Message, Not(HasSubstr("http"))) << c.what;
        EXPECT_EQ(treeOf(m_folder.path()), before) << c.what;
    }
    // Still offered.
    EXPECT_EQ(offered(0).ItemName, "tables");
}

TEST_F(UpdateSession, AMissingOrBrokenPackageIsSkippedAndOfferedAgain)
{
    const TVersionRec tables = offered(0);
    const auto before = treeOf(m_folder.path());
    // Only the package is removed, its signature stays, so the failure is the download itself.
    m_web.files.erase(kBase + "tables.zip");
    TItemOutcome outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), tables);
    EXPECT_FALSE(outcome.Applied);
    EXPECT_THAT(outcome.Message, HasSubstr("Can't download version file: "));

    // Signed but unusable: a zip with a hostile entry.
    publish("tables.zip", MakeZip({ { "Tables.merge", "x" }, { "../../escape", "x" } }), "tables=05/03/2007");
    // The zip is correctly signed, so it is the entry reaching above the target folder that must
    // stop the install, and the tree comparison shows nothing was unpacked.
    outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), tables);
    EXPECT_FALSE(outcome.Applied);
    EXPECT_THAT(outcome.Message, HasSubstr("The update Tax tables could not be installed\r"));
    EXPECT_EQ(treeOf(m_folder.path()), before);
    // Since nothing was recorded, the same check offers tables again.
    EXPECT_EQ(offered(0).ItemName, "tables");
}

// setup.exe, declared kind 4, is saved under updates/ and returned to be run but never recorded,
// so it is offered again; patch.bin of kind 1 is saved and run the same way and its date is
// recorded.
TEST_F(UpdateSession, ProgramsAreSavedAndTheExclusiveOneIsNeverRecorded)
{
    publishManifest("setup=01/06/2007;" + kBase + ";setup.exe;Installer;Runs;;4\n");
    publish("setup.exe", "#!/bin/sh\n", "setup=01/06/2007");
    TItemOutcome outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), offered(0));
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_EQ(outcome.ProgramToRun, m_folder.file("updates/setup.exe"));
    EXPECT_EQ(TInstalledDates(m_folder.path()).InstalledDate("setup"), 0);
    EXPECT_EQ(offered(0).ItemName, "setup");

    publishManifest("patch=01/06/2007;" + kBase + ";patch.bin;Patch;Runs;;1\n");
    publish("patch.bin", "#!/bin/sh\n", "patch=01/06/2007");
    outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), offered(0));
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_EQ(outcome.ProgramToRun, m_folder.file("updates/patch.bin"));
    EXPECT_EQ(dateToText(TInstalledDates(m_folder.path()).InstalledDate("patch")), "01/06/2007");
}

TEST_F(UpdateSession, AnUnsafeTargetIsRefusedBeforeAnythingIsFetched)
{
    publishManifest("evil=01/06/2007;" + kBase + ";x;Evil;D;..\\..\\;0\n");
    const TVersionRec evil = offered(0);
    m_web.requests.clear();
    const TItemOutcome outcome = ApplyUpdateItem(m_web, m_source, m_folder.path(), evil);
    EXPECT_FALSE(outcome.Applied);
    EXPECT_THAT(outcome.Message, HasSubstr("not a folder below the program folder"));
    EXPECT_TRUE(m_web.requests.empty());
}

} // namespace
} // namespace pl::test
