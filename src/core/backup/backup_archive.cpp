#include "core/backup/backup_archive.h"

#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_writer.h"
#include "core/archive/extract_journal.h"
#include "core/backup/backup_restore.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/program_lock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchiveExtension = ".plb";

// The path with links and ".." resolved as far as it exists.
fs::path resolved(const std::string& folder)
{
    std::error_code ec;
    fs::path path = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (ec)
        path = fs::absolute(fs::path(folder)).lexically_normal();
    // A trailing "/" leaves an empty last part, which would spoil the comparisons.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

// Whether inner is outer or lies below it.
bool within(const fs::path& inner, const fs::path& outer)
{
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

TDate localStamp(std::time_t moment)
{
    std::tm local {};
    ::localtime_r(&moment, &local);
    return encodeDateTime(CivilDateTime {
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0 });
}

// One second later than stamp, on whole seconds.
TDate nextSecond(TDate stamp)
{
    CivilDateTime dt = decodeDateTime(stamp);
    dt.millisecond = 0;
    return encodeDateTime(dt) + 1.0 / 86400.0;
}

// Moves one archive into folder to without replacing anything there.
Status moveArchive(const fs::path& source, const fs::path& target)
{
    // A second name for the same file is made only when the name is free: the
    // system refuses an existing one, so two moves cannot overwrite each other.
    if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) != 0)
            return Status::failure(systemErrorText(errno));
        return {};
    }
    if (errno == EEXIST)
        return Status::failure("a backup of that name is already in " + target.parent_path().string());
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP)
        return Status::failure(systemErrorText(errno));
    // Another file system: copy under a temporary name, synced, then take the name.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)))
        return Status::failure("a backup of that name is already in " + target.parent_path().string());
    const fs::path part = target.string() + ".part";
    if (Status copied = copyFileAtomic(source.string(), part.string()); !copied)
        return copied;
    const auto expected = fs::file_size(source, ec);
    const auto copiedSize = fs::file_size(part, ec);
    if (ec || expected != copiedSize) {
        fs::remove(part, ec);
        return Status::failure("the copy is incomplete");
    }
    if (::link(part.c_str(), target.c_str()) != 0) {
        const int error = errno;
        fs::remove(part, ec);
        return Status::failure(error == EEXIST ? "a backup of that name is already in " + target.parent_path().string()
                                               : systemErrorText(error));
    }
    fs::remove(part, ec);
    if (::unlink(source.c_str()) != 0)
        return Status::failure(systemErrorText(errno));
    return {};
}

// The read bits of group and others that every data folder, every folder between it and
// a stored file, and every stored file grant: no archive may show more than they do.
mode_t sharedReadBits(const fs::path& appFolder, const std::vector<TCabinetEntry>& entries)
{
    // Spelt alike, so the walk up from each file stops at the program folder.
    const auto plain = [](const fs::path& path) {
        const fs::path normal = path.lexically_normal();
        return normal.has_filename() || !normal.has_parent_path() ? normal : normal.parent_path();
    };
    const fs::path app = plain(appFolder);
    mode_t shared = S_IRGRP | S_IROTH;
    const auto narrow = [&](const fs::path& path) {
        struct stat st { };
        // What cannot be asked is taken as private.
        shared &= ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    };
    for (const char* name : kBackupFolders) {
        std::error_code ec;
        if (fs::is_directory(app / name, ec))
            narrow(app / name);
    }
    std::set<fs::path> seen;
    for (const TCabinetEntry& entry : entries) {
        narrow(entry.source);
        for (fs::path folder = plain(entry.source).parent_path(); folder.has_relative_path() && folder != app;
             folder = folder.parent_path()) {
            if (!seen.insert(folder).second)
                break; // this folder and those above it were looked at already
            narrow(folder);
        }
    }
    return shared;
}

// The folder's search bit beside each read bit.
mode_t folderMode(mode_t readBits)
{
    return S_IRWXU | readBits | (readBits & S_IRGRP ? S_IXGRP : 0) | (readBits & S_IROTH ? S_IXOTH : 0);
}

