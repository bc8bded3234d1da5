#include "core/manage/property_manager.h"
#include "core/manage/property_transfer.h"
#include "support/failing_file_system.h"
#include "support/program_folder.h"
#include "support/property_titles.h"
#include "support/scripted_prompts.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace pl {
namespace {

using test::ProgramFolder;
using test::ScriptedPrompts;
using test::titlesOf;

// Two portfolios of one program folder: "From" with the properties A, B (with a
// document and two pictures) and C, and an empty "To".
struct TransferFixture : ::testing::Test {
    ProgramFolder program;
    ScriptedPrompts prompts;
    std::unique_ptr<TPropertiesDAO> fromStore = program.store("20070303140509.xml");
    std::unique_ptr<TPropertiesDAO> toStore = program.store("20070303140510.xml");
    TPropertyManager from { *fromStore, prompts };
    TPropertyManager to { *toStore, prompts };
    std::string sourceID;
    int32_t sourceTag = 0;

    TransferFixture()
    {
        for (const char* title : { "A", "B", "C" })
            from.NewProperty(nullptr)->SetTitle(title);
        const TCalculatorData& b = *from.PropertyList()[1];
        sourceID = b.ID();
        sourceTag = b.RuntimeTag();
        program.write("docs/" + sourceID + "/lease.pdf", "lease");
        program.write("images/" + sourceID + "/front.jpg", "jpeg");
        program.write("images/" + sourceID + "/notes.txt", "not a picture");
        EXPECT_TRUE(from.SavePortfolio());
        EXPECT_TRUE(to.SavePortfolio());
    }

    // The titles in the target file as a fresh start reads them.
    std::vector<std::string> titlesOnDisk(const std::string& file)
    {
        auto store = program.store(file);
        TPropertyManager manager(*store, prompts);
        return titlesOf(manager);
    }
};

TEST_F(TransferFixture, CopyAsksThenCopiesWithANewIDAndTheAttachments)
{
    prompts.confirmAnswers = { false };
    ASSERT_TRUE(CopyPropertyToPortfolio(from, sourceTag, to, prompts));
    EXPECT_TRUE(to.PropertyList().empty());

    prompts.confirmAnswers = { true };
    const Result<TCalculatorData*> copied = CopyPropertyToPortfolio(from, sourceTag, to, prompts);
    ASSERT_TRUE(copied && copied.value());
    const std::string id = copied.value()->ID();
    EXPECT_NE(id, sourceID);
    EXPECT_EQ(titlesOf(to), std::vector<std::string> { "B" });
    EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(program.files("docs/" + id), std::vector<std::string> { "lease.pdf" });
    EXPECT_EQ(program.files("images/" + id), std::vector<std::string> { "front.jpg" });
    EXPECT_TRUE(program.exists("docs/" + sourceID + "/lease.pdf"));
    EXPECT_EQ(prompts.texts(),
        (std::vector<std::string> {
            "Click Ok to copy this property", "Click Ok to copy this property", "Copy Complete" }));

    // Into its own portfolio, a copy duplicates the property.
    prompts.confirmAnswers = { true };
    ASSERT_TRUE(CopyPropertyToPortfolio(from, sourceTag, from, prompts));
    EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "B", "C", "B" }));
}

TEST_F(TransferFixture, MoveSavesTheCopyThenDeletesExactlyTheSource)
{
    // A later property with the source's title and one with its ID must stay.
    from.NewProperty(nullptr)->SetTitle("B");
    prompts.confirmAnswers = { true };
    const Result<TCalculatorData*> moved = MovePropertyToPortfolio(from, sourceTag, to, prompts);
    ASSERT_TRUE(moved && moved.value());
    const std::string id = moved.value()->ID();
    EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ(from.IndexOfProperty(sourceID), -1);
    EXPECT_EQ(titlesOf(to), std::vector<std::string> { "B" });
    // The copy is on disk before the source is gone from memory.
    EXPECT_EQ(titlesOnDisk("20070303140510.xml"), std::vector<std::string> { "B" });
    EXPECT_EQ(program.files("docs/" + id), std::vector<std::string> { "lease.pdf" });
    EXPECT_FALSE(program.exists("docs/" + sourceID));
    EXPECT_EQ(prompts.texts(), (std::vector<std::string> { "Click Ok to move this property", "Move Complete" }));
}

