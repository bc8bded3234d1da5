#pragma once

#include "core/platform/atomic_file.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace pl::test {

// Ends the process at once (exit code 9) after the n'th rename of one kind, as a kill
// right there would: meant for a forked child, whose parent then looks at what the
// kill left. Installed for the rest of the child's life.
class TDyingFileSystem : public TFileSystem {
public:
    enum class Counts {
        FolderRenames, // rename() of a folder: the swap of a restore
        AllRenames, // rename() of anything: a restore one level down moves files too
        MovesIntoPlace, // renameat(): the moves of an extraction into its target
    };

    TDyingFileSystem(Counts counts, int n)
        : m_counts(counts)
        , m_n(n)
    {
        setFileSystem(this);
    }
    int rename(const char* from, const char* to) override
    {
        const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(from));
        const int result = TFileSystem::rename(from, to);
        if ((m_counts == Counts::FolderRenames && folder) || m_counts == Counts::AllRenames)
            counted();
        return result;
    }
    int renameat(int fromFolder, const char* from, int toFolder, const char* to) override
    {
        const int result = TFileSystem::renameat(fromFolder, from, toFolder, to);
        if (m_counts == Counts::MovesIntoPlace)
            counted();
        return result;
    }

private:
    void counted()
    {
        if (++m_seen == m_n)
            ::_exit(9);
    }

    Counts m_counts;
    int m_n;
    int m_seen = 0;
};

// Sleeps that long, whatever signals come in between.
inline void sleepMicroseconds(long microseconds)
{
    timespec wait { microseconds / 1000000, (microseconds % 1000000) * 1000 };
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) { }
}

} // namespace pl::test
