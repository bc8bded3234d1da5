#include "core/manage/web_lookup.h"

#include "core/model/address.h"

#include <algorithm>
#include <cctype>

namespace pl {

namespace {

bool startsWithIgnoringCase(const std::string& text, std::string_view start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::optional<std::string> checked(std::string url)
{
    if (!IsWebAddress(url))
        return std::nullopt;
    return url;
}

const std::string& chosen(const std::string& prefix, const std::string& fallbackPrefix)
{
    return prefix.empty() ? fallbackPrefix : prefix;
}

} // namespace

bool IsWebAddress(const std::string& text)
{
    size_t hostStart = 0;
    if (startsWithIgnoringCase(text, "https://"))
        hostStart = 8;
    else if (startsWithIgnoringCase(text, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= text.size() || text[hostStart] == '/' || text[hostStart] == '?' || text[hostStart] == '#')
        return false;
    return std::none_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte <= ' ' || byte == 0x7F;
    });
}

std::optional<std::string> MapLookupAddress(
    const TAddress& address, const std::string& prefix, const std::string& fallbackPrefix)
{
    return checked(address.MapAddress(chosen(prefix, fallbackPrefix)));
}

std::optional<std::string> StatsLookupAddress(
    const TAddress& address, const std::string& prefix, const std::string& fallbackPrefix)
{
    return checked(address.SuburbStatsAddress(chosen(prefix, fallbackPrefix)));
}

} // namespace pl