// Creates folder and its missing parents with mode (less the umask); an existing
// folder keeps its own.
Status createFolderWithMode(const fs::path& folder, mode_t mode)
{
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path path = folder; !path.empty() && !fs::exists(path, ec); path = path.parent_path()) {
        missing.push_back(path);
        if (path == path.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), mode) != 0 && errno != EEXIST)
            return Status::failure(systemErrorText(errno));
    }
    if (!fs::is_directory(folder, ec))
        return Status::failure(systemErrorText(ENOTDIR));
    return {};
}

// Removes what backups killed while writing left in folder: the temporary files of
// archives ("NAME.plb.tmp-" and six letters or digits). Only called with the program
// folder's lock held, so no backup is writing one. Links are removed as names.
void removeStaleArchiveTemporaries(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // The origin record of a backup that was killed.
        if (name.size() == 18 && name.rfind(".plb-origin-", 0) == 0
            && fs::is_regular_file(fs::symlink_status(it->path(), ignored))) {
            fs::remove(it->path(), ignored);
            continue;
        }
        // The spool of a cabinet, where the file system made it under a name.
        if (name.size() == std::string(kCabinetSpoolPrefix).size() + 6 && name.rfind(kCabinetSpoolPrefix, 0) == 0
            && fs::is_regular_file(fs::symlink_status(it->path(), ignored))) {
            fs::remove(it->path(), ignored);
            continue;
        }
        constexpr std::size_t kSuffix = 11; // ".tmp-" and the six random characters
        if (name.size() <= kSuffix)
            continue;
        const std::string archive = name.substr(0, name.size() - kSuffix);
        if (matchesMask(archive, "*.plb") && isAtomicTempName(name, archive)
            && !fs::is_directory(fs::symlink_status(it->path(), ignored)))
            fs::remove(it->path(), ignored);
    }
}

// The format's limits, checked before anything is compressed.
Status checkCabinetLimits(const std::vector<TCabinetEntry>& entries)
{
    if (entries.size() > kCabinetMaxFiles)
        return Status::failure("the data folders hold " + std::to_string(entries.size())
            + " files, and a backup archive holds at most " + std::to_string(kCabinetMaxFiles) + ".");
    std::uint64_t total = 0;
    for (const TCabinetEntry& entry : entries) {
        struct stat st { };
        if (::lstat(entry.source.c_str(), &st) == 0)
            total += static_cast<std::uint64_t>(st.st_size);
    }
    // Documents and pictures are mostly compressed already, so the archive is about as
    // large as what it stores.
    if (total > kCabinetMaxSize)
        return Status::failure("the data folders hold " + std::to_string(total / (1024 * 1024))
            + " MB, and a backup archive holds at most 2 GB (2,147,483,647 bytes). Move older documents and "
              "pictures out of the program folder, or back them up another way.");
    return {};
}

} // namespace

mode_t BackupArchiveMode(const std::string& appFolder, const std::vector<TCabinetEntry>& entries)
{
    return S_IRUSR | S_IWUSR | sharedReadBits(fs::path(appFolder), entries);
}

std::string BackupArchiveName(TDate stamp)
{
    return timestampText(stamp) + kArchiveExtension;
}

std::string BackupSizeText(std::uint64_t bytes)
{
    return std::to_string(bytes / 1024) + " Kb";
}

std::vector<TBackupArchive> ListBackups(const std::string& folder)
{
    std::vector<TBackupArchive> archives;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!matchesMask(name, "*.plb") || !it->is_regular_file(ec))
            continue;
        TBackupArchive archive;
        archive.path = it->path().string();
        archive.fileName = name;
        archive.size = it->file_size(ec);
        const std::string base = name.substr(0, name.size() - 4);
        if (!tryParseTimestampText(base, archive.stamp)) {
            struct stat st { };
            archive.stamp = ::stat(archive.path.c_str(), &st) == 0 ? localStamp(st.st_mtime) : 0;
        }
        archive.readable = isCabinet(it->path());
        archives.push_back(std::move(archive));
    }
    std::sort(archives.begin(), archives.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return archives;
}

