// Backups of the data folders: names, the list, what a backup stores, where backups
// may live, and moving them.
#include "core/archive/cabinet_reader.h"
#include "core/backup/backup_archive.h"
#include "core/platform/close_wait.h"
#include "core/platform/program_lock.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../archive/archive_test_support.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::ProgramFolder;
using test::runCommand;
using test::shellQuote;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds a TDate from civil fields with zero in the last field, so stampOf(2007, 3, 3, 14, 5, 9)
// is the moment whose archive the tests expect to be named 20070303140509.plb.
TDate stampOf(int year, int month, int day, int hour, int minute, int second)
{
    return encodeDateTime(CivilDateTime { year, month, day, hour, minute, second, 0 });
}

// A program folder with files in all four data folders, a nested picture folder, and
// folders a backup must leave out.
void seed(const ProgramFolder& app)
{
    app.write("conf/Config.xml", "<root/>");
    app.write("data/20070303140509.xml", "<root><P000/></root>");
    app.write("docs/{A}/lease.pdf", "lease");
    app.write("images/{A}/deep/back.jpg", "back");
    app.write("images/{A}/front.jpg", "front");
    app.write("images/loose.jpg", "loose");
    // tools, temp and lib lie beside the four data folders, and the tests expect none of their
    // files in any archive.
    app.write("tools/_PLUpdater", "program");
    app.write("temp/scratch", "x");
    app.write("lib/library", "x");
}

// Sizes are whole kilobytes of 1024 bytes, rounded down. 1500 bytes give 1 Kb and 1023 give 0 Kb.
// 5 << 30 bytes, which is 5368709120, give 5242880 Kb.
TEST(BackupNames, NameAndSizeColumn)
{
    // The name is the stamp as year, month, day, hour, minute and second with no separators,
    // followed by .plb.
    EXPECT_EQ(BackupArchiveName(stampOf(2007, 3, 3, 14, 5, 9)), "20070303140509.plb");
    // clang-format off
    const std::pair<std::uint64_t, const char*> sizes[] = {
        { 1500, "1 Kb" }, { 2048, "2 Kb" }, { 1023, "0 Kb" }, { 0, "0 Kb" }, { std::uint64_t { 5 } << 30, "5242880 Kb" },
    };
    // clang-format on
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(BackupSizeText(bytes), text) << bytes;
}

TEST(BackupList, ArchivesSortedWithTheirStampsAndSizes)
{
    const TempFolder folder;
    test::writeFile(folder / "20070303140509.plb", std::string(1500, 'x'));
    test::writeFile(folder / "20061231235959.plb", "x");
    // notes.txt and the directory folder.plb must both be left out: the first for its extension,
    // the second for not being a file. OLD.PLB counts, so the extension is matched without regard
    // to case.
    test::writeFile(folder / "notes.txt", "x");
    test::writeFile(folder / "OLD.PLB", "x", 1610679846);
    fs::create_directory(folder / "folder.plb");

    const auto archives = ListBackups(folder.path());
    ASSERT_EQ(archives.size(), 3u);
    EXPECT_EQ(archives[0].fileName, "20061231235959.plb");
    EXPECT_EQ(archives[1].fileName, "20070303140509.plb");
    EXPECT_EQ(archives[2].fileName, "OLD.PLB");
    // Size is the file's byte count, here the 1500 bytes written, and the stamp is read back from
    // the name.
    EXPECT_EQ(archives[1].size, 1500u);
    EXPECT_EQ(archives[1].stamp, stampOf(2007, 3, 3, 14, 5, 9));
    // Without a stamp in its name an archive is dated by its last write.
    EXPECT_NE(archives[2].stamp, 0);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ListBackups(folder.file("missing")).empty());
}

