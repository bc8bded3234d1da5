#pragma once

#include "core/archive/cabinet_types.h"
#include "core/platform/result.h"

#include <filesystem>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace pl {

// The name a spool file has for the moment between its creation and its unlinking,
// where the file system makes no nameless files: kCabinetSpoolPrefix + six characters.
inline constexpr const char* kCabinetSpoolPrefix = ".cab-spool-";

// Writes the entries, in their order, into one new cabinet at target: MSZIP
// compression with the dictionary carried from block to block, a new folder once a
// folder has taken 900000 input bytes, set ID 12345, each file's last-write time as a
// local DOS date and time, its attributes, and the UTF-8 flag on non-ASCII names.
// Sources are read block by block, never whole; the compressed data is spooled to a
// nameless file in the target's own folder (where the file system cannot make one, a
// kCabinetSpoolPrefix file there, unlinked at once), so the cabinet needs room only
// where it goes. The cabinet is written with
// writeFileAtomic, so a failure leaves an existing target as it was; a new cabinet gets
// the permission bits mode (less the umask) when one is given. No entries give a
// cabinet with no folders and no files.
//
// Failures carry the cabinet error texts: a source that cannot be opened or is not a
// regular file (a symbolic link is not followed), or a name that is not a safe relative name of 1 to 255 bytes:
// "Failure opening file to be stored in cabinet"; a read error: "Failure reading file
// to be stored in cabinet"; no memory: "Insufficient memory in FCI"; a spool file that
// cannot be made or written: "Could not create a temporary file"; a cabinet that cannot
// be written, or would pass the format's limits (65535 files or folders, 2 GiB in all):
// "Could not create cabinet file"; progress returning false: "Client requested abort";
// a compressor error: "Failure compressing data".
Status createCabinet(const std::filesystem::path& target, const std::vector<TCabinetEntry>& entries,
    const TProgress& progress = {}, std::optional<mode_t> mode = std::nullopt);

} // namespace pl
