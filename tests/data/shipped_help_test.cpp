// The help pages shipped in data/help: every entry of the help menu has its section,
// every section is reached from the contents, and every link and picture leads somewhere.
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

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

TEST(ShippedHelp, EveryEntryOfTheHelpMenuHasItsSection)
{
    const std::string page = readFile(kShipped + "/help/index.html");
    const std::set<std::string> anchors = matches(page, R"re(id="([^"]+)")re");
    const std::set<std::string> contexts = matches(readFile(kShipped + "/conf/help.xml"), R"re(contextid="(\d+)")re");
    EXPECT_GE(contexts.size(), 5u);
    for (const std::string& context : contexts)
        EXPECT_TRUE(anchors.count("context-" + context)) << "no section for help context " << context;
}

// The windows' own contexts are held against the page by the UI tests (HelpKeys); here
// every section must be found by following links from the contents.
TEST(ShippedHelp, EverySectionIsReachedFromTheContents)
{
    const std::string page = readFile(kShipped + "/help/index.html");
    // Each section runs from its anchor to the next one and links to other sections.
    std::map<std::string, std::set<std::string>> links;
    const std::regex anchor(R"re(id="(context-\d+)")re");
    std::vector<std::pair<std::string, std::size_t>> starts;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), anchor); it != std::sregex_iterator(); ++it)
        starts.emplace_back((*it)[1].str(), static_cast<std::size_t>(it->position()));
    ASSERT_FALSE(starts.empty());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : page.size();
        links[starts[i].first]
            = matches(page.substr(starts[i].second, end - starts[i].second), R"re(href="#([^"]+)")re");
    }
    std::set<std::string> reached { "context-10" };
    std::vector<std::string> open { "context-10" };
    while (!open.empty()) {
        const std::string section = open.back();
        open.pop_back();
        for (const std::string& target : links[section]) {
            if (reached.insert(target).second)
                open.push_back(target);
        }
    }
    for (const auto& [section, position] : starts)
        EXPECT_TRUE(reached.count(section)) << section << " is linked from nowhere the contents lead to";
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
