#pragma once

#include "core/platform/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

// Signed update information is only ever replaced by newer: a genuine older manifest
// sent again (to hide the updates published since) is refused. The date is the one the
// manifest's signature vouches for, the "timestamp:" field of its trusted comment in
// seconds since 1970, as the minisign tool writes it ("timestamp:1700000000\tfile:...").

// The "timestamp:" field of a trusted comment (fields separated by tabs or spaces), or
// nothing when there is none or its value is not a plain decimal number.
std::optional<std::int64_t> ManifestTimestamp(std::string_view trustedComment);

// Accepts the manifest whose signature carries trustedComment for the installation in
// appFolder, and remembers its date in kAcceptedManifestFile when it is newer than the
// one remembered. Fails, with the reason, for a manifest older than the last one
// accepted, or without a date once a dated one was accepted. An undated manifest is
// accepted while none dated ever was, so publishers can move to dated ones.
Status AcceptManifestDate(const std::string& appFolder, std::string_view trustedComment);

} // namespace pl
