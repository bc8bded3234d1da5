#pragma once

#include <string>

namespace pl {

// The updater's log below the program folder: what the user is not shown (addresses,
// settings, library errors), for whoever sets up or supports the copy.
inline constexpr const char* kUpdateLogFile = "temp/PLUpdater.log";

// Appends one line, "yyyy-mm-dd hh:mm:ss UTC  " + text with its line breaks as " / ".
// Nothing for an empty text. A log that cannot be written is no reason to fail: the
// line is then lost. The log is never followed through a link.
void AppendUpdateLog(const std::string& appFolder, const std::string& text);

} // namespace pl
