#include "core/platform/program_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pl {

TProgramFolderLock::TProgramFolderLock(const std::string& appFolder)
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

} // namespace pl
