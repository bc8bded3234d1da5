#include "core/update/update_offer.h"

#include "core/model/model_text.h"
#include "core/update/installed_dates.h"

namespace pl {

std::vector<TVersionRec> SelectOfferedItems(const std::vector<TVersionRec>& manifest, const TInstalledDates& installed)
{
    std::vector<TVersionRec> offered;
    for (size_t i = 0; i < manifest.size(); ++i) {
        const TVersionRec& item = manifest[i];
        bool repeated = false;
        for (size_t earlier = 0; earlier < i && !repeated; ++earlier)
            repeated = SameItemName(manifest[earlier].ItemName, item.ItemName);
        if (repeated || item.ReleaseDate <= 0 || installed.InstalledDate(item.ItemName) >= item.ReleaseDate)
            continue;
        if (item.ItemKind == ukExclusive)
            return { item };
        offered.push_back(item);
    }
    return offered;
}

int EffectiveKind(int manifestKind, const std::string& itemFile)
{
    if (manifestKind != ukReplaceFile && manifestKind != ukExclusive)
        return manifestKind;
    const size_t dot = itemFile.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : asciiLower(itemFile.substr(dot));
    if (extension == ".zip")
        return ukUnzip;
    if (extension == ".exe")
        return ukRunProgram;
    return manifestKind;
}

bool ShouldRecord(int manifestKind, int effectiveKind)
{
    return !(manifestKind == ukExclusive && effectiveKind == ukRunProgram);
}

std::string ItemTrustedComment(const TVersionRec& item)
{
    return item.ItemName + "=" + dateToText(item.ReleaseDate);
}

} // namespace pl
