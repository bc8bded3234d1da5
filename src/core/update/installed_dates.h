#pragma once

#include "core/model/date.h"
#include "core/platform/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The dates of the update items applied to an installation, "conf/version.txt": one
// line name=dd/mm/yyyy per item ever applied. Names match ignoring ASCII letter case,
// as in the manifest.
class TInstalledDates {
public:
    // The file below the program folder.
    static std::string FileName(const std::string& appFolder);

    // Reads the file of the program folder; a missing or unreadable file holds nothing.
    explicit TInstalledDates(std::string appFolder);

    // The date recorded for the item, or 0 when the file, the name or a readable date
    // is missing.
    TDate InstalledDate(std::string_view name) const;

    // Records the item's date: its line is replaced (the first one of the name; later
    // ones are dropped) or added at the end, and every other line is kept. The file is
    // replaced atomically; on failure it is as it was and the status says why.
    Status Record(const std::string& name, TDate date);

private:
    std::string m_appFolder;
    std::vector<std::string> m_lines;
};

} // namespace pl
