// The help pages shipped in data/help: every help context the program opens has its
// section, and every link and picture of the pages leads somewhere.
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace pl::test {
namespace {

const std::string kShipped = PL_SHIPPED_DIR;

std::set<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(ShippedHelp, EveryContextOfTheHelpMenuAndTheWindowsHasItsSection)
{
    const std::string page = readFile(kShipped + "/help/index.html");
    const std::set<std::string> anchors = matches(page, R"re(id="([^"]+)")re");

    std::set<std::string> contexts = matches(readFile(kShipped + "/conf/help.xml"), R"re(contextid="(\d+)")re");
    EXPECT_GE(contexts.size(), 5u);
    // The windows built so far: the main window and its Home tab, the property
    // workspace and its pages, the portfolio options, the five calculators, the
    // backup utility and the updater.
    for (const char* context :
        { "40", "80", "87", "90", "100", "110", "120", "130", "140", "190", "200", "210", "220", "230", "260", "270" })
        contexts.insert(context);
    for (const std::string& context : contexts)
        EXPECT_TRUE(anchors.count("context-" + context)) << "no section for help context " << context;
}

TEST(ShippedHelp, LinksAndPicturesLeadSomewhere)
{
    const std::string page = readFile(kShipped + "/help/index.html");
    const std::set<std::string> anchors = matches(page, R"re(id="([^"]+)")re");
    for (const std::string& target : matches(page, R"re(href="#([^"]+)")re"))
        EXPECT_TRUE(anchors.count(target)) << "a link to the missing section " << target;

    const std::set<std::string> pictures = matches(page, R"re(<img src="([^"]+)")re");
    EXPECT_FALSE(pictures.empty());
    for (const std::string& picture : pictures) {
        const std::filesystem::path file = kShipped + "/help/" + picture;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << picture;
        EXPECT_EQ(readFile(file).substr(1, 3), "PNG") << picture;
    }
    // Every picture shipped is shown somewhere.
    for (const auto& entry : std::filesystem::directory_iterator(kShipped + "/help")) {
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(pictures.count(entry.path().filename().string())) << entry.path().filename();
        }
    }
}

} // namespace
} // namespace pl::test
