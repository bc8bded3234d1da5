#include "core/archive/cabinet_reader.h"

#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_session.h"
#include "core/archive/extract_staging.h"
#include "core/platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pl {

namespace {

// The folder parts of every stored name, or the failure naming the first unsafe one.
Result<std::vector<std::vector<std::string>>> safeNames(
    const TCabinetSession& session, const std::filesystem::path& cabinet)
{
    std::vector<std::vector<std::string>> names;
    for (const auto& item : session.items()) {
        auto parts = safeEntryParts(item.name);
        if (!parts)
            return Result<std::vector<std::vector<std::string>>>::failure("The cabinet file \"" + cabinet.string()
                + "\" holds the unsafe name \"" + item.name + "\"; nothing was extracted.");
        names.push_back(std::move(*parts));
    }
    return names;
}

std::string joinedParts(const std::vector<std::string>& parts)
{
    std::string key;
    for (const auto& part : parts)
        key += "/" + part;
    return key;
}

// What the compression can give at most: deflate expands a byte to at most 1032, and
// the block headers take room of their own.
constexpr std::uint64_t kMaxExpansion = 1100;

// A cabinet whose files declare more than its data can hold reuses its data for many
// files (or lies about their sizes): reading it through would fill the disk.
Status checkDeclaredSize(const TCabinetSession& session)
{
    if (session.totalSize() / kMaxExpansion <= session.sourceSize())
        return {};
    return Status::failure("The cabinet file \"" + session.displayName() + "\" is damaged: its files declare "
        + std::to_string(session.totalSize()) + " bytes, more than its " + std::to_string(session.sourceSize())
        + " bytes can hold.");
}

// The bytes free for this user on the file system of folder (of its nearest existing
// parent); none known when it cannot be asked.
std::optional<std::uint64_t> freeBytes(std::filesystem::path folder)
{
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder.has_parent_path()
        && folder.parent_path() != folder)
        folder = folder.parent_path();
    struct statvfs st { };
    if (::statvfs(folder.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

void setStoredTime(const std::filesystem::path& path, const TCabinetItem& item)
{
    const std::optional<std::time_t> moment = timeFromLocal(item.stamp);
    if (!moment)
        return; // an impossible stored date leaves the time of extraction
    const timespec times[2] = { { *moment, 0 }, { *moment, 0 } };
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

} // namespace

bool isCabinet(const std::filesystem::path& cabinet)
{
    TCabinetSession session;
    return session.open(cabinet.string(), cabinet.string()).ok();
}

Result<std::vector<TCabinetItem>> listCabinet(const std::filesystem::path& cabinet)
{
    TCabinetSession session;
    if (Status opened = session.open(cabinet.string(), cabinet.string()); !opened)
        return Result<std::vector<TCabinetItem>>::failure(opened.error());
    return session.items();
}

Status testCabinet(const std::filesystem::path& cabinet, const TProgress& progress)
{
    TCabinetSession session;
    if (Status opened = session.open(cabinet.string(), cabinet.string()); !opened)
        return opened;
    if (auto names = safeNames(session, cabinet); !names)
        return Status::failure(names.error());
    if (Status sized = checkDeclaredSize(session); !sized)
        return sized;
    session.io().setProgress(&progress, session.totalSize());
    for (std::size_t i = 0; i < session.items().size(); ++i)
        if (Status read = session.extract(i, TMspackIo::kDiscardName); !read)
            return read;
    return {};
}

Result<std::optional<std::string>> readCabinetFile(
    const std::filesystem::path& cabinet, const std::string& name, std::size_t maxBytes)
{
    using R = Result<std::optional<std::string>>;
    TCabinetSession session;
    if (Status opened = session.open(cabinet.string(), cabinet.string()); !opened)
        return R::failure(opened.error());
    for (std::size_t i = 0; i < session.items().size(); ++i) {
        if (session.items()[i].name != name)
            continue;
        if (session.items()[i].size > maxBytes)
            return R::failure("\"" + name + "\" in \"" + cabinet.string() + "\" is larger than expected.");
        // Unpacked beside nothing else: a private file of its own, read and removed.
        std::string path = (std::filesystem::temp_directory_path() / "plcab-XXXXXX").string();
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            return R::failure("A temporary file cannot be made: " + systemErrorText(errno));
        ::close(fd);
        const Status written = session.extract(i, path.c_str());
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (!written)
            return R::failure(written.error());
        return std::optional<std::string>(std::move(bytes));
    }
    return std::optional<std::string>();
}

Status extractCabinet(
    const std::filesystem::path& cabinet, const std::filesystem::path& targetFolder, const TProgress& progress)
{
    TCabinetSession session;
    if (Status opened = session.open(cabinet.string(), cabinet.string()); !opened)
        return opened;
    auto names = safeNames(session, cabinet);
    if (!names)
        return Status::failure(names.error());
    const auto& parts = names.value();
    if (parts.empty())
        return {};
    // Nothing is written unless all of it fits.
    if (Status sized = checkDeclaredSize(session); !sized)
        return sized;
    if (const auto free = freeBytes(targetFolder); free && session.totalSize() > *free)
        return Status::failure("There is not enough room for the files of \"" + cabinet.string() + "\": they need "
            + std::to_string(session.totalSize()) + " bytes, and " + std::to_string(*free) + " are free.");

    TExtractStaging staging;
    if (Status created = staging.create(targetFolder); !created)
        return created;
    // Refuse early what could not be moved into place, before the long part.
    for (const auto& entry : parts)
        if (Status free = staging.checkDestination(entry); !free)
            return free;

    session.io().setProgress(&progress, session.totalSize());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Result<std::filesystem::path> staged = staging.prepare(parts[i]);
        if (!staged)
            return Status::failure(staged.error());
        if (Status written = session.extract(i, staged.value().c_str()); !written)
            return written;
        setStoredTime(staged.value(), session.items()[i]);
    }

    // A name stored twice was staged twice; the later copy is the one that moves.
    std::set<std::string> moved;
    for (const auto& entry : parts) {
        if (!moved.insert(joinedParts(entry)).second)
            continue;
        if (Status placed = staging.moveIntoPlace(entry); !placed)
            return placed;
    }
    return {};
}

} // namespace pl
