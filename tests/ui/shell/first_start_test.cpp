// The main window's first start with the example portfolio shipped: the question, and
// the tabs each answer leaves.
#include "core/manage/sample_portfolio.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"

#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;

void shipSample(const ProgramFolder& folder)
{
    std::filesystem::copy(
        std::string(PL_SHIPPED_DIR) + "/samples", folder.file("samples"), std::filesystem::copy_options::recursive);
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

// A "No" at the first start is not final: the Help menu adds the sample later, shows
// its tab and says so; while it is open a second request is answered in words.
TEST_F(FirstStart, TheHelpMenuAddsTheSampleLater)
{
    ProgramFolder folder;
    shipSample(folder);
    pl::test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { false };
    TFormPlensMain window(folder.path(), &prompts);
    ASSERT_EQ(tabTexts(window), (QStringList { "Home", "Portfolio" }));

    QAction* add = window.Actions().Action(QStringLiteral("actAddSamplePortfolio"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(pl::test::child<QMenu>(window, "mnuHelp").actions().contains(add));
    add->trigger();
    EXPECT_EQ(tabTexts(window), (QStringList { "Home", "Portfolio", "Sample portfolio" }));
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").currentIndex(), 2);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("sample portfolio"))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(folder.portfolios().size(), 2u);

    const size_t asked = prompts.shown.size();
    add->trigger();
    ASSERT_EQ(prompts.shown.size(), asked + 1);
    EXPECT_EQ(prompts.shown.back().text, "The sample portfolio is already open, on the tab \"Sample portfolio\".");
    EXPECT_EQ(folder.portfolios().size(), 2u);
}

} // namespace
