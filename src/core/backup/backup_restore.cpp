#include "core/backup/backup_restore.h"

#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/extract_journal.h"
#include "core/backup/backup_archive.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/installation_files.h"
#include "core/platform/program_lock.h"
#include "core/store/config_dao.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalName = "journal";
// The journal's one line: the unpacked set is complete, the swap has begun.
constexpr const char* kSwapping = "swap\n";

Status refused(const std::string& archive, const std::string& reason)
{
    return Status::failure("The backup " + archive + " cannot be restored: " + reason);
}

// Renames through the replaceable file system, so tests can make a swap fail.
Status renameFolder(const fs::path& from, const fs::path& to)
{
    if (fileSystem().rename(from.c_str(), to.c_str()) != 0)
        return Status::failure("cannot move " + from.string() + " to " + to.string() + ": " + systemErrorText(errno));
    return {};
}

bool present(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Makes the renames in folder last: a rename is only durable once its folder is synced.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A data folder that is a link (to another disk, say) or a mount point is never
// replaced itself: its restored contents go into the real folder, one level down.
// They wait there, on its own file system, in kInsideNew; the contents it held are
// parked in kInsideOld; kInsidePlacing marks that all of them were parked and the
// restored ones are going in.
constexpr const char* kInsideNew = ".plrestore-new";
constexpr const char* kInsideOld = ".plrestore-old";
constexpr const char* kInsidePlacing = ".plrestore-placing";

// Whether the data folder live is restored one level down.
bool restoredInside(const fs::path& live)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(live, ec);
    if (fs::is_symlink(status))
        return fs::is_directory(live, ec);
    return fs::is_directory(status) && isMountPoint(live.string());
}

// The names in a real data folder that are the restore's own, or the file system's.
bool keptInPlace(const std::string& name)
{
    return name == kInsideNew || name == kInsideOld || name == kInsidePlacing || name == "lost+found";
}

// Swaps the contents of the data folder live (a link or mount point) for those
// waiting in kInsideNew: every entry of it is parked in kInsideOld, then every
// restored entry moves in. Safe to run again after a kill at any step.
Status rollForwardInside(const fs::path& live)
{
    std::error_code ec;
    const fs::path real = fs::canonical(live, ec);
    if (ec)
        return Status::failure("cannot reach the folder " + live.string() + " names: " + ec.message());
    const fs::path fresh = real / kInsideNew;
    const fs::path parked = real / kInsideOld;
    const fs::path placing = real / kInsidePlacing;
    if (present(fresh)) {
        if (!present(placing)) {
            if (!fs::create_directory(parked, ec) && ec)
                return Status::failure("cannot make " + parked.string() + ": " + ec.message());
            for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (keptInPlace(name))
                    continue;
                if (Status moved = renameFolder(it->path(), parked / name); !moved)
                    return moved;
            }
            if (ec)
                return Status::failure("cannot read " + real.string() + ": " + ec.message());
            syncFolder(real);
            if (Status marked = writeFileAtomic(placing.string(), ""); !marked)
                return marked;
        }
        for (fs::directory_iterator it(fresh, ec), end; !ec && it != end; it.increment(ec))
            if (Status placed = renameFolder(it->path(), real / it->path().filename()); !placed)
                return placed;
        if (ec)
            return Status::failure("cannot read " + fresh.string() + ": " + ec.message());
        syncFolder(real);
        fs::remove(fresh, ec);
    }
    // Done, or done before a kill: what the swap parked goes, then its mark.
    fs::remove_all(parked, ec);
    fs::remove(placing, ec);
    return {};
}

// Puts new/X in place of every data folder still waiting for it; the folder it
// replaces goes to old/X. A data folder restored one level down has its contents
// swapped instead (rollForwardInside). Used both by a restore and by the recovery
// after a kill.
Status rollForward(const fs::path& app, const fs::path& work)
{
    for (const char* name : kBackupFolders) {
        if (restoredInside(app / name)) {
            if (Status swapped = rollForwardInside(app / name); !swapped)
                return swapped;
            continue;
        }
        const fs::path fresh = work / "new" / name;
        const fs::path live = app / name;
        const fs::path parked = work / "old" / name;
        if (!present(fresh))
            continue; // swapped already
        if (present(live)) {
            if (!present(parked)) {
                if (Status moved = renameFolder(live, parked); !moved)
                    return moved;
            } else {
                // The live folder went to old/ before the kill; what stands in its place
                // now was made afterwards (an empty folder from a program start).
                std::error_code ec;
                if (!fs::remove(live, ec))
                    return Status::failure(live.string() + " is in the way of the restored folder");
            }
        }
        if (Status placed = renameFolder(fresh, live); !placed)
            return placed;
    }
    syncFolder(app);
    return {};
}

// Every entry of the archive must lie inside one of the four data folders.
Status checkArchiveNames(const std::string& archive)
{
    const auto items = listCabinet(archive);
    if (!items)
        return refused(archive, items.error());
    for (const TCabinetItem& item : items.value()) {
        const auto parts = safeEntryParts(item.name);
        if (!parts)
            return refused(archive, "its entry \"" + item.name + "\" would land outside the program folder.");
        bool inside = false;
        for (const char* name : kBackupFolders)
            inside = inside || (parts->size() >= 2 && parts->front() == name);
        if (!inside)
            return refused(
                archive, "its entry \"" + item.name + "\" lies outside the conf, data, docs and images folders.");
    }
    return {};
}