TEST(BackupEntries, FourFoldersInOrderBreadthFirstAndNothingElse)
{
    const ProgramFolder app;
    seed(app);
    // A named pipe has no end of file until a writer closes it, so it must be reported as skipped
    // rather than read.
    ASSERT_EQ(::mkfifo((app.root() + "docs/pipe").c_str(), 0600), 0);
    // One link points at nothing and one at a real file. Both must be skipped, so links are never
    // followed, whatever their target.
    fs::create_symlink(app.root() + "missing", app.root() + "data/dangling");
    fs::create_symlink(app.root() + "conf/Config.xml", app.root() + "docs/linked.xml");

    std::vector<TSkippedFile> skipped;
    // Entries come back in storage order with archive names, and skipped collects each file passed
    // over together with its reason.
    const auto entries = CollectBackupEntries(app.root(), app.root() + "backup", skipped);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    // Names use backslash separators and follow the order conf, data, docs, images. Inside images
    // the loose file comes before the file in {A}, which comes before the one in {A}/deep, so at
    // each level a folder's files precede those of its subfolders.
    EXPECT_THAT(names,
        ElementsAre("conf\\Config.xml", "data\\20070303140509.xml", "docs\\{A}\\lease.pdf", "images\\loose.jpg",
            "images\\{A}\\front.jpg", "images\\{A}\\deep\\back.jpg"));
    // A link to a file is named, never stored with the bytes of the file it names.
    std::vector<std::string> named;
    for (const TSkippedFile& file : skipped)
        named.push_back(SkippedFileText(file));
    // The order of skipped files is not what this checks, so they are sorted first. Each reads as
    // its forward-slash path followed by its reason in brackets.
    std::sort(named.begin(), named.end());
    EXPECT_THAT(named,
        ElementsAre("data/dangling (a link, which a backup never follows)",
            "docs/linked.xml (a link, which a backup never follows)", "docs/pipe (not a regular file)"));
}

TEST(BackupCreate, WhatTheFormatCannotHoldIsNamedOneByOneAndTheRestIsStored)
{
    const ProgramFolder app;
    seed(app);
    // deep grows to docs followed by sixty /deep parts, 304 characters before /note.txt, which is
    // too long for the 255 limit although each part is short.
    std::string deep = "docs";
    for (int i = 0; i < 60; ++i)
        deep += "/deep";
    // clang-format off
    const std::pair<std::string, const char*> unstorable[] = {
        { "docs/{A}/" + std::string(250, 'n') + ".pdf", "a backup archive holds names of at most 255" },
        { deep + "/note.txt",                           "a backup archive holds names of at most 255" },
        { "docs/{A}/x\\..\\..\\evil.txt",               "takes for a folder separator" },
        { "docs/{A}/a\\b.txt",                          "takes for a folder separator" },
        { "images/a\\b/inside.jpg",                     "takes for a folder separator" },
    };
    // clang-format on
    for (const auto& [path, reason] : unstorable)
        app.write(path, "x");
    const std::string folder = app.root() + "backup";
    const auto made = CreateBackup(app.root(), folder, stampOf(2007, 3, 3, 14, 5, 9));
    ASSERT_TRUE(made.ok()) << made.error();
    // Exactly the five planted files are skipped, so every seeded data file is still stored.
    ASSERT_EQ(made.value().skipped.size(), std::size(unstorable));
    for (const auto& [path, reason] : unstorable) {
        // Each planted path is looked up by its forward-slash path, and its reason is checked only
        // for the key phrase.
        const auto found = std::find_if(made.value().skipped.begin(), made.value().skipped.end(),
            [&](const TSkippedFile& file) { return file.path == path; });
        ASSERT_NE(found, made.value().skipped.end()) << path;
        EXPECT_THAT(found->reason, HasSubstr(reason)) << path;
    }
    const auto items = listCabinet(made.value().archive);
    ASSERT_TRUE(items.ok()) << items.error();
    std::vector<std::string> names;
    for (const TCabinetItem& item : items.value())
        names.push_back(item.name);
    // The archive starts with the origin record and then holds the six seeded data files in the
    // same order CollectBackupEntries gives.
    EXPECT_THAT(names,
        ElementsAre(kBackupOriginEntry, "conf\\Config.xml", "data\\20070303140509.xml", "docs\\{A}\\lease.pdf",
            "images\\loose.jpg", "images\\{A}\\front.jpg", "images\\{A}\\deep\\back.jpg"));
    // cabextract -t checks every stored file against its checksum, and exit code 0 means the
    // archive is whole.
    const auto tested = runCommand("cabextract -t " + shellQuote(made.value().archive));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
}

