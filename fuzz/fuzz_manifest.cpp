// Update manifests and signature files come from the network: any bytes must read as
// items (or none) and signatures must be refused, never crash or read out of bounds.
#include "core/update/installed_dates.h"
#include "core/update/manifest_stamp.h"
#include "core/update/minisign.h"
#include "core/update/update_offer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto items = pl::ParseManifest(text);
    for (const pl::TVersionRec& item : items) {
        // A name ends at the first "="; no field runs past its line.
        if (item.ItemName.find('=') != std::string::npos || item.ItemFile.find('\n') != std::string::npos
            || item.ItemFile.find(';') != std::string::npos || item.ReleaseDate < 0)
            std::abort();
    }
    const pl::TInstalledDates none("/nonexistent-plfuzz");
    (void)pl::SelectOfferedItems(items, none);

    // The date of a trusted comment is a plain count of seconds, never negative.
    if (const auto stamp = pl::ManifestTimestamp(text); stamp && *stamp < 0)
        std::abort();

    (void)pl::ParseMinisignKey(text);
    static const auto key = pl::ParseMinisignKey("RWSeFte4+YZgPp7HEdGfdhDYJBVarumfU7kQ5VCYFZNCZ3b/rhUlBEIg");
    if (key && pl::VerifyMinisign(key.value(), text, "data"))
        std::abort(); // nobody but the key's owner can sign
    return 0;
}
