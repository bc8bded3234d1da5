#pragma once

#include "core/archive/cabinet_types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The name of a file stored under a folder part: folderPart + "\" + fileName, or the
// file name alone when the folder part is empty. "/" in the folder part becomes "\"
// and trailing separators are dropped ("images\{ID}\" + "front.jpg" gives
// "images\{ID}\front.jpg").
std::string cabinetEntryName(std::string_view folderPart, std::string_view fileName);

// An entry for a file on disk stored under its own file name below folderPart.
TCabinetEntry cabinetEntry(const std::filesystem::path& source, std::string_view folderPart);

// The folder parts and the file name of a stored name, split at "\" or "/", or
// nothing when the name must not be extracted: empty; absolute ("\x", "/x", which
// covers UNC names "\\server\x"); starting with a drive ("C:x"); holding a ".." part
// or a NUL; or ending in a separator or a "." part. Empty and "." parts in between are dropped.
std::optional<std::vector<std::string>> safeEntryParts(std::string_view name);

// ISO-8859-1 text as UTF-8, the reading of names stored without the UTF-8 flag.
std::string latin1ToUtf8(std::string_view text);

// True when the text has a byte outside ASCII, so its stored name needs the UTF-8 flag.
bool hasNonAscii(std::string_view text);

} // namespace pl
