// proplens-cli copy-budget: the journal Copy Budget to Actual would make, as JSON.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

TEST(CopyBudgetCommand, PrintsTheEntriesOfTheBudgetWithoutWriting)
{
    const TempFolder temp;
    const auto file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string before = readFile(file);

    const TCliRun run = runCli({ "copy-budget", file, "P000" });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto json = parseJson(run.Out);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["key"].text, "P000");
    EXPECT_EQ((*json)["title"].text, "Worked example");
    const auto& items = (*json)["items"].items;
    ASSERT_EQ(items.size(), 38U);
    EXPECT_EQ(items.front()["type"].text, "301");
    EXPECT_EQ(items.front()["name"].text, "Purchase Price");
    EXPECT_EQ(items.back()["type"].text, "912");

    // The figures the budget shows are the amounts of their entries.
    const auto figures = parseJson(runCli({ "figures", file }).Out);
    ASSERT_TRUE(figures);
    const auto& budget = (*figures)["properties"][0]["budget"];
    const auto amountOf = [&](const std::string& type) {
        for (const auto& item : items)
            if (item["type"].text == type)
                return item["amount"].text;
        return std::string("missing");
    };
    EXPECT_EQ(amountOf("302"), budget["Deposit"].text);
    EXPECT_EQ(amountOf("803"), budget["LoanPrincipalForYear"].text);
    EXPECT_EQ(amountOf("821"), budget["CashNeeded"].text);
    EXPECT_EQ(amountOf("801"), budget["LoanAmount"].text + ".0000");
    EXPECT_EQ(readFile(file), before);
}

TEST(CopyBudgetCommand, RefusesAMissingPropertyOrFile)
{
    const TempFolder temp;
    const auto file = copyFixture(temp, "cli", "portfolio.xml");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             { "copy-budget", file, "P999" },
             { "copy-budget", temp.path() + "/absent.xml", "P000" },
             { "copy-budget", file },
         }) {
        const TCliRun run = runCli(args);
        EXPECT_EQ(run.ExitCode, 2) << args.back();
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("copy-budget"), std::string::npos) << run.Err;
    }
}

} // namespace
} // namespace pl::test
