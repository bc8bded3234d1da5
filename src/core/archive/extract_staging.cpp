#include "core/archive/extract_staging.h"

#include "core/platform/atomic_file.h"
#include "core/platform/unique_fd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pl {

namespace {

Status systemFailure(int error, const std::filesystem::path& path)
{
    return Status::failure(std::string(std::strerror(error)) + "\r" + path.string());
}

Status linkFailure(const std::filesystem::path& path)
{
    return Status::failure("Cannot write through the symbolic link \"" + path.string() + "\".");
}

Status folderFailure(const std::filesystem::path& path)
{
    return Status::failure("Cannot replace the folder \"" + path.string() + "\" with a file.");
}

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

TExtractStaging::~TExtractStaging()
{
    if (!m_staging.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_staging, ignored);
    }
}

Status TExtractStaging::create(const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error)
        return systemFailure(error.value(), target);
    std::string pattern = (target / ".extract-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return systemFailure(errno, target);
    m_target = target;
    m_staging = pattern;
    return {};
}

Status TExtractStaging::adopt(const std::filesystem::path& target, const std::filesystem::path& staging)
{
    struct stat st { };
    for (const auto& folder : { target, staging })
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return systemFailure(ENOTDIR, folder);
    m_target = target;
    m_staging = staging;
    return {};
}

Result<std::filesystem::path> TExtractStaging::prepare(const std::vector<std::string>& parts)
{
    // The staging folder is our own and fresh, so only the entries' own folders are in it.
    std::filesystem::path path = m_staging;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        path /= parts[i];
        if (::mkdir(path.c_str(), 0777) != 0) {
            struct stat st { };
            if (errno != EEXIST || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return Result<std::filesystem::path>::failure(systemFailure(ENOTDIR, path).error());
        }
    }
    path /= parts.back();
    struct stat st { };
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Result<std::filesystem::path>::failure(systemFailure(EISDIR, path).error());
    return path;
}

Status TExtractStaging::checkDestination(const std::vector<std::string>& parts) const
{
    std::filesystem::path path = m_target;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path /= parts[i];
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return {}; // created on the move; nothing below it exists either
            return systemFailure(errno, path);
        }
        const bool last = i + 1 == parts.size();
        if (S_ISDIR(st.st_mode)) {
            if (last)
                return folderFailure(path);
        } else if (!last) {
            if (S_ISLNK(st.st_mode))
                return linkFailure(path);
            return systemFailure(ENOTDIR, path);
        }
    }
    return {};
}

Status TExtractStaging::moveIntoPlace(const std::vector<std::string>& parts) const
{
    // Walk both trees by descriptors opened without following links, so a link that
    // appears after the check still cannot redirect the move.
    UniqueFd target(::open(m_target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid())
        return systemFailure(errno, m_target);
    UniqueFd staged(::open(m_staging.c_str(), kDirectoryFlags));
    if (!staged.valid())
        return systemFailure(errno, m_staging);

    std::filesystem::path path = m_target;
    std::filesystem::path stagedPath = m_staging;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const char* part = parts[i].c_str();
        path /= parts[i];
        stagedPath /= parts[i];
        if (::mkdirat(target.get(), part, 0777) != 0 && errno != EEXIST)
            return systemFailure(errno, path);
        UniqueFd next(::openat(target.get(), part, kDirectoryFlags));
        if (!next.valid()) {
            const int error = errno;
            struct stat st { };
            if (::fstatat(target.get(), part, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                return linkFailure(path);
            return systemFailure(error, path);
        }
        target = std::move(next);
        UniqueFd nextStaged(::openat(staged.get(), part, kDirectoryFlags));
        if (!nextStaged.valid())
            return systemFailure(errno, stagedPath);
        staged = std::move(nextStaged);
    }

    const char* leaf = parts.back().c_str();
    path /= parts.back();
    struct stat st { };
    if (::fstatat(target.get(), leaf, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        return folderFailure(path);
    // rename replaces a file or a link in place; it never writes to what a link names.
    if (fileSystem().renameat(staged.get(), leaf, target.get(), leaf) != 0)
        return systemFailure(errno, path);
    return {};
}

} // namespace pl
