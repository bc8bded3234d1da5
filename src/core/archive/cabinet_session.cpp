#include "core/archive/cabinet_session.h"

#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unordered_map>

namespace pl {

namespace {

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

TCabinetSession::TCabinetSession()
{
    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest == MSPACK_ERR_OK)
        m_decompressor = mspack_create_cab_decompressor(m_io.system());
}

TCabinetSession::~TCabinetSession()
{
    if (m_decompressor) {
        if (m_cabinet)
            m_decompressor->close(m_decompressor, m_cabinet);
        mspack_destroy_cab_decompressor(m_decompressor);
    }
}

Status TCabinetSession::open(const std::string& path, const std::string& displayName)
{
    m_path = path;
    m_displayName = displayName;
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0)
        m_sourceSize = static_cast<std::uint64_t>(st.st_size);
    return openName(m_path.c_str());
}

Status TCabinetSession::openMemory(const std::uint8_t* data, std::size_t size, const std::string& displayName)
{
    m_io.setMemory(data, size);
    m_displayName = displayName;
    m_sourceSize = size;
    return openName(TMspackIo::kMemoryName);
}

Status TCabinetSession::openName(const char* name)
{
    if (!m_decompressor)
        return Status::failure(std::strerror(ENOMEM));
    m_io.clearError();
    // The reader matches every file to its folder by walking the folder list, so
    // many folders times many files cost time before anything is read.
    {
        std::uint8_t header[36] {};
        if (readHeader(name, header) == sizeof header && std::memcmp(header, "MSCF", 4) == 0) {
            const std::uint64_t folders = header[26] | (header[27] << 8);
            const std::uint64_t files = header[28] | (header[29] << 8);
            if (folders * files > kMaxFolderFilePairs)
                return Status::failure("The cabinet file " + inQuotes(m_displayName)
                    + " is damaged or unsupported: it declares " + std::to_string(folders) + " folders and "
                    + std::to_string(files) + " files.");
        }
    }
    m_cabinet = m_decompressor->open(m_decompressor, name);
    if (!m_cabinet) {
        int error = m_decompressor->last_error(m_decompressor);
        if (m_io.systemError() == 0) {
            std::uint8_t header[36] {};
            const std::size_t got = readHeader(name, header);
            // A file shorter than a header fails as a short read; what it lacks is the signature.
            if (got < 4 || std::memcmp(header, "MSCF", 4) != 0)
                error = MSPACK_ERR_SIGNATURE;
            // libmspack refuses a cabinet without folders or files, which is what an empty
            // list of entries writes; it reads as holding nothing.
            else if (error == MSPACK_ERR_DATAFORMAT && got == sizeof header && header[26] == 0 && header[27] == 0
                && header[28] == 0 && header[29] == 0)
                return {};
        }
        return failure(error);
    }
    if (m_cabinet->flags & (MSCAB_HDR_PREVCAB | MSCAB_HDR_NEXTCAB))
        return Status::failure(
            "The cabinet file " + inQuotes(m_displayName) + " is part of a set of cabinets, which cannot be read.");
    std::unordered_map<const mscabd_folder*, int> folderIndex;
    int index = 0;
    for (const mscabd_folder* folder = m_cabinet->folders; folder; folder = folder->next)
        folderIndex.emplace(folder, index++);
    for (mscabd_file* file = m_cabinet->files; file; file = file->next) {
        TCabinetItem item;
        item.name
            = (file->attribs & MSCAB_ATTRIB_UTF_NAME) ? std::string(file->filename) : latin1ToUtf8(file->filename);
        item.size = file->length;
        item.stamp = { file->date_y, file->date_m, file->date_d, file->time_h, file->time_m, file->time_s, 0 };
        item.attributes = static_cast<std::uint16_t>(file->attribs);
        const auto found = folderIndex.find(file->folder);
        item.folder = found == folderIndex.end() ? index : found->second;
        m_files.push_back(file);
        m_items.push_back(std::move(item));
    }
    return {};
}

std::size_t TCabinetSession::readHeader(const char* name, std::uint8_t (&header)[36])
{
    mspack_system* system = m_io.system();
    mspack_file* file = system->open(system, name, MSPACK_SYS_OPEN_READ);
    if (!file)
        return 0;
    const int got = system->read(file, header, sizeof header);
    system->close(file);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::uint64_t TCabinetSession::totalSize() const
{
    std::uint64_t total = 0;
    for (const auto& item : m_items)
        total += item.size;
    return total;
}

Status TCabinetSession::extract(std::size_t index, const char* outputName)
{
    m_io.clearError();
    const int error = m_decompressor->extract(m_decompressor, m_files.at(index), outputName);
    return error == MSPACK_ERR_OK ? Status() : failure(error);
}

Status TCabinetSession::failure(int mspackError) const
{
    if (m_io.aborted())
        return Status::failure(cabinetErrorText(TCabinetError::ceUserAbort));
    if (m_io.systemError() != 0)
        return Status::failure(std::string(std::strerror(m_io.systemError())) + "\r" + m_io.failedPath());
    switch (mspackError) {
    case MSPACK_ERR_SIGNATURE:
        return Status::failure(inQuotes(m_displayName)
            + " is not a file Proplens made (a backup or a property package), or it is damaged.");
    case MSPACK_ERR_NOMEMORY:
        return Status::failure(std::strerror(ENOMEM));
    case MSPACK_ERR_CHECKSUM:
        return Status::failure(
            "The cabinet file " + inQuotes(m_displayName) + " is damaged: a block checksum does not match.");
    case MSPACK_ERR_DECRUNCH:
        return Status::failure(
            "The cabinet file " + inQuotes(m_displayName) + " is damaged: its compressed data cannot be decoded.");
    default:
        return Status::failure("The cabinet file " + inQuotes(m_displayName) + " is damaged or incomplete.");
    }
}

} // namespace pl
