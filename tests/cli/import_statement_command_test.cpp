// proplens-cli import-statement: proposals as JSON, an applied import that moves the
// actual figures by exactly the imported amounts, and files refused whole.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// A program folder with the CLI fixture portfolio in data/ and the statement rules and
// a CSV mapping in conf/.
struct TImportFolder {
    TempFolder Temp;
    std::string Data;

    TImportFolder()
    {
        std::filesystem::create_directories(Temp / "data");
        std::filesystem::create_directories(Temp / "conf");
        Data = (Temp / "data" / "portfolio.xml").string();
        std::filesystem::copy_file(fixturePath("cli", "portfolio.xml"), Data);
        std::filesystem::copy_file(fixturePath("statements", "rules.xml"), Temp / "conf" / "StatementRules.xml");
        std::ofstream(Temp / "conf" / "StatementMappings.xml")
            << "<StatementMappings><Mapping Name=\"Hausbank\" Date=\"1\" Description=\"2\" Amount=\"3\" "
               "HeaderRows=\"1\" DateOrder=\"DMY\" Decimal=\",\" Separator=\";\"/></StatementMappings>\n";
    }
};

std::string actualOf(const std::string& data, const std::string& figure)
{
    const auto figures = parseJson(runCli({ "figures", data }).Out);
    EXPECT_TRUE(figures);
    return figures ? (*figures)["properties"][0]["actual"][figure].text : std::string();
}

TEST(ImportStatementCommand, ProposesThenAppliesOnceMovingTheActualsByTheAmounts)
{
    const TImportFolder folder;
    const std::string statement = fixturePath("statements", "bank_and_investment.qfx");
    const std::string before = readFile(folder.Data);

    const auto proposed = runJson({ "import-statement", statement, "--data", folder.Data });
    EXPECT_EQ(readFile(folder.Data), before); // nothing written without --apply
    ASSERT_EQ(proposed["items"].items.size(), 3U);
    EXPECT_EQ(proposed["items"][0]["property"].text, "Worked example");
    EXPECT_EQ(proposed["items"][0]["type"].text, "321");
    EXPECT_EQ(proposed["items"][0]["amount"].text, "1850.0000");
    EXPECT_EQ(proposed["items"][1]["amount"].text, "412.3500");
    EXPECT_EQ(proposed["items"][2]["rule"].text, "3");
    ASSERT_EQ(proposed["unmatched"].items.size(), 1U);
    EXPECT_EQ(proposed["unmatched"][0]["description"].text, "COFFEE CLUB");
    EXPECT_EQ(proposed["unmatched"][0]["amount"].text, "-64.0000");
    EXPECT_EQ(proposed["unmatched"][0]["line"].text, "61");
    EXPECT_TRUE(proposed["duplicates"].items.empty());
    EXPECT_FALSE(proposed["applied"].boolean);

    const std::string receipts = actualOf(folder.Data, "CashReceipts");
    const std::string interest = actualOf(folder.Data, "InterestPaid");
    const std::string payments = actualOf(folder.Data, "CashPayments");
    const auto applied = runJson({ "import-statement", statement, "--data", folder.Data, "--apply" });
    EXPECT_TRUE(applied["applied"].boolean);
    const auto plus = [](const std::string& base, double amount) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", std::stod(base) + amount);
        return std::string(text);
    };
    EXPECT_EQ(actualOf(folder.Data, "CashReceipts"), plus(receipts, 1850.00));
    EXPECT_EQ(actualOf(folder.Data, "InterestPaid"), plus(interest, 1210.50));
    EXPECT_EQ(actualOf(folder.Data, "CashPayments"), plus(payments, 1210.50 + 412.35));
    EXPECT_TRUE(std::filesystem::exists(folder.Data + ".imported"));

    // A second run finds every line imported: nothing more is added.
    const std::string after = readFile(folder.Data);
    const auto again = runJson({ "import-statement", statement, "--data", folder.Data, "--apply" });
    EXPECT_TRUE(again["items"].items.empty());
    EXPECT_EQ(again["duplicates"].items.size(), 3U);
    EXPECT_EQ(again["unmatched"].items.size(), 1U);
    EXPECT_EQ(actualOf(folder.Data, "CashReceipts"), plus(receipts, 1850.00));
}

