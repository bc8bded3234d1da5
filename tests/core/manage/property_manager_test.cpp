/*
 * Tests the property manager against a portfolio file kept in a temporary program folder, covering
 * saving, reloading, creating, copying, wizard creation, deleting, renaming and the display
 * period. Each test opens a manager over the fixture's store and drives it. Many tests then reopen
 * the file through a new store to check what was actually written. ScriptedPrompts supplies queued
 * answers to confirmations and text questions and records every prompt shown, so the answers set
 * before a call must be in the order the questions are asked. Manager event callbacks are replaced
 * by lambdas that count or log notifications.
 */
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "support/program_folder.h"
#include "support/property_titles.h"
#include "support/scripted_prompts.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::ProgramFolder;
using test::ScriptedPrompts;
using test::titlesOf;

// Lists the entry names of one folder without recursing, and adds a trailing slash to subfolders
// so a copied subfolder is told apart from a file. The error_code overload does not throw, so a
// missing folder gives an empty set.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return names;
}

struct PortfolioFixture : ::testing::Test {
    ProgramFolder program;
    ScriptedPrompts prompts;
    // Initialised from program, which is declared before it, so the member order matters here.
    std::unique_ptr<TPropertiesDAO> store = program.store("20070303140509.xml");

    // The manager is built over whatever store the fixture holds at that moment.
    std::unique_ptr<TPropertyManager> open() { return std::make_unique<TPropertyManager>(*store, prompts); }

    // The manager of the file as a fresh start would read it.
    std::unique_ptr<TPropertyManager> reopen()
    {
        // Reassigning destroys the previous store object and reads the file again, so later checks
        // through store see the new object.
        store = program.store("20070303140509.xml");
        return open();
    }
};

