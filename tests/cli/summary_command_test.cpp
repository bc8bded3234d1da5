// proplens-cli summary: the master summary of a program folder, per block.
#include "support/program_folder.h"
#include "support/summary_fixture.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// Each test gets a fresh ProgramFolder, which SetUp fills with the summary fixture before the test
// body runs.
struct SummaryCommand : ::testing::Test {
    ProgramFolder folder;
    void SetUp() override { writeSummaryFixture(folder); }

    // Builds "summary --app-folder FOLDER" followed by extra and requires a clean JSON success. If
    // the output does not parse, it returns an empty TJson so the caller's checks fail without
    // stopping.
    TJson run(const std::vector<std::string>& extra)
    {
        std::vector<std::string> args { "summary", "--app-folder", folder.path() };
        args.insert(args.end(), extra.begin(), extra.end());
        const TCliRun result = runCli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        auto doc = parseJson(result.Out);
        EXPECT_TRUE(doc) << result.Out;
        return doc ? *doc : TJson();
    }
};

// With no options, the figures are weekly (divMode "52") and no portfolio is chosen, so
// "portfolio" is null. The blocks come in the order Evaluating, Own, All.
TEST_F(SummaryCommand, PrintsEveryBlockConvertedAndDivided)
{
    const TJson weekly = run({});
    EXPECT_EQ(weekly["portfolio"].kind, TJson::Null);
    EXPECT_EQ(weekly["divMode"].text, "52");
    ASSERT_EQ(weekly["blocks"].items.size(), 3u);
    const TJson& evaluating = weekly["blocks"][0];
    const TJson& own = weekly["blocks"][1];
    const TJson& all = weekly["blocks"][2];
    EXPECT_EQ(evaluating["name"].text, "Evaluating");
    EXPECT_EQ(evaluating["count"].text, "1");
    EXPECT_EQ(own["header"].text, "Own [2]");
    // The sold shed is in no block; the flat's 300,000 is 150,000 in the default currency.
    EXPECT_EQ(all["header"].text, "All [3]");
    EXPECT_EQ(own["figures"]["PurchasePrice"].text, "350000.0000");
    EXPECT_EQ(all["figures"]["PurchasePrice"].text, "450000.0000");
    // 400 + 250 a week of rent.
    EXPECT_EQ(own["figures"]["Rent"].text, "650.0000");
    EXPECT_EQ(evaluating["figures"]["Rent"].text, "300.0000");
    // The villa's rates (400 a week) outrun its rent: its block is flagged.
    EXPECT_EQ(evaluating["figures"]["NetCashFlow"].text, "-100.0000");
    EXPECT_EQ(evaluating["figures"]["PaybackPeriod"].text, "-1.0000");
    // The flagged figures are listed per block: nine in the loss-making evaluating block, none in
    // the own block.
    EXPECT_EQ(evaluating["red"].items.size(), 9u);
    EXPECT_EQ(own["red"].items.size(), 0u);
    // Every block reports the same set of 28 figures.
    EXPECT_EQ(weekly["blocks"][0]["figures"].names().size(), 28u);

    const TJson monthly = run({ "--div-mode", "12" });
    EXPECT_EQ(monthly["divMode"].text, "12");
    // 650 × 52 / 12; percentages stay.
    EXPECT_EQ(monthly["blocks"][1]["figures"]["Rent"].text, "2816.6667");
    // The purchase price is not a per-period amount, so monthly division leaves it as it is.
    EXPECT_EQ(monthly["blocks"][1]["figures"]["PurchasePrice"].text, "350000.0000");
    EXPECT_EQ(monthly["blocks"][1]["figures"]["GrossReturn"].text, own["figures"]["GrossReturn"].text);
}

// Choosing the flats portfolio leaves the evaluating block empty. The own and all blocks then hold
// only the flat, at its 150,000 in the default currency.
TEST_F(SummaryCommand, LimitsToOnePortfolioByID)
{
    const TJson flats = run({ "--portfolio", kFlatsID });
    EXPECT_EQ(flats["portfolio"].text, kFlatsID);
    EXPECT_EQ(flats["blocks"][0]["count"].text, "0");
    EXPECT_EQ(flats["blocks"][1]["figures"]["PurchasePrice"].text, "150000.0000");
    EXPECT_EQ(flats["blocks"][2]["header"].text, "All [1]");
}

// Refused in turn: a missing --app-folder, a folder that does not exist, a --div-mode value that
// is not allowed, an unknown portfolio ID, and a stray extra argument.
TEST_F(SummaryCommand, RefusesBadArguments)
{
    expectBadInput({ "summary" }, { "--app-folder" });
    expectBadInput({ "summary", "--app-folder", folder.path() + "/missing" },
        { "there is no folder \"" + folder.path() + "/missing\"" });
    expectBadInput({ "summary", "--app-folder", folder.path(), "--div-mode", "7" }, { "--div-mode", "\"7\"" });
    expectBadInput({ "summary", "--app-folder", folder.path(), "--portfolio", "{nope}" }, { "{nope}" });
    expectBadInput({ "summary", "--app-folder", folder.path(), "extra" }, { "extra" });
}

} // namespace
} // namespace pl::test
