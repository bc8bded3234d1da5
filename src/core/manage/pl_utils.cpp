#include "core/manage/pl_utils.h"

#include <algorithm>
#include <cmath>

#include "core/model/currency.h"

namespace pl {

std::string NumericText(std::string_view text)
{
    std::string result;
    for (char ch : text) {
        if ((ch >= '0' && ch <= '9') || ch == '.')
            result.push_back(ch);
    }
    return result;
}

int PeriodsPerYear(int selectorIndex)
{
    static constexpr int kPeriods[] = {52, 26, 12, 4, 2, 1};
    if (selectorIndex < 0 || selectorIndex >= static_cast<int>(std::size(kPeriods)))
        return 0;
    return kPeriods[selectorIndex];
}

TScreenScale InitialScreenScale(int monitorWidth, int monitorHeight, bool fullScreen)
{
    TScreenScale scale;
    if (!fullScreen || monitorWidth <= 0 || monitorHeight <= 30)
        return scale;
    // Rounding is to the nearest integer with ties to even throughout.
    const int32_t width = std::min(roundInt32(monitorHeight / 768.0L * 1024), monitorWidth);
    const int32_t height = std::min(roundInt32(width / 1024.0L * 768) - 30, monitorHeight - 30);
    if (height <= 0)
        return scale;
    scale.AspectScale = roundInt32(static_cast<long double>(width) / height / 1.3333L * 10000);
    // 738 here: the later rescaling of the main window divides by 768.
    scale.HeightScale = roundInt32(static_cast<long double>(height) * scale.AspectScale / 738);
    scale.ScaledFontSize = scale.HeightScale < 10000 ? 7 : static_cast<int32_t>(8LL * scale.HeightScale / 10000);
    return scale;
}

} // namespace pl
