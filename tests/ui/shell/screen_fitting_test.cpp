/*
 * Checks the window-fitting arithmetic without a window. FitWindowToMonitor gives a size, a
 * position and a rescale flag for a monitor. RescaleValues and InitialScreenScale give scales in
 * ten-thousandths, so 10000 stands for 1.0. Each table row is one monitor whose expected values
 * are traced through these functions.
 */
#include "ui/widgets/screen_fitting.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFitting, WindowFollowsTheMonitor)
{
    const struct {
        int monitorWidth, monitorHeight;
        bool fullScreen;
        int width, height, left, top;
        bool rescale;
    } cases[] = {
        // A 1024 × 768 shape as tall as the monitor allows.
        { 1920, 1200, true, 1600, 1170, 160, 0, true },
        { 1280, 1024, true, 1280, 930, 0, 47, true },
        // Not taller than 768, or FullScreen off: at most 1024 × 738.
        { 1280, 1024, false, 1024, 738, 128, 143, false },
        { 1024, 768, true, 1024, 738, 0, 0, false },
        { 800, 600, false, 800, 570, 0, 0, false },
    };
    // Positions centre the window. On a 1920-wide monitor, left is (1920 − 1600) / 2 = 160. For
    // 1024 × 738 on 1280 × 1024, left is (1280 − 1024) / 2 = 128 and top is (1024 − 738) / 2 =
    // 143. Rescaling is asked for only in the two full-screen cases taller than 768.
    for (const auto& c : cases) {
        const pl::ui::TWindowFit fit = pl::ui::FitWindowToMonitor(c.monitorWidth, c.monitorHeight, c.fullScreen);
        EXPECT_EQ(fit.width, c.width) << c.monitorWidth << "x" << c.monitorHeight << " " << c.fullScreen;
        EXPECT_EQ(fit.height, c.height) << c.monitorWidth << "x" << c.monitorHeight;
        EXPECT_EQ(fit.left, c.left) << c.monitorWidth << "x" << c.monitorHeight;
        EXPECT_EQ(fit.top, c.top) << c.monitorWidth << "x" << c.monitorHeight;
        EXPECT_EQ(fit.rescale, c.rescale);
    }
}

TEST(ScreenFitting, RescaleValuesOfAFittedWindow)
{
    // 1600 / 1170 / 1.3333 = 1.02566 → 10257; 1170 × 1.0257 / 768 → 15626; 8 × 1.5626 → 12.
    const pl::ui::TScreenScale scale = pl::ui::RescaleValues(1600, 1170, 8);
    EXPECT_EQ(scale.AspectScale, 10257);
    EXPECT_EQ(scale.HeightScale, 15626);
    EXPECT_EQ(scale.ScaledFontSize, 12);
    // A zero window size leaves the font size as it was given.
    EXPECT_EQ(pl::ui::RescaleValues(0, 0, 7).ScaledFontSize, 7);
}

} // namespace

namespace {

TEST(ScreenFitting, InitialScreenScale)
{
    struct Case {
        int width, height;
        bool fullScreen;
        int32_t aspect, heightScale, font;
    };
    const Case cases[] = {
        { 1920, 1080, false, 10000, 10000, 8 },
        // Area 1024 × 738: 1024 / 738 / 1.3333 = 1.040677 …
        { 1024, 768, true, 10407, 10407, 8 },
        // Area 1440 × 1050: aspect 10286, height scale 1050 × 10286 / 738 = 14634.6.
        { 1920, 1080, true, 10286, 14635, 11 },
        // A portrait screen limits the width: area 800 × 570, height scale below 10000.
        { 800, 1280, true, 10527, 8131, 7 },
    };
    // Without full screen both scales stay at 10000. With the 1024 × 738 area the height scale
    // equals the aspect, since 738 × aspect / 738 is the aspect itself. In the portrait case, 800
    // / 570 / 1.3333 gives 10527, and 570 × 1.0527 / 738 gives 8131.
    for (const auto& c : cases) {
        const pl::ui::TScreenScale scale = pl::ui::InitialScreenScale(c.width, c.height, c.fullScreen);
        EXPECT_EQ(scale.AspectScale, c.aspect) << c.width << "x" << c.height;
        EXPECT_EQ(scale.HeightScale, c.heightScale) << c.width << "x" << c.height;
        EXPECT_EQ(scale.ScaledFontSize, c.font) << c.width << "x" << c.height;
    }
}

} // namespace