TEST(BackupCreate, AFileThatCannotBeReadIsNamedAndTheBackupGoesOn)
{
    // Permission bits do not stop the superuser from reading, so the unreadable case cannot arise
    // when running as root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const ProgramFolder app;
    seed(app);
    app.write("docs/{A}/private.pdf", "x");
    // With every permission removed the open fails. CreateBackup must name this file and still
    // succeed with the rest.
    fs::permissions(app.root() + "docs/{A}/private.pdf", fs::perms::none);
    const auto made = CreateBackup(app.root(), app.root() + "backup", stampOf(2007, 3, 3, 14, 5, 9));
    ASSERT_TRUE(made.ok()) << made.error();
    // Only this file is skipped, since seed plants nothing unstorable.
    ASSERT_EQ(made.value().skipped.size(), 1u);
    EXPECT_EQ(made.value().skipped[0].path, "docs/{A}/private.pdf");
    EXPECT_THAT(made.value().skipped[0].reason, HasSubstr("cannot be read"));
}

TEST(BackupCreate, TheArchiveIsSpooledInTheBackupFolderNotInTheTemporaryFolder)
{
    const ProgramFolder app;
    seed(app);
    app.write("docs/{A}/scan.pdf", std::string(300000, 's'));
    const std::string folder = app.root() + "backup";
    // A temporary folder that cannot take anything: the backup must not need it.
    const char* previous = std::getenv("TMPDIR");
    // The old value is copied now because a later setenv may overwrite the string that getenv
    // returned.
    const std::string kept = previous ? previous : "";
    ::setenv("TMPDIR", (app.root() + "no-such-folder").c_str(), 1);
    const auto made = CreateBackup(app.root(), folder, stampOf(2007, 3, 3, 14, 5, 9));
    // TMPDIR is restored before any assertion runs, so a failed ASSERT cannot leave the broken
    // value for later tests.
    if (previous)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_TRUE(made.ok()) << made.error();
    // Nothing but the archive is left beside it.
    std::vector<std::string> left;
    // Only the finished archive may remain: no spool or temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, ElementsAre("20070303140509.plb"));
    const auto tested = runCommand("cabextract -t " + shellQuote(made.value().archive));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
}

TEST(BackupCreate, TheArchivePassesCabextractAndListsTheDataFolders)
{
    const ProgramFolder app;
    seed(app);
    const std::string folder = app.root() + "backup";
    const auto made = CreateBackup(app.root(), folder, stampOf(2007, 3, 3, 14, 5, 9));
    ASSERT_TRUE(made.ok()) << made.error();
    // The archive path is the backup folder joined with the name built from the stamp.
    EXPECT_EQ(made.value().archive, folder + "/20070303140509.plb");

    const auto tested = runCommand("cabextract -t " + shellQuote(made.value().archive));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    // cabextract -l lists names with forward slashes, so the order of the data folders can be
    // checked by where each name first appears.
    const auto listed = runCommand("cabextract -l " + shellQuote(made.value().archive));
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    const std::string& out = listed.output;
    EXPECT_LT(out.find("conf/Config.xml"), out.find("data/20070303140509.xml"));
    EXPECT_LT(out.find("data/20070303140509.xml"), out.find("docs/{A}/lease.pdf"));
    EXPECT_LT(out.find("docs/{A}/lease.pdf"), out.find("images/loose.jpg"));
    EXPECT_LT(out.find("images/{A}/front.jpg"), out.find("images/{A}/deep/back.jpg"));
    // No listed name may start with tools, temp, lib or backup. The leading '| ' anchors each
    // folder name at the start of a listed name.
    for (const char* left : { "tools", "temp", "lib", "backup" })
        EXPECT_THAT(out, Not(HasSubstr(std::string("| ") + left + "/"))) << left;
}

