#include "core/archive/cabinet_reader.h"
#include "core/platform/atomic_file.h"
#include "core/store/abstract_dao.h"
#include "support/failing_file_system.h"
#include "support/temp_folder.h"

#include <csignal>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_state.h"
#include "save_paths.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using Call = TFailingFileSystem::Call;
using ::testing::HasSubstr;

struct Fault {
    const char* what;
    Call call;
    int error;
    size_t room = 0;
};

const Fault kFaults[] = {
    { "no room for the temporary file", Call::Open, ENOSPC },
    { "no permission for the temporary file", Call::Open, EACCES },
    { "disk full at the first byte", Call::Write, ENOSPC },
    { "disk full part way through the file", Call::Write, ENOSPC, 100 },
    { "quota exceeded part way through the file", Call::Write, EDQUOT, 1 },
    { "I/O error on a write", Call::Write, EIO },
    { "a device that drops what it reports written", Call::LyingWrite, EIO },
    { "I/O error on the sync", Call::Fsync, EIO },
    { "full disk found on closing", Call::Close, ENOSPC },
    { "I/O error on the rename", Call::Rename, EIO },
    { "rename refused", Call::Rename, EPERM },
};

// Every typical write path against every fault, striking the ".bak" and the file
// itself in turn, on a file system with hard links and on one without (where the
// ".bak" is a copy): the save reports the file and the reason, the file stays as it
// was (and its ".bak" is either the one before or a complete copy of the file),
// nothing temporary is left, the file opens at the next start, and a later save that
// works writes what an undisturbed save writes.
TEST(FailedWrites, LeaveTheFileIntactAndAreReported)
{
    for (const bool links : { true, false })
        for (const TSavePath& path : savePaths()) {
            // The package's messages are the cabinet's own; PackageExport.UnderEveryInjectedFault
            // covers it.
            if (path.name.find("typical") == std::string::npos || path.content)
                continue;
            TempFolder temp;
            const fs::path folder = fs::path(temp.path()) / "app";
            const fs::path file = folder / path.fileName;
            path.prepare(folder.string());
            const FileState old = stateOf(file);
            ASSERT_TRUE(old.file) << path.name;
            ASSERT_TRUE(path.open(folder.string())()) << path.name;
            const FileState saved = stateOf(file);

            for (int target = 1; target <= (path.keepsBackup ? 2 : 1); ++target) {
                for (const Fault& fault : kFaults) {
                    // A hard link writes no bytes: only opening and renaming can fail for it.
                    if (links && target == 1 && fault.call != Call::Open && fault.call != Call::Rename)
                        continue;
                    SCOPED_TRACE(path.name + (links ? "" : ", no hard links") + ", file " + std::to_string(target)
                        + ": " + fault.what);
                    restore(folder, file, old);
                    const auto save = path.open(folder.string());
                    Status status;
                    {
                        TFailingFileSystem failing(fault.call, fault.error, target, fault.room);
                        if (!links)
                            failing.RefuseLinks();
                        status = save();
                        ASSERT_TRUE(failing.Fired());
                    }
                    ASSERT_FALSE(status.ok());
                    EXPECT_THAT(status.error(), HasSubstr(file.filename().string()));
                    EXPECT_THAT(
                        status.error(), HasSubstr(std::strerror(fault.call == Call::LyingWrite ? EIO : fault.error)));

                    const FileState now = stateOf(file);
                    EXPECT_TRUE(now.file == old.file);
                    if (target == 1)
                        EXPECT_TRUE(now.backup == old.backup);
                    else
                        EXPECT_TRUE(now.backup == old.file);
                    EXPECT_EQ(temporaryFiles(file.parent_path()), "");

                    // The next save, on a disk that works again.
                    const Status retried = save();
                    EXPECT_TRUE(retried.ok()) << retried.error();
                    EXPECT_TRUE(stateOf(file) == saved);
                    const Status reopened = path.reopen(file.string());
                    EXPECT_TRUE(reopened.ok()) << reopened.error();
                    EXPECT_EQ(temporaryFiles(file.parent_path()), "");
                }
            }
        }
}

// A program folder whose package an export is about to write again.
struct PackageExport : ::testing::Test {
    const TSavePath& path = savePath("package export, typical");
    TempFolder temp;
    const fs::path folder = fs::path(temp.path()) / "app";
    const fs::path file = folder / path.fileName;
    FileState old;

    void SetUp() override
    {
        path.prepare(folder.string());
        old = stateOf(file);
        ASSERT_TRUE(old.file);
    }
};

// A real full disk, beside the injected faults: the disk is made to fill up by a limit on
// the size of any file the exporting process writes: at the property document, part
// way through the package's data, and just before the package is complete. The export
// fails with a message, the package that was there stays as it was, and neither the
// package's temporary file nor the work folder below the program's temp folder stays.
TEST_F(PackageExport, OnAFullDisk)
{

    const auto items = listCabinet(file);
    ASSERT_TRUE(items.ok());
    ASSERT_EQ(items.value().at(0).name, "property.xml");
    const size_t document = items.value()[0].size;
    ASSERT_LT(document + 2000, old.file->size() - 100);

    for (const size_t limit : { size_t { 1000 }, document + 2000, old.file->size() - 100 }) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        restore(folder, file, old);
        const pid_t child = ::fork();
        if (child == 0) {
            const auto save = path.open(folder.string());
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &size);
            const Status status = save();
            ::_exit(status.ok() ? 1 : status.error().empty() ? 2 : 0);
        }
        int result = 0;
        ::waitpid(child, &result, 0);
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), 0) << "1: the export succeeded, 2: it failed without a message";
        EXPECT_TRUE(stateOf(file) == old);
        EXPECT_EQ(temporaryFiles(file.parent_path()), "");
        std::error_code ec;
        EXPECT_TRUE(fs::is_empty(folder / "temp", ec));
    }
}

