#include "core/archive/cabinet_writer.h"

#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <zlib.h>

namespace pl {

namespace {

constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kFolderRecordSize = 8;
constexpr std::size_t kFileRecordSize = 16;
constexpr std::size_t kDataHeaderSize = 8;
constexpr std::uint16_t kCompressionMszip = 1;

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

struct FolderRecord {
    std::uint64_t spoolOffset = 0;
    std::uint32_t blocks = 0;
};

struct FileRecord {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t folderOffset = 0;
    std::uint16_t folder = 0;
    TDosDateTime stamp;
    std::uint16_t attributes = 0;
};

// Raised inside the builder to end the run with a cabinet error code.
struct BuildFailure {
    TCabinetError code;
};

// Builds one cabinet: compresses the sources into the spool file folder by folder,
// then writes the header, the folder and file tables and the spooled data.
class CabinetBuilder {
public:
    explicit CabinetBuilder(const TProgress& progress)
        : m_progress(progress)
    {
    }
    ~CabinetBuilder()
    {
        if (m_zInitialised)
            deflateEnd(&m_z);
    }
    CabinetBuilder(const CabinetBuilder&) = delete;
    CabinetBuilder& operator=(const CabinetBuilder&) = delete;

    void build(
        const std::filesystem::path& target, const std::vector<TCabinetEntry>& entries, std::optional<mode_t> mode)
    {
        if (entries.size() > 0xFFFF)
            throw BuildFailure { TCabinetError::ceCabinetFile };
        for (const auto& entry : entries) {
            if (entry.name.size() > kCabinetMaxNameBytes || !safeEntryParts(entry.name))
                throw BuildFailure { TCabinetError::ceOpenSource };
            struct stat st { };
            if (::lstat(entry.source.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                m_total += static_cast<std::uint64_t>(st.st_size);
        }
        startCompressor();
        openSpool(target);
        for (const auto& entry : entries)
            addFile(entry);
        closeFolder();
        writeCabinet(target, mode);
    }

private:
    void startCompressor()
    {
        // Raw deflate: the "CK" signature stands in for the zlib header. memLevel 9
        // keeps a block of incompressible input in as few stored blocks as possible.
        if (deflateInit2(&m_z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw BuildFailure { TCabinetError::ceAllocFail };
        m_zInitialised = true;
        m_block.resize(kCabinetBlockSize);
        m_previous.resize(kCabinetBlockSize);
        m_out.resize(kCabinetMaxCompressedBlock);
    }

    // The spool lies in the cabinet's own folder, which must have room for the cabinet
    // anyway: a small temporary folder elsewhere does not fail a large cabinet.
    void openSpool(const std::filesystem::path& target)
    {
        const std::filesystem::path folder
            = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        m_spool.reset(openNamelessFile(folder.string(), kCabinetSpoolPrefix));
        // No folder to put the cabinet in is the cabinet's failure, not the spool's.
        if (!m_spool.valid())
            throw BuildFailure { errno == ENOENT || errno == ENOTDIR ? TCabinetError::ceCabinetFile
                                                                     : TCabinetError::ceTempFile };
    }

    void addFile(const TCabinetEntry& entry)
    {
        // O_NONBLOCK keeps a named pipe from blocking the open; it is refused below. A
        // link is never followed: one put in a listed file's place after the listing
        // must not bring another file's bytes into the cabinet.
        UniqueFd source(::open(entry.source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        struct stat st { };
        if (!source.valid() || ::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode))
            throw BuildFailure { TCabinetError::ceOpenSource };

        if (m_folders.empty() || m_folderInput >= kCabinetFolderThreshold) {
            closeFolder();
            if (m_folders.size() == 0xFFFF)
                throw BuildFailure { TCabinetError::ceCabinetFile };
            m_folders.push_back({ m_spoolSize, 0 });
            m_folderInput = 0;
        }

        FileRecord record;
        record.name = entry.name;
        record.folder = static_cast<std::uint16_t>(m_folders.size() - 1);
        record.folderOffset = static_cast<std::uint32_t>(m_folderInput);
        record.stamp = dosDateTimeFromTime(st.st_mtim.tv_sec);
        record.attributes = cabinetAttributes(st.st_mode, entry.source.filename().string());
        if (hasNonAscii(entry.name))
            record.attributes |= kCabinetAttrUtf8Name;

        std::uint64_t size = 0;
        for (;;) {
            const ssize_t got = readFull(source.get(), m_block.data() + m_fill, kCabinetBlockSize - m_fill);
            if (got < 0)
                throw BuildFailure { TCabinetError::ceReadSource };
            if (got == 0)
                break;
            size += static_cast<std::uint64_t>(got);
            m_folderInput += static_cast<std::uint64_t>(got);
            if (size > 0xFFFFFFFFu || m_folderInput > kCabinetMaxFolderBytes)
                throw BuildFailure { TCabinetError::ceCabinetFile };
            m_fill += static_cast<std::size_t>(got);
            if (m_fill == kCabinetBlockSize)
                compressBlock();
            m_done += static_cast<std::uint64_t>(got);
            if (!reportProgress(m_progress, m_done, m_total < m_done ? m_done : m_total))
                throw BuildFailure { TCabinetError::ceUserAbort };
        }
        record.size = static_cast<std::uint32_t>(size);
        m_files.push_back(std::move(record));
    }

    // Compresses the buffered input into one CFDATA block. Every block is a complete
    // deflate stream, primed with the previous block so it may refer back into it.
    void compressBlock()
    {
        if (m_fill == 0)
            return;
        FolderRecord& folder = m_folders.back();
        if (folder.blocks == 0xFFFF)
            throw BuildFailure { TCabinetError::ceCabinetFile };

        if (deflateReset(&m_z) != Z_OK)
            throw BuildFailure { TCabinetError::ceCompression };
        if (m_previousFill > 0
            && deflateSetDictionary(&m_z, m_previous.data(), static_cast<uInt>(m_previousFill)) != Z_OK)
            throw BuildFailure { TCabinetError::ceCompression };
        m_out[0] = 'C';
        m_out[1] = 'K';
        m_z.next_in = m_block.data();
        m_z.avail_in = static_cast<uInt>(m_fill);
        m_z.next_out = m_out.data() + 2;
        m_z.avail_out = static_cast<uInt>(m_out.size() - 2);
        const int result = deflate(&m_z, Z_FINISH);
        std::size_t compressed = m_out.size() - m_z.avail_out;
        if (result == Z_OK || result == Z_BUF_ERROR) {
            // Incompressible input outgrew the block bound: store it as one final stored
            // block, which fits and still feeds the reader's dictionary.
            m_out[2] = 0x01;
            put16(&m_out[3], static_cast<std::uint32_t>(m_fill));
            put16(&m_out[5], static_cast<std::uint32_t>(~m_fill & 0xFFFF));
            std::memcpy(&m_out[7], m_block.data(), m_fill);
            compressed = 7 + m_fill;
        } else if (result != Z_STREAM_END) {
            throw BuildFailure { TCabinetError::ceCompression };
        }

        std::uint8_t header[kDataHeaderSize];
        put16(header + 4, static_cast<std::uint32_t>(compressed));
        put16(header + 6, static_cast<std::uint32_t>(m_fill));
        put32(header, cabinetChecksum(header + 4, 4, cabinetChecksum(m_out.data(), compressed, 0)));
        if (!writeAll(m_spool.get(), header, sizeof header) || !writeAll(m_spool.get(), m_out.data(), compressed))
            throw BuildFailure { TCabinetError::ceTempFile };
        m_spoolSize += sizeof header + compressed;
        ++folder.blocks;

        std::swap(m_previous, m_block);
        m_previousFill = m_fill;
        m_fill = 0;
    }

    void closeFolder()
    {
        if (m_folders.empty())
            return;
        compressBlock();
        // The next folder starts a fresh stream with an empty dictionary.
        m_previousFill = 0;
    }

    void writeCabinet(const std::filesystem::path& target, std::optional<mode_t> mode)
    {
        std::uint64_t fileTableSize = 0;
        for (const auto& file : m_files)
            fileTableSize += kFileRecordSize + file.name.size() + 1;
        const std::uint64_t filesOffset = kHeaderSize + kFolderRecordSize * m_folders.size();
        const std::uint64_t dataOffset = filesOffset + fileTableSize;
        const std::uint64_t cabinetSize = dataOffset + m_spoolSize;
        if (cabinetSize > kCabinetMaxSize)
            throw BuildFailure { TCabinetError::ceCabinetFile };

        std::vector<std::uint8_t> head(static_cast<std::size_t>(dataOffset), 0);
        std::memcpy(head.data(), "MSCF", 4);
        put32(&head[8], static_cast<std::uint32_t>(cabinetSize));
        put32(&head[16], static_cast<std::uint32_t>(filesOffset));
        head[24] = 3; // format version 1.3
        head[25] = 1;
        put16(&head[26], static_cast<std::uint32_t>(m_folders.size()));
        put16(&head[28], static_cast<std::uint32_t>(m_files.size()));
        put16(&head[32], kCabinetSetId);
        std::uint8_t* p = &head[kHeaderSize];
        for (const auto& folder : m_folders) {
            put32(p, static_cast<std::uint32_t>(dataOffset + folder.spoolOffset));
            put16(p + 4, folder.blocks);
            put16(p + 6, kCompressionMszip);
            p += kFolderRecordSize;
        }
        for (const auto& file : m_files) {
            put32(p, file.size);
            put32(p + 4, file.folderOffset);
            put16(p + 8, file.folder);
            put16(p + 10, file.stamp.date);
            put16(p + 12, file.stamp.time);
            put16(p + 14, file.attributes);
            std::memcpy(p + kFileRecordSize, file.name.data(), file.name.size());
            p += kFileRecordSize + file.name.size() + 1;
        }

        // The one atomic write of the program: synced, the folder synced, an existing
        // cabinet's mode kept, and the previous cabinet intact on any failure.
        bool spoolFailed = false;
        const Status written = writeFileAtomic(
            target.string(),
            [&](TFileSink& out) {
                out.write(head.data(), head.size());
                spoolFailed = !copySpool(out);
            },
            mode);
        if (spoolFailed)
            throw BuildFailure { TCabinetError::ceTempFile };
        if (!written)
            throw BuildFailure { TCabinetError::ceCabinetFile };
    }

    // Appends the spooled blocks to out; false (out abandoned) when the spool cannot be read.
    bool copySpool(TFileSink& out)
    {
        std::vector<std::uint8_t> buffer(1 << 16);
        std::uint64_t left = m_spoolSize;
        bool readable = ::lseek(m_spool.get(), 0, SEEK_SET) == 0;
        while (readable && left > 0) {
            const std::size_t want = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
            readable = readFull(m_spool.get(), buffer.data(), want) == static_cast<ssize_t>(want);
            if (readable)
                out.write(buffer.data(), want);
            left -= want;
        }
        if (!readable)
            out.fail(EIO);
        return readable;
    }

private:
    const TProgress& m_progress;
    z_stream m_z {};
    bool m_zInitialised = false;
    std::vector<std::uint8_t> m_block;
    std::vector<std::uint8_t> m_previous;
    std::vector<std::uint8_t> m_out;
    std::size_t m_fill = 0;
    std::size_t m_previousFill = 0;
    std::uint64_t m_folderInput = 0;
    std::vector<FolderRecord> m_folders;
    std::vector<FileRecord> m_files;
    UniqueFd m_spool;
    std::uint64_t m_spoolSize = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
};

} // namespace

Status createCabinet(const std::filesystem::path& target, const std::vector<TCabinetEntry>& entries,
    const TProgress& progress, std::optional<mode_t> mode)
{
    CabinetBuilder builder(progress);
    TCabinetError code = TCabinetError::ceNone;
    try {
        builder.build(target, entries, mode);
    } catch (const BuildFailure& failure) {
        code = failure.code;
    } catch (const std::bad_alloc&) {
        code = TCabinetError::ceAllocFail;
    }
    if (code == TCabinetError::ceNone)
        return {};
    return Status::failure(cabinetErrorText(code));
}

} // namespace pl