TEST_F(TransferFixture, MoveThatCannotSaveTheCopyLeavesBothPortfoliosAsTheyWere)
{
    prompts.confirmAnswers = { true };
    Result<TCalculatorData*> moved = static_cast<TCalculatorData*>(nullptr);
    {
        // The picture and the document are copied first; the third file is the portfolio.
        test::TFailingFileSystem full(test::TFailingFileSystem::Call::Write, ENOSPC, 3);
        moved = MovePropertyToPortfolio(from, sourceTag, to, prompts);
        EXPECT_TRUE(full.Fired());
    }
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().find("The property was not moved"), std::string::npos);
    EXPECT_TRUE(to.PropertyList().empty());
    EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_TRUE(program.exists("docs/" + sourceID + "/lease.pdf"));
    EXPECT_TRUE(titlesOnDisk("20070303140510.xml").empty());
    // The copy's folders went with it: only A's, B's and C's are left.
    const auto folders = std::filesystem::directory_iterator(program.root() + "docs");
    EXPECT_EQ(std::distance(std::filesystem::begin(folders), std::filesystem::end(folders)), 3);
}

TEST_F(TransferFixture, MoveWhosePictureCannotBeCopiedKeepsTheSourceAndItsFiles)
{
    prompts.confirmAnswers = { true };
    Result<TCalculatorData*> moved = static_cast<TCalculatorData*>(nullptr);
    {
        // The picture is the first file written: a full disk there used to leave the
        // copy without it, and the move then deleted the source's.
        test::TFailingFileSystem full(test::TFailingFileSystem::Call::Write, ENOSPC, 1);
        moved = MovePropertyToPortfolio(from, sourceTag, to, prompts);
        EXPECT_TRUE(full.Fired());
    }
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error(), "The property was not moved: \"front.jpg\" could not be copied.");
    EXPECT_TRUE(to.PropertyList().empty());
    EXPECT_TRUE(titlesOnDisk("20070303140510.xml").empty());
    EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(program.read("images/" + sourceID + "/front.jpg"), "jpeg");
    EXPECT_EQ(program.read("docs/" + sourceID + "/lease.pdf"), "lease");

    // With room again the move goes through with both files.
    prompts.confirmAnswers = { true };
    moved = MovePropertyToPortfolio(from, sourceTag, to, prompts);
    ASSERT_TRUE(moved && moved.value());
    EXPECT_EQ(program.files("images/" + moved.value()->ID()), std::vector<std::string> { "front.jpg" });
}

TEST_F(TransferFixture, QuestionsDeclinedOrOwnPortfolioChangeNothing)
{
    struct Case {
        const char* name;
        std::string targetCurrency;
        std::deque<bool> answers;
        bool toOwn;
        size_t questions;
    };
    const Case cases[] = {
        { "cancelled", "", { false }, false, 1 },
        { "other currency declined", "{EUR}", { true, false }, false, 2 },
        { "own portfolio", "", { true }, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        to.Header().BaseCurrencyID = c.targetCurrency;
        prompts.shown.clear();
        prompts.confirmAnswers = c.answers;
        const Result<TCalculatorData*> moved = MovePropertyToPortfolio(from, sourceTag, c.toOwn ? from : to, prompts);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved.value(), nullptr);
        EXPECT_EQ(prompts.shown.size(), c.questions);
        EXPECT_EQ(titlesOf(from), (std::vector<std::string> { "A", "B", "C" }));
        EXPECT_TRUE(to.PropertyList().empty());
    }
    // Accepting the unconverted amounts moves the property.
    prompts.confirmAnswers = { true, true };
    ASSERT_TRUE(MovePropertyToPortfolio(from, sourceTag, to, prompts).value());
    EXPECT_EQ(titlesOf(to), std::vector<std::string> { "B" });
}

} // namespace
} // namespace pl
