#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/guid.h" // NewGUIDString

namespace pl {

// An upper bound for random tags: a new GUID's last three bytes (bytes 13, 14 and 15)
// written in decimal one after the other and read as one number (bytes 10, 255 and 3
// give 102553; three zero bytes give 0).
int32_t RandomRangeFromGUID();

// The same for a given GUID text in registry form; 0 when it is not one.
int32_t randomRangeFromGUIDText(std::string_view guid);

} // namespace pl
