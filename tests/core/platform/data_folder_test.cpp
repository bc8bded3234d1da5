#include "core/platform/data_folder.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

TEST(DataFolder, TheRuleChoosesTheDataAndShippedFolders)
{
    struct Case {
        const char* what;
        TFolderFacts facts;
        const char* data; // empty: the rule fails
        const char* shipped;
        bool userFolder;
        bool installed;
    };
    // clang-format off
    const Case cases[] = {
        { "own writable folder keeps everything",
          { "/opt/pl", true, "", "/x", "/home/ann" }, "/opt/pl", "/opt/pl", false, false },
        { "own read-only folder: data to XDG_DATA_HOME",
          { "/mnt/pl", false, "", "/x/data", "/home/ann" }, "/x/data/proplens", "/mnt/pl", true, false },
        { "own read-only folder, no XDG_DATA_HOME: the home default",
          { "/mnt/pl", false, "", "", "/home/ann" }, "/home/ann/.local/share/proplens", "/mnt/pl", true, false },
        { "installed: user folder even when the programs' folder is writable (root)",
          { "/usr/bin", true, "/usr/share/proplens", "", "/root" }, "/root/.local/share/proplens",
          "/usr/share/proplens", true, true },
        { "installed, companion outside any program folder",
          { "", false, "/usr/share/proplens", "/tmp/u/xdg", "/home/ann" }, "/tmp/u/xdg/proplens",
          "/usr/share/proplens", true, true },
        { "a relative XDG_DATA_HOME is ignored",
          { "", false, "/usr/share/proplens", "rel/data", "/home/ann/" }, "/home/ann/.local/share/proplens",
          "/usr/share/proplens", true, true },
        { "neither variable names a folder", { "", false, "/usr/share/proplens", "", "" }, "", "", false, false },
        { "a relative HOME names none", { "/mnt/pl", false, "", "", "home" }, "", "", false, false },
        { "no program folder and not installed", { "", false, "", "/x", "/home/ann" }, "", "", false, false },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto folders = ResolveDataFolders(c.facts);
        if (std::string(c.data).empty()) {
            ASSERT_FALSE(folders);
            EXPECT_FALSE(folders.error().empty());
            continue;
        }
        ASSERT_TRUE(folders) << folders.error();
        EXPECT_EQ(folders.value().Data, c.data);
        EXPECT_EQ(folders.value().Shipped, c.shipped);
        EXPECT_EQ(folders.value().UserFolder, c.userFolder);
        EXPECT_EQ(folders.value().Installed, c.installed);
    }
}

TEST(DataFolder, ObservesTheProgramFolderOfEachLayout)
{
    const TempFolder temp;
    // A copy in a folder of its own: the main program with its companions in tools/.
    writeFile(temp / "own/Proplens", "");
    fs::create_directories(temp / "own/tools");
    // An installed copy: the programs in bin/, the companions in lib/proplens/tools,
    // the starter tables in the share folder.
    writeFile(temp / "usr/bin/Proplens", "");
    const fs::path shared = temp / fs::path("usr/bin") / ShippedFolderFromPrograms();
    writeFile(shared / "conf/Tables.xml", "<Tables/>");
    fs::create_directories(temp / "usr/lib/proplens/tools");
    ASSERT_TRUE(fs::equivalent(temp / "usr/lib/proplens/tools" / ShippedFolderFromTools(), shared));
    fs::create_directories(temp / "stray");

    struct Case {
        const char* executableFolder;
        std::string programFolder;
        bool installed;
    };
    const Case cases[] = {
        { "own", temp.file("own"), false },
        { "own/tools", temp.file("own"), false },
        { "usr/bin", temp.file("usr/bin"), true },
        { "usr/lib/proplens/tools", "", true },
        { "stray", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder);
        const TFolderFacts facts = ObserveFolderFacts(temp.file(c.executableFolder));
        EXPECT_EQ(facts.ProgramFolder, c.programFolder);
        EXPECT_EQ(facts.ProgramFolderWritable, !c.programFolder.empty());
        EXPECT_EQ(!facts.InstalledShared.empty(), c.installed);
        if (c.installed) {
            EXPECT_EQ(facts.InstalledShared, fs::weakly_canonical(shared).string());
        }
    }
}

