#pragma once

#include "core/platform/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pl {

// Receives the bytes of a file being written. Write failures are remembered and
// reported when the file is finished, so producers can write without checking.
class TFileSink {
public:
    virtual ~TFileSink() = default;
    virtual void write(const void* data, size_t size) = 0;
    void write(std::string_view text) { write(text.data(), text.size()); }
    // Abandons the file: the target is left as it was and the write reports `error`.
    virtual void fail(int error) = 0;
};

// The system calls through which writeFileAtomic reaches the disk. The default
// passes each straight to the system; tests install a replacement that fails the way
// a full or broken disk does (returning -1 with errno set).
class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int renameat(int fromFolder, const char* from, int toFolder, const char* to);
    virtual int link(const char* from, const char* to);
};

// The file system in use. setFileSystem installs another (nullptr: the system's own)
// and returns the previous one; it is meant for tests only.
TFileSystem& fileSystem();
TFileSystem* setFileSystem(TFileSystem* fileSystem);

// Writes a whole file so that `path` holds, at every instant, either its previous
// content or the complete new one: the bytes go to a new temporary file of a name of
// its own in the same folder (path + ".tmp-" + six random letters or digits, created
// exclusively and never through a link; a file name too long for that within the
// file system's 255 bytes gives its temporary names a shorter stem, never a shorter
// suffix), which is flushed, synced, checked for its
// full size and then renamed over `path`. An existing file's permission bits are kept;
// a new file gets `mode` (less the umask) when one is given, else 0666 less the umask.
// The temporary file is created with those bits, so no other user can open it before
// it is complete. On failure the temporary file is removed, `path` is untouched and the status names
// the file and the reason.
//
// Writers take turns: an exclusive advisory lock on the folder is held for the
// length of the write, and with it held the temporary files of `path` that an
// interrupted write left are removed. Two processes saving one file at once leave
// one complete version or the other; a write reported as done is in the file unless
// a later complete write replaced it.
Status writeFileAtomic(
    const std::string& path, const std::function<void(TFileSink&)>& produce, std::optional<mode_t> mode = std::nullopt);
Status writeFileAtomic(const std::string& path, std::string_view content);

// Copies `from` to `to` with writeFileAtomic.
Status copyFileAtomic(const std::string& from, const std::string& to);

// Makes `to` hold what `from` holds now, for keeping the previous version of a file
// that is only ever replaced through writeFileAtomic. `to` becomes a second name of
// the same file, which stays as it is when writeFileAtomic puts a new file in place of
// `from`; the name is linked under a temporary name of its own (as writeFileAtomic
// names them, under the same folder lock) and renamed over `to`, so `to` holds, at
// every instant, its previous content or the complete new one. Where the file system
// has no hard links this falls back to copyFileAtomic.
Status keepFileAtomic(const std::string& from, const std::string& to);

// Whether candidate (a bare file name) is one of the temporary names that
// writeFileAtomic and keepFileAtomic give the file named fileName: fileName (or, for a
// name too long for that, its first bytes) + ".tmp-" + six letters or digits.
bool isAtomicTempName(std::string_view candidate, std::string_view fileName);

// Text of an errno value for messages.
std::string systemErrorText(int error);

} // namespace pl
