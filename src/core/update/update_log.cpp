#include "core/update/update_log.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace pl {

void AppendUpdateLog(const std::string& appFolder, const std::string& text)
{
    if (text.empty())
        return;
    const std::filesystem::path path = std::filesystem::path(appFolder) / kUpdateLogFile;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC  ", &utc);
    std::string line = stamp;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (line.size() < 3 || line.compare(line.size() - 3, 3, " / ") != 0)
                line += " / ";
        } else {
            line += c;
        }
    }
    line += '\n';
    // One write: lines of two updaters never interleave.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

} // namespace pl
