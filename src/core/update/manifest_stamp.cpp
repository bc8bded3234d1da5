#include "core/update/manifest_stamp.h"

#include "core/platform/atomic_file.h"
#include "core/platform/installation_files.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>

namespace pl {

namespace {

constexpr std::string_view kTimestampField = "timestamp:";

std::optional<std::int64_t> plainNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string fileOf(const std::string& appFolder)
{
    return appFolder + "/" + kAcceptedManifestFile;
}

// The date remembered, or nothing when none (or nothing readable) was.
std::optional<std::int64_t> lastAccepted(const std::string& appFolder)
{
    std::ifstream in(fileOf(appFolder), std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ManifestTimestamp(line);
}

// The local date of a timestamp as the user reads dates, "dd/mm/yyyy hh:mm".
std::string dateText(std::int64_t seconds)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local {};
    char text[32] = "?";
    if (::localtime_r(&moment, &local))
        std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    return text;
}

} // namespace

std::optional<std::int64_t> ManifestTimestamp(std::string_view trustedComment)
{
    std::size_t start = 0;
    while (start <= trustedComment.size()) {
        const std::size_t end = trustedComment.find_first_of("\t ", start);
        const std::string_view field
            = trustedComment.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (field.starts_with(kTimestampField))
            return plainNumber(field.substr(kTimestampField.size()));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}

Status AcceptManifestDate(const std::string& appFolder, std::string_view trustedComment)
{
    const std::optional<std::int64_t> last = lastAccepted(appFolder);
    const std::optional<std::int64_t> signedAt = ManifestTimestamp(trustedComment);
    if (!signedAt) {
        if (last)
            return Status::failure("it carries no date, and update information dated " + dateText(*last)
                + " was accepted before; it may be an old copy sent again");
        return {};
    }
    if (last && *signedAt < *last)
        return Status::failure("it is dated " + dateText(*signedAt) + ", older than the update information dated "
            + dateText(*last) + " accepted before; it may be an old copy sent again");
    if (!last || *signedAt > *last) {
        // Not remembering it only leaves the older date in force; the manifest itself is sound.
        (void)writeFileAtomic(fileOf(appFolder), std::string(kTimestampField) + std::to_string(*signedAt) + "\n");
    }
    return {};
}

} // namespace pl
