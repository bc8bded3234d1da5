#include "core/manage/common_utils.h"

#include <cctype>
#include <string>

namespace pl {

int32_t randomRangeFromGUIDText(std::string_view guid)
{
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxBBBBBB}": the last six digits are bytes 13 to 15.
    if (guid.size() != 38 || guid.back() != '}')
        return 0;
    const std::string_view last = guid.substr(guid.size() - 7, 6);
    std::string digits;
    for (size_t i = 0; i < last.size(); i += 2) {
        int byte = 0;
        for (size_t j = i; j < i + 2; ++j) {
            if (!std::isxdigit(static_cast<unsigned char>(last[j])))
                return 0;
            byte = byte * 16 + (std::isdigit(static_cast<unsigned char>(last[j])) ? last[j] - '0' : std::toupper(last[j]) - 'A' + 10);
        }
        digits += std::to_string(byte);
    }
    // At most "255255255", which fits.
    return static_cast<int32_t>(std::stol(digits));
}

int32_t RandomRangeFromGUID()
{
    return randomRangeFromGUIDText(NewGUIDString());
}

} // namespace pl