// Gives the unpacked files and folders the modes of the data the archive was made
// from. A cabinet keeps no modes of its own, but a backup gives its archive the read
// bits its data shared (CreateBackup), so the archive's own bits stand for them:
// files get read and write for the owner and the archive's read bits, folders the
// same with their search bits; a file stored read-only loses its write bit.
Status giveRestoredModes(const std::string& archive, const fs::path& unpacked)
{
    struct stat st { };
    if (::stat(archive.c_str(), &st) != 0)
        return Status::failure(systemErrorText(errno));
    const mode_t readBits = st.st_mode & (S_IRGRP | S_IROTH);
    const mode_t fileMode = S_IRUSR | S_IWUSR | readBits;
    const mode_t folderMode
        = S_IRWXU | readBits | ((readBits & S_IRGRP) ? S_IXGRP : 0) | ((readBits & S_IROTH) ? S_IXOTH : 0);
    std::error_code ec;
    for (const char* name : kBackupFolders) {
        const fs::path root = unpacked / name;
        if (::chmod(root.c_str(), folderMode) != 0)
            return Status::failure("cannot set the mode of " + root.string() + ": " + systemErrorText(errno));
        // Only folders and files made by the unpacking are here; links are never made.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const bool folder = it->is_directory(ec);
            if (::chmod(it->path().c_str(), folder ? folderMode : fileMode) != 0)
                return Status::failure("cannot set the mode of " + it->path().string() + ": " + systemErrorText(errno));
        }
        if (ec)
            return Status::failure("cannot read " + root.string() + ": " + ec.message());
    }
    const auto items = listCabinet(archive);
    if (!items)
        return Status::failure(items.error());
    for (const TCabinetItem& item : items.value()) {
        const auto parts = safeEntryParts(item.name);
        if (!parts || !(item.attributes & kCabinetAttrReadOnly))
            continue;
        fs::path path = unpacked;
        for (const std::string& part : *parts)
            path /= part;
        ::chmod(path.c_str(), fileMode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    }
    return {};
}

// Where updates come from and whose signature they need stays a matter of the
// installation: an archive from elsewhere must not bring its own server and key,
// after which the updater would install whatever that key signed. The restored
// settings get the update settings of the program folder they go into. Without a
// restored settings file, or with one that does not read, the updater uses the
// shipped values, which is safe as it is.
Status keepUpdateSettings(const fs::path& app, const fs::path& unpacked)
{
    // The date of the last update information accepted goes with the trust: an older
    // one from the archive would let an old manifest be sent again, a later one would
    // refuse every genuine manifest until then.
    const fs::path liveStamp = app / kAcceptedManifestFile;
    const fs::path restoredStamp = unpacked / kAcceptedManifestFile;
    std::error_code ec;
    fs::remove(restoredStamp, ec);
    if (fs::is_regular_file(fs::symlink_status(liveStamp, ec))) {
        if (Status kept = copyFileAtomic(liveStamp.string(), restoredStamp.string()); !kept)
            return kept;
    }
    const std::string restoredFile = TConfigDAO::ConfigFileName(unpacked.string());
    if (!fs::is_regular_file(fs::symlink_status(restoredFile, ec)))
        return {};
    TConfigDAO restored(restoredFile);
    if (restored.IsDamaged())
        return {};
    const std::string liveFile = TConfigDAO::ConfigFileName(app.string());
    // Opening a missing file would create it: a missing one holds nothing.
    const auto live = fs::exists(fs::symlink_status(liveFile, ec)) ? std::make_unique<TConfigDAO>(liveFile)
                                                                   : std::make_unique<TConfigDAO>();
    return restored.TakeUpdateSettings(*live);
}

// Moves the unpacked contents of a data folder restored one level down into
// kInsideNew of its real folder: renamed on one file system, copied across two.
Status stageInside(const fs::path& live, const fs::path& unpacked)
{
    std::error_code ec;
    const fs::path real = fs::canonical(live, ec);
    if (ec)
        return Status::failure("cannot reach the folder " + live.string() + " names: " + ec.message());
    const fs::path fresh = real / kInsideNew;
    fs::remove_all(fresh, ec);
    fs::remove_all(real / kInsideOld, ec);
    fs::remove(real / kInsidePlacing, ec);
    if (fileSystem().rename(unpacked.c_str(), fresh.c_str()) == 0)
        return {};
    if (errno != EXDEV)
        return Status::failure(
            "cannot move " + unpacked.string() + " to " + fresh.string() + ": " + systemErrorText(errno));
    fs::copy(unpacked, fresh, fs::copy_options::recursive, ec);
    if (ec) {
        fs::remove_all(fresh, ec);
        return Status::failure("cannot copy the restored files to " + fresh.string() + ": " + ec.message());
    }
    syncFolder(fresh);
    fs::remove_all(unpacked, ec);
    return {};
}

