// proplens-cli global-settings.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> titles(const TJson& changed)
{
    std::vector<std::string> shown;
    for (const TJson& property : changed.items)
        shown.push_back(property["Title"].text);
    return shown;
}

TEST(GlobalSettingsCommand, BadInputWritesNothing)
{
    const TempFolder temp;
    const std::string file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string out = temp.file("out.xml");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { "global-settings", file, "--loan-rate", "5" }, "--out" },
        { { "global-settings", file, "--out", out, "--loan-rate", "abc" }, "--loan-rate" },
        { { "global-settings", file, "--out", out, "--loan-period", "2.5" }, "--loan-period" },
        { { "global-settings", file, "--out", out, "--loan-type", "balloon" }, "balloon" },
        { { "global-settings", file, "--out", out, "--equity-frequency", "4" }, "--equity-frequency" },
        { { "global-settings", file, "--out", out, "--type", "rented" }, "rented" },
        { { "global-settings", file, "--out", file, "--loan-rate", "5" }, "in place" },
        { { "global-settings", temp.file("missing.xml"), "--out", out }, "missing.xml" },
    };
    for (const auto& [args, part] : cases)
        expectBadInput(args, { "proplens-cli global-settings: ", part });
    EXPECT_FALSE(fs::exists(out));
}

TEST(GlobalSettingsCommand, ChangesShownPropertiesThatAreNotSold)
{
    const TempFolder temp;
    const std::string file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string out = temp.file("out.xml");
    const TJson before = runJson({ "figures", file });
    const TJson json = runJson(
        { "global-settings", file, "--out", out, "--type", "own", "--loan-rate", "5.5", "--occupancy", "50" });
    EXPECT_EQ(json["type"].text, "own");
    EXPECT_EQ(titles(json["changed"]), (std::vector<std::string> { "Worked example" }));
    const TJson after = runJson({ "figures", out });
    ASSERT_EQ(after["properties"].items.size(), before["properties"].items.size());
    for (size_t i = 0; i < after["properties"].items.size(); ++i) {
        const TJson& was = before["properties"][i]["budget"];
        const TJson& is = after["properties"][i]["budget"];
        const bool own = after["properties"][i]["Title"].text == "Worked example";
        EXPECT_EQ(is["LoanRate"].text, own ? "5.5000" : was["LoanRate"].text) << i;
        EXPECT_EQ(is["ExpectedOccupancy"].text, own ? "50" : was["ExpectedOccupancy"].text) << i;
        // Settings not given stay.
        EXPECT_EQ(is["LoanPeriod"].text, was["LoanPeriod"].text) << i;
    }
    // "all" leaves the sold property alone.
    const TJson all = runJson({ "global-settings", file, "--out", out, "--equity-rate", "8" });
    EXPECT_FALSE(titles(all["changed"]).empty());
    for (const std::string& title : titles(all["changed"]))
        EXPECT_NE(title, "Quote \" and, comma\ttab");
    // FILE is never changed.
    const TJson again = runJson({ "figures", file });
    for (size_t i = 0; i < before["properties"].items.size(); ++i)
        EXPECT_EQ(
            again["properties"][i]["budget"]["LoanRate"].text, before["properties"][i]["budget"]["LoanRate"].text);
}

} // namespace
} // namespace pl::test
