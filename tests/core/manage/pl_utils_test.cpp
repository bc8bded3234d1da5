#include "core/manage/pl_utils.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(PLUtils, NumericTextKeepsDigitsAndPoints)
{
    EXPECT_EQ(NumericText("$1,234.50"), "1234.50");
    EXPECT_EQ(NumericText("12.5%"), "12.5");
    EXPECT_EQ(NumericText("-7"), "7");
    EXPECT_EQ(NumericText(" 1 000 wks"), "1000");
    EXPECT_EQ(NumericText(""), "");
}

TEST(PLUtils, PeriodsPerYearFollowTheSelectors)
{
    const int expected[] = {52, 26, 12, 4, 2, 1, 0};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(PeriodsPerYear(index), expected[index]) << index;
    EXPECT_EQ(PeriodsPerYear(-1), 0);
}

TEST(PLUtils, InitialScreenScale)
{
    struct Case { int width, height; bool fullScreen; int32_t aspect, heightScale, font; };
    const Case cases[] = {
        {1920, 1080, false, 10000, 10000, 8},
        // Area 1024 × 738: 1024 / 738 / 1.3333 = 1.040677 …
        {1024, 768, true, 10407, 10407, 8},
        // Area 1440 × 1050: aspect 10286, height scale 1050 × 10286 / 738 = 14634.6.
        {1920, 1080, true, 10286, 14635, 11},
        // A portrait screen limits the width: area 800 × 570, height scale below 10000.
        {800, 1280, true, 10527, 8131, 7},
    };
    for (const auto& c : cases) {
        const TScreenScale scale = InitialScreenScale(c.width, c.height, c.fullScreen);
        EXPECT_EQ(scale.AspectScale, c.aspect) << c.width << "x" << c.height;
        EXPECT_EQ(scale.HeightScale, c.heightScale) << c.width << "x" << c.height;
        EXPECT_EQ(scale.ScaledFontSize, c.font) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace pl
