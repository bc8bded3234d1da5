#include "core/update/installed_dates.h"

#include "core/platform/atomic_file.h"
#include "core/update/update_manifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pl {

namespace {

std::string_view nameOf(std::string_view line)
{
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

} // namespace

std::string TInstalledDates::FileName(const std::string& appFolder)
{
    return appFolder + "/conf/version.txt";
}

TInstalledDates::TInstalledDates(std::string appFolder)
    : m_appFolder(std::move(appFolder))
{
    std::ifstream in(FileName(m_appFolder), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            m_lines.push_back(line);
    }
}

TDate TInstalledDates::InstalledDate(std::string_view name) const
{
    for (const std::string& line : m_lines) {
        if (line.find('=') != std::string::npos && SameItemName(nameOf(line), name))
            return ParseUpdateDate(std::string_view(line).substr(line.find('=') + 1));
    }
    return 0;
}

Status TInstalledDates::Record(const std::string& name, TDate date)
{
    std::vector<std::string> lines;
    const std::string recorded = name + "=" + dateToText(date);
    bool placed = false;
    for (const std::string& line : m_lines) {
        if (line.find('=') == std::string::npos || !SameItemName(nameOf(line), name))
            lines.push_back(line);
        else if (!placed)
            lines.push_back(recorded);
        placed = placed || SameItemName(nameOf(line), name);
    }
    if (!placed)
        lines.push_back(recorded);
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << "\n";
    std::error_code ignored; // a folder that cannot be made fails the write below
    std::filesystem::create_directories(m_appFolder + "/conf", ignored);
    Status written = writeFileAtomic(FileName(m_appFolder), text.str());
    if (written)
        m_lines = std::move(lines);
    return written;
}

} // namespace pl
