#pragma once

#include "core/archive/cabinet_types.h"
#include "core/model/date.h"
#include "core/platform/program_lock.h"
#include "core/platform/progress.h"
#include "core/platform/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pl {

// Backups of the program's data: a ".plb" cabinet of the four data folders, named by
// the local date and time it was made, kept in a backup folder outside those folders.

// The folders a backup holds, in the order it stores them.
inline constexpr std::array<const char*, 4> kBackupFolders { "conf", "data", "docs", "images" };

// The entry of an archive that records the program folder it was made from (its
// resolved path and a line feed), stored first. It is never data: a backup does not
// store a file of that name from the data folders, and a restore does not put it back.
inline constexpr const char* kBackupOriginEntry = "conf\\BackupOrigin.txt";

// The program folder an archive was made from, as it records it; nothing for an
// archive made before archives recorded it. Fails when the archive cannot be read.
Result<std::optional<std::string>> BackupOrigin(const std::string& archive);

// The program folder an archive records when it is another than appFolder (compared
// as SameFolder does); nothing when it is appFolder's own, records none, or cannot be
// read (the restore then says why).
std::optional<std::string> OtherBackupOrigin(const std::string& archive, const std::string& appFolder);

// The archive name of a backup made at stamp: "yyyymmddhhmmss.plb".
std::string BackupArchiveName(TDate stamp);

// The size column of the backup list: whole kilobytes, the fraction dropped, + " Kb"
// (1500 gives "1 Kb", 1023 "0 Kb").
std::string BackupSizeText(std::uint64_t bytes);

// One archive of a backup folder.
struct TBackupArchive {
    std::string path; // full path
    std::string fileName;
    std::uint64_t size = 0;
    // When the backup was made: read from a "yyyymmddhhmmss.plb" name, else the file's
    // last-write time (local).
    TDate stamp = 0;
    // Whether its headers read as an archive's; a damaged one cannot be restored.
    bool readable = true;
};

// The "*.plb" files directly in folder, sorted by path (which, given the names, is
// the order they were made in), each with whether its headers read. A missing folder
// has none.
std::vector<TBackupArchive> ListBackups(const std::string& folder);

// Whether folder may hold backups of appFolder: it must not be one of the four data
// folders or lie inside one, since a backup would then store the earlier backups and a
// restore would delete the archive it restores. Compared on resolved paths (links and
// ".." taken out); the folder need not exist yet. The failure names the folder.
Status BackupFolderAllowed(const std::string& appFolder, const std::string& folder);

// A file of the data folders that a backup could not store, and why.
struct TSkippedFile {
    std::string path; // relative to the program folder, "/" between the parts
    std::string reason; // "a link, which a backup never follows"
};

// "path (reason)", the way the backup window and the command line name a skipped file.
std::string SkippedFileText(const TSkippedFile& skipped);

// Why the archive format cannot hold a file stored under relative (its path relative
// to the program folder, "/" between the parts), or nothing when it can: a part
// holding a "\" (which the format takes for a folder separator, so the file would come
// back elsewhere), or a stored name longer than the format's 255 bytes (a long name
// or a deep folder).
std::optional<std::string> UnstorableName(const std::string& relative);

// The files a backup of appFolder stores: every file below conf, data, docs and images,
// in that order, each folder's own files before those of its subfolders, level by level,
// under its path relative to appFolder with "\" between the parts. What cannot be
// stored is left out and named in skipped, relative to appFolder, with the reason:
// links (to files or folders: a link is never followed, so a planted one cannot copy a
// file from elsewhere into an archive), pipes and the like; files this user cannot
// read; names the format cannot hold (UnstorableName). A data folder that is itself a
// link is stored with what it holds. Files below excludeFolder are left out.
std::vector<TCabinetEntry> CollectBackupEntries(
    const std::string& appFolder, const std::string& excludeFolder, std::vector<TSkippedFile>& skipped);

// The permission bits of an archive of entries taken from appFolder: read and write
// for its owner, read for the group or others only where every data folder, every
// folder on the way to a stored file and every stored file lets them read.
mode_t BackupArchiveMode(const std::string& appFolder, const std::vector<TCabinetEntry>& entries);

// What a backup made.
struct TBackupOutcome {
    std::string archive; // full path of the new archive
    std::vector<TSkippedFile> skipped; // files that could not be stored, each with why
};

// Makes a backup of appFolder's data folders in backupFolder (created when missing),
// named after stamp; a name already taken moves on to the next free second, so an
// earlier backup is never replaced. The main program must not be running: the program
// folder's lock is held for the whole backup, and a program holding it fails the
// backup with FolderBusyText (kCannotShutDown for the main program). A restore that was killed half-way is finished
// first (CompleteInterruptedRestore). progress hears the bytes stored of the total; its false stops the backup ("Client
// requested abort"). The archive is never readable by more people than the data it holds: it gets read and write for
// its owner, and read for the group or for others only where every data folder, every folder on the way and every
// stored file lets them read; a backup folder it creates gets the same, with the folders' search bits. The archive
// records appFolder first (kBackupOriginEntry). The compressed data is spooled in the backup folder itself, never in
// the system's temporary folder. What backups killed while writing left in the backup folder
// ("*.plb.tmp-XXXXXX", ".plb-origin-XXXXXX", a named spool) is removed first. A file
// that cannot be stored (CollectBackupEntries) is named in the outcome's skipped and
// never fails the backup. Before anything is compressed, data
// beyond the format's limits (kCabinetMaxFiles files, kCabinetMaxSize bytes) refuses
// the backup with a text naming the limit. Fails with BackupFolderAllowed's text,
// or with the cabinet error text and the archive's name; a failed backup leaves no
// archive.
Result<TBackupOutcome> CreateBackup(
    const std::string& appFolder, const std::string& backupFolder, TDate stamp, const TProgress& progress = {});

// What moving the archives of one backup folder to another did.
struct TMoveOutcome {
    std::vector<std::string> moved; // file names
    std::vector<std::string> failed; // "name: reason", one per archive left behind
    bool ok() const { return failed.empty(); }
};

// Moves every archive of ListBackups(from) into the folder to (created when missing)
// under its own name. An archive whose name is already taken in to stays where it is:
// nothing is ever overwritten. Across file systems the archive is copied, synced and
// checked for its size before the original goes. progress hears "Moving backup" and
// the file name, with the 0-based index of the file of the count; the move always
// finishes. Moving a folder onto itself moves nothing.
TMoveOutcome MoveBackups(const std::string& from, const std::string& to, const TProgress& progress = {});

// The folder's path with links and ".." resolved as far as it exists, without a
// trailing "/": one spelling for one folder.
std::string ResolvedFolder(const std::string& folder);

// Whether the two folders are the same folder on disk (resolved paths compared
// exactly: on this system letter case makes a different folder).
bool SameFolder(const std::string& a, const std::string& b);

} // namespace pl
