#include "core/platform/program_lock.h"

#include <cctype>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pl {

namespace {

// The word each holder writes into the lock file.
const char* holderWord(TLockHolder holder)
{
    switch (holder) {
    case TLockHolder::MainProgram:
        return "proplens";
    case TLockHolder::Backup:
        return "backup";
    case TLockHolder::Restore:
        return "restore";
    case TLockHolder::Update:
        return "update";
    }
    return "";
}

} // namespace

TProgramFolderLock::TProgramFolderLock(const std::string& appFolder, TLockHolder holder)
{
    const std::string path = appFolder + "/" + kProgramLockName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    // Saying who holds it is a courtesy to whoever finds it taken: a failure changes
    // nothing about the lock itself.
    const std::string word = std::string(holderWord(holder)) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, word.data(), word.size(), 0);
}

TProgramFolderLock::~TProgramFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TProgramFolderLock::IsBusy(const std::string& appFolder)
{
    const std::string path = appFolder + "/" + kProgramLockName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

std::optional<TLockHolder> TProgramFolderLock::Holder(const std::string& appFolder)
{
    const std::string path = appFolder + "/" + kProgramLockName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<TLockHolder> holder;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buffer[32] {};
        const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
        std::string word(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
        while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back())))
            word.pop_back();
        for (const TLockHolder candidate :
            { TLockHolder::MainProgram, TLockHolder::Backup, TLockHolder::Restore, TLockHolder::Update })
            if (word == holderWord(candidate))
                holder = candidate;
    }
    ::close(fd);
    return holder;
}

std::string LockHolderActivity(TLockHolder holder)
{
    switch (holder) {
    case TLockHolder::Backup:
        return "a backup of this Proplens folder is being made";
    case TLockHolder::Restore:
        return "a backup is being restored into this Proplens folder";
    case TLockHolder::Update:
        return "an update is being installed in this Proplens folder";
    case TLockHolder::MainProgram:
        break;
    }
    return {};
}

std::string StartRefusedText(TLockHolder holder)
{
    return "Proplens cannot start now: " + LockHolderActivity(holder) + ".\rStart Proplens again when it has finished.";
}

std::string FolderBusyText(const std::string& appFolder, const std::string& notDone)
{
    const auto holder = TProgramFolderLock::Holder(appFolder);
    if (!holder || *holder == TLockHolder::MainProgram)
        return kCannotShutDown;
    std::string activity = LockHolderActivity(*holder);
    activity[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(activity[0])));
    return activity + ", so " + notDone + ". Try again when it has finished.";
}

} // namespace pl