Status BackupFolderAllowed(const std::string& appFolder, const std::string& folder)
{
    const fs::path app = resolved(appFolder);
    const fs::path target = resolved(folder);
    for (const char* name : kBackupFolders) {
        if (within(target, app / name))
            return Status::failure("The folder " + folder + " cannot hold backups: it lies inside the program's " + name
                + " folder, which every backup stores and every restore replaces.");
    }
    return {};
}

Result<std::optional<std::string>> BackupOrigin(const std::string& archive)
{
    auto read = readCabinetFile(archive, kBackupOriginEntry, 64 * 1024);
    if (!read || !read.value())
        return read;
    std::string origin = std::move(*read.value());
    while (!origin.empty() && (origin.back() == '\n' || origin.back() == '\r'))
        origin.pop_back();
    return std::optional<std::string>(std::move(origin));
}

std::optional<std::string> OtherBackupOrigin(const std::string& archive, const std::string& appFolder)
{
    const auto origin = BackupOrigin(archive);
    if (!origin || !origin.value() || SameFolder(*origin.value(), appFolder))
        return std::nullopt;
    return origin.value();
}

std::string ResolvedFolder(const std::string& folder)
{
    return resolved(folder).string();
}

bool SameFolder(const std::string& a, const std::string& b)
{
    return resolved(a) == resolved(b);
}

std::string SkippedFileText(const TSkippedFile& skipped)
{
    return skipped.path + " (" + skipped.reason + ")";
}

std::optional<std::string> UnstorableName(const std::string& relative)
{
    if (relative.find('\\') != std::string::npos)
        return std::string("its name holds a \"\\\", which a backup archive takes for a folder separator");
    if (relative.size() > kCabinetMaxNameBytes)
        return "its path is " + std::to_string(relative.size())
            + " bytes long; a backup archive holds names of at most " + std::to_string(kCabinetMaxNameBytes);
    return std::nullopt;
}

std::vector<TCabinetEntry> CollectBackupEntries(
    const std::string& appFolder, const std::string& excludeFolder, std::vector<TSkippedFile>& skipped)
{
    const fs::path app = fs::path(appFolder);
    const fs::path exclude = excludeFolder.empty() ? fs::path() : resolved(excludeFolder);
    std::vector<TCabinetEntry> entries;
    for (const char* name : kBackupFolders) {
        const fs::path root = app / name;
        std::error_code ec;
        // A data folder that is a link (to a larger disk, say) is stored with what it holds.
        if (!fs::is_directory(root, ec))
            continue;
        TStringList files;
        ListFilesRecursive(root.string(), "*.*", faAnyFile, true, files);
        for (const std::string& file : files) {
            std::string relative = fs::path(file).lexically_relative(app).generic_string();
            if (!exclude.empty() && within(resolved(fs::path(file).parent_path().string()), exclude))
                continue;
            const fs::file_status status = fs::symlink_status(fs::path(file), ec);
            if (fs::is_symlink(status)) {
                skipped.push_back({ relative, "a link, which a backup never follows" });
                continue;
            }
            if (!fs::is_regular_file(status)) {
                skipped.push_back({ relative, "not a regular file" });
                continue;
            }
            if (auto why = UnstorableName(relative)) {
                skipped.push_back({ relative, std::move(*why) });
                continue;
            }
            // One file this user may not read must not fail the whole backup.
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
            if (fd < 0) {
                skipped.push_back({ relative, "it cannot be read: " + systemErrorText(errno) });
                continue;
            }
            ::close(fd);
            std::string stored = relative;
            std::replace(stored.begin(), stored.end(), '/', '\\');
            if (stored == kBackupOriginEntry)
                continue;
            entries.push_back(TCabinetEntry { fs::path(file), std::move(stored) });
        }
    }
    return entries;
}