TEST(BackupCreate, TheArchiveRecordsItsProgramFolderFirstAndNeverAsData)
{
    const ProgramFolder app;
    seed(app);
    // A record planted among the data is not stored: only the backup writes one.
    app.write("conf/BackupOrigin.txt", "/somewhere/else\n");
    const std::string folder = app.root() + "backup";
    const auto made = CreateBackup(app.root(), folder, stampOf(2007, 3, 3, 14, 5, 9));
    ASSERT_TRUE(made.ok()) << made.error();
    const auto items = listCabinet(made.value().archive);
    ASSERT_TRUE(items.ok()) << items.error();
    ASSERT_FALSE(items.value().empty());
    // The origin record comes first, and exactly one origin entry is present, so the file planted
    // in conf adds none.
    EXPECT_EQ(items.value().front().name, kBackupOriginEntry);
    EXPECT_EQ(std::count_if(items.value().begin(), items.value().end(),
                  [](const TCabinetItem& item) { return item.name == kBackupOriginEntry; }),
        1);
    // BackupOrigin reads the record back, and it must name the program folder the backup came
    // from. SameFolder is used so that different spellings of one folder still match.
    const auto origin = BackupOrigin(made.value().archive);
    ASSERT_TRUE(origin.ok()) << origin.error();
    ASSERT_TRUE(origin.value().has_value());
    EXPECT_TRUE(SameFolder(*origin.value(), app.root())) << *origin.value();
    // Nothing but the archive is left in the backup folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // An archive made by another tool records no origin.
    const TempFolder source;
    test::writeFile(source / "data" / "x.xml", "<root/>");
    // gcab -c -z builds a compressed cabinet holding only data/x.xml and no origin record.
    const auto other = runCommand("cd " + shellQuote(source.path()) + " && gcab -c -z other.plb data/x.xml");
    ASSERT_EQ(other.exitCode, 0) << other.output;
    const auto none = BackupOrigin(source.file("other.plb"));
    ASSERT_TRUE(none.ok()) << none.error();
    // A readable archive without the record is ok with an empty optional, which is distinct from a
    // failure.
    EXPECT_FALSE(none.value().has_value());
    // A file that is no archive fails.
    test::writeFile(source / "broken.plb", std::string(100, 'x'));
    EXPECT_FALSE(BackupOrigin(source.file("broken.plb")).ok());
    // ListBackups still lists the broken file, but marks it not readable instead of failing.
    EXPECT_FALSE(ListBackups(source.path()).at(0).readable);
}

TEST(BackupCreate, ASecondBackupInTheSameSecondTakesTheNextName)
{
    const ProgramFolder app;
    seed(app);
    const std::string folder = app.root() + "backup";
    const TDate stamp = stampOf(2007, 3, 3, 14, 5, 9);
    ASSERT_TRUE(CreateBackup(app.root(), folder, stamp).ok());
    const std::string first = test::readFile(folder + "/20070303140509.plb");
    app.write("data/20070303140509.xml", "<root><P000/><P001/></root>");
    // Same stamp again: the name 20070303140509.plb is taken, so the next second,
    // 20070303140510.plb, is used.
    const auto second = CreateBackup(app.root(), folder, stamp);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(second.value().archive, folder + "/20070303140510.plb");
    // The first archive's bytes are unchanged, so the second backup never wrote over it.
    EXPECT_EQ(test::readFile(folder + "/20070303140509.plb"), first);
}

TEST(BackupCreate, LeftoversOfKilledBackupsGoButNothingElse)
{
    const ProgramFolder app;
    seed(app);
    // Only exact leftover shapes are removed: an archive name followed by .tmp- and six letters or
    // digits, or .plb-origin- or .cab-spool- followed by six. Three characters, a ! or a base name
    // that is not an archive keeps a file. OLD.PLB.tmp-000000 shows the archive part is matched
    // without regard to case.
    const std::string folder = app.root() + "backup";
    // clang-format off
    const std::pair<const char*, bool> names[] = {
        { "20070303140509.plb.tmp-Ab3xY9", false }, // a killed backup's
        { "OLD.PLB.tmp-000000",            false },
        { "20070303140509.plb",            true },  // an archive
        { "notes.txt.tmp-Ab3xY9",          true },  // not an archive's
        { "20070303140509.plb.tmp-Ab3",    true },  // not a temporary name
        { "20070303140509.plb.tmp-Ab3xY!", true },
        { ".plb-origin-Ab3xY9",            false }, // a killed backup's origin record
        { ".plb-origin-Ab3",               true },
        { ".cab-spool-Ab3xY9",             false }, // a killed backup's spool
        { ".cab-spool-Ab3",                true },
    };
    // clang-format on
    for (const auto& [name, stays] : names)
        test::writeFile(fs::path(folder) / name, "x");
    // The stamp 14:05:10 names the new archive 20070303140510.plb, so the planted
    // 20070303140509.plb keeps its own name and must stay.
    const auto made = CreateBackup(app.root(), folder, stampOf(2007, 3, 3, 14, 5, 10));
    ASSERT_TRUE(made.ok()) << made.error();
    for (const auto& [name, stays] : names)
        EXPECT_EQ(fs::exists(fs::path(folder) / name), stays) << name;
}