// Twelve new properties get keys P000 to P011 in list order. The fourth is then deleted, and the
// next save reports progress once per remaining property, 1 to 11 of 11. After that save the keys
// are renumbered without a gap, P000 to P010, and a .bak copy of the previous file exists.
TEST_F(PortfolioFixture, KeysFollowTheListOrderAtEverySave)
{
    auto manager = open();
    EXPECT_TRUE(manager->PropertyList().empty());
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(manager->NewProperty(nullptr), nullptr);
    ASSERT_TRUE(manager->SavePortfolio());
    EXPECT_EQ(store->PropertyKeys().front(), "P000");
    EXPECT_EQ(store->PropertyKeys().back(), "P011");

    // Index 3 is the fourth property, and new properties are titled by their position, so its
    // title is "Property 4", which the last check relies on.
    const std::string removed = manager->PropertyList()[3]->ID();
    ASSERT_TRUE(manager->DeleteProperty(removed, false));
    std::vector<std::uint64_t> steps;
    // The callback returns true so the save keeps going.
    ASSERT_TRUE(manager->SavePortfolio([&](const TProgressStep& step) {
        EXPECT_EQ(step.Total, 11u);
        steps.push_back(step.Done);
        return true;
    }));
    EXPECT_EQ(steps, (std::vector<std::uint64_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i)
        expected.push_back(PropertyKey(static_cast<size_t>(i)));
    EXPECT_EQ(store->PropertyKeys(), expected);
    EXPECT_TRUE(fs::exists(store->Filename() + ".bak"));

    const std::vector<std::string> titles = titlesOf(*manager);
    auto loaded = reopen();
    EXPECT_EQ(titlesOf(*loaded), titles);
    EXPECT_EQ(loaded->IndexOfProperty(removed), -1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Property 4"), 0);
}

// The property's budget price is 300000 and its What If price is 250000. The save writes the
// budget value: the reloaded file holds 300000, while the property in memory stays in What If at
// 250000. The save asks for the active index exactly once.
TEST_F(PortfolioFixture, SavingWritesTheBudgetAndKeepsWhatIf)
{
    auto manager = open();
    TCalculatorData& property = *manager->NewProperty(nullptr);
    property.BudgetData().PropertyCosts().SetPurchasePrice(300000_cur);
    property.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    property.BudgetData().PropertyCosts().SetPurchasePrice(250000_cur);

    int activeAsked = 0;
    // The comma operator counts the call and then returns index 0.
    manager->Events().ActivePropertyIndex = [&] { return ++activeAsked, 0; };
    manager->Header().Title = "Saved";
    ASSERT_TRUE(manager->SavePortfolio());
    EXPECT_EQ(activeAsked, 1);
    EXPECT_EQ(property.WhatIfMode(), TCalculatorData::ModeWhatIf);
    EXPECT_EQ(property.BudgetData().PropertyCosts().PurchasePrice(), 250000_cur);

    auto loaded = reopen();
    EXPECT_EQ(loaded->Header().Version, 1);
    EXPECT_EQ(loaded->Header().Title, "Saved");
    ASSERT_EQ(loaded->PropertyList().size(), 1u);
    EXPECT_EQ(loaded->PropertyList()[0]->ID(), property.ID());
    EXPECT_EQ(loaded->PropertyList()[0]->BudgetData().PropertyCosts().PurchasePrice(), 300000_cur);
}

// SaveProperty updates only the named property inside the existing file. Before the call the file
// holds A, B and C at P000 to P002. In memory, B is gone, so C has moved to index 1 and D sits at
// index 2. The file still ends up as A, B, C2, D with keys P000 to P003. C's stored price is 0
// because its What If value of 99 is not saved. An unknown ID returns true and adds nothing.
TEST_F(PortfolioFixture, SavingOnePropertyLeavesTheOthersInTheFile)
{
    auto manager = open();
    for (const char* title : { "A", "B", "C" })
        manager->NewProperty(nullptr)->SetTitle(title);
    ASSERT_TRUE(manager->SavePortfolio());

    // B goes, C changes and enters What If, D is new: keys in memory have moved.
    TCalculatorData& c = *manager->PropertyList()[2];
    ASSERT_TRUE(manager->DeleteProperty(manager->PropertyList()[1]->ID(), false));
    c.SetTitle("C2");
    c.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    c.BudgetData().PropertyCosts().SetPurchasePrice(99_cur);
    TCalculatorData& d = *manager->NewProperty(nullptr);
    d.SetTitle("D");
    ASSERT_TRUE(manager->SaveProperty(c.ID()));
    ASSERT_TRUE(manager->SaveProperty(d.ID()));
    EXPECT_TRUE(manager->SaveProperty("{unknown}"));
    EXPECT_EQ(c.WhatIfMode(), TCalculatorData::ModeWhatIf);
    EXPECT_EQ(c.BudgetData().PropertyCosts().PurchasePrice(), 99_cur);

    auto loaded = reopen();
    EXPECT_EQ(titlesOf(*loaded), (std::vector<std::string> { "A", "B", "C2", "D" }));
    EXPECT_EQ(loaded->PropertyList()[2]->BudgetData().PropertyCosts().PurchasePrice(), 0_cur);
    EXPECT_EQ(store->PropertyKeys(), (std::vector<std::string> { "P000", "P001", "P002", "P003" }));
}

// A new property is titled "Property N", where N is the list size once it is added. After four
// properties the fifth is "Property 5". A copied source whose title is only spaces also gets a
// position title, "Property 6", but keeps its budget. A source with a real title keeps it.
TEST_F(PortfolioFixture, NewPropertiesAreTitledByTheirPosition)
{
    // The portfolio's defaults for new properties reach the budget.
    TCalculatorDefaults defaults;
    // The deposit percent is written to the store before the manager is opened, so a blank new
    // property picks it up.
    defaults.SetDepositPercent(35_cur);
    ASSERT_TRUE(store->WriteDefaults(defaults));

    auto manager = open();
    for (int i = 0; i < 4; ++i)
        manager->NewProperty(nullptr);
    TCalculatorData* blank = manager->NewProperty(nullptr);
    EXPECT_EQ(blank->Title(), "Property 5");
    EXPECT_EQ(blank->PropertyType(), ptAll);
    EXPECT_EQ(blank->BudgetData().PropertyCosts().DepositPercent(), 35_cur);

    // A standalone source that is outside the manager's list.
    TCalculatorData source({});
    source.SetTitle("   ");
    source.BudgetData().PropertyCosts().SetPurchasePrice(410000_cur);
    TCalculatorData* copy = manager->NewProperty(&source);
    EXPECT_EQ(copy->Title(), "Property 6");
    EXPECT_EQ(copy->BudgetData().PropertyCosts().PurchasePrice(), 410000_cur);

    source.SetTitle("Harbour View");
    EXPECT_EQ(manager->NewProperty(&source)->Title(), "Harbour View");

    // IDs are fresh and every property has its folders.
    std::set<std::string> ids;
    for (const auto& property : manager->PropertyList()) {
        ids.insert(property->ID());
        EXPECT_TRUE(fs::is_directory(program.images(property->ID())));
        EXPECT_TRUE(fs::is_directory(program.docs(property->ID())));
    }
    // Five blank properties plus two copies make seven, each with a distinct ID and both of its
    // folders.
    EXPECT_EQ(ids.size(), 7u);
}

TEST_F(PortfolioFixture, CopyTakesJpegPicturesAndEveryDocument)
{
    auto manager = open();
    TCalculatorData& source = *manager->NewProperty(nullptr);
    source.SetTitle("Original");
    const fs::path images = program.images(source.ID());
    const fs::path docs = program.docs(source.ID());
    for (const char* name : { "front.jpg", "plan.png", "BACK.JPG" })
        test::writeFile((images / name).string(), name);
    fs::create_directories(images / "old");
    test::writeFile((images / "old" / "inner.jpg").string(), "inner");
    for (const char* name : { "contract.pdf", "notes.txt", "noext" })
        test::writeFile((docs / name).string(), name);
    fs::create_directories(docs / "archive");
    test::writeFile((docs / "archive" / "old.pdf").string(), "old");

    TCalculatorData* copy = manager->NewProperty(&source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->ID(), source.ID());
    EXPECT_EQ(copy->Title(), "Original");
    EXPECT_EQ(filesIn(program.images(copy->ID())), (std::set<std::string> { "front.jpg", "BACK.JPG" }));
    EXPECT_EQ(filesIn(program.docs(copy->ID())), (std::set<std::string> { "contract.pdf", "notes.txt", "noext" }));
    EXPECT_EQ(test::readFile((program.images(copy->ID()) / "front.jpg").string()), "front.jpg");
    // The source keeps everything.
    EXPECT_EQ(filesIn(images).size(), 4u);

    // A source whose folders are gone is copied without attachments, and without
    // making folders for the source's ID.
    fs::remove_all(images);
    // With the source folders gone, the copy still gets empty folders for its own ID, and the
    // source's folders are not created again.
    fs::remove_all(docs);
    TCalculatorData* bare = manager->NewProperty(&source);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(fs::is_directory(program.images(bare->ID())));
    EXPECT_TRUE(filesIn(program.images(bare->ID())).empty());
    EXPECT_TRUE(filesIn(program.docs(bare->ID())).empty());
    EXPECT_FALSE(fs::exists(images));
    EXPECT_FALSE(fs::exists(docs));
}

// The wizard callback receives a prepared working copy. That copy is retitled by position, set to
// ptEvaluating, stripped of its image and history, put in budget mode, and keeps its budget
// values. Returning false discards it: nothing is added, OnPropertyAdded does not fire, no images
// or docs folders appear, and the source is unchanged. Returning true adds the property with the
// wizard's edits and a new ID.
TEST_F(PortfolioFixture, WizardWorksOnAPreparedCopy)
{
    auto manager = open();
    TCalculatorData& source = *manager->NewProperty(nullptr);
    source.SetTitle("Source");
    source.SetPropertyType(ptSold);
    source.DemographicData().PropertyDetails().SetImage("front.jpg");
    source.BudgetData().PropertyCosts().SetPurchasePrice(500000_cur);
    source.History().AddYear("2007", source.BudgetData(), source.ActualData(), 39447.9);
    int added = 0;
    manager->Events().OnPropertyAdded = [&](TCalculatorData&) { ++added; };

    const std::set<std::string> imagesBefore = filesIn(fs::path(program.root()) / "images");
    const std::set<std::string> docsBefore = filesIn(fs::path(program.root()) / "docs");
    bool shown = false;
    const auto cancel = [&](TCalculatorData& working) {
        shown = true;
        // The list holds one property, so the working copy takes the second position title.
        EXPECT_EQ(working.Title(), "Property 2");
        EXPECT_EQ(working.PropertyType(), ptEvaluating);
        EXPECT_EQ(working.DemographicData().PropertyDetails().Image(), "");
        EXPECT_TRUE(working.History().HistoryYears().empty());
        EXPECT_EQ(working.WhatIfMode(), TCalculatorData::ModeBudget);
        EXPECT_EQ(working.BudgetData().PropertyCosts().PurchasePrice(), 500000_cur);
        working.SetTitle("Changed in the wizard");
        return false;
    };
    EXPECT_EQ(manager->NewProperty(&source, cancel), nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(manager->PropertyList().size(), 1u);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(filesIn(fs::path(program.root()) / "images"), imagesBefore);
    EXPECT_EQ(filesIn(fs::path(program.root()) / "docs"), docsBefore);
    EXPECT_EQ(source.Title(), "Source");
    EXPECT_EQ(manager->NewProperty(nullptr,
                  [](TCalculatorData& working) {
                      // With no source, the working copy has no ID while the wizard runs.
                      EXPECT_EQ(working.ID(), "");
                      EXPECT_EQ(working.Title(), "Property 2");
                      return false;
                  }),
        nullptr);
    EXPECT_EQ(filesIn(fs::path(program.root()) / "images"), imagesBefore);

    TCalculatorData* created = manager->NewProperty(&source, [](TCalculatorData& working) {
        working.SetTitle("From the wizard");
        working.BudgetData().PropertyCosts().SetPurchasePrice(480000_cur);
        return true;
    });
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(created->Title(), "From the wizard");
    EXPECT_EQ(created->PropertyType(), ptEvaluating);
    EXPECT_TRUE(created->History().HistoryYears().empty());
    EXPECT_EQ(created->BudgetData().PropertyCosts().PurchasePrice(), 480000_cur);
    EXPECT_NE(created->ID(), source.ID());
    EXPECT_EQ(source.BudgetData().PropertyCosts().PurchasePrice(), 500000_cur);

    // A title blanked in the wizard is replaced.
    created = manager->NewProperty(nullptr, [](TCalculatorData& working) {
        working.SetTitle(" ");
        return true;
    });
    // The title blanked to a space is replaced by a position title. The list holds Source and the
    // first wizard property, so this is "Property 3".
    EXPECT_EQ(created->Title(), "Property 3");
}

// Declining the confirmation returns false and leaves the property and its files in place.
// Accepting, here by runtime tag, removes the property and both of its folders. The log shows two
// commit notifications before the removing and removed pair, and both carry index 0.
TEST_F(PortfolioFixture, DeletingAsksAndRemovesTheFolders)
{
    auto manager = open();
    TCalculatorData& first = *manager->NewProperty(nullptr);
    first.SetTitle("Corner Block");
    manager->NewProperty(nullptr);
    const std::string id = first.ID();
    test::writeFile((program.images(id) / "a.jpg").string(), "a");
    std::vector<std::string> seen;
    manager->Events().OnCommitEdits = [&] { seen.push_back("commit"); };
    manager->Events().OnPropertyRemoving
        = [&](TCalculatorData& p, size_t i) { seen.push_back("removing " + p.Title() + " " + std::to_string(i)); };
    manager->Events().OnPropertyRemoved = [&](size_t i) { seen.push_back("removed " + std::to_string(i)); };

    // Confirmation answers are used up in order, one per question.
    prompts.confirmAnswers = { false };
    EXPECT_FALSE(manager->DeleteProperty(id, true));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.texts()[0],
        "WARNING\r\rYou are about to delete property including all documents and images 'Corner Block'\r\r"
        "Are you sure you want to do this?\r\rTHIS CANNOT BE UNDONE!");
    EXPECT_EQ(manager->PropertyList().size(), 2u);
    EXPECT_TRUE(fs::exists(program.images(id) / "a.jpg"));

    prompts.confirmAnswers = { true };
    EXPECT_TRUE(manager->DeletePropertyByTag(first.RuntimeTag(), true));
    EXPECT_EQ(manager->PropertyList().size(), 1u);
    EXPECT_FALSE(fs::exists(program.images(id)));
    EXPECT_FALSE(fs::exists(program.docs(id)));
    EXPECT_EQ(seen, (std::vector<std::string> { "commit", "commit", "removing Corner Block 0", "removed 0" }));

    // Unknown IDs and tags do nothing.
    EXPECT_FALSE(manager->DeleteProperty("{unknown}", false));
    // An unknown tag maps to an empty ID.
    EXPECT_EQ(manager->PropertyIDForTag(-5), "");

    prompts.shown.clear();
    // The first DeleteAllProperties call uses the false answer and returns false. The second call
    // uses true, empties the list, fires OnPortfolioChanged and removes the folders.
    prompts.confirmAnswers = { false, true };
    EXPECT_FALSE(manager->DeleteAllProperties(true));
    EXPECT_EQ(prompts.texts()[0],
        "WARNING\r\rYou are about to delete 'ALL' properties!\r\rAre you sure you want to do this?\r\r"
        "THIS CANNOT BE UNDONE!");
    EXPECT_EQ(manager->PropertyList().size(), 1u);
    const std::string last = manager->PropertyList()[0]->ID();
    bool changed = false;
    manager->Events().OnPortfolioChanged = [&] { changed = true; };
    EXPECT_TRUE(manager->DeleteAllProperties(true));
    EXPECT_TRUE(manager->PropertyList().empty());
    EXPECT_TRUE(changed);
    EXPECT_FALSE(fs::exists(program.images(last)));
    EXPECT_EQ(prompts.shown.size(), 2u);
}

// Two entries in the file share one ID. Lookups by ID, and renaming by ID, act on the later entry
// at index 1, while a runtime tag still reaches the first entry. Deleting the first entry by tag
// leaves the shared folder, because the second still uses that ID. Deleting the second then
// removes the folder.
TEST_F(PortfolioFixture, DuplicateIDsActOnTheLaterProperty)
{
    const std::string id = "{0B0B0B0B-0000-4000-8000-000000000001}";
    // Raw XML is written straight to the store's file, and reopen reads it back.
    test::writeFile(store->Filename(),
        "<root><P000 value=\"" + id + "\"><Title value=\"First\"/></P000><P001 value=\"" + id
            + "\"><Title value=\"Second\"/></P001></root>");
    auto manager = reopen();
    ASSERT_EQ(titlesOf(*manager), (std::vector<std::string> { "First", "Second" }));
    EXPECT_EQ(manager->FindProperty(id)->Title(), "Second");
    EXPECT_EQ(manager->IndexOfProperty(id), 1);
    const int32_t firstTag = manager->PropertyList()[0]->RuntimeTag();
    EXPECT_EQ(manager->PropertyIDForTag(firstTag), id);

    prompts.textAnswers = { { true, "Renamed" } };
    EXPECT_TRUE(manager->RenameProperty(id));
    EXPECT_EQ(titlesOf(*manager), (std::vector<std::string> { "First", "Renamed" }));

    fs::create_directories(program.images(id));
    test::writeFile((program.images(id) / "shared.jpg").string(), "shared");
    // Deleting by tag removes the property of that tab; the folders stay while the
    // other property still uses them.
    EXPECT_TRUE(manager->DeletePropertyByTag(firstTag, false));
    EXPECT_EQ(titlesOf(*manager), (std::vector<std::string> { "Renamed" }));
    EXPECT_TRUE(fs::exists(program.images(id) / "shared.jpg"));
    EXPECT_TRUE(manager->DeleteProperty(id, false));
    EXPECT_FALSE(fs::exists(program.images(id)));
}

// With no queued text answer, the title stays "Property 1" and the call still returns true. An
// accepted empty answer sets an empty title and is not replaced, unlike in NewProperty.
// OnPropertyRenamed fires both times, and an unknown ID returns false.
TEST_F(PortfolioFixture, RenamingTakesTheAnswer)
{
    auto manager = open();
    TCalculatorData& property = *manager->NewProperty(nullptr);
    int renamed = 0;
    manager->Events().OnPropertyRenamed = [&](TCalculatorData&) { ++renamed; };

    EXPECT_TRUE(manager->RenamePropertyByTag(property.RuntimeTag()));
    // The prompt shows the current title in brackets as the default.
    EXPECT_EQ(prompts.transcript().back(), "Property Title | Enter a property Title [Property 1]");
    EXPECT_EQ(property.Title(), "Property 1");
    prompts.textAnswers = { { true, "" } };
    EXPECT_TRUE(manager->RenameProperty(property.ID()));
    EXPECT_EQ(property.Title(), "");
    EXPECT_EQ(renamed, 2);
    EXPECT_FALSE(manager->RenameProperty("{unknown}"));
}

// SetDisplayDivision reaches each existing property and its budget, and properties created later
// inherit it. BeginUpdate on each property holds back budget-change notifications, which stay at 0
// until EndUpdateAll releases one per property, giving 2.
TEST_F(PortfolioFixture, PropertiesFollowTheDisplayPeriod)
{
    auto manager = open();
    manager->NewProperty(nullptr);
    manager->SetDisplayDivision(12);
    EXPECT_EQ(manager->PropertyList()[0]->DisplayDivision(), 12);
    EXPECT_EQ(manager->PropertyList()[0]->BudgetData().DisplayDivision(), 12);
    EXPECT_EQ(manager->NewProperty(nullptr)->DisplayDivision(), 12);

    int notified = 0;
    for (const auto& property : manager->PropertyList()) {
        property->SetOnBudgetChange([&](TBaseObject*) { ++notified; });
        property->BeginUpdate();
        property->BudgetData().PropertyCosts().SetPurchasePrice(1000_cur);
    }
    EXPECT_EQ(notified, 0);
    manager->EndUpdateAll();
    EXPECT_EQ(notified, 2);
}

} // namespace
} // namespace pl
