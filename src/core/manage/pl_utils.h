#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pl {

// The text with every character removed that is neither a digit nor ".": "$1,234.50"
// gives "1234.50", "12.5%" gives "12.5", "-7" gives "7".
std::string NumericText(std::string_view text);

// Periods per year of the display-period selectors "Weekly" … "Annually": 0 → 52,
// 1 → 26, 2 → 12, 3 → 4, 4 → 2, 5 → 1, anything else 0.
int PeriodsPerYear(int selectorIndex);

// The screen-fitting values, in units of 1/10000 except the font size.
struct TScreenScale {
    int32_t AspectScale = 10000;
    int32_t HeightScale = 10000;
    int32_t ScaledFontSize = 8;
};

// The screen scale before the main window is laid out. Without "FullScreen" the
// start values stay; with it, a 1024 × 768 shaped area is fitted to the primary
// monitor (less 30 pixels of height) and the scales follow from it.
TScreenScale InitialScreenScale(int monitorWidth, int monitorHeight, bool fullScreen);

} // namespace pl