TEST(ImportStatementCommand, ReadsACsvByItsMappingAndOwnRules)
{
    const TImportFolder folder;
    const std::string rules = folder.Temp.file("own_rules.xml");
    std::ofstream(rules) << "<StatementRules><Rule Contains=\"strata\" Property=\"Defaults only\" Type=\"904\"/>"
                            "</StatementRules>\n";
    const auto run = runJson({ "import-statement", fixturePath("statements", "decimal_comma_bom.csv"), "--data",
        folder.Data, "--mapping", "Hausbank", "--rules", rules });
    ASSERT_EQ(run["items"].items.size(), 1U);
    EXPECT_EQ(run["items"][0]["property"].text, "Defaults only");
    EXPECT_EQ(run["items"][0]["amount"].text, "1200.5000");
    EXPECT_EQ(run["items"][0]["description"].text, "Strata \"Levy\" Q1");
    EXPECT_EQ(run["unmatched"].items.size(), 2U);
    EXPECT_EQ(run["totals"][0]["items"].text, "1");
}

TEST(ImportStatementCommand, RefusesBadInputAndLeavesTheJournalAlone)
{
    const TImportFolder folder;
    const std::string before = readFile(folder.Data);
    const std::string broken = folder.Temp.file("broken.qif");
    {
        std::string text = readFile(fixturePath("statements", "splits.qif"));
        text.replace(text.find("T-412.35"), 8, "T-41,2.x");
        std::ofstream(broken) << text;
    }
    const std::string badRules = folder.Temp.file("bad_rules.xml");
    std::ofstream(badRules) << "<StatementRules><Rule Pattern=\"(\" Property=\"x\" Type=\"321\"/></StatementRules>";
    const std::string csv = fixturePath("statements", "decimal_comma_bom.csv");
    // clang-format off
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        { { "import-statement", broken, "--data", folder.Data, "--apply" },       { "broken.qif", "line 17", "is not an amount" } },
        { { "import-statement", csv, "--data", folder.Data, "--apply" },          { "needs --mapping NAME" } },
        { { "import-statement", csv, "--data", folder.Data, "--mapping", "Nope" }, { "no column mapping \"Nope\"" } },
        { { "import-statement", fixturePath("statements", "rules.xml"), "--data", folder.Data }, { "not a statement file" } },
        { { "import-statement", broken, "--data", folder.Data, "--rules", badRules }, { "bad_rules.xml", "rule 1" } },
        { { "import-statement", folder.Temp.file("absent.ofx"), "--data", folder.Data }, { "absent.ofx" } },
        { { "import-statement", broken },                                          { "expected STATEMENT --data DATAFILE" } },
    };
    // clang-format on
    for (const auto& [args, parts] : cases)
        expectBadInput(args, parts);
    EXPECT_EQ(readFile(folder.Data), before);
    EXPECT_FALSE(std::filesystem::exists(folder.Data + ".imported"));
}

TEST(ImportStatementCommand, AFailedWriteExitsOne)
{
    const TImportFolder folder;
    const std::string rules = folder.Temp.file("qif_rules.xml");
    std::ofstream(rules) << "<StatementRules><Rule Contains=\"council\" Property=\"Worked example\" Type=\"905\"/>"
                            "</StatementRules>\n";
    const TCliRun run = runCli({ "import-statement", fixturePath("statements", "splits.qif"), "--data", folder.Data,
                                   "--rules", rules, "--apply" },
        1000);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("import-statement"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(folder.Data + ".imported"));
}

} // namespace
} // namespace pl::test