TEST(BackupCreate, DataBeyondTheFormatsLimitsIsRefusedBeforeCompressing)
{
    // Each case has a label, a filler that pushes the program folder past one limit, and the
    // phrase the refusal must contain.
    struct Case {
        const char* what;
        std::function<void(const ProgramFolder&)> fill;
        const char* limit;
    };
    const Case cases[] = {
        { "more than 2 GB",
            [](const ProgramFolder& app) {
                // Sparse: the size is there at once, compressing it would take minutes.
                app.write("docs/{A}/scans.pdf", "");
                // 1 << 31 is 2147483648 bytes, exactly 2 GiB, and that size is already expected to
                // be refused.
                fs::resize_file(app.root() + "docs/{A}/scans.pdf", std::uint64_t { 1 } << 31);
            },
            "at most 2 GB" },
        { "more than 65535 files",
            [](const ProgramFolder& app) {
                fs::create_directories(app.root() + "images/{A}");
                // 0 through 65535 inclusive is 65536 empty files, one past the limit before seed's
                // files are even counted. Each temporary ofstream creates its file and closes it
                // at once.
                for (int i = 0; i <= 65535; ++i)
                    std::ofstream(app.root() + "images/{A}/" + std::to_string(i));
            },
            "at most 65535" },
    };
    for (const Case& c : cases) {
        const ProgramFolder app;
        seed(app);
        c.fill(app);
        const auto made = CreateBackup(app.root(), app.root() + "backup", stampOf(2007, 3, 3, 14, 5, 9));
        ASSERT_FALSE(made.ok()) << c.what;
        EXPECT_THAT(made.error(), HasSubstr(c.limit)) << c.what;
        // The data is refused before compressing, so no archive, finished or partial, is listed
        // afterwards.
        EXPECT_TRUE(ListBackups(app.root() + "backup").empty()) << c.what;
    }
}

TEST(BackupFolders, AFolderInsideTheDataFoldersIsRefused)
{
    const ProgramFolder app;
    seed(app);
    // datalink is a link to data, so a folder reached through it lies inside data even though its
    // written path does not.
    fs::create_symlink(app.root() + "data", app.root() + "datalink");
    // clang-format off
    const std::pair<std::string, bool> cases[] = {
        { app.root() + "backup",           true },
        { app.root() + "backup/",          true },
        { app.root() + "tools/..",         true },  // the program folder itself
        { app.root() + "database",         true },
        { app.root() + "data",             false },
        { app.root() + "data/",            false },
        { app.root() + "images/{A}/new",   false },
        { app.root() + "conf/../docs",     false },
        { app.root() + "datalink/backups", false },
    };
    // clang-format on
    for (const auto& [folder, allowed] : cases) {
        // The program folder itself and siblings of the data folders are allowed. database shows
        // the check works on whole folder names, not on a text prefix matching data. Paths with
        // .., a trailing slash or a link are judged by where they lead.
        const Status status = BackupFolderAllowed(app.root(), folder);
        EXPECT_EQ(status.ok(), allowed) << folder;
        if (!allowed) {
            // A refusal names the folder as it was given.
            EXPECT_THAT(status.error(), HasSubstr(folder));
        }
    }
    const auto refused = CreateBackup(app.root(), app.root() + "data/backup", stampOf(2007, 3, 3, 14, 5, 9));
    EXPECT_FALSE(refused.ok());
    // The refusal comes before anything is written, so the folder is not even created.
    EXPECT_FALSE(fs::exists(app.root() + "data/backup"));
}

