// Applying a checked item to the program folder by its kind.
#include "core/update/update_install.h"
#include "support/program_folder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "update_test_support.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Only the file, folder and kind vary between tests; the other fields are fixed.
TVersionRec itemOf(const std::string& file, const std::string& folder, int kind)
{
    TVersionRec item;
    item.ItemName = "item";
    item.ReleaseDate = ParseUpdateDate("05/03/2007");
    item.SourceURL = "http://host/downloads/";
    item.ItemFile = file;
    item.ItemTitle = "An item";
    item.TargetFolder = folder;
    item.ItemKind = kind;
    return item;
}

bool executable(const fs::path& path)
{
    // Only the owner's execute bit is tested.
    return (fs::status(path).permissions() & fs::perms::owner_exec) == fs::perms::owner_exec;
}

TEST(UpdateTarget, OnlySafeNamesBelowTheProgramFolder)
{
    ProgramFolder folder;
    const std::string app = folder.path();
    const struct {
        const char* folder;
        const char* file;
        const char* expected; // relative to the program folder; nullptr: refused
        bool tools;
    } cases[] = {
        { "conf\\", "tables.zip", "conf/tables.zip", false },
        { "tools\\", "_PLTool", "tools/_PLTool", true },
        { "tools/", "_PLTool", "tools/_PLTool", true },
        { "lib\\sub\\", "x.dat", "lib/sub/x.dat", false },
        { "", "setup.exe", "updates/setup.exe", false },
        { "..\\", "x", nullptr, false },
        { "conf\\..\\..\\", "x", nullptr, false },
        { "\\etc\\", "x", nullptr, false },
        { "/etc/", "x", nullptr, false },
        { "C:\\Windows\\", "x", nullptr, false },
        { "\\", "x", nullptr, false },
        { "conf\\", "..", nullptr, false },
        { "conf\\", "sub\\x", nullptr, false },
        { "conf\\", "sub/x", nullptr, false },
        { "conf\\", "", nullptr, false },
    };
    for (const auto& c : cases) {
        // Folder text may use '\\' or '/'. An empty folder puts the file under "updates". The
        // tools flag marks the "tools" folder.
        const auto target = ResolveTarget(app, c.folder, c.file);
        if (!c.expected) {
            EXPECT_FALSE(target) << c.folder << c.file;
            continue;
        }
        ASSERT_TRUE(target) << c.folder << c.file << ": " << target.error();
        // Compared as paths so separator spelling does not matter.
        EXPECT_EQ(fs::path(target.value().File), fs::path(app) / c.expected);
        EXPECT_EQ(target.value().ToolsFolder, c.tools) << c.folder;
    }
    fs::create_directories(folder / "elsewhere");
    fs::create_directories(folder / "lib");
    // A link inside the program folder is refused even though its target is also inside.
    fs::create_symlink(folder / "elsewhere", folder / "lib" / "linked");
    EXPECT_FALSE(ResolveTarget(app, "lib\\linked\\", "x"));
}

TEST(InstallItem, EachKindPutsItsFileInPlace)
{
    ProgramFolder folder;
    folder.write("conf/old.dat", "old data");
    folder.write("conf/Tables.merge", "old merge");
    const std::string zip = MakeZip({ { "Tables.merge", "merged tables" }, { "sub/readme.txt", "read me" } });

    // Kind 3 replaces an existing file; the check after it shows no temporary file stays beside
    // it.
    ASSERT_TRUE(InstallItem(folder.path(), itemOf("old.dat", "conf\\", 3), "new data"));
    EXPECT_EQ(folder.read("conf/old.dat"), "new data");
    EXPECT_EQ(temporariesOf(folder / "conf" / "old.dat"), "");

    ASSERT_TRUE(InstallItem(folder.path(), itemOf("_PLTool", "tools\\", 0), "#!/bin/sh\n"));
    EXPECT_TRUE(executable(folder / "tools" / "_PLTool")); // else the Tools menu drops it

    // The execute bit is given only in the tools folder, not to every kind 0 file.
    ASSERT_TRUE(InstallItem(folder.path(), itemOf("notes.txt", "docs\\", 0), "notes"));
    EXPECT_FALSE(executable(folder / "docs" / "notes.txt"));

    // Kind 2 unpacks the archive into the target folder, creating subfolders, and does not keep
    // the archive itself.
    const auto unpacked = InstallItem(folder.path(), itemOf("tables.zip", "conf\\", 2), zip);
    ASSERT_TRUE(unpacked) << unpacked.error();
    EXPECT_EQ(folder.read("conf/Tables.merge"), "merged tables");
    EXPECT_EQ(folder.read("conf/sub/readme.txt"), "read me");
    EXPECT_FALSE(folder.exists("conf/tables.zip"));

    // Kinds 3 and 4 unpack a ".zip" as well.
    ASSERT_TRUE(InstallItem(folder.path(), itemOf("more.ZIP", "lib\\", 4), MakeZip({ { "lib.dat", "l" } })));
    EXPECT_EQ(folder.read("lib/lib.dat"), "l");
    EXPECT_FALSE(folder.exists("lib/more.ZIP"));

    // This item is written under "updates", made executable and returned as the program to run.
    const auto program = InstallItem(folder.path(), itemOf("setup.exe", "", 3), "#!/bin/sh\n");
    ASSERT_TRUE(program);
    EXPECT_EQ(fs::path(program.value().ProgramToRun), folder / "updates" / "setup.exe");
    EXPECT_TRUE(executable(folder / "updates" / "setup.exe"));

    // A kind 4 item that is not a ".zip" writes nothing and asks for no program.
    const auto nothing = InstallItem(folder.path(), itemOf("readme.txt", "docs\\", 4), "text");
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(folder.exists("docs/readme.txt"));
    EXPECT_EQ(nothing.value().ProgramToRun, "");
}

TEST(InstallItem, AFailedItemLeavesTheFolderAsItWas)
{
    ProgramFolder folder;
    folder.write("conf/Tables.merge", "old merge");
    folder.write("conf/old.dat", "old data");
    // A folder with a file's name, so an archive entry or item of that name cannot replace it.
    fs::create_directories(folder / "conf" / "folder.dat");
    const auto before = treeOf(folder.path());
    const struct {
        TVersionRec item;
        std::string bytes;
        const char* reason;
    } cases[] = {
        { itemOf("tables.zip", "conf\\", 2), "not a zip", "zip" },
        { itemOf("tables.zip", "conf\\", 2), MakeZip({ { "Tables.merge", "new" }, { "../../x", "x" } }),
            "outside its folder" },
        // Refused after unpacking, before any move: no staging and no journal stay.
        { itemOf("tables.zip", "conf\\", 2), MakeZip({ { "Tables.merge", "new" }, { "folder.dat", "x" } }),
            "Cannot replace the folder" },
        { itemOf("x", "..\\..\\", 0), "x", "not a folder below the program folder" },
        { itemOf("folder.dat", "conf\\", 3), "x", "is a folder" },
    };
    // Every case is compared with the same snapshot, so debris left by one case also fails the
    // cases after it.
    for (const auto& c : cases) {
        const auto installed = InstallItem(folder.path(), c.item, c.bytes);
        ASSERT_FALSE(installed) << c.item.ItemFile;
        EXPECT_THAT(installed.error(), HasSubstr(c.reason));
        EXPECT_EQ(treeOf(folder.path()), before) << c.item.ItemFile;
    }
}

} // namespace
} // namespace pl::test
