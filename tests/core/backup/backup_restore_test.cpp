// Restoring a backup: the round trip, archives that must change nothing, a swap that
// fails half-way, and restores killed at random moments.
#include "core/archive/cabinet_writer.h"
#include "core/backup/backup_archive.h"
#include "core/backup/backup_restore.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/installation_files.h"
#include "core/platform/program_lock.h"
#include "core/store/config_dao.h"
#include "support/dying_file_system.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../archive/archive_test_support.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::ProgramFolder;
using test::runCommand;
using test::shellQuote;
using test::sleepMicroseconds;
using test::TDyingFileSystem;
using test::TempFolder;
using ::testing::HasSubstr;

using TTree = std::map<std::string, std::string>;

const TDate kStamp = encodeDateTime(CivilDateTime { 2007, 3, 3, 14, 5, 9, 0 });

// The contents of the four data folders: every file's bytes and every folder, by
// relative path.
TTree dataOf(const std::string& appFolder)
{
    TTree tree;
    for (const char* name : kBackupFolders) {
        const fs::path root = fs::path(appFolder) / name;
        if (!fs::exists(root)) {
            tree[name] = "missing";
            continue;
        }
        tree[name] = "folder";
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
            // Spelt as below the program folder, also inside a data folder that is a link.
            tree[it->path().lexically_relative(appFolder).string()]
                = it->is_directory() ? "folder" : test::readFile(it->path());
    }
    return tree;
}

// Everything in the program folder but the program lock, which any attempt may create.
TTree everything(const std::string& appFolder)
{
    TTree tree = test::snapshotTree(appFolder);
    tree.erase(".proplens.lock");
    return tree;
}

// A program folder with a backup of its first state in backup/, then changed.
struct Restorable {
    ProgramFolder app;
    std::string archive;
    TTree backedUp;

    explicit Restorable(std::size_t pictureBytes = 5000)
    {
        app.write("conf/Config.xml", "<root/>");
        app.write("data/20070303140509.xml", "<root><P000/></root>");
        app.write("docs/{A}/lease.pdf", "lease");
        test::writeFile(app.root() + "images/{A}/front.jpg", test::noiseBytes(pictureBytes, 1));
        test::writeFile(app.root() + "images/{A}/side.jpg", test::noiseBytes(pictureBytes, 2));
        backedUp = dataOf(app.root());
        const auto made = CreateBackup(app.root(), app.root() + "backup", kStamp);
        EXPECT_TRUE(made.ok()) << made.error();
        archive = made.ok() ? made.value().archive : "";
        // Since then: a property deleted, one added, the settings changed.
        fs::remove_all(app.root() + "docs/{A}");
        app.write("images/{B}/new.jpg", "added later");
        app.write("conf/Config.xml", "<root><Options/></root>");
    }
};

TEST(BackupRestore, RoundTripIsByteIdenticalAndLeavesNothingBehind)
{
    Restorable r;
    const TTree changed = dataOf(r.app.root());
    ASSERT_NE(changed, r.backedUp);
    const Status restored = RestoreBackup(r.app.root(), r.archive);
    ASSERT_TRUE(restored.ok()) << restored.error();
    EXPECT_EQ(dataOf(r.app.root()), r.backedUp);
    EXPECT_FALSE(fs::exists(r.app.root() + kRestoreWorkFolder));
    EXPECT_TRUE(fs::exists(r.archive));

    // An archive made by another tool restores as well, and a folder it lacks comes back empty.
    const TempFolder source;
    test::writeFile(source / "data" / "x.xml", "<root/>");
    const std::string other = source.file("other.plb");
    const auto made = runCommand("cd " + shellQuote(source.path()) + " && gcab -c -z other.plb data/x.xml");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    ASSERT_TRUE(RestoreBackup(r.app.root(), other).ok());
    EXPECT_EQ(dataOf(r.app.root()),
        (TTree { { "conf", "folder" }, { "data", "folder" }, { "data/x.xml", "<root/>" }, { "docs", "folder" },
            { "images", "folder" } }));
}

