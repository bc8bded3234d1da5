#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(CabinetNames, UnsafeNamesAreRefused)
{
    const char* refused[] = {
        "",
        "..",
        "..\\evil.txt",
        "../evil.txt",
        "docs\\..\\..\\evil.txt",
        "docs/../../evil.txt",
        "docs\\..",
        "\\evil.txt",
        "/etc/passwd",
        "\\\\server\\share\\evil.txt",
        "//server/share/evil.txt",
        "C:\\evil.txt",
        "c:evil.txt",
        "Z:/evil.txt",
        "docs\\",
        "docs/",
        ".",
        "docs\\.",
    };
    for (const char* name : refused)
        EXPECT_FALSE(safeEntryParts(name)) << name;
    EXPECT_FALSE(safeEntryParts(std::string("docs\\a\0b", 8)));
}

TEST(CabinetNames, SafeNamesSplitAtEitherSeparator)
{
    struct Case {
        const char* name;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        { "property.xml", { "property.xml" } },
        { "docs\\lease.pdf", { "docs", "lease.pdf" } },
        { "images/{1}/front.jpg", { "images", "{1}", "front.jpg" } },
        { "images\\{1}\\\\front.jpg", { "images", "{1}", "front.jpg" } },
        { "a\\.\\b", { "a", "b" } },
        { "..a\\b..", { "..a", "b.." } },
        { ".hidden", { ".hidden" } },
        { "Küche.jpg", { "Küche.jpg" } },
        { "notes:1.txt", { "notes:1.txt" } },
    };
    for (const auto& c : cases) {
        const auto parts = safeEntryParts(c.name);
        ASSERT_TRUE(parts) << c.name;
        EXPECT_EQ(*parts, c.parts) << c.name;
    }
}

TEST(CabinetNames, EntryNamesJoinTheFolderPartWithOneBackslash)
{
    EXPECT_EQ(cabinetEntryName("", "property.xml"), "property.xml");
    EXPECT_EQ(cabinetEntryName("docs", "lease.pdf"), "docs\\lease.pdf");
    EXPECT_EQ(cabinetEntryName("images\\{ID}\\", "front.jpg"), "images\\{ID}\\front.jpg");
    EXPECT_EQ(cabinetEntryName("images/{ID}/", "front.jpg"), "images\\{ID}\\front.jpg");
    EXPECT_EQ(cabinetEntry("/x/data/2007.xml", "data").name, "data\\2007.xml");
}

TEST(CabinetNames, Latin1NamesBecomeUtf8)
{
    EXPECT_EQ(latin1ToUtf8("K\xFC"
                           "che"),
        "Küche");
    EXPECT_EQ(latin1ToUtf8("plain"), "plain");
    EXPECT_TRUE(hasNonAscii("Küche"));
    EXPECT_FALSE(hasNonAscii("Kueche"));
}

TEST(CabinetFormat, ErrorTexts)
{
    EXPECT_EQ(cabinetErrorText(0), "No error");
    EXPECT_EQ(cabinetErrorText(TCabinetError::ceOpenSource), "Failure opening file to be stored in cabinet");
    EXPECT_EQ(cabinetErrorText(TCabinetError::ceReadSource), "Failure reading file to be stored in cabinet");
    EXPECT_EQ(cabinetErrorText(3), "Insufficient memory in FCI");
    EXPECT_EQ(cabinetErrorText(4), "Could not create a temporary file");
    EXPECT_EQ(cabinetErrorText(5), "Unknown compression type");
    EXPECT_EQ(cabinetErrorText(6), "Could not create cabinet file");
    EXPECT_EQ(cabinetErrorText(7), "Client requested abort");
    EXPECT_EQ(cabinetErrorText(8), "Failure compressing data");
    EXPECT_EQ(cabinetErrorText(9), "Unknown error");
    EXPECT_EQ(cabinetErrorText(-1), "Unknown error");
}

} // namespace
} // namespace pl
