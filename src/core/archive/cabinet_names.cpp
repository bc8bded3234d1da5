#include "core/archive/cabinet_names.h"

namespace pl {

std::string cabinetEntryName(std::string_view folderPart, std::string_view fileName)
{
    std::string name(folderPart);
    for (char& c : name)
        if (c == '/')
            c = '\\';
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    if (!name.empty())
        name += '\\';
    name += fileName;
    return name;
}

TCabinetEntry cabinetEntry(const std::filesystem::path& source, std::string_view folderPart)
{
    return { source, cabinetEntryName(folderPart, source.filename().string()) };
}

std::optional<std::vector<std::string>> safeEntryParts(std::string_view name)
{
    if (name.empty() || name.front() == '\\' || name.front() == '/' || name.back() == '\\' || name.back() == '/'
        || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // "C:" reaches a drive's current folder on the system the format comes from.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':')
        return std::nullopt;

    std::vector<std::string> parts;
    std::string_view part;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // The last part names the file itself, so it cannot be "." ("docs\.").
    if (part == ".")
        return std::nullopt;
    return parts;
}

std::string latin1ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | byte >> 6);
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

bool hasNonAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace pl
