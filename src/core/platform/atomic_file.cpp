#include "core/platform/atomic_file.h"

#include "core/platform/folder_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pl {

int TFileSystem::open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t TFileSystem::write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int TFileSystem::fsync(int fd)
{
    return ::fsync(fd);
}

int TFileSystem::close(int fd)
{
    return ::close(fd);
}

int TFileSystem::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int TFileSystem::renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    return ::renameat(fromFolder, from, toFolder, to);
}

int TFileSystem::link(const char* from, const char* to)
{
    // A symbolic link is followed: writeFileAtomic replaces the link, not its target.
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

namespace {

TFileSystem* g_installed = nullptr;

} // namespace

TFileSystem& fileSystem()
{
    static TFileSystem system;
    return g_installed ? *g_installed : system;
}

TFileSystem* setFileSystem(TFileSystem* fileSystem)
{
    TFileSystem* previous = g_installed;
    g_installed = fileSystem;
    return previous;
}

namespace {

// Buffers writes to a file descriptor and keeps the first error.
class FdSink : public TFileSink {
public:
    FdSink(TFileSystem& fs, int fd)
        : m_fs(fs)
        , m_fd(fd)
    {
        m_buffer.reserve(kBufferSize);
    }

    void write(const void* data, size_t size) override
    {
        if (m_error != 0)
            return;
        const char* bytes = static_cast<const char*>(data);
        if (m_buffer.size() + size > kBufferSize) {
            flush();
            if (size >= kBufferSize) {
                writeAll(bytes, size);
                return;
            }
        }
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    }

    void fail(int error) override
    {
        if (m_error == 0)
            m_error = error;
    }

    void flush()
    {
        if (!m_buffer.empty())
            writeAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

    int error() const { return m_error; }
    size_t written() const { return m_written; }

private:
    static constexpr size_t kBufferSize = 256 * 1024;

    void writeAll(const char* data, size_t size)
    {
        while (size > 0 && m_error == 0) {
            const ssize_t n = m_fs.write(m_fd, data, size);
            if (n < 0) {
                if (errno != EINTR)
                    m_error = errno;
                continue;
            }
            if (n == 0) {
                m_error = EIO;
                break;
            }
            data += n;
            size -= static_cast<size_t>(n);
            m_written += static_cast<size_t>(n);
        }
    }

    TFileSystem& m_fs;
    int m_fd;
    std::vector<char> m_buffer;
    int m_error = 0;
    size_t m_written = 0;
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

Status failure(const std::string& path, int error)
{
    return Status::failure("Could not write \"" + path + "\": " + systemErrorText(error));
}

// Makes a finished rename in the folder of path durable. A folder that cannot be
// synced still holds the complete file, so this is not reported.
void syncFolderOf(const std::string& path)
{
    const int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// The mark between a file's name and the random part of its temporary names.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kRandomLength = 6;
constexpr std::string_view kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest file name the file systems we write to take.
constexpr size_t kMaxFileName = 255;

// The part of fileName its temporary names begin with: the whole name, or as much of
// it as leaves room for the mark and the random part within kMaxFileName, cut before
// a UTF-8 character rather than inside one. A long name keeps its temporary names
// within the limit by a shorter stem; the suffix that makes them ours stays whole.
std::string_view tempStem(std::string_view fileName)
{
    constexpr size_t kRoom = kMaxFileName - kTempMark.size() - kRandomLength;
    if (fileName.size() <= kRoom)
        return fileName;
    size_t cut = kRoom;
    while (cut > 0 && (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80)
        --cut;
    return fileName.substr(0, cut);
}

// A fresh temporary name for path: its folder, tempStem of its file name, ".tmp-" and
// six random letters and digits.
std::string randomTempName(const std::string& path)
{
    thread_local std::mt19937 engine { std::random_device {}() };
    std::uniform_int_distribution<size_t> pick(0, kRandomCharacters.size() - 1);
    const std::string fileName = fileNameOf(path);
    std::string name = path.substr(0, path.size() - fileName.size());
    name += tempStem(fileName);
    name += kTempMark;
    for (size_t i = 0; i < kRandomLength; ++i)
        name += kRandomCharacters[pick(engine)];
    return name;
}

// Removes the temporary files of path that interrupted writes left: with the folder
// lock held, none of them belongs to a write in progress. Links are removed as names,
// never followed.
void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string name = fileNameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (isAtomicTempName(entry->d_name, name))
            stale.push_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& leftover : stale)
        ::unlink((folder + "/" + leftover).c_str());
}

// Creates a new temporary file for path, never opening an existing name or following
// a link planted there; -1 with errno set when none can be made.
int createTemporary(TFileSystem& fs, const std::string& path, std::string& temp, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = randomTempName(path);
        const int fd = fs.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether a failed link means the file system has no hard links at all.
bool linksUnsupported(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV
        || error == EMLINK;
}

} // namespace

std::string systemErrorText(int error)
{
    return std::strerror(error);
}

bool isAtomicTempName(std::string_view candidate, std::string_view fileName)
{
    const std::string_view stem = tempStem(fileName);
    if (candidate.size() != stem.size() + kTempMark.size() + kRandomLength || !candidate.starts_with(stem)
        || candidate.substr(stem.size(), kTempMark.size()) != kTempMark)
        return false;
    const std::string_view random = candidate.substr(stem.size() + kTempMark.size());
    return random.find_first_not_of(kRandomCharacters) == std::string_view::npos;
}

Status writeFileAtomic(
    const std::string& path, const std::function<void(TFileSink&)>& produce, std::optional<mode_t> mode)
{
    const TFolderLock lock(folderOf(path));
    if (lock.Held())
        removeStaleTemporaries(path);
    struct stat existing { };
    const bool keepMode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    TFileSystem& fs = fileSystem();
    std::string temp;
    // Never wider than the file it replaces or the mode asked for, from the first byte on.
    const mode_t createMode = keepMode ? existing.st_mode & 0777 : mode.value_or(0666) & 0777;
    const int fd = createTemporary(fs, path, temp, createMode);
    if (fd < 0)
        return failure(path, errno);

    int error = 0;
    if (keepMode && ::fchmod(fd, existing.st_mode & 07777) != 0)
        error = errno;
    FdSink sink(fs, fd);
    if (error == 0) {
        produce(sink);
        sink.flush();
        error = sink.error();
    }
    if (error == 0 && fs.fsync(fd) != 0)
        error = errno;
    if (error == 0) {
        // The size on disk must be what was produced before the old file is replaced.
        struct stat written { };
        if (::fstat(fd, &written) != 0)
            error = errno;
        else if (static_cast<size_t>(written.st_size) != sink.written())
            error = EIO;
    }
    if (fs.close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && fs.rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return failure(path, error);
    }

    syncFolderOf(path);
    return {};
}

Status writeFileAtomic(const std::string& path, std::string_view content)
{
    return writeFileAtomic(path, [content](TFileSink& sink) { sink.write(content); });
}

Status copyFileAtomic(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Status::failure("Could not read \"" + from + "\": " + systemErrorText(errno));
    int readError = 0;
    Status status = writeFileAtomic(to, [&](TFileSink& sink) {
        std::vector<char> buffer(256 * 1024);
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                readError = errno;
                // A half copy must never replace the target.
                sink.fail(readError);
                return;
            }
            if (n == 0)
                return;
            sink.write(buffer.data(), static_cast<size_t>(n));
        }
    });
    ::close(in);
    if (readError != 0)
        return Status::failure("Could not read \"" + from + "\": " + systemErrorText(readError));
    return status;
}

namespace {

// keepFileAtomic through a hard link; `unsupported` is set, and nothing done, when the
// file system has no hard links.
Status linkFileAtomic(const std::string& from, const std::string& to, bool& unsupported)
{
    const TFolderLock lock(folderOf(to));
    if (lock.Held())
        removeStaleTemporaries(to);
    TFileSystem& fs = fileSystem();
    std::string temp;
    int linked = -1;
    // linkat never follows or replaces an existing name: a taken name is tried again.
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        temp = randomTempName(to);
        linked = fs.link(from.c_str(), temp.c_str());
        if (linked != 0 && errno != EEXIST)
            break;
    }
    if (linked != 0) {
        const int error = errno;
        unsupported = linksUnsupported(error);
        if (unsupported)
            return {};
        if (error == ENOENT)
            return Status::failure("Could not read \"" + from + "\": " + systemErrorText(error));
        return failure(to, error);
    }
    const int renamed = fs.rename(temp.c_str(), to.c_str());
    const int error = errno;
    // A rename between two names of one file (`to` already linked to `from` by an
    // earlier call whose save then failed) succeeds and leaves both names.
    ::unlink(temp.c_str());
    if (renamed != 0)
        return failure(to, error);
    syncFolderOf(to);
    return {};
}

} // namespace

Status keepFileAtomic(const std::string& from, const std::string& to)
{
    bool unsupported = false;
    Status linked = linkFileAtomic(from, to, unsupported);
    // The copy takes the folder lock itself, so it runs after the link's is let go.
    return unsupported ? copyFileAtomic(from, to) : linked;
}

} // namespace pl
