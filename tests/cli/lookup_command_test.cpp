// proplens-cli lookup: the addresses the Details page's look-up buttons open.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

TEST(LookupCommand, EncodesEveryByteAfterThePrefixAndRefusesOtherSchemes)
{
    const TJson out = runJson({ "lookup", "--street", "1 Main St\\nUnit 2", "--city", "Perth", "--postcode", "1234",
        "--maps-prefix", "https://maps.example/?q=", "--stats-prefix", "https://stats.example/" });
    EXPECT_EQ(out["mapSearch"].text, "1 Main St Unit 2 Perth 1234");
    EXPECT_EQ(out["map"].text,
        "https://maps.example/?q=%31%20%4D%61%69%6E%20%53%74%20%55%6E%69%74%20%32%20%50%65%72%74%68%20%31%32%33%34");
    EXPECT_EQ(out["statsSearch"].text, "1234");
    EXPECT_EQ(out["stats"].text, "https://stats.example/%31%32%33%34");

    const TJson refused = runJson(
        { "lookup", "--city", "Perth", "--maps-prefix", "file:///etc/", "--stats-prefix", "javascript:alert(1)//" });
    EXPECT_EQ(refused["map"].kind, TJson::Null);
    EXPECT_EQ(refused["stats"].kind, TJson::Null);

    // Left out, the prefixes are the built-in services.
    const TJson builtIn = runJson({ "lookup", "--city", "Perth" });
    EXPECT_EQ(builtIn["map"].text.rfind("https://", 0), 0u) << builtIn["map"].text;
    EXPECT_EQ(builtIn["stats"].text.rfind("http", 0), 0u) << builtIn["stats"].text;

    expectBadInput({ "lookup", "--town", "Perth" }, { "--town" });
    expectBadInput({ "lookup", "Perth" }, { "Perth" });
}

} // namespace
} // namespace pl::test
