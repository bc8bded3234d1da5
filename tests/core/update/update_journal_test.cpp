// A zip update killed while its files go into place never leaves the program half old
// and half new: the next run of any of the three programs finishes it.
#include "core/archive/extract_journal.h"
#include "core/platform/atomic_file.h"
#include "core/update/update_install.h"
#include "support/dying_file_system.h"
#include "support/program_folder.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "update_test_support.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using TTree = std::map<std::string, std::string>;

constexpr int kFiles = 40;

TVersionRec zipItem()
{
    TVersionRec item;
    item.ItemName = "program";
    item.ItemFile = "program.zip";
    item.ItemTitle = "The program";
    item.TargetFolder = "conf\\";
    item.ItemKind = 2;
    return item;
}

// A program folder whose conf holds kFiles old files, and a zip that replaces each of
// them and adds a folder of its own.
struct Updatable {
    Updatable(std::size_t fileSize = 64)
    {
        std::vector<ZipEntry> entries;
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "part" + std::to_string(100 + i) + ".dat";
            app.write("conf/" + name, "old " + name);
            entries.push_back({ name, "new " + name + std::string(fileSize, char('a' + i % 26)) });
        }
        entries.push_back({ "added/readme.txt", "new readme" });
        zip = MakeZip(entries);
        old = treeOf(app / "conf");
        ProgramFolder scratch;
        (void)InstallItem(scratch.path(), zipItem(), zip);
        fresh = treeOf(scratch / "conf");
    }

    // "old", "new" or what else conf holds, once the next run has finished.
    std::string afterTheNextRun() const
    {
        if (Status finished = CompleteInterruptedExtraction(app.path()); !finished)
            return "the next run failed: " + finished.error();
        if (fs::exists(app / kExtractJournalName))
            return "the journal stayed";
        for (const auto& entry : fs::directory_iterator(app / "conf"))
            if (entry.path().filename().string().rfind(".extract-", 0) == 0)
                return "a staging folder stayed";
        const TTree now = treeOf(app / "conf");
        if (now == old)
            return "old";
        if (now == fresh)
            return "new";
        return "a mixture";
    }

    ProgramFolder app;
    std::string zip;
    TTree old;
    TTree fresh;
};

TEST(UpdateJournal, AKillAfterAnyMoveIntoPlaceIsFinishedByTheNextRun)
{
    for (const int n : { 1, 2, kFiles / 2, kFiles, kFiles + 1 }) {
        const Updatable u;
        const pid_t pid = ::fork();
        if (pid == 0) {
            TDyingFileSystem dying(TDyingFileSystem::Counts::MovesIntoPlace, n);
            ::_exit(InstallItem(u.app.path(), zipItem(), u.zip).ok() ? 0 : 3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << n;
        // Until the next run the program is half old, half new, and the journal says so.
        EXPECT_NE(treeOf(u.app / "conf"), u.fresh) << n;
        EXPECT_TRUE(fs::exists(u.app / kExtractJournalName)) << n;
        EXPECT_EQ(u.afterTheNextRun(), "new") << n;
    }
}

TEST(UpdateJournal, AKilledUpdateEndsWithTheOldProgramOrTheNewOne)
{
    // How long an uninterrupted update takes, for the window of the kills.
    long span = 0;
    {
        const Updatable u(20000);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(InstallItem(u.app.path(), zipItem(), u.zip));
        span = long(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    }
    std::map<std::string, int> outcomes;
    for (int trial = 0; trial < 24; ++trial) {
        const Updatable u(20000);
        const long delay = span * trial / 20;
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(InstallItem(u.app.path(), zipItem(), u.zip).ok() ? 0 : 3);
        sleepMicroseconds(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the update failed";
        const std::string outcome = u.afterTheNextRun();
        EXPECT_TRUE(outcome == "old" || outcome == "new") << "kill after " << delay << " us: " << outcome;
        ++outcomes[outcome];
    }
    EXPECT_GT(outcomes["new"], 0);
}

TEST(UpdateJournal, StaleStagingGoesAndNothingOutsideTheProgramFolderIsTouched)
{
    ProgramFolder app;
    app.write("conf/.extract-Ab3xY9/part.dat", "staged");
    app.write("tools/.extract-Zz9zZ9/tool", "staged");
    app.write(".extract-000000/x", "staged");
    app.write("conf/.extract-Ab3/kept.txt", "not a staging name");
    app.write("conf/.extract-notes.txt", "a file");
    app.write("docs/{A}/.extract-Ab3xY9/deep.pdf", "too deep to be a staging folder");
    ProgramFolder outside;
    outside.write("victim.txt", "outside");
    outside.write(".extract-Ab3xY9/x", "outside staging");
    fs::create_symlink(outside.path(), app / "conf" / ".extract-Lnk000");

    // A journal that names a staging outside the program folder is dropped unread.
    writeFile(app / kExtractJournalName,
        "extract-journal 1\nstaging ../" + fs::path(outside.path()).filename().string() + "/.extract-Ab3xY9\ntarget ../"
            + fs::path(outside.path()).filename().string() + "\nmoving\nfile victim.txt\nend\n");
    ASSERT_TRUE(CompleteInterruptedExtraction(app.path()));
    EXPECT_FALSE(app.exists(kExtractJournalName));
    for (const char* gone :
        { "conf/.extract-Ab3xY9", "tools/.extract-Zz9zZ9", ".extract-000000", "conf/.extract-Lnk000" })
        EXPECT_FALSE(fs::exists(fs::symlink_status(app / gone))) << gone;
    for (const char* kept :
        { "conf/.extract-Ab3/kept.txt", "conf/.extract-notes.txt", "docs/{A}/.extract-Ab3xY9/deep.pdf" })
        EXPECT_TRUE(app.exists(kept)) << kept;
    EXPECT_EQ(outside.read("victim.txt"), "outside");
    EXPECT_EQ(outside.read(".extract-Ab3xY9/x"), "outside staging");

    // Nor one that reaches there through a link in the program folder.
    fs::create_directory_symlink(outside.path(), app / "outlink");
    for (const char* tail : { "", "moving\nfile victim.txt\nend\n" }) {
        writeFile(app / kExtractJournalName,
            std::string("extract-journal 1\nstaging outlink/.extract-Ab3xY9\ntarget outlink\n") + tail);
        (void)CompleteInterruptedExtraction(app.path());
        EXPECT_EQ(outside.read("victim.txt"), "outside") << tail;
        EXPECT_EQ(outside.read(".extract-Ab3xY9/x"), "outside staging") << tail;
    }

    // An unpacking killed before its moves leaves the old files and no staging.
    const Updatable u;
    writeFile(u.app / "conf" / ".extract-Kil123" / "part100.dat", "half");
    writeFile(u.app / kExtractJournalName, "extract-journal 1\nstaging conf/.extract-Kil123\ntarget conf\n");
    EXPECT_EQ(u.afterTheNextRun(), "old");
}

} // namespace
} // namespace pl::test