TEST(BackupCreate, NothingIsWrittenWhileTheMainProgramHoldsItsFolder)
{
    const ProgramFolder app;
    seed(app);
    // mainProgram holds the folder's lock until the end of the test.
    const TProgramFolderLock mainProgram(app.root());
    ASSERT_TRUE(mainProgram.Held());
    EXPECT_TRUE(TProgramFolderLock::IsBusy(app.root()));
    const auto made = CreateBackup(app.root(), app.root() + "backup", stampOf(2007, 3, 3, 14, 5, 9));
    // The refusal is exactly kCannotShutDown, and no archive appears.
    EXPECT_EQ(made.error(), kCannotShutDown);
    EXPECT_TRUE(ListBackups(app.root() + "backup").empty());
}

TEST(BackupCreate, ALockHeldByAnotherCompanionIsNamedNotTakenForTheMainProgram)
{
    struct Case {
        TLockHolder holder;
        const char* named;
    };
    // clang-format off
    const Case cases[] = {
        { TLockHolder::Backup,  "A backup of this Proplens folder is being made" },
        { TLockHolder::Restore, "A backup is being restored into this Proplens folder" },
        { TLockHolder::Update,  "An update is being installed in this Proplens folder" },
    };
    // clang-format on
    for (const Case& c : cases) {
        const ProgramFolder app;
        seed(app);
        // With no lock taken, Holder reports nothing.
        EXPECT_EQ(TProgramFolderLock::Holder(app.root()), std::nullopt);
        // held keeps the lock, with the kind of holder recorded, until the end of this pass of the
        // loop.
        const TProgramFolderLock held(app.root(), c.holder);
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(TProgramFolderLock::Holder(app.root()), c.holder);
        const auto made = CreateBackup(app.root(), app.root() + "backup", stampOf(2007, 3, 3, 14, 5, 9));
        ASSERT_FALSE(made.ok());
        // The error names the holder's activity instead of giving the main-program text.
        EXPECT_EQ(made.error(), std::string(c.named) + ", so the backup was not made. Try again when it has finished.");
        EXPECT_TRUE(ListBackups(app.root() + "backup").empty());
        EXPECT_THAT(
            StartRefusedText(c.holder), HasSubstr("Proplens cannot start now: " + LockHolderActivity(c.holder) + "."));
    }
    // The main program's lock, or one whose holder has not said what it is, keeps the old text.
    const ProgramFolder app;
    seed(app);
    {
        // The braces end mainProgram's lifetime, so the lock is given up before Holder is asked
        // again.
        const TProgramFolderLock mainProgram(app.root(), TLockHolder::MainProgram);
        EXPECT_EQ(TProgramFolderLock::Holder(app.root()), TLockHolder::MainProgram);
        // FolderBusyText gives kCannotShutDown for the main program, whatever phrase is passed in.
        EXPECT_EQ(FolderBusyText(app.root(), "the backup was not made"), kCannotShutDown);
    }
    // A lock given up says nothing, whatever word its file still holds.
    EXPECT_EQ(TProgramFolderLock::Holder(app.root()), std::nullopt);
}

