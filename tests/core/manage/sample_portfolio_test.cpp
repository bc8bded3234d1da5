// The example portfolio shipped with the program: the first start's offer and what the
// sample holds once added.
#include "core/manage/program_session.h"
#include "core/manage/sample_portfolio.h"
#include "core/model/calculator_data.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pl {
namespace {

namespace fs = std::filesystem;

const std::string kShippedSample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";

void shipSample(const test::ProgramFolder& program)
{
    fs::create_directories(program.root() + "samples");
    fs::copy_file(kShippedSample, SamplePortfolioFileName(program.root()));
}

TEST(SamplePortfolio, YesAddsACopyThatLoadsWithBothProperties)
{
    test::ProgramFolder program;
    shipSample(program);
    const std::string shipped = test::readFile(SamplePortfolioFileName(program.root()));
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { true };
    TProgramSession session(program.root(), prompts);

    const Result<TPortfolio*> added = OfferSamplePortfolio(session.Portfolios(), prompts);
    ASSERT_TRUE(added) << added.error();
    ASSERT_NE(added.value(), nullptr);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, "Sample portfolio");
    EXPECT_TRUE(prompts.shown[0].yesNo);

    // A copy in data/, named like any new portfolio; the shipped file stays as it was.
    ASSERT_EQ(program.portfolios().size(), 1u);
    EXPECT_EQ(program.portfolios()[0].size(), std::string("yyyymmddhhmmss.xml").size());
    EXPECT_EQ(test::readFile(SamplePortfolioFileName(program.root())), shipped);

    const TPortfolio& sample = *added.value();
    EXPECT_EQ(sample.Header().Title, "Sample portfolio");
    const auto& properties = sample.PropertyManager().PropertyList();
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0]->PropertyType(), ptOwn);
    EXPECT_EQ(properties[0]->History().HistoryYears().size(), 3u);
    EXPECT_FALSE(properties[0]->ActualData().JournalItems().empty());
    EXPECT_EQ(properties[1]->PropertyType(), ptEvaluating);
    for (const auto& property : properties) {
        EXPECT_NE(property->Title().find("(sample)"), std::string::npos) << property->Title();
        EXPECT_GT(property->BudgetData().Rent().WeeklyRent(), Currency());
    }

    // Removable like any portfolio.
    prompts.confirmAnswers = { true };
    ASSERT_TRUE(session.Portfolios().DeletePortfolio(sample.ID()));
    EXPECT_TRUE(program.portfolios().empty());
}

TEST(SamplePortfolio, OfferedOnlyOnAFirstStartThatShipsIt)
{
    struct Case {
        const char* name;
        bool ship;
        const char* existingFile; // in data/, or none
        bool answer;
        size_t questions;
        size_t portfolios;
    };
    const std::vector<Case> cases = {
        { "No leaves the data folder empty", true, nullptr, false, 1, 0 },
        { "no sample shipped: no question", false, nullptr, true, 0, 0 },
        { "a portfolio already there", true, "20200101000000.xml", true, 0, 1 },
        // Its owner restores it from a backup; an example in its place would only confuse.
        { "a damaged portfolio counts", true, "20200202000000.xml", true, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramFolder program;
        if (c.ship)
            shipSample(program);
        if (c.existingFile)
            test::writeFile(program.data() + c.existingFile,
                std::string(c.existingFile).starts_with("2020010")
                    ? "<root><Portfolio><ID value=\"{A}\"/><Version value=\"1\"/></Portfolio></root>"
                    : "not xml at all");
        test::ScriptedPrompts prompts;
        prompts.confirmAnswers = { c.answer };
        TProgramSession session(program.root(), prompts);
        const Result<TPortfolio*> added = OfferSamplePortfolio(session.Portfolios(), prompts);
        ASSERT_TRUE(added);
        EXPECT_EQ(added.value(), nullptr);
        EXPECT_EQ(prompts.shown.size(), c.questions);
        EXPECT_EQ(program.portfolios().size(), c.portfolios);
    }
}

TEST(SamplePortfolio, AnUnreadableSampleIsAFailureAndLeavesNoCopy)
{
    test::ProgramFolder program;
    program.write("samples/Sample portfolio.xml", "<root><Portfolio>");
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { true };
    TProgramSession session(program.root(), prompts);
    const Result<TPortfolio*> added = OfferSamplePortfolio(session.Portfolios(), prompts);
    ASSERT_FALSE(added);
    EXPECT_TRUE(program.portfolios().empty());
    EXPECT_TRUE(session.Portfolios().Portfolios().empty());
}

} // namespace
} // namespace pl
