#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_writer.h"
#include "core/manage/property_package.h"
#include "core/model/guid.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Returns the entry names in a cabinet, sorted. If listing fails, it returns one parenthesised
// error string, so a failed comparison shows the reason.
std::vector<std::string> namesIn(const fs::path& cabinet)
{
    std::vector<std::string> names;
    const auto items = listCabinet(cabinet);
    if (!items)
        return { "(" + items.error() + ")" };
    for (const auto& item : items.value())
        names.push_back(item.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Stands in for the portfolio: each imported property gets a fresh ID and its folders.
class Portfolio {
public:
    explicit Portfolio(fs::path appFolder)
        : m_appFolder(std::move(appFolder))
    {
    }

    // The adder copies the packaged property into one rooted at the app folder and gives it a new
    // GUID. Portfolio keeps ownership, and the returned pointer stays valid while the Portfolio
    // lives.
    TPackagePropertyAdder adder()
    {
        return [this](const TCalculatorData& packaged) {
            auto property = std::make_unique<TCalculatorData>(m_appFolder);
            property->Assign(packaged);
            property->SetID(NewGUIDString());
            properties.push_back(std::move(property));
            return properties.back().get();
        };
    }

    std::vector<std::unique_ptr<TCalculatorData>> properties;

private:
    fs::path m_appFolder;
};

// A .plp extension in any case is kept as is. Any other extension, such as .cab, stays and .plp is
// appended.
TEST(PropertyPackage, NameGetsTheExtensionUnlessItHasItInAnyCase)
{
    EXPECT_EQ(packageFileName("/x/house"), "/x/house.plp");
    EXPECT_EQ(packageFileName("/x/house.PlP"), "/x/house.PlP");
    EXPECT_EQ(packageFileName("/x/house.plp"), "/x/house.plp");
    EXPECT_EQ(packageFileName("/x/house.cab"), "/x/house.cab.plp");
}

// The entry names use backslash separators, and png images are exported too. Importing the same
// package twice gives two properties with distinct new IDs. Each has its own copies of the
// attachments and the journal amount of 1234.5. The work folder under app/temp is empty
// afterwards.
TEST(PropertyPackage, ExportThenImportGivesAnEqualPropertyWithANewIdAndItsOwnAttachments)
{
    TempFolder temp;
    const fs::path app = temp.path();
    TCalculatorData property(app);
    property.SetID(NewGUIDString());
    property.SetTitle("12 Harbour St");
    property.BudgetData().PropertyCosts().SetPurchasePrice(500000_cur);
    property.ActualData().AddJournalItem(
        std::make_unique<TJournalItem>(NewGUIDString(), 45000.0, TJournalItemType(321), 1234.5_cur, "Rent", ""), false);
    writeFile(property.DocsFolder() / "lease.pdf", "lease");
    writeFile(property.ImagesFolder() / "front.jpg", "jpeg");
    writeFile(property.ImagesFolder() / "plan.png", "png");

    fs::create_directories(temp.file("out"));
    const auto exported = ExportPropertyPackage(app, property, temp.file("out/house"));
    ASSERT_TRUE(exported.ok()) << exported.error();
    EXPECT_EQ(exported.value(), temp.file("out/house.plp"));
    EXPECT_EQ(namesIn(exported.value()),
        (std::vector<std::string> { "docs\\lease.pdf", "images\\front.jpg", "images\\plan.png", "property.xml" }));

    Portfolio portfolio(app);
    for (int i = 0; i < 2; ++i) {
        const auto imported = ImportPropertyPackage(app, exported.value(), portfolio.adder());
        ASSERT_TRUE(imported.ok()) << imported.error();
    }
    ASSERT_EQ(portfolio.properties.size(), 2u);
    const TCalculatorData& first = *portfolio.properties[0];
    const TCalculatorData& second = *portfolio.properties[1];
    EXPECT_NE(first.ID(), property.ID());
    EXPECT_NE(first.ID(), second.ID());
    for (const TCalculatorData* copy : { &first, &second }) {
        EXPECT_EQ(copy->Title(), "12 Harbour St");
        EXPECT_EQ(copy->BudgetData().PropertyCosts().PurchasePrice(), 500000_cur);
        ASSERT_EQ(copy->ActualData().JournalItems().size(), 1u);
        EXPECT_EQ(copy->ActualData().JournalItems()[0]->Amount(), 1234.5_cur);
        EXPECT_EQ(readFile(copy->DocsFolder() / "lease.pdf"), "lease");
        EXPECT_EQ(readFile(copy->ImagesFolder() / "plan.png"), "png");
    }
    // Work folders are gone; nothing else was left in temp.
    EXPECT_TRUE(fs::is_empty(app / "temp"));
}

TEST(PropertyPackage, AnAttachmentWithTheLongestNameTravels)
{
    TempFolder temp;
    const fs::path app = temp.path();
    TCalculatorData property(app);
    property.SetID(NewGUIDString());
    // 246 characters plus ".pdf" make a 250-character file name that must survive the round trip.
    const std::string longName = std::string(246, 'l') + ".pdf";
    writeFile(property.DocsFolder() / longName, "lease");
    fs::create_directories(temp.file("out"));
    const auto exported = ExportPropertyPackage(app, property, temp.file("out/house"));
    ASSERT_TRUE(exported.ok()) << exported.error();
    Portfolio portfolio(app);
    const auto imported = ImportPropertyPackage(app, exported.value(), portfolio.adder());
    ASSERT_TRUE(imported.ok()) << imported.error();
    ASSERT_EQ(portfolio.properties.size(), 1u);
    EXPECT_EQ(readFile(portfolio.properties[0]->DocsFolder() / longName), "lease");
}

// The package holds only property.xml, and its property element has an empty value, so the source
// ID is not exported.
TEST(PropertyPackage, PropertyWithoutAttachmentsHoldsOnlyItsDocumentWithoutAnId)
{
    TempFolder temp;
    TCalculatorData property(temp.path());
    property.SetID(NewGUIDString());
    const auto exported = ExportPropertyPackage(temp.path(), property, temp.file("bare.plp"));
    ASSERT_TRUE(exported.ok()) << exported.error();
    EXPECT_EQ(namesIn(exported.value()), std::vector<std::string> { "property.xml" });

    ASSERT_TRUE(extractCabinet(exported.value(), temp.file("look")).ok());
    EXPECT_NE(readFile(temp.file("look/property.xml")).find("<property value=\"\">"), std::string::npos);
}

TEST(PropertyPackage, FilesThatAreNotPackagesCreateNoProperty)
{
    TempFolder temp;
    writeFile(temp.file("src/property.xml"), "<root><property value=\"\"/></root>");
    writeFile(temp.file("src/other.txt"), "x");
    writeFile(temp.file("src/notes.txt"), "x");
    writeFile(temp.file("plain.plp"), "this is not a cabinet");
    struct Case {
        const char* name;
        std::vector<TCabinetEntry> entries;
    };
    // Cabinets with an extra top-level file, a docs entry nested one folder deeper, and no
    // property.xml are each rejected.
    const std::vector<Case> cases = {
        { "extra.plp",
            { { temp.file("src/property.xml"), "property.xml" }, { temp.file("src/other.txt"), "other.txt" } } },
        { "nested.plp",
            { { temp.file("src/property.xml"), "property.xml" }, { temp.file("src/notes.txt"), "docs\\a\\b.txt" } } },
        { "nodoc.plp", { { temp.file("src/other.txt"), "docs\\other.txt" } } },
    };
    for (const auto& c : cases)
        ASSERT_TRUE(createCabinet(temp.file(c.name), c.entries).ok()) << c.name;

    // A plain text file and a path that does not exist must fail in the same way as the malformed
    // cabinets.
    for (const char* name : { "plain.plp", "extra.plp", "nested.plp", "nodoc.plp", "missing.plp" }) {
        Portfolio portfolio(temp.path());
        const auto imported = ImportPropertyPackage(temp.path(), temp.file(name), portfolio.adder());
        EXPECT_FALSE(imported.ok()) << name;
        EXPECT_FALSE(imported.error().empty()) << name;
        EXPECT_TRUE(portfolio.properties.empty()) << name;
    }
    // No failed import leaves a docs folder in the app folder.
    EXPECT_FALSE(fs::exists(temp.file("docs")));
}

} // namespace
} // namespace pl