// The permission bits of a file or folder.
mode_t modeOf(const fs::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Every folder and file below the four data folders (and those folders) with their modes.
std::map<std::string, mode_t> modesOf(const std::string& appFolder)
{
    std::map<std::string, mode_t> modes;
    for (const char* name : kBackupFolders) {
        const fs::path root = fs::path(appFolder) / name;
        modes[name] = modeOf(root);
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
            modes[fs::relative(it->path(), appFolder).string()] = modeOf(it->path());
    }
    return modes;
}

// Sets the process's umask for the length of a test.
struct UmaskGuard {
    explicit UmaskGuard(mode_t mask)
        : previous(::umask(mask))
    {
    }
    ~UmaskGuard() { ::umask(previous); }
    mode_t previous;
};

TEST(BackupRestore, ArchivesAndRestoresKeepTheDataAsPrivateAsItWas)
{
    // The umask would only narrow what is asked for; with none, what is asked shows.
    const UmaskGuard noMask(0);
    struct Case {
        const char* what;
        mode_t folders;
        mode_t files;
        const char* narrower; // one file or folder made private (0600, 0700), or none
        mode_t archive; // what the archive and every restored file get
        mode_t backupFolder; // what a new backup folder and every restored folder get
    };
    // clang-format off
    const Case cases[] = {
        { "private data",          0700, 0600, nullptr,              0600, 0700 },
        { "shared data",           0755, 0644, nullptr,              0644, 0755 },
        { "data of the group",     0750, 0640, nullptr,              0640, 0750 },
        { "one private file",      0755, 0644, "docs/{A}/lease.pdf", 0600, 0700 },
        { "one private subfolder", 0755, 0644, "images/{A}",         0600, 0700 },
    };
    // clang-format on
    for (const Case& c : cases) {
        ProgramFolder app;
        app.write("conf/Config.xml", "<root/>");
        app.write("conf/Fixed.xml", "<root/>");
        app.write("data/20070303140509.xml", "<root><P000/></root>");
        app.write("docs/{A}/lease.pdf", "lease");
        app.write("images/{A}/front.jpg", "front");
        for (const auto& [path, mode] : modesOf(app.root()))
            fs::permissions(
                app.root() + path, static_cast<fs::perms>(fs::is_directory(app.root() + path) ? c.folders : c.files));
        if (c.narrower)
            fs::permissions(app.root() + c.narrower,
                static_cast<fs::perms>(fs::is_directory(app.root() + c.narrower) ? 0700 : 0600));
        // A file its owner may not write is stored read-only and comes back so.
        fs::permissions(app.root() + "conf/Fixed.xml", fs::perms::owner_write, fs::perm_options::remove);

        const std::string folder = app.root() + "backups/nightly";
        const auto made = CreateBackup(app.root(), folder, kStamp);
        ASSERT_TRUE(made.ok()) << c.what << ": " << made.error();
        EXPECT_EQ(modeOf(made.value().archive), c.archive) << c.what;
        EXPECT_EQ(modeOf(folder), c.backupFolder) << c.what;

        // Restored over data that everyone may read, the restored set is as private as
        // the archive.
        for (const auto& [path, mode] : modesOf(app.root()))
            fs::permissions(
                app.root() + path, static_cast<fs::perms>(fs::is_directory(app.root() + path) ? 0755 : 0644));
        const Status restored = RestoreBackup(app.root(), made.value().archive);
        ASSERT_TRUE(restored.ok()) << c.what << ": " << restored.error();
        for (const auto& [path, mode] : modesOf(app.root())) {
            const mode_t expected = fs::is_directory(app.root() + path) ? c.backupFolder
                : path == "conf/Fixed.xml"                              ? c.archive & ~0200
                                                                        : c.archive;
            EXPECT_EQ(mode, expected) << c.what << ": " << path;
        }
    }
}

TEST(BackupRestore, TheProgramFolderKeepsItsOwnUpdateSettings)
{
    using TOptions = std::initializer_list<std::pair<const char*, const char*>>;
    struct Case {
        const char* what;
        TOptions archived;
        TOptions live;
        const char* server; // the restored settings' UpdateServer and UpdatePublicKey
        const char* key;
    };
    // clang-format off
    const Case cases[] = {
        { "the archive brings a server and key",
          { { "DivMode", "12" }, { "UpdateServer", "https://other.example" }, { "UpdatePublicKey", "OTHERKEY" } },
          { { "DivMode", "52" } },
          TConfigDAO::DefaultUpdateServer.c_str(), TConfigDAO::DefaultUpdatePublicKey.c_str() },
        { "the installation has a mirror of its own",
          { { "DivMode", "12" } },
          { { "UpdateServer", "https://mirror.example" }, { "UpdatePublicKey", "MIRRORKEY" } },
          "https://mirror.example", "MIRRORKEY" },
        { "both have their own",
          { { "DivMode", "12" }, { "UpdateServer", "https://other.example" }, { "UpdatePublicKey", "OTHERKEY" } },
          { { "UpdateServer", "https://mirror.example" } },
          "https://mirror.example", TConfigDAO::DefaultUpdatePublicKey.c_str() },
    };
    // clang-format on
    for (const Case& c : cases) {
        ProgramFolder app;
        app.writeOptions(c.archived);
        app.write("data/20070303140509.xml", "<root/>");
        // Archived with a remembered date; the installation has its own or none.
        app.write(kAcceptedManifestFile, "timestamp:1900000000\n");
        const std::string liveStamp = c.live.size() > 1 ? "timestamp:1700000000\n" : "";
        const auto made = CreateBackup(app.root(), app.root() + "backup", kStamp);
        ASSERT_TRUE(made.ok()) << c.what << ": " << made.error();
        app.writeOptions(c.live);
        fs::remove(app.root() + kAcceptedManifestFile);
        if (!liveStamp.empty())
            app.write(kAcceptedManifestFile, liveStamp);

        const Status restored = RestoreBackup(app.root(), made.value().archive);
        ASSERT_TRUE(restored.ok()) << c.what << ": " << restored.error();
        const TConfigDAO config(TConfigDAO::ConfigFileName(app.root()));
        EXPECT_EQ(config.UpdateServer(), c.server) << c.what;
        // The date of the last update information accepted is the installation's too.
        EXPECT_EQ(app.read(kAcceptedManifestFile), liveStamp) << c.what;
        EXPECT_EQ(config.UpdatePublicKey(), c.key) << c.what;
        // Every other setting is the archive's.
        EXPECT_EQ(config.DivMode(), 12) << c.what;
    }
}

// A cabinet of one entry stored under name (patched in over a placeholder of the same
// length, since the writer refuses unsafe names).
std::string archiveNaming(const TempFolder& folder, const std::string& name)
{
    const std::string placeholder = "data\\" + std::string(name.size() > 5 ? name.size() - 5 : 1, 'Q');
    const fs::path cabinet = folder / "crafted.plb";
    test::writeFile(folder / "payload", "planted");
    EXPECT_TRUE(createCabinet(cabinet, { { folder / "payload", placeholder } }).ok());
    std::string bytes = test::readFile(cabinet);
    bytes.replace(bytes.find(placeholder), placeholder.size(), name);
    test::writeFile(cabinet, bytes);
    return cabinet.string();
}

TEST(BackupRestore, CraftedArchivesChangeNothing)
{
    Restorable r;
    const TempFolder crafted;
    const TTree before = everything(r.app.root());
    const std::string valid = test::readFile(r.archive);
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        { "tools\\_PLUpdater",        "lies outside the conf, data, docs and images" },
        { "Proplens.xml",             "lies outside the conf, data, docs and images" },
        { "Data\\x.xml",              "lies outside the conf, data, docs and images" },
        { "data\\..\\..\\evil.txt",   "would land outside the program folder" },
        { "/tmp/evil-file.txt",       "would land outside the program folder" },
        { "..\\data\\evil.txt",       "would land outside the program folder" },
    };
    // clang-format on
    for (const auto& [name, reason] : cases) {
        const std::string archive = archiveNaming(crafted, name);
        const Status status = RestoreBackup(r.app.root(), archive);
        EXPECT_THAT(status.error(), HasSubstr("The backup " + archive + " cannot be restored")) << archive;
        EXPECT_THAT(status.error(), HasSubstr(reason)) << archive;
        EXPECT_EQ(everything(r.app.root()), before) << archive;
        fs::remove(archive);
    }
    // Cut short, or one byte of its data changed.
    for (const std::size_t cut : { valid.size() / 2, valid.size() - 1, std::size_t { 40 } }) {
        test::writeFile(crafted / "cut.plb", valid.substr(0, cut));
        EXPECT_FALSE(RestoreBackup(r.app.root(), crafted.file("cut.plb")).ok()) << cut;
        EXPECT_EQ(everything(r.app.root()), before) << cut;
    }
    std::string flipped = valid;
    flipped[flipped.size() - 100] ^= 0x55;
    test::writeFile(crafted / "flipped.plb", flipped);
    EXPECT_FALSE(RestoreBackup(r.app.root(), crafted.file("flipped.plb")).ok());
    EXPECT_EQ(everything(r.app.root()), before);
    // Checked on its own, without restoring, the damage shows as well.
    EXPECT_TRUE(CheckBackupArchive(r.archive).ok());
    EXPECT_FALSE(CheckBackupArchive(crafted.file("flipped.plb")).ok());
    EXPECT_FALSE(RestoreBackup(r.app.root(), crafted.file("missing.plb")).ok());
    EXPECT_EQ(everything(r.app.root()), before);
}

