/*
 * Unpacks a zip package held in memory in two passes. First, listEntries reads and checks every
 * entry (count, name, type, size, ratio and total) before anything is written. Then ExtractZip
 * writes each file into a staging folder inside the target through readEntry, checks every
 * destination, records the list of moves in the journal and moves the files into place. Progress
 * is counted in unpacked bytes against the total from the listing. parseZipForFuzz runs the same
 * opening, listing and reading, with the output discarded.
 */
#include "core/update/zip_extract.h"

#include "core/archive/cabinet_names.h"
#include "core/archive/extract_journal.h"
#include "core/archive/extract_staging.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <zip.h>

namespace pl {

namespace {

// Entries of at most 1 MiB are never tested against MaxRatio, so small, highly compressible files
// pass.
constexpr std::uint64_t kRatioFloor = 1ULL << 20;

// One entry as listed: its libzip index, stored name, checked path parts, unpacked size, and
// whether the stored mode has the owner's execute bit.
struct TZipEntry {
    zip_uint64_t index = 0;
    std::string name;
    std::vector<std::string> parts; // empty for a folder entry
    std::uint64_t size = 0;
    bool executable = false;
};

using TZipHandle = std::unique_ptr<zip_t, void (*)(zip_t*)>;

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only.
void discardZip(zip_t* archive)
{
    zip_discard(archive);
}

Result<TZipHandle> openZip(std::string_view bytes)
{
    using R = Result<TZipHandle>;
    if (bytes.empty()) // libzip reads no bytes as an empty archive
        return R::failure("the package is empty, not a zip archive");
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip does not take the buffer, so bytes must outlive the returned handle.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return R::failure("the package is not a zip archive");
    }
    // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive structure when
    // opening.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // libzip leaves the source to the caller when opening fails, so it is freed here; on
        // success the archive owns it.
        zip_source_free(source);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return R::failure("the package is not a readable zip archive (" + reason + ")");
    }
    zip_error_fini(&error);
    return TZipHandle(archive, discardZip);
}

// Reads every entry's name, size and kind, refusing the archive at the first entry
// that may not be unpacked.
Result<std::vector<TZipEntry>> listEntries(zip_t* archive, const TZipLimits& limits)
{
    using R = Result<std::vector<TZipEntry>>;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is libzip's error result.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.MaxEntries)
        return R::failure("the package holds too many entries");
    std::vector<TZipEntry> entries;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // Name, size and packed size must all be known, since the later checks each depend on one
        // of them.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &stat) != 0
            || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
            return R::failure("an entry of the package is unreadable");
        TZipEntry entry;
        entry.index = static_cast<zip_uint64_t>(i);
        entry.name = stat.name;
        entry.size = stat.size;
        const std::string refused = "the entry \"" + entry.name + "\" ";
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, entry.index, 0, &system, &attributes) != 0)
            return R::failure(refused + "is unreadable");
        // Only entries written on Unix carry a mode, in the upper 16 bits of the external
        // attributes. Any other system gives 0, which counts as a plain file.
        const mode_t mode = system == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributes >> 16) : 0;
        const mode_t type = mode & S_IFMT;
        const bool folder = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
        // A directory mode is accepted only on a name ending in a separator; links, devices and
        // other special types are always refused.
        if (type != 0 && type != S_IFREG && !(type == S_IFDIR && folder))
            return R::failure(refused + "is a link or another special file");
        std::string_view path = entry.name;
        // Trailing separators are cut, so "docs/" is checked as "docs".
        while (folder && !path.empty() && (path.back() == '/' || path.back() == '\\'))
            path.remove_suffix(1);
        const auto parts = safeEntryParts(path);
        if (!parts)
            return R::failure(refused + "would be written outside its folder");
        // Folder entries keep empty parts, which ExtractZip skips when writing and moving. A
        // folder entry with data is refused.
        if (!folder)
            entry.parts = *parts;
        else if (entry.size != 0)
            return R::failure(refused + "is unreadable");
        entry.executable = (mode & S_IXUSR) != 0;
        // Example: a 10 MiB entry packed into 40 KiB has a ratio of 256, above the default of 200,
        // and is refused. A packed size of 0 is taken as 1.
        if (entry.size > kRatioFloor && entry.size / std::max<zip_uint64_t>(stat.comp_size, 1) > limits.MaxRatio)
            return R::failure(refused + "is packed too tightly to be a genuine file");
        total += entry.size;
        // Both the single entry and the running total are held to MaxTotalBytes.
        if (entry.size > limits.MaxTotalBytes || total > limits.MaxTotalBytes)
            return R::failure("the package unpacks to more than its limit");
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Reads an entry through, handing its bytes to sink; fails on a checksum or size
// that does not match.
Status readEntry(zip_t* archive, const TZipEntry& entry, const std::function<bool(const char*, size_t)>& sink,
    const std::function<void(std::uint64_t)>& advanced)
{
    const Status broken = Status::failure("the entry \"" + entry.name + "\" is damaged");
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file)
        return broken;
    // Reads 64 KiB per call, into a buffer on the stack.
    char buffer[65536];
    std::uint64_t read = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        read += static_cast<std::uint64_t>(got);
        // Reading past the listed size stops at once, before the surplus reaches sink; a sink
        // returning false also fails the entry.
        if (read > entry.size || !sink(buffer, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
        advanced(static_cast<std::uint64_t>(got));
    }
    // zip_fclose runs in every case to release the file. A stream shorter than the listed size
    // also fails as damaged.
    ok = zip_fclose(file) == 0 && ok && read == entry.size;
    return ok ? Status() : broken;
}

} // namespace

