#include "core/platform/file_sys.h"

#include "core/platform/atomic_file.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pl {

int openNamelessFile(const std::string& folder, const std::string& prefix)
{
    const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (nameless >= 0)
        return nameless;
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(pattern.c_str());
    return fd;
}

namespace {

const char* const kRootQuestion
    = "Are you crazy. This is the root directory!!!!!\rIf you really really want to  do this Click OK!";
const char* const kSystemRootQuestion = "ARE YOU OUT OF YOUR MIND!!!!\rTHIS IS THE ROOT DIRECTORY OF THE \"C\" DRIVE\r"
                                        "THIS WILL ERASE ALL THE FILES AND DIRECTORIES\rON THIS DRIVE\r\r"
                                        "CLICK Ok ONLY IF YOU ARE REALLY REALLY REALLY REALLY SURE!!!!";
const char* const kSureQuestion = "\rIf you really really want to  do this Click OK!";
const char* const kEraseQuestion = "\rTHIS WILL ERASE ALL THE FILES AND DIRECTORIES IN IT\r\r"
                                   "CLICK Ok ONLY IF YOU ARE REALLY REALLY REALLY REALLY SURE!!!!";

struct Entry {
    std::string name;
    bool folder = false;
};

// The entries of a folder in directory-listing order, without "." and "..". Only real
// folders count as folders; a link to a folder is an entry like a file.
std::vector<Entry> readEntries(const std::string& folder)
{
    std::vector<Entry> entries;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent* ent = ::readdir(dir)) {
        const std::string name = ent->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = ent->d_type == DT_DIR;
        if (ent->d_type == DT_UNKNOWN) {
            struct stat st { };
            isFolder = ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({ name, isFolder });
    }
    ::closedir(dir);
    return entries;
}

char foldCase(char ch)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

bool wildcardMatch(std::string_view name, std::string_view mask)
{
    // Iterative matching with back-tracking to the last "*".
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || foldCase(mask[m]) == foldCase(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::vector<std::string> splitMasks(const std::string& masks)
{
    std::vector<std::string> result;
    size_t start = 0;
    while (start <= masks.size()) {
        size_t end = masks.find(';', start);
        if (end == std::string::npos)
            end = masks.size();
        std::string mask = masks.substr(start, end - start);
        const auto first = mask.find_first_not_of(' ');
        if (first != std::string::npos)
            result.push_back(mask.substr(first, mask.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return result;
}

// Empties the folder open as dirFd. Every step works relative to an open folder and
// opens subfolders with O_NOFOLLOW, so a link swapped in on the way is not followed.
void emptyFolderAt(int dirFd, const TProgress& progress, std::uint64_t& done)
{
    const int listFd = ::dup(dirFd);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* ent = ::readdir(dir)) {
        const std::string name = ent->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);

    for (const std::string& name : names) {
        (void)reportProgress(progress, ++done, 0, name); // a half-emptied folder helps nobody
        struct stat st { };
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                emptyFolderAt(sub, progress, done);
                ::close(sub);
            }
            ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(dirFd, name.c_str(), 0);
        }
    }
}

} // namespace

std::string includeTrailingDelimiter(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

bool matchesMask(std::string_view name, std::string_view mask)
{
    if (mask == "*.*")
        return true;
    return wildcardMatch(name, mask);
}

TStringList ListFolderTree(const std::string& root, const TProgress& progress)
{
    TStringList tree { includeTrailingDelimiter(root) };
    for (size_t i = 0; i < tree.size(); ++i) {
        (void)reportProgress(progress, i + 1, 0, tree[i]); // the list is only whole at its end
        ListSubFolders(tree[i], tree, true);
    }
    return tree;
}

void ListSubFolders(const std::string& folder, TStringList& list, bool fullPath)
{
    const std::string base = includeTrailingDelimiter(folder);
    for (const Entry& entry : readEntries(base)) {
        if (entry.folder)
            list.push_back(fullPath ? base + entry.name + "/" : entry.name);
    }
}

void ListFiles(const std::string& folder, const std::string& masks, int attributes, bool fullPath, TStringList& list)
{
    const std::string base = includeTrailingDelimiter(folder);
    const std::vector<Entry> entries = readEntries(base);
    for (const std::string& mask : splitMasks(masks)) {
        for (const Entry& entry : entries) {
            if (entry.folder || !matchesMask(entry.name, mask))
                continue;
            if (entry.name.front() == '.' && (attributes & faHidden) == 0)
                continue;
            list.push_back(fullPath ? base + entry.name : entry.name);
        }
    }
}

Status CopyFolderFiles(const std::string& from, const std::string& to, const std::string& masks)
{
    std::error_code error;
    if (from.empty() || to.empty() || !std::filesystem::is_directory(from, error))
        return {};
    TStringList names;
    ListFiles(from, masks, faAnyFile, false, names);
    Status first;
    for (const std::string& name : names) {
        const Status copied = copyFileAtomic(from + "/" + name, to + "/" + name);
        if (!copied && first)
            first = copied;
    }
    return first;
}

void ListFilesRecursive(const std::string& root, const std::string& masks, int attributes, bool fullPath,
    TStringList& list, const TProgress& progress)
{
    for (const std::string& folder : ListFolderTree(root, progress))
        ListFiles(folder, masks, attributes, fullPath, list);
}

// A bind mount of a folder of the same file system keeps the device number, so the
// kernel's own mark is asked first; the device and inode comparison with ".." stands
// in where the kernel does not give the mark.
bool isMountPoint(const std::string& path)
{
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx sx { };
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS, &sx) == 0
        && (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
    struct stat self { };
    struct stat parent { };
    if (::stat(path.c_str(), &self) != 0 || !S_ISDIR(self.st_mode) || ::stat((path + "/..").c_str(), &parent) != 0)
        return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

namespace {

enum class TGuardedFolder { None, Root, MountPoint, Home };

// The user's home folder: $HOME, else the one of the password database.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

bool sameFolder(const std::string& a, const std::string& b)
{
    struct stat sa { };
    struct stat sb { };
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// Which of the folders that are emptied only after the two questions resolved (a
// resolved path ending with "/") is. The home folder is compared by identity, so
// that a link to it or another spelling of it counts too.
TGuardedFolder guardedFolder(const std::string& resolved)
{
    if (resolved == "/")
        return TGuardedFolder::Root;
    const std::string path = resolved.substr(0, resolved.size() - 1);
    if (isMountPoint(path))
        return TGuardedFolder::MountPoint;
    const std::string home = homeFolder();
    if (!home.empty() && sameFolder(path, home))
        return TGuardedFolder::Home;
    return TGuardedFolder::None;
}

} // namespace

bool confirmFolderDeletion(
    const std::string& folder, TUserPrompts& prompts, const std::string& programFolder, std::string& resolved)
{
    std::string target = includeTrailingDelimiter(folder);
    if (target.front() != '/')
        target = includeTrailingDelimiter(programFolder) + target;
    // "//", "/tmp/.." and the like are the root as much as "/" is.
    std::string single;
    for (char ch : target) {
        if (ch != '/' || single.empty() || single.back() != '/')
            single.push_back(ch);
    }
    resolved = includeTrailingDelimiter(std::filesystem::path(single).lexically_normal().string());
    std::string first;
    std::string second;
    switch (guardedFolder(resolved)) {
    case TGuardedFolder::None:
        return true;
    case TGuardedFolder::Root:
        first = kRootQuestion;
        second = kSystemRootQuestion;
        break;
    case TGuardedFolder::MountPoint:
        first = "Are you crazy. \"" + resolved + "\" is the top of a drive!!!!!" + kSureQuestion;
        second = "ARE YOU OUT OF YOUR MIND!!!!\r\"" + resolved + "\" IS THE TOP OF A DRIVE" + kEraseQuestion;
        break;
    case TGuardedFolder::Home:
        first = "Are you crazy. \"" + resolved + "\" is your home folder!!!!!" + kSureQuestion;
        second = "ARE YOU OUT OF YOUR MIND!!!!\r\"" + resolved + "\" IS YOUR HOME FOLDER" + kEraseQuestion;
        break;
    }
    return prompts.confirm("Warning", first, TUserPrompts::Kind::Warning)
        && prompts.confirm("Warning", second, TUserPrompts::Kind::Warning);
}

void DeleteFolder(
    const std::string& folder, TUserPrompts& prompts, const std::string& programFolder, const TProgress& progress)
{
    std::string target;
    if (!confirmFolderDeletion(folder, prompts, programFolder, target))
        return;
    // Without the trailing "/", O_NOFOLLOW refuses a folder that is itself a link.
    const std::string path = target == "/" ? target : target.substr(0, target.size() - 1);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    std::uint64_t done = 0;
    emptyFolderAt(fd, progress, done);
    ::close(fd);
}

} // namespace pl