// The package is written through the program's one atomic write, so every fault the
// injected file system can raise reaches it, as it reaches the property document
// written before it: striking each file the export writes in turn, the export fails
// with a message (the cabinet's own for the package), the package that was there
// stays, and nothing temporary is left.
TEST_F(PackageExport, UnderEveryInjectedFault)
{

    for (const Fault& fault : kFaults) {
        bool cabinetStruck = false;
        // The export writes three files: the property document's backup, the document and
        // the package. A fault that writes no bytes never strikes a hard link.
        for (int target = 1; target <= 4; ++target) {
            SCOPED_TRACE(std::string(fault.what) + ", file " + std::to_string(target));
            restore(folder, file, old);
            const auto save = path.open(folder.string());
            Status status;
            bool fired = false;
            {
                TFailingFileSystem failing(fault.call, fault.error, target, fault.room);
                status = save();
                fired = failing.Fired();
            }
            if (!fired) {
                // A link, or past the last file written: the export went through untouched.
                EXPECT_TRUE(status.ok()) << status.error();
                continue;
            }
            ASSERT_FALSE(status.ok());
            EXPECT_FALSE(status.error().empty());
            cabinetStruck = cabinetStruck || status.error().find("Could not create cabinet file") != std::string::npos;
            EXPECT_TRUE(stateOf(file) == old);
            EXPECT_EQ(temporaryFiles(file.parent_path()), "");
        }
        EXPECT_TRUE(cabinetStruck) << fault.what << ": the package itself was never struck";
    }
}

TEST(FailedWrites, AStoreThatCannotCreateItsFileSavesOnceTheDiskHasRoom)
{
    TempFolder temp;
    const std::string path = temp.file("conf/Config.xml");
    {
        TFailingFileSystem failing(Call::Write, ENOSPC);
        TAbstractDAO dao(path);
        EXPECT_THAT(dao.OpenStatus().error(), HasSubstr(std::strerror(ENOSPC)));
        EXPECT_FALSE(dao.IsDamaged());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(temporaryFiles(temp.file("conf")), "");
    }
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus().ok());
    dao.WriteInteger(dao.GetRootChild("Options", true), "Autosave", 60000);
    ASSERT_TRUE(dao.Save().ok());
    TAbstractDAO again(path);
    EXPECT_EQ(again.ReadInteger(again.FindRootChild("Options"), "Autosave", 0), 60000);
}

TEST(FailedWrites, TemporaryFilesOfAnInterruptedWriteGoWithTheNextWrite)
{
    TempFolder temp;
    const std::string path = temp.file("conf/Tables.xml");
    fs::create_directories(temp.file("conf"));
    writeFile(path, "<root><A value=\"1\" /></root>\n");
    writeFile(path + ".tmp-AAAAAA", "<root><A value=");
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus().ok());
    EXPECT_EQ(dao.ReadInteger(dao.Root(), "A", 0), 1);
    ASSERT_TRUE(dao.Save());
    EXPECT_EQ(temporaryFiles(temp.file("conf")), "");
}

TEST(FailedWrites, LongNamesGetTemporaryNamesWithinTheLimitByAShorterStem)
{
    // "é" is two bytes: a cut inside it would leave half a character in the stem.
    const std::string accented = std::string(243, 'a') + "\xC3\xA9" + std::string(8, 'b');
    // clang-format off
    const std::pair<std::string, const char*> cases[] = {
        { std::string(244, 'a'),        "fits with the whole suffix" },
        { std::string(245, 'a'),        "one byte too long for the whole name" },
        { std::string(250, 'a') + ".pdf", "an attachment's long name" },
        { std::string(255, 'a'),        "the longest name a file may have" },
        { accented,                     "a character across the cut" },
    };
    // clang-format on
    for (const auto& [name, what] : cases) {
        TempFolder temp;
        const std::string path = temp.file(name);
        ASSERT_TRUE(writeFileAtomic(path, "first").ok()) << what;
        // What a write killed before its rename leaves, under the shortened stem.
        const std::string stem = name.size() <= 244 ? name : name.substr(0, name == accented ? 243 : 244);
        const std::string leftover = stem + ".tmp-Ab3xY9";
        EXPECT_TRUE(isAtomicTempName(leftover, name)) << what;
        EXPECT_FALSE(isAtomicTempName(stem + "x.tmp-Ab3xY9", name)) << what;
        writeFile(temp.file(leftover), "fir");
        const Status second = writeFileAtomic(path, "second");
        ASSERT_TRUE(second.ok()) << what << ": " << second.error();
        EXPECT_EQ(readFile(path), "second") << what;
        EXPECT_EQ(temporaryFiles(temp.path()), "") << what;
        EXPECT_FALSE(fs::exists(temp.file(leftover))) << what;
    }
}

} // namespace
} // namespace pl::test
