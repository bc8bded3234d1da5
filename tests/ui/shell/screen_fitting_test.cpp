#include <gtest/gtest.h>

#include "ui/shell/screen_fitting.h"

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
        {1920, 1200, true, 1600, 1170, 160, 0, true},
        {1280, 1024, true, 1280, 930, 0, 47, true},
        // Not taller than 768, or FullScreen off: at most 1024 × 738.
        {1280, 1024, false, 1024, 738, 128, 143, false},
        {1024, 768, true, 1024, 738, 0, 0, false},
        {800, 600, false, 800, 570, 0, 0, false},
    };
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
    const pl::TScreenScale scale = pl::ui::RescaleValues(1600, 1170, 8);
    EXPECT_EQ(scale.AspectScale, 10257);
    EXPECT_EQ(scale.HeightScale, 15626);
    EXPECT_EQ(scale.ScaledFontSize, 12);
    EXPECT_EQ(pl::ui::RescaleValues(0, 0, 7).ScaledFontSize, 7);
}

} // namespace