TEST(BackupRestore, NothingChangesWhileTheMainProgramHoldsItsFolder)
{
    Restorable r;
    const TTree before = everything(r.app.root());
    const TProgramFolderLock mainProgram(r.app.root());
    EXPECT_EQ(RestoreBackup(r.app.root(), r.archive).error(), kCannotShutDown);
    EXPECT_EQ(everything(r.app.root()), before);
}

TEST(BackupRestore, ALinkPlantedAsTheWorkFolderIsNeverFollowed)
{
    Restorable r;
    const TempFolder outside;
    test::writeFile(outside / "keep.txt", "keep");
    fs::create_symlink(outside.path(), r.app.root() + kRestoreWorkFolder);
    ASSERT_TRUE(RestoreBackup(r.app.root(), r.archive).ok());
    EXPECT_EQ(dataOf(r.app.root()), r.backedUp);
    EXPECT_EQ(test::snapshotTree(outside.path()).size(), 1u);
    EXPECT_EQ(test::readFile(outside / "keep.txt"), "keep");
}

// Fails the n'th rename of folders (1-based) the way a broken disk does.
class FailingRename : public TFileSystem {
public:
    explicit FailingRename(int n)
        : m_n(n)
    {
        m_previous = setFileSystem(this);
    }
    ~FailingRename() override { setFileSystem(m_previous); }
    int rename(const char* from, const char* to) override
    {
        if (fs::is_directory(fs::symlink_status(from)) && ++m_seen == m_n) {
            errno = EIO;
            return -1;
        }
        return TFileSystem::rename(from, to);
    }
    bool Fired() const { return m_seen >= m_n; }

private:
    int m_n;
    int m_seen = 0;
    TFileSystem* m_previous = nullptr;
};

