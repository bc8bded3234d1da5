#pragma once

#include <optional>
#include <string>

namespace pl {

class TAddress;

// The web look-ups of an address: a map service and a suburb statistics service, each
// a prefix from the preferences to which the percent-encoded address is appended.

// Whether text is an address a browser may be handed: "http://" or "https://" (any
// letter case), a host, and no blanks or control characters.
bool IsWebAddress(const std::string& text);

// The map service's address for address, with prefix (fallbackPrefix when prefix is
// empty); none when the prefix does not make a web address.
std::optional<std::string> MapLookupAddress(
    const TAddress& address, const std::string& prefix, const std::string& fallbackPrefix);

// The same for the suburb statistics service.
std::optional<std::string> StatsLookupAddress(
    const TAddress& address, const std::string& prefix, const std::string& fallbackPrefix);

} // namespace pl