TEST(DataFolder, FirstStartLaysOutTheUserFolderAndLaterStartsKeepTheUsersFiles)
{
    const TempFolder temp;
    writeFile(temp / "share/conf/Tables.xml", "<Tables shipped/>");
    writeFile(temp / "share/conf/icons/help.bmp", "BM");
    writeFile(temp / "share/help/index.html", "<html/>");
    writeFile(temp / "share/samples/Sample portfolio.xml", "<Portfolio/>");
    writeFile(temp / "share/tools/PLBackup.desktop", "[Desktop Entry]");
    fs::create_directories(temp / "share/lib");
    TDataFolders folders;
    folders.Data = temp.file("home/.local/share/proplens");
    folders.Shipped = temp.file("share");
    folders.UserFolder = true;

    ASSERT_TRUE(PrepareDataFolder(folders));
    for (const char* name : { "conf", "data", "images", "docs", "temp" })
        EXPECT_TRUE(fs::is_directory(fs::path(folders.Data) / name)) << name;
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/Tables.xml"), "<Tables shipped/>");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/icons/help.bmp"), "BM");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "help/index.html"), "<html/>");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "samples/Sample portfolio.xml"), "<Portfolio/>");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "tools/PLBackup.desktop"), "[Desktop Entry]");
    EXPECT_EQ(fs::status(folders.Data).permissions() & fs::perms::all, fs::perms::owner_all);

    // The user's tables stay; a shipped file they lack comes in; a link that points
    // elsewhere (an older installation) is put right.
    writeFile(fs::path(folders.Data) / "conf/Tables.xml", "<Tables mine/>");
    writeFile(temp / "share/conf/Currency.xml", "<Currencies/>");
    fs::remove(fs::path(folders.Data) / "lib");
    fs::create_directory_symlink(temp / "old/lib", fs::path(folders.Data) / "lib");
    ASSERT_TRUE(PrepareDataFolder(folders));
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/Tables.xml"), "<Tables mine/>");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/Currency.xml"), "<Currencies/>");
    EXPECT_EQ(fs::read_symlink(fs::path(folders.Data) / "lib"), temp / "share/lib");
    EXPECT_FALSE(fs::exists(fs::path(folders.Data) / "conf/Tables.merge"));

    // A newer installation's tables are laid beside the user's for the next load to
    // merge, once.
    writeFile(temp / "share/conf/Tables.xml", "<Tables newer/>");
    ASSERT_TRUE(PrepareDataFolder(folders));
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/Tables.merge"), "<Tables newer/>");
    EXPECT_EQ(readFile(fs::path(folders.Data) / "conf/Tables.xml"), "<Tables mine/>");
    fs::remove(fs::path(folders.Data) / "conf/Tables.merge"); // merged by the load
    ASSERT_TRUE(PrepareDataFolder(folders));
    EXPECT_FALSE(fs::exists(fs::path(folders.Data) / "conf/Tables.merge"));

    // A copy whose data is in its own folder is left alone.
    TDataFolders own;
    own.Data = own.Shipped = temp.file("own");
    ASSERT_TRUE(PrepareDataFolder(own));
    EXPECT_FALSE(fs::exists(temp / "own"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsNamed)
{
    const TempFolder temp;
    writeFile(temp / "blocker", "a file where the folder should be");
    TDataFolders folders;
    folders.Data = temp.file("blocker/proplens");
    folders.Shipped = temp.file("share");
    folders.UserFolder = true;
    const Status prepared = PrepareDataFolder(folders);
    ASSERT_FALSE(prepared);
    EXPECT_NE(prepared.error().find(folders.Data), std::string::npos) << prepared.error();
}

} // namespace
} // namespace pl
