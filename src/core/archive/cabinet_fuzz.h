#pragma once

#include <cstddef>
#include <cstdint>

namespace pl {

// Entry point for a fuzzer: reads the bytes as a cabinet file the way an extraction
// does (headers, names, every block of every file, decompressed into a sink), writing
// nothing to disk. Always returns 0; what a fuzzer looks for is a crash, a hang or a
// sanitizer report.
int parseCabinetForFuzz(const std::uint8_t* data, std::size_t size);

} // namespace pl
