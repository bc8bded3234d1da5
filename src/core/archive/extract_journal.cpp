#include "core/archive/extract_journal.h"

#include "core/archive/cabinet_names.h"
#include "core/archive/extract_staging.h"
#include "core/platform/atomic_file.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace pl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "extract-journal 1";
constexpr const char* kStagingPrefix = ".extract-";
constexpr std::size_t kStagingNameSize = 15; // ".extract-" and six characters

// A path part or relative path on one line: "%" and line breaks written as "%25",
// "%0A" and "%0D", since a stored name may hold any of them.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const std::string code = text.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0A")
            out += '\n';
        else if (code == "0D")
            out += '\r';
        else
            return std::nullopt;
        i += 2;
    }
    return out;
}

// The parts of a relative path the journal holds, "/" between them: nothing for one
// that could reach outside the program folder.
std::optional<std::vector<std::string>> relativeParts(const std::string& line)
{
    const auto text = unescaped(line);
    if (!text || text->find('\\') != std::string::npos)
        return std::nullopt;
    auto parts = safeEntryParts(*text);
    if (!parts || parts->empty())
        return std::nullopt;
    return parts;
}

fs::path joined(const fs::path& base, const std::vector<std::string>& parts)
{
    fs::path path = base;
    for (const std::string& part : parts)
        path /= part;
    return path;
}

// Whether every part of the path below app is a real folder, no link among them: a
// journal must not reach out of the program folder through one.
bool realFolders(const fs::path& app, const std::vector<std::string>& parts)
{
    fs::path path = app;
    std::error_code ec;
    for (const std::string& part : parts) {
        path /= part;
        if (!fs::is_directory(fs::symlink_status(path, ec)))
            return false;
    }
    return true;
}

bool isStagingName(const std::string& name)
{
    return name.size() == kStagingNameSize && name.rfind(kStagingPrefix, 0) == 0;
}

// Removes the staging folders an extraction killed before its journal left directly
// in folder. Links are removed as names, never followed.
void removeStagingIn(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(it->path(), ignored);
        // remove_all takes a link away as a name, never what it names.
        if (isStagingName(it->path().filename().string()) && (fs::is_directory(status) || fs::is_symlink(status)))
            fs::remove_all(it->path(), ignored);
    }
}

void removeStaleStaging(const fs::path& app)
{
    removeStagingIn(app);
    std::error_code ec;
    for (fs::directory_iterator it(app, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (fs::is_directory(fs::symlink_status(it->path(), ignored)) && !isStagingName(it->path().filename().string()))
            removeStagingIn(it->path());
    }
}

} // namespace

TExtractJournal::TExtractJournal(std::string journalFile)
    : m_file(std::move(journalFile))
{
}

TExtractJournal::~TExtractJournal()
{
    // An extraction that ended before its moves took its staging along: nothing is
    // left to finish.
    if (!m_moving)
        Done();
}

Status TExtractJournal::Staging(const fs::path& staging, const fs::path& target)
{
    if (m_file.empty())
        return {};
    const fs::path base = fs::path(m_file).parent_path();
    m_staging = staging.lexically_relative(base);
    m_target = target.lexically_relative(base);
    return write(false, {});
}

Status TExtractJournal::Moving(const std::vector<std::vector<std::string>>& files)
{
    if (m_file.empty())
        return {};
    m_moving = true;
    return write(true, files);
}

void TExtractJournal::Done()
{
    m_moving = false;
    if (m_file.empty())
        return;
    std::error_code ignored;
    fs::remove(m_file, ignored);
}

Status TExtractJournal::write(bool moving, const std::vector<std::vector<std::string>>& files)
{
    std::string text = std::string(kHeader) + "\n";
    text += "staging " + escaped(m_staging.generic_string()) + "\n";
    text += "target " + escaped(m_target.generic_string()) + "\n";
    if (moving) {
        text += "moving\n";
        for (const auto& parts : files) {
            std::string line;
            for (const std::string& part : parts)
                line += (line.empty() ? "" : "/") + part;
            text += "file " + escaped(line) + "\n";
        }
        text += "end\n";
    }
    return writeFileAtomic(
        m_file, [&text](TFileSink& out) { out.write(text); }, mode_t { 0600 });
}

Status CompleteInterruptedExtraction(const std::string& appFolder)
{
    const fs::path app(appFolder);
    const fs::path journal = app / kExtractJournalName;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(journal, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        fs::remove(journal, ec); // not ours: taken away, never followed
    } else if (fs::exists(status)) {
        std::ifstream in(journal, std::ios::binary);
        std::string line;
        std::optional<std::vector<std::string>> staging;
        std::optional<std::vector<std::string>> target;
        std::vector<std::vector<std::string>> files;
        bool moving = false;
        bool complete = false;
        bool sound = std::getline(in, line) && line == kHeader;
        while (sound && std::getline(in, line)) {
            if (line.rfind("staging ", 0) == 0)
                sound = (staging = relativeParts(line.substr(8))).has_value();
            else if (line.rfind("target ", 0) == 0)
                sound = (target = relativeParts(line.substr(7))).has_value();
            else if (line == "moving")
                moving = true;
            else if (line.rfind("file ", 0) == 0) {
                auto parts = relativeParts(line.substr(5));
                sound = parts.has_value();
                if (parts)
                    files.push_back(std::move(*parts));
            } else if (line == "end")
                complete = true;
            else
                sound = false;
        }
        // The staging must be one of ours, directly in the target.
        sound = sound && staging && target && staging->size() == target->size() + 1
            && std::equal(target->begin(), target->end(), staging->begin()) && isStagingName(staging->back());
        // Acted on only through real folders of the program folder.
        if (sound && realFolders(app, *staging)) {
            const fs::path stagingPath = joined(app, *staging);
            if (moving && complete) {
                TExtractStaging resumed;
                if (Status adopted = resumed.adopt(joined(app, *target), stagingPath); !adopted)
                    return adopted;
                for (const auto& parts : files) {
                    const fs::path staged = joined(stagingPath, parts);
                    // Moved before the kill: already in place.
                    if (!fs::is_regular_file(fs::symlink_status(staged, ec)))
                        continue;
                    if (Status placed = resumed.moveIntoPlace(parts); !placed)
                        return Status::failure("An update stopped half-way could not be finished: " + placed.error());
                }
            } else {
                std::error_code ignored;
                fs::remove_all(stagingPath, ignored);
            }
        }
        fs::remove(journal, ec);
    }
    removeStaleStaging(app);
    return {};
}

} // namespace pl