TEST(BackupRestore, AFailedSwapPutsTheOldFoldersBack)
{
    // Eight renames swap the four folders; each one fails in turn.
    for (int n = 1; n <= 8; ++n) {
        Restorable r;
        const TTree before = dataOf(r.app.root());
        Status status;
        {
            FailingRename failing(n);
            status = RestoreBackup(r.app.root(), r.archive);
            ASSERT_TRUE(failing.Fired()) << n;
        }
        EXPECT_THAT(status.error(), HasSubstr("cannot be restored")) << n;
        EXPECT_EQ(dataOf(r.app.root()), before) << n;
        EXPECT_FALSE(fs::exists(r.app.root() + kRestoreWorkFolder)) << n;
    }
}

// A folder on another file system than the program folder (memory-backed where the
// system has one), removed with everything in it at the end.
class OtherDisk {
public:
    OtherDisk()
    {
        const char* parent = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(parent) + "/pldisk-XXXXXX";
        m_path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~OtherDisk()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    OtherDisk(const OtherDisk&) = delete;
    OtherDisk& operator=(const OtherDisk&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Moves the data folder name of app to where and leaves a link to it in its place.
void linkAway(const Restorable& r, const char* name, const fs::path& where)
{
    fs::copy(r.app.root() + name, where, fs::copy_options::recursive);
    fs::remove_all(r.app.root() + name);
    fs::create_directory_symlink(where, r.app.root() + name);
}

// Whether anything of a restore one level down is left in folder.
bool restoreLeftovers(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".plrestore-", 0) == 0)
            return true;
    return false;
}

TEST(BackupRestore, ADataFolderThatIsALinkKeepsItsLinkAndGetsTheRestoredFilesWhereItPoints)
{
    OtherDisk disk;
    ASSERT_FALSE(disk.path().empty());
    const TempFolder sameDisk;
    // clang-format off
    const std::pair<const char*, fs::path> cases[] = {
        { "images", disk.path() / "pictures" },    // another file system: copied across
        { "data",   fs::path(sameDisk.path()) / "portfolios" }, // the same one: moved
    };
    // clang-format on
    for (const auto& [name, where] : cases) {
        Restorable r;
        linkAway(r, name, where);
        const Status restored = RestoreBackup(r.app.root(), r.archive);
        ASSERT_TRUE(restored.ok()) << name << ": " << restored.error();
        EXPECT_TRUE(fs::is_symlink(r.app.root() + name)) << name;
        EXPECT_EQ(fs::read_symlink(r.app.root() + name), where) << name;
        EXPECT_EQ(dataOf(r.app.root()), r.backedUp) << name;
        EXPECT_FALSE(restoreLeftovers(where)) << name;
        EXPECT_FALSE(fs::exists(r.app.root() + kRestoreWorkFolder)) << name;
    }
}

TEST(BackupRestore, ADataFolderThatIsAMountPointIsRestoredInsideIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs the superuser";
    Restorable r;
    const std::string docs = r.app.root() + "docs";
    if (::system(("mount -t tmpfs plrestore " + shellQuote(docs) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    test::writeFile(docs + "/{C}/other.pdf", "on the mounted disk");
    const Status restored = RestoreBackup(r.app.root(), r.archive);
    const TTree after = dataOf(r.app.root());
    const bool stillMounted = isMountPoint(docs);
    const bool leftovers = restoreLeftovers(docs);
    (void)::system(("umount " + shellQuote(docs)).c_str());
    ASSERT_TRUE(restored.ok()) << restored.error();
    EXPECT_TRUE(stillMounted);
    EXPECT_EQ(after, r.backedUp);
    EXPECT_FALSE(leftovers);
}

TEST(BackupRestore, AKillAnywhereInARestoreInsideALinkedFolderIsFinishedByTheNextStart)
{
    OtherDisk disk;
    ASSERT_FALSE(disk.path().empty());
    int swapped = 0;
    for (int n = 1; n <= 14; ++n) {
        Restorable r;
        linkAway(r, "images", disk.path() / ("pictures" + std::to_string(n)));
        const TTree old = dataOf(r.app.root());
        const pid_t pid = ::fork();
        if (pid == 0) {
            TDyingFileSystem dying(TDyingFileSystem::Counts::AllRenames, n);
            ::_exit(RestoreBackup(r.app.root(), r.archive).ok() ? 0 : 3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << n;
        if (WEXITSTATUS(status) == 0)
            break; // the restore ended before the n'th rename
        ASSERT_EQ(WEXITSTATUS(status), 9) << n;
        const Status recovered = CompleteInterruptedRestore(r.app.root());
        ASSERT_TRUE(recovered.ok()) << n << ": " << recovered.error();
        EXPECT_TRUE(fs::is_symlink(r.app.root() + "images")) << n;
        // Killed before the swap began: the old set; after: the restored set.
        const TTree now = dataOf(r.app.root());
        EXPECT_TRUE(now == r.backedUp || now == old) << n;
        swapped += now == r.backedUp;
        EXPECT_FALSE(restoreLeftovers(disk.path() / ("pictures" + std::to_string(n)))) << n;
        EXPECT_FALSE(fs::exists(r.app.root() + kRestoreWorkFolder)) << n;
    }
    EXPECT_GT(swapped, 3);
}

TEST(BackupRestore, AKillAfterAnyRenameOfTheSwapIsFinishedByTheNextStart)
{
    for (int n = 1; n <= 8; ++n) {
        Restorable r;
        const pid_t pid = ::fork();
        if (pid == 0) {
            TDyingFileSystem dying(TDyingFileSystem::Counts::FolderRenames, n);
            ::_exit(RestoreBackup(r.app.root(), r.archive).ok() ? 0 : 3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << n;
        // Half-way through, the folders are a mixture until the next start finishes the
        // swap. After an odd rename a live folder is missing; something may have made an
        // empty one in its place since.
        if (n % 2 == 1)
            fs::create_directory(r.app.root() + kBackupFolders[n / 2]);
        const Status recovered = CompleteInterruptedRestore(r.app.root());
        ASSERT_TRUE(recovered.ok()) << n << ": " << recovered.error();
        EXPECT_EQ(dataOf(r.app.root()), r.backedUp) << n;
        EXPECT_FALSE(fs::exists(r.app.root() + kRestoreWorkFolder)) << n;
    }
}

// Restores in a child process killed after delay microseconds, then starts over as
// the next program start does. Returns "old", "new" or what else the folders hold.
std::string killRestoreAt(const Restorable& r, const TTree& old, long delay)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(RestoreBackup(r.app.root(), r.archive).ok() ? 0 : 3);
    sleepMicroseconds(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "the restore failed";
    if (Status recovered = CompleteInterruptedRestore(r.app.root()); !recovered)
        return "the recovery failed: " + recovered.error();
    if (fs::exists(r.app.root() + kRestoreWorkFolder))
        return "the work folder stayed";
    const TTree now = dataOf(r.app.root());
    if (now == old)
        return "old";
    if (now == r.backedUp)
        return "new";
    return "a mixture";
}

TEST(BackupRestore, AKilledRestoreEndsWithTheOldSetOrTheRestoredSet)
{
    Restorable r(400000);
    const TTree old = dataOf(r.app.root());
    const TempFolder keep;
    fs::copy(r.app.root(), keep.file("app"), fs::copy_options::recursive);

    // How long an uninterrupted restore takes, for the window of the kills.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RestoreBackup(r.app.root(), r.archive).ok());
    const long window = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() * 5
        / 4);

    std::mt19937 random(29);
    std::map<std::string, int> outcomes;
    for (int trial = 0; trial < 24; ++trial) {
        for (const char* name : kBackupFolders) {
            fs::remove_all(r.app.root() + name);
            fs::copy(keep.file("app/") + name, r.app.root() + name, fs::copy_options::recursive);
        }
        const long delay = std::uniform_int_distribution<long>(0, window)(random);
        const std::string outcome = killRestoreAt(r, old, delay);
        ++outcomes[outcome];
        EXPECT_TRUE(outcome == "old" || outcome == "new") << "kill after " << delay << " us: " << outcome;
    }
    RecordProperty("old", outcomes["old"]);
    RecordProperty("new", outcomes["new"]);
}

} // namespace
} // namespace pl
