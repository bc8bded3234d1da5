#pragma once

#include "core/platform/progress.h"
#include "core/platform/result.h"

#include <string>

namespace pl {

// Restoring a backup without ever losing the data in place. The archive is checked
// whole before anything changes, unpacked beside the live folders in the work folder
// ".restore" of the program folder, and only then swapped in, folder by folder, by
// renames. A failure during the swap renames back what was already swapped. A restore
// killed during the swap is finished by CompleteInterruptedRestore at the next start
// (of the utility or of the main program): the unpacked set was complete and checked
// before the first swap, so it is rolled forward. The four data folders therefore hold
// the old set or the restored set, never a mixture, once either program has started.
//
// A data folder that is a link (to another disk, say) or a mount point is never
// replaced itself, which would leave the disk it names with the old data (or fail
// for a mount point): the restored contents go into the real folder, one level down.
// They are moved (or, from another file system, copied) beside its contents before
// the swap, then its contents are swapped entry by entry, the same journal finishing
// a kill.

// The work folder of a restore, below the program folder.
inline constexpr const char* kRestoreWorkFolder = ".restore";

// Checks, without changing anything, that archive can be restored: it reads as a
// cabinet whose every block is sound, and every entry lies inside conf, data, docs or
// images (spelt so), below a safe relative name. Anything else (a program file, a
// "tools\" entry, "..", an absolute name) refuses the whole archive. The failure names
// the archive and the reason.
Status CheckBackupArchive(const std::string& archive, const TProgress& progress = {});

// Replaces the four data folders of appFolder with those of archive; a folder the
// archive does not hold comes back empty. The main program must not be running (its
// lock is taken for the whole restore; FolderBusyText when it is held). The archive's
// names are checked first (as CheckBackupArchive does) and the archive is unpacked in
// the work folder (which must have room for it), every block checked on the way; only
// when all of it unpacked are the folders swapped. The restored files and folders get
// the modes of the data the archive was made from, as its own read bits keep them
// (CreateBackup): never readable by more people than the archive is. The update
// settings of conf/Config.xml ("UpdateServer", "UpdatePublicKey") stay those of
// appFolder: an archive never brings its own update trust. On any failure the data folders
// are as they were and the failure names the archive and the reason. progress hears
// the bytes unpacked; its false stops the restore before the swap.
Status RestoreBackup(const std::string& appFolder, const std::string& archive, const TProgress& progress = {});

// Finishes or clears what a restore that was killed left in appFolder's work folder:
// a swap under way is rolled forward, an unpacking that had not finished is thrown
// away. Nothing to do without a work folder. Call it before anything reads the data
// folders. Fails (with the reason) when a folder could not be put in place; the work
// folder then stays for the next attempt.
Status CompleteInterruptedRestore(const std::string& appFolder);

} // namespace pl