TEST(BackupMove, MovesEveryArchiveButNeverOverwrites)
{
    const TempFolder root;
    test::writeFile(root / "old" / "20070101000000.plb", "first");
    test::writeFile(root / "old" / "20070202000000.plb", "second");
    // new already has 20070202000000.plb, so that archive collides.
    test::writeFile(root / "new" / "20070202000000.plb", "theirs");
    std::vector<std::string> seen;
    // The callback turns each progress step into its text, done and total, and returns true every
    // time.
    const auto outcome = MoveBackups(root.file("old"), root.file("new"), [&](const TProgressStep& step) {
        seen.push_back(std::string(step.Text) + " " + std::to_string(step.Done) + "/" + std::to_string(step.Total));
        return true;
    });
    // Only the archive without a namesake in new is moved. The clash is reported by name in
    // failed, and both copies stay as they were.
    EXPECT_THAT(outcome.moved, ElementsAre("20070101000000.plb"));
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_THAT(outcome.failed[0], HasSubstr("20070202000000.plb"));
    EXPECT_EQ(test::readFile(root / "new" / "20070101000000.plb"), "first");
    EXPECT_EQ(test::readFile(root / "new" / "20070202000000.plb"), "theirs");
    EXPECT_EQ(test::readFile(root / "old" / "20070202000000.plb"), "second");
    EXPECT_FALSE(fs::exists(root / "old" / "20070101000000.plb"));
    // There is one step per archive before it is handled, with Done counting those already handled
    // out of Total 2, then a closing step with empty text at 2/2.
    EXPECT_THAT(
        seen, ElementsAre("Moving backup 20070101000000.plb 0/2", "Moving backup 20070202000000.plb 1/2", " 2/2"));

    // The same folder, however spelt, moves nothing.
    EXPECT_TRUE(SameFolder(root.file("new"), root.file("old/../new/")));
    // No callback is passed here. Source and destination are one folder, so nothing is moved and
    // nothing fails.
    const auto none = MoveBackups(root.file("new"), root.file("old/../new"));
    EXPECT_TRUE(none.moved.empty() && none.failed.empty());
    // Case counts here: New does not name the same folder as new.
    EXPECT_FALSE(SameFolder(root.file("new"), root.file("New")));
}

TEST(CloseWait, LooksUntilGoneAndGivesUpAfterTheHundredAndFirstWait)
{
    TCloseWait gone;
    // A program already gone reads Closed at the first look, with no wait counted.
    EXPECT_EQ(gone.Look(false), TCloseWait::State::Closed);
    EXPECT_EQ(gone.Waits(), 0);

    TCloseWait stays;
    // kMaxWaits looks while the program stays are all Waiting. The next look is Failed, and
    // Waits() then reads 101 after kMaxWaits + 1 looks.
    for (int i = 0; i < TCloseWait::kMaxWaits; ++i)
        ASSERT_EQ(stays.Look(true), TCloseWait::State::Waiting) << i;
    EXPECT_EQ(stays.Look(true), TCloseWait::State::Failed);
    EXPECT_EQ(stays.Waits(), 101);

    TCloseWait late;
    for (int i = 0; i < 50; ++i)
        (void)late.Look(true); // the state of each wait is not what this checks
    // A program that goes after fifty waits is Closed, not Failed.
    EXPECT_EQ(late.Look(false), TCloseWait::State::Closed);
}

// While the program asks, the limit does not run; once answered it starts again from
// nothing; a program kept open ends the wait at the next look.
TEST(CloseWait, AQuestionSuspendsTheLimitAndKeepingTheProgramOpenEndsTheWait)
{
    TCloseWait wait;
    // The loop stops one look short of the limit, so 99 waits are counted when Asked is called.
    for (int i = 0; i < TCloseWait::kMaxWaits - 1; ++i)
        ASSERT_EQ(wait.Look(true), TCloseWait::State::Waiting) << i;
    wait.Asked();
    // Three times the limit passes while asking without reaching Failed, so no waits are counted
    // during a question.
    for (int i = 0; i < 3 * TCloseWait::kMaxWaits; ++i)
        ASSERT_EQ(wait.Look(true), TCloseWait::State::Asking) << i;
    wait.Answered();
    // After Answered, a full kMaxWaits looks are Waiting again before the next one fails, so the
    // count restarted from zero rather than carrying the earlier 99.
    for (int i = 0; i < TCloseWait::kMaxWaits; ++i)
        ASSERT_EQ(wait.Look(true), TCloseWait::State::Waiting) << i;
    EXPECT_EQ(wait.Look(true), TCloseWait::State::Failed);

    TCloseWait kept;
    kept.Asked();
    EXPECT_EQ(kept.Look(true), TCloseWait::State::Asking);
    // KeptOpen makes the next look report KeptOpen without counting a wait.
    kept.KeptOpen();
    EXPECT_EQ(kept.Look(true), TCloseWait::State::KeptOpen);
    EXPECT_EQ(kept.Waits(), 0);
    // A program that ends after all is gone, whatever was said before.
    EXPECT_EQ(kept.Look(false), TCloseWait::State::Closed);
}

} // namespace
} // namespace pl
