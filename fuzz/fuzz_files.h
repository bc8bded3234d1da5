#pragma once

// Helpers of the fuzz targets whose readers open files by name.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace pl::fuzz {

// A path for this process's scratch file `name`: in PL_FUZZ_SCRATCH when set (the
// runner makes one folder per run and removes it), else in memory-backed /dev/shm
// when there is one (the stores sync what they write), else in the temporary folder.
inline std::string scratchPath(const std::string& name)
{
    std::string folder;
    if (const char* scratch = std::getenv("PL_FUZZ_SCRATCH"))
        folder = scratch;
    else if (::access("/dev/shm", W_OK) == 0)
        folder = "/dev/shm";
    else if (const char* tmp = std::getenv("TMPDIR"))
        folder = tmp;
    else
        folder = "/tmp";
    return folder + "/plfuzz-" + std::to_string(::getpid()) + "-" + name;
}

// Replaces the file with the bytes of one input, and removes what the stores leave
// beside it (the backup copy).
inline void writeInput(const std::string& path, const uint8_t* data, size_t size)
{
    std::remove((path + ".bak").c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Removes the scratch file and its companions when the fuzzer ends.
struct ScratchCleanup {
    std::string path;
    ~ScratchCleanup()
    {
        std::remove(path.c_str());
        std::remove((path + ".bak").c_str());
        std::remove((path + ".tmp").c_str());
    }
};

} // namespace pl::fuzz