Result<TBackupOutcome> CreateBackup(
    const std::string& appFolder, const std::string& backupFolder, TDate stamp, const TProgress& progress)
{
    if (Status allowed = BackupFolderAllowed(appFolder, backupFolder); !allowed)
        return Result<TBackupOutcome>::failure(allowed.error());
    const TProgramFolderLock lock(appFolder, TLockHolder::Backup);
    if (!lock.Held())
        return Result<TBackupOutcome>::failure(FolderBusyText(appFolder, "the backup was not made"));
    // A restore killed half-way is finished first, so no backup stores a mixture.
    if (Status recovered = CompleteInterruptedRestore(appFolder); !recovered)
        return Result<TBackupOutcome>::failure("An earlier restore could not be finished: " + recovered.error());
    // So is an update, so no backup stores a program half old and half new.
    if (Status finished = CompleteInterruptedExtraction(appFolder); !finished)
        return Result<TBackupOutcome>::failure(finished.error());
    TBackupOutcome outcome;
    const std::vector<TCabinetEntry> entries = CollectBackupEntries(appFolder, backupFolder, outcome.skipped);
    if (Status fits = checkCabinetLimits(entries); !fits)
        return Result<TBackupOutcome>::failure("The backup cannot be made: " + fits.error());
    const mode_t archiveMode = BackupArchiveMode(appFolder, entries);
    if (Status made = createFolderWithMode(backupFolder, folderMode(archiveMode & (S_IRGRP | S_IROTH))); !made)
        return Result<TBackupOutcome>::failure(
            "The backup folder " + backupFolder + " cannot be created: " + made.error());
    removeStaleArchiveTemporaries(backupFolder);
    std::error_code ec;
    // Backups are made one at a time (the lock above), so a free name stays free.
    fs::path target = fs::path(backupFolder) / BackupArchiveName(stamp);
    while (fs::exists(fs::symlink_status(target, ec))) {
        stamp = nextSecond(stamp);
        target = fs::path(backupFolder) / BackupArchiveName(stamp);
    }
    // The origin record goes first, from a private file of the backup folder.
    std::string origin = (fs::path(backupFolder) / ".plb-origin-XXXXXX").string();
    const int originFd = ::mkstemp(origin.data());
    if (originFd < 0)
        return Result<TBackupOutcome>::failure(
            "The backup folder " + backupFolder + " cannot be written to: " + systemErrorText(errno));
    const std::string originText = ResolvedFolder(appFolder) + "\n";
    const ssize_t written = ::write(originFd, originText.data(), originText.size());
    const bool originWritten = written == static_cast<ssize_t>(originText.size());
    // A short write to a regular file means the disk is full.
    const int writeError = written < 0 ? errno : ENOSPC;
    ::close(originFd);
    std::vector<TCabinetEntry> stored;
    stored.reserve(entries.size() + 1);
    stored.push_back(TCabinetEntry { fs::path(origin), kBackupOriginEntry });
    stored.insert(stored.end(), entries.begin(), entries.end());
    const Status made = originWritten ? createCabinet(target, stored, progress, archiveMode)
                                      : Status::failure(systemErrorText(writeError));
    fs::remove(origin, ec);
    if (!made)
        return Result<TBackupOutcome>::failure("The backup " + target.string() + " could not be made: " + made.error());
    outcome.archive = target.string();
    return outcome;
}

TMoveOutcome MoveBackups(const std::string& from, const std::string& to, const TProgress& progress)
{
    TMoveOutcome outcome;
    if (SameFolder(from, to))
        return outcome;
    const std::vector<TBackupArchive> archives = ListBackups(from);
    std::error_code ec;
    fs::create_directories(to, ec);
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const TBackupArchive& archive = archives[i];
        (void)reportProgress(progress, i, archives.size(), "Moving backup " + archive.fileName);
        if (Status moved = moveArchive(archive.path, fs::path(to) / archive.fileName); !moved)
            outcome.failed.push_back(archive.fileName + ": " + moved.error());
        else
            outcome.moved.push_back(archive.fileName);
    }
    (void)reportProgress(progress, archives.size(), archives.size());
    return outcome;
}

} // namespace pl
