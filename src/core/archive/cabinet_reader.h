#pragma once

#include "core/archive/cabinet_types.h"
#include "core/platform/result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pl {

// True when the file exists and reads as a cabinet (its headers are sound). Says
// nothing about the compressed data; testCabinet checks that.
bool isCabinet(const std::filesystem::path& cabinet);

// The files stored in the cabinet, in stored order. Fails with the system's error
// text when the file cannot be read, "... is not a file Proplens made ..., or it is damaged." when it is not one,
// and a "damaged" text when its headers are broken.
Result<std::vector<TCabinetItem>> listCabinet(const std::filesystem::path& cabinet);

// Reads the whole cabinet without writing anything: every name must be safe to
// extract, the files must declare no more than the data can hold, and every block
// must pass its checksum and decompress. Use it before anything is deleted to make
// room for the cabinet's files.
Status testCabinet(const std::filesystem::path& cabinet, const TProgress& progress = {});

// The bytes of the file stored under name (exactly as stored), when it holds at most
// maxBytes; nothing when the cabinet has no such file. Failures: as listCabinet, a
// file larger than maxBytes, or a damaged block.
Result<std::optional<std::string>> readCabinetFile(
    const std::filesystem::path& cabinet, const std::string& name, std::size_t maxBytes);

// Extracts every file of the cabinet below targetFolder, under its stored name with
// "\" taken as the folder separator; missing folders (the target's too) are created,
// an existing file of the same name is replaced, and each file gets its stored date
// and time. Names that are absolute, start with a drive, hold ".." or would otherwise
// land outside the target refuse the whole cabinet. Everything is first unpacked into
// a staging folder inside the target and only moved into place once the whole cabinet
// read correctly, so a damaged cabinet leaves the target as it was. Nothing is written
// through a symbolic link: a link among the folders on the way refuses the
// extraction before anything moves, and a link in a file's place is replaced.
// Before anything is written the cabinet is refused when its files declare more bytes
// than its data can decompress to (entries that share data, an archive bomb) or than
// the target's file system has free. Failures: as listCabinet, plus the system's text
// for a file that cannot be written, "Client requested abort" when progress returns
// false.
Status extractCabinet(
    const std::filesystem::path& cabinet, const std::filesystem::path& targetFolder, const TProgress& progress = {});

} // namespace pl
