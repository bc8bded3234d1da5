// proplens-cli update-offer: the updater's choice of offers, from files.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

TEST(UpdateOfferCommand, ListsTheNewerItemsWithTheirTargetsAndKinds)
{
    const TempFolder app;
    writeFile(app.file("conf/version.txt"), "tables=01/01/2007\nother=02/02/2002\n");
    writeFile(app.file("plupdate2.txt"),
        "tables=05/03/2007;http://h/downloads/;tables.zip;Tax tables;New rates;conf\\;2\r\n"
        "other=01/01/2002;http://h/downloads/;other.dat;Older;Old;conf\\;0\r\n"
        "evil=01/01/2008;http://h/downloads/;x;Evil;Out;..\\..\\;0\r\n"
        "setup=01/06/2007;http://h/downloads/;setup.EXE;Installer;Runs;;3\r\n");
    const TCliRun run = runCli({ "update-offer", app.file("plupdate2.txt"), "--app-folder", app.path() });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto json = parseJson(run.Out);
    ASSERT_TRUE(json) << run.Out;
    const TJson& offered = (*json)["offered"];
    ASSERT_EQ(offered.items.size(), 3u);
    EXPECT_EQ(offered[0]["name"].text, "tables");
    EXPECT_EQ(offered[0]["date"].text, "05/03/2007");
    EXPECT_EQ(offered[0]["url"].text, "http://h/downloads/tables.zip");
    EXPECT_EQ(offered[0]["target"].text, app.path() + "/conf/tables.zip");
    EXPECT_EQ(offered[0]["effectiveKind"].text, "2");
    EXPECT_EQ(offered[1]["target"].text, "");
    EXPECT_NE(offered[1]["targetError"].text.find("not a folder below the program folder"), std::string::npos);
    EXPECT_EQ(offered[2]["kind"].text, "3");
    EXPECT_EQ(offered[2]["effectiveKind"].text, "1");
    EXPECT_TRUE(offered[2]["recorded"].boolean);
    EXPECT_EQ(offered[2]["target"].text, app.path() + "/updates/setup.EXE");
}

TEST(UpdateOfferCommand, BadInputIsRefused)
{
    const TempFolder app;
    expectBadInput({ "update-offer", app.file("missing.txt"), "--app-folder", app.path() }, { "missing.txt" });
    writeFile(app.file("plupdate2.txt"), "a=01/01/2007;u/;f;T;D;;0\n");
    expectBadInput({ "update-offer", app.file("plupdate2.txt") }, { "--app-folder" });
    expectBadInput({ "update-offer", app.file("plupdate2.txt"), "--app-folder", app.file("nowhere") }, { "nowhere" });
}

} // namespace
} // namespace pl::test
