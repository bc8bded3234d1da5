#include "core/calc/irr.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace pl {
namespace {

struct IrrCase {
    const char* name;
    std::vector<double> flows;
    int32_t signChanges;
    TIrrKind kind;
    double rate; // for ikRate
};

TEST(Irr, KnownFlows)
{
    const IrrCase cases[] = {
        { "one year", { -100, 110 }, 1, ikRate, 0.10 },
        { "zero years between", { -1000, 0, 0, 1331 }, 1, ikRate, 0.10 },
        { "yield with the money back", { -200000, 19000, 19000, 219000 }, 1, ikRate, 0.095 },
        { "money lost", { -100, 50 }, 1, ikRate, -0.50 },
        { "nothing at all back", { -100, 0, 0 }, 0, ikNone, 0 },
        { "only money in", { 100, 50, 0, 25 }, 0, ikNone, 0 },
        { "all zeros", { 0, 0, 0 }, 0, ikNone, 0 },
        { "zero at purchase", { 0, -100, 110 }, 1, ikRate, 0.10 },
        { "two rates, 10 % and 20 %", { -100, 230, -132 }, 2, ikNotUnique, 0 },
        { "sign changes but no crossing", { -100, 100, -100 }, 2, ikNone, 0 },
        // -100 + 50x - 10x^2 + 100x^3 only rises, so it crosses once.
        { "three changes, one rate", { -100, 50, -10, 100 }, 3, ikRate, 0.1586 },
    };
    for (const IrrCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SignChanges(c.flows), c.signChanges);
        const TIrrResult irr = InternalRateOfReturn(c.flows);
        EXPECT_EQ(irr.Kind, c.kind);
        if (c.kind != ikRate)
            continue;
        EXPECT_NEAR(NetPresentValue(c.flows, irr.Rate), 0.0, 1e-7);
        EXPECT_NEAR(irr.Rate, c.rate, 1e-4);
    }
}

TEST(Irr, PercentAndVerdict)
{
    EXPECT_EQ(IrrPercent({ ikRate, 0.123456789 }), 12.3457_cur);
    EXPECT_EQ(IrrVerdict({ ikRate, 0.1 }), "");
    EXPECT_EQ(IrrPercent({ ikNone, 0.5 }), 0_cur);
    EXPECT_EQ(IrrVerdict({ ikNone, 0 }), "none");
    EXPECT_EQ(IrrVerdict({ ikNotUnique, 0 }), "not unique");
}

TEST(Irr, NetPresentValueDiscountsEachYear)
{
    const std::vector<double> flows { -100, 55, 60.5 };
    EXPECT_NEAR(NetPresentValue(flows, 0.10), 0.0, 1e-9);
    EXPECT_NEAR(NetPresentValue(flows, 0.0), 15.5, 1e-9);
    EXPECT_TRUE(std::isnan(NetPresentValue(flows, -1.0)));
}

} // namespace
} // namespace pl
