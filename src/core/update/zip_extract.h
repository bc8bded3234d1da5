#pragma once

#include "core/platform/progress.h"
#include "core/platform/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// What a zip package may hold at most; a package beyond any of these is refused whole.
struct TZipLimits {
    std::size_t MaxEntries = 10000;
    std::uint64_t MaxTotalBytes = 1ULL << 30; // all entries unpacked
    std::uint64_t MaxRatio = 200; // unpacked size per packed byte, for entries over 1 MiB
};

// How an unpacked file's permissions are set: the owner's execute bit of the stored
// mode is kept (nothing else: no set-user-ID), or every file is made executable.
enum class TZipExec { FromArchive, All };

// Unpacks a zip archive held in memory into folder target, restoring the stored paths,
// creating folders and replacing files already there. Every entry is checked before
// anything is written: names must be safe relative names ("/" and "\" both separate;
// no "..", no absolute or drive names), and links, devices and other special entries
// are refused, as are archives beyond limits or whose data fail their checksums. The
// files are unpacked into a staging folder inside target and only moved into place
// once all of them unpacked. progress hears the bytes unpacked of the total and the
// name of the entry being written. Returns the relative names written; on failure
// before the moves nothing is written and the text says which entry failed and why.
// With a journalFile (TExtractJournal) the extraction is recorded as it goes, so one
// killed (or failing) during the moves into place is finished by the next
// CompleteInterruptedExtraction, and one killed before leaves no staging behind.
Result<std::vector<std::string>> ExtractZip(std::string_view archive, const std::string& target,
    TZipExec exec = TZipExec::FromArchive, const TProgress& progress = {}, const TZipLimits& limits = {},
    const std::string& journalFile = {});

// Entry point for a fuzzer: reads the bytes as a zip package the way ExtractZip does
// (every entry checked and read through), writing nothing to disk. Returns 0.
int parseZipForFuzz(const std::uint8_t* data, std::size_t size);

} // namespace pl
