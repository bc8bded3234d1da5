// The example portfolio shipped with the program: the first start's offer and what the
// sample holds once added.
#include "core/manage/program_session.h"
#include "core/manage/sample_portfolio.h"
#include "core/model/calculator_data.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace pl {
namespace {

namespace fs = std::filesystem;

const std::string kShipped = std::string(PL_SHIPPED_DIR) + "/samples";

// The sample as an installation holds it: the portfolio, its pictures and documents.
void shipSample(const test::ProgramFolder& program)
{
    fs::copy(kShipped, program.root() + "samples", fs::copy_options::recursive);
}

// The shipped attachments, as "images/ID/name" and "docs/ID/name".
std::vector<std::string> shippedAttachments()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kShipped)) {
        if (entry.is_regular_file() && entry.path().extension() != ".xml")
            names.push_back(fs::relative(entry.path(), kShipped).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
        // Each property has a picture and a document of its own, in its own folders.
        EXPECT_FALSE(program.files("images/" + property->ID()).empty()) << property->Title();
        EXPECT_FALSE(program.files("docs/" + property->ID()).empty()) << property->Title();
    }
    // Every shipped picture and document is laid in, byte for byte.
    for (const std::string& name : shippedAttachments())
        EXPECT_EQ(program.read(name), test::readFile(kShipped + "/" + name)) << name;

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

TEST(SamplePortfolio, AddedLaterOnRequestOnceAndNeverOverAFileThatIsThere)
{
    test::ProgramFolder program;
    shipSample(program);
    const std::vector<std::string> attachments = shippedAttachments();
    ASSERT_GE(attachments.size(), 3u);
    // A picture of the same name the user already has stays as it is.
    const std::string kept = attachments.back();
    program.write(kept, "the user's own");
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { false };
    TProgramSession session(program.root(), prompts);
    ASSERT_EQ(OfferSamplePortfolio(session.Portfolios(), prompts).value(), nullptr);
    EXPECT_TRUE(program.portfolios().empty());

    const Result<TPortfolio*> added = AddSamplePortfolio(session.Portfolios(), prompts);
    ASSERT_TRUE(added) << added.error();
    ASSERT_NE(added.value(), nullptr);
    EXPECT_EQ(added.value()->ID(), kSamplePortfolioID);
    EXPECT_EQ(prompts.shown.size(), 1u) << "asks nothing more than the first start did";
    EXPECT_EQ(program.portfolios().size(), 1u);
    EXPECT_EQ(program.read(kept), "the user's own");
    for (const std::string& name : attachments) {
        if (name != kept) {
            EXPECT_EQ(program.read(name), test::readFile(kShipped + "/" + name)) << name;
        }
    }

    // While it is open a second copy (the same property IDs, the same folders) is refused.
    const Result<TPortfolio*> again = AddSamplePortfolio(session.Portfolios(), prompts);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), "The sample portfolio is already open, on the tab \"Sample portfolio\".");
    EXPECT_EQ(program.portfolios().size(), 1u);

    // Deleted, it can come back.
    prompts.confirmAnswers = { true };
    ASSERT_TRUE(session.Portfolios().DeletePortfolio(kSamplePortfolioID));
    ASSERT_TRUE(AddSamplePortfolio(session.Portfolios(), prompts));
    EXPECT_EQ(program.portfolios().size(), 1u);

    // A copy without the sample says so and adds nothing.
    test::ProgramFolder bare;
    TProgramSession other(bare.root(), prompts);
    const Result<TPortfolio*> none = AddSamplePortfolio(other.Portfolios(), prompts);
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("no sample portfolio"), std::string::npos) << none.error();
    EXPECT_TRUE(bare.portfolios().empty());
}

TEST(SamplePortfolio, AnUnreadableSampleIsAFailureAndLeavesNoCopy)
{
    test::ProgramFolder program;
    shipSample(program);
    program.write("samples/Sample portfolio.xml", "<root><Portfolio>");
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { true };
    TProgramSession session(program.root(), prompts);
    const Result<TPortfolio*> added = OfferSamplePortfolio(session.Portfolios(), prompts);
    ASSERT_FALSE(added);
    EXPECT_TRUE(program.portfolios().empty());
    EXPECT_TRUE(session.Portfolios().Portfolios().empty());
    // Nor its pictures and documents.
    for (const std::string& name : shippedAttachments())
        EXPECT_FALSE(program.exists(name)) << name;
}

} // namespace
} // namespace pl
