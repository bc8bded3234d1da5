#pragma once

#include "core/model/date.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace pl {

// Layout constants of the cabinets we write. They hold one cabinet of a set of one,
// so nothing about previous or next cabinets is ever stored.
constexpr std::uint16_t kCabinetSetId = 12345;
// A folder stops taking files once this many input bytes went into it.
constexpr std::uint64_t kCabinetFolderThreshold = 900000;
// MSZIP compresses the input in blocks of 32 KiB; each block may reach back into the
// previous one of the same folder.
constexpr std::size_t kCabinetBlockSize = 32768;
// The format's bound on one compressed MSZIP block ("CK" included).
constexpr std::size_t kCabinetMaxCompressedBlock = kCabinetBlockSize + 12;
// Readers keep names in a 256-byte buffer with the terminating NUL.
constexpr std::size_t kCabinetMaxNameBytes = 255;
// The most files one cabinet holds (its count field has 16 bits).
constexpr std::size_t kCabinetMaxFiles = 0xFFFF;
// The largest cabinet: its size field is treated as signed by the Windows reader.
constexpr std::uint64_t kCabinetMaxSize = 2147483647;
// The largest uncompressed offset a folder may reach.
constexpr std::uint64_t kCabinetMaxFolderBytes = 0x7FFF8000;

constexpr std::uint16_t kCabinetAttrReadOnly = 0x01;
constexpr std::uint16_t kCabinetAttrHidden = 0x02;
constexpr std::uint16_t kCabinetAttrSystem = 0x04;
constexpr std::uint16_t kCabinetAttrArchive = 0x20;
constexpr std::uint16_t kCabinetAttrUtf8Name = 0x80;

// The failures of cabinet creation, numbered as the system's cabinet API numbers them.
enum class TCabinetError {
    ceNone = 0,
    ceOpenSource = 1,
    ceReadSource = 2,
    ceAllocFail = 3,
    ceTempFile = 4,
    ceBadCompressionType = 5,
    ceCabinetFile = 6,
    ceUserAbort = 7,
    ceCompression = 8,
};

// The text shown for a cabinet error code; codes outside the list give "Unknown error".
std::string cabinetErrorText(int code);
inline std::string cabinetErrorText(TCabinetError code)
{
    return cabinetErrorText(static_cast<int>(code));
}

// The CFDATA checksum: 32-bit little-endian words XORed into seed, the trailing one to
// three bytes folded in with the first of them highest. A block's checksum is that of
// its two size fields seeded with the checksum of its data.
std::uint32_t cabinetChecksum(const std::uint8_t* data, std::size_t size, std::uint32_t seed);

struct TDosDateTime {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

// The DOS date and time of a moment in the local time zone. DOS times have two-second
// steps; moments before 1980 or after 2107 are clamped to the first or last it can hold.
TDosDateTime dosDateTimeFromTime(std::time_t moment);

// The moment a local date and time stands for (milliseconds ignored), or nothing for an
// impossible date or one before 1970.
std::optional<std::time_t> timeFromLocal(const CivilDateTime& local);

// Cabinet attributes of a file on disk: read-only when its owner may not write it,
// hidden when its name starts with ".", never system, always archive.
std::uint16_t cabinetAttributes(mode_t mode, const std::string& fileName);

} // namespace pl