Result<std::vector<std::string>> ExtractZip(std::string_view bytes, const std::string& target, TZipExec exec,
    const TProgress& progress, const TZipLimits& limits, const std::string& journalFile)
{
    using R = Result<std::vector<std::string>>;
    auto opened = openZip(bytes);
    if (!opened)
        return R::failure(opened.error());
    zip_t* archive = opened.value().get();
    auto listed = listEntries(archive, limits);
    if (!listed)
        return R::failure(listed.error());
    // The sum of all listed sizes, used as the total for progress.
    std::uint64_t total = 0;
    for (const TZipEntry& entry : listed.value())
        total += entry.size;

    TExtractStaging staging;
    if (Status created = staging.create(target); !created)
        return R::failure(created.error());
    TExtractJournal journal(journalFile);
    // The staging folder is noted in the journal before any file is unpacked.
    if (Status noted = journal.Staging(staging.folder(), target); !noted)
        return R::failure(noted.error());
    std::uint64_t done = 0;
    std::vector<std::string> written;
    for (const TZipEntry& entry : listed.value()) {
        if (entry.parts.empty())
            continue;
        reportProgress(progress, done, total, entry.name);
        auto path = staging.prepare(entry.parts);
        if (!path)
            return R::failure(path.error());
        // Because of trunc, a name stored twice is overwritten by its later copy.
        std::ofstream out(path.value(), std::ios::binary | std::ios::trunc);
        const Status read = readEntry(
            archive, entry,
            [&out](const char* data, size_t size) { return static_cast<bool>(out.write(data, std::streamsize(size))); },
            [&](std::uint64_t more) {
                done += more;
                reportProgress(progress, done, total, entry.name);
            });
        // Closed before out is tested, so a failed flush shows in its state.
        out.close();
        if (!read)
            return R::failure(read.error());
        if (!out)
            return R::failure("the entry \"" + entry.name + "\" could not be written to " + path.value().string());
        const bool executable = exec == TZipExec::All || entry.executable;
        // Permissions are set outright to 0755 or 0644; nothing else is taken from the stored
        // mode.
        std::filesystem::permissions(
            path.value(), executable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
        // written gets each file entry as it is unpacked, duplicates included.
        written.push_back(entry.name);
    }
    for (const TZipEntry& entry : listed.value()) {
        // Every destination is checked before the first move, so a conflict fails while nothing
        // has moved yet.
        if (Status free = entry.parts.empty() ? Status() : staging.checkDestination(entry.parts); !free)
            return R::failure(free.error());
    }
    // A name stored twice is unpacked twice into one staged file, which moves once.
    std::set<std::vector<std::string>> seen;
    std::vector<std::vector<std::string>> moves;
    for (const TZipEntry& entry : listed.value())
        if (!entry.parts.empty() && seen.insert(entry.parts).second)
            moves.push_back(entry.parts);
    // From here on a kill is finished by the next run: the staged set is complete.
    if (Status noted = journal.Moving(moves); !noted)
        return R::failure(noted.error());
    for (const auto& parts : moves) {
        if (Status placed = staging.moveIntoPlace(parts); !placed) {
            // The journal stays: the next run puts the rest in place rather than
            // leaving the program half old and half new.
            (void)staging.release();
            return R::failure(placed.error());
        }
    }
    // Reached only when every move succeeded.
    journal.Done();
    reportProgress(progress, total, total);
    return written;
}

int parseZipForFuzz(const std::uint8_t* data, std::size_t size)
{
    auto opened = openZip(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!opened)
        return 0;
    TZipLimits limits;
    // The total is capped at 16 MiB here, below the default of 1 GiB.
    limits.MaxTotalBytes = 1ULL << 24;
    auto listed = listEntries(opened.value().get(), limits);
    if (!listed)
        return 0;
    for (const TZipEntry& entry : listed.value())
        (void)readEntry(
            opened.value().get(), entry, [](const char*, size_t) { return true; }, [](std::uint64_t) {});
    return 0;
}

} // namespace pl