// Removes what stageInside put beside the data folders of app, before any swap began.
void discardInside(const fs::path& app)
{
    for (const char* name : kBackupFolders) {
        std::error_code ec;
        if (restoredInside(app / name))
            fs::remove_all(fs::canonical(app / name, ec) / kInsideNew, ec);
    }
}

} // namespace

Status CheckBackupArchive(const std::string& archive, const TProgress& progress)
{
    if (Status names = checkArchiveNames(archive); !names)
        return names;
    if (Status tested = testCabinet(archive, progress); !tested)
        return refused(archive, tested.error());
    return {};
}

Status RestoreBackup(const std::string& appFolder, const std::string& archive, const TProgress& progress)
{
    const TProgramFolderLock lock(appFolder, TLockHolder::Restore);
    if (!lock.Held())
        return Status::failure(FolderBusyText(appFolder, "the backup was not restored"));
    if (Status recovered = CompleteInterruptedRestore(appFolder); !recovered)
        return refused(archive, "an earlier restore could not be finished: " + recovered.error());
    if (Status finished = CompleteInterruptedExtraction(appFolder); !finished)
        return refused(archive, finished.error());
    // The names are checked now; the data is checked by unpacking it into the work
    // folder, which reads every block and moves nothing into place unless all are sound.
    if (Status names = checkArchiveNames(archive); !names)
        return names;

    const fs::path app(appFolder);
    const fs::path work = app / kRestoreWorkFolder;
    std::error_code ec;
    fs::remove_all(work, ec);
    const auto discard = [&] {
        std::error_code ignored;
        fs::remove_all(work, ignored);
    };
    // Private while it is filled: the files land there before they get their modes.
    if (::mkdir(work.c_str(), S_IRWXU) != 0 || !fs::create_directory(work / "old", ec)) {
        if (!ec)
            ec = std::error_code(errno, std::generic_category());
        discard();
        return refused(archive, "the work folder " + work.string() + " cannot be made: " + ec.message());
    }
    if (Status unpacked = extractCabinet(archive, work / "new", progress); !unpacked) {
        discard();
        return refused(archive, unpacked.error());
    }
    // The origin record stays in the archive: it is no data of this folder.
    fs::remove(work / "new" / "conf" / "BackupOrigin.txt", ec);
    for (const char* name : kBackupFolders) {
        fs::create_directories(work / "new" / name, ec);
        if (ec) {
            discard();
            return refused(archive, "cannot make " + (work / "new" / name).string() + ": " + ec.message());
        }
    }
    if (Status moded = giveRestoredModes(archive, work / "new"); !moded) {
        discard();
        return refused(archive, moded.error());
    }
    if (Status kept = keepUpdateSettings(app, work / "new"); !kept) {
        discard();
        return refused(archive, kept.error());
    }

    // A data folder that is a link or a mount point gets its restored contents beside
    // its own, on its own file system.
    bool inside = false;
    for (const char* name : kBackupFolders) {
        if (!restoredInside(app / name))
            continue;
        inside = true;
        if (Status placed = stageInside(app / name, work / "new" / name); !placed) {
            discardInside(app);
            discard();
            return refused(archive, placed.error());
        }
    }

    // From here on a kill is finished by the next start; a failure is rolled back now.
    if (Status noted = writeFileAtomic((work / kJournalName).string(), kSwapping); !noted) {
        discard();
        return refused(archive, noted.error());
    }
    if (Status swapped = rollForward(app, work); !swapped) {
        // Contents swapped one level down are not swapped back: the journal stays and
        // the next start finishes the restore.
        if (inside)
            return refused(archive, swapped.error() + "; the next start of Proplens finishes the restore.");
        // Back out in reverse: every restored folder returns to new/, every parked one
        // to its place.
        Status back;
        for (auto it = kBackupFolders.rbegin(); it != kBackupFolders.rend() && back; ++it) {
            const fs::path live = app / *it;
            const fs::path parked = work / "old" / *it;
            if (!present(parked))
                continue;
            if (present(live) && !present(work / "new" / *it))
                back = renameFolder(live, work / "new" / *it);
            if (back)
                back = renameFolder(parked, live);
        }
        if (!back)
            // The journal stays: the next start rolls forward instead.
            return refused(archive, swapped.error() + "; putting the old folders back failed: " + back.error());
        syncFolder(app);
        discard();
        return refused(archive, swapped.error());
    }
    fs::remove(work / kJournalName, ec);
    discard();
    return {};
}

Status CompleteInterruptedRestore(const std::string& appFolder)
{
    const fs::path app(appFolder);
    const fs::path work = app / kRestoreWorkFolder;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(work, ec);
    if (!fs::exists(status))
        return {};
    if (!fs::is_directory(status)) {
        // Not ours (a link or a file): taken away, never followed.
        fs::remove(work, ec);
        return {};
    }
    if (present(work / kJournalName)) {
        if (Status forward = rollForward(app, work); !forward)
            return forward;
        fs::remove(work / kJournalName, ec);
    } else {
        discardInside(app); // staged one level down before the swap began
    }
    fs::remove_all(work, ec);
    return {};
}

} // namespace pl
