// The main window's first start with the example portfolio shipped: the question, and
// the tabs each answer leaves.
#include "core/manage/sample_portfolio.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"

#include <QTabWidget>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;

void shipSample(const ProgramFolder& folder)
{
    std::filesystem::create_directories(folder.file("samples"));
    std::filesystem::copy_file(
        std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml", pl::SamplePortfolioFileName(folder.root()));
}

QStringList tabTexts(const TFormPlensMain& window)
{
    const auto& tabs = pl::test::child<QTabWidget>(window, "pcBase");
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }
};

// Yes puts the example beside the investor's own first portfolio; No leaves only that.
// Either way the next start asks nothing.
TEST_F(FirstStart, TheAnswerDecidesWhetherTheSampleSitsBesideTheInvestorsPortfolio)
{
    struct Case {
        bool answer;
        QStringList tabs;
    };
    const std::vector<Case> cases = {
        { true, { "Home", "Sample portfolio", "Portfolio" } },
        { false, { "Home", "Portfolio" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? "Yes" : "No");
        ProgramFolder folder;
        shipSample(folder);
        {
            pl::test::ScriptedPrompts prompts;
            prompts.confirmAnswers = { c.answer };
            TFormPlensMain window(folder.path(), &prompts);
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].caption, "Sample portfolio");
            EXPECT_EQ(tabTexts(window), c.tabs);
            EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").currentIndex(), 0);
            EXPECT_EQ(folder.portfolios().size(), static_cast<size_t>(c.tabs.size() - 1));
        }
        pl::test::ScriptedPrompts prompts;
        TFormPlensMain window(folder.path(), &prompts);
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(tabTexts(window), c.tabs);
    }
}

} // namespace
