// proplens-cli rollover and rollover-period.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

// Runs the command line with args and expects a clean success: exit code 0, nothing on stderr and
// output that parses as JSON. If parsing fails, the checks fail and an empty TJson is returned, so
// the caller's own checks still run and report mismatches.
TJson runJson(const std::vector<std::string>& args)
{
    const TCliRun run = runCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto json = parseJson(run.Out);
    EXPECT_TRUE(json) << run.Out;
    return json.value_or(TJson {});
}

// The financial year is found from its first month and either a given year or a "today" date. With
// month 7 and today 2008-03-15, March falls before July, so the year holding that day began in
// 2007: title 2007-2008, closing 2008-06-30. With month 1 the year is a single calendar year, so
// the title is just "2008". With month 3 from 2007, the year closes on the last day of February
// 2008, a leap year, hence the 29th.
TEST(RolloverPeriodCommand, TitlesAndClosingDates)
{
    // Each case holds the arguments that follow the command name and the expected text of four
    // JSON fields.
    struct Case {
        std::vector<std::string> args;
        const char* year;
        const char* title;
        const char* closingDate;
        const char* closingSerial;
    };
    const Case cases[] = {
        { { "--month", "7", "--year", "2007" }, "2007", "2007-2008", "2008-06-30T23:59:59.999", "39630.0000" },
        { { "--month", "7", "--today", "2008-03-15" }, "2007", "2007-2008", "2008-06-30T23:59:59.999", "39630.0000" },
        { { "--month", "1", "--today", "2008-01-01" }, "2008", "2008", "2008-12-31T23:59:59.999", "39814.0000" },
        { { "--month", "3", "--year", "2007" }, "2007", "2007-2008", "2008-02-29T23:59:59.999", "39508.0000" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> args { "rollover-period" };
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TJson json = runJson(args);
        EXPECT_EQ(json["year"].text, c.year);
        EXPECT_EQ(json["title"].text, c.title);
        EXPECT_EQ(json["closingDate"].text, c.closingDate);
        EXPECT_EQ(json["closingSerial"].text, c.closingSerial);
    }
    // The names are compared as a vector, so this fixes both which fields the command prints and
    // their order.
    EXPECT_EQ(runJson({ "rollover-period", "--month", "7", "--year", "2007" }).names(),
        (std::vector<std::string> { "month", "year", "start", "title", "closingDate", "closingSerial" }));
}

// Each case pairs arguments with text the error must contain. In order: no --out, no --year, both
// --year and --today, the year 1899, an impossible date, neither --key nor --all, --key together
// with --all, an unknown key, an unknown --type, --out naming the input file, and an absent input
// file.
TEST(RolloverCommand, BadInputWritesNothing)
{
    const TempFolder temp;
    const std::string file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string out = temp.file("out.xml");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { "rollover", file, "--year", "2007", "--all" }, "--out" },
        { { "rollover", file, "--out", out, "--all" }, "--year" },
        { { "rollover", file, "--out", out, "--year", "2007", "--today", "2008-01-01", "--all" }, "--year" },
        { { "rollover", file, "--out", out, "--year", "1899", "--all" }, "1899" },
        { { "rollover", file, "--out", out, "--today", "2008-02-30", "--all" }, "2008-02-30" },
        { { "rollover", file, "--out", out, "--year", "2007" }, "--key" },
        { { "rollover", file, "--out", out, "--year", "2007", "--all", "--key", "P000" }, "--key" },
        { { "rollover", file, "--out", out, "--year", "2007", "--key", "P000,P404" }, "P404" },
        { { "rollover", file, "--out", out, "--year", "2007", "--all", "--type", "rented" }, "rented" },
        { { "rollover", file, "--out", file, "--year", "2007", "--all" }, "in place" },
        { { "rollover", temp.file("missing.xml"), "--out", out, "--year", "2007", "--all" }, "missing.xml" },
    };
    for (const auto& [args, part] : cases)
        expectBadInput(args, { "proplens-cli rollover: ", part });
    // This is checked after every refusal, so no failing run may leave a partly written output
    // file behind.
    EXPECT_FALSE(fs::exists(out));
}

TEST(RolloverCommand, HistoryYearsHoldTheFormerFiguresAndTheReplaceRule)
{
    const TempFolder temp;
    const std::string file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string before = readFile(file);
    const std::string out = temp.file("out.xml");
    // The figures of the untouched file are taken first, so the new history year can be compared
    // with what the property held before rolling.
    const TJson old = runJson({ "figures", file });

    const TJson rolled = runJson({ "rollover", file, "--out", out, "--year", "2007", "--key", "P000", "--key", "P010",
        "--clear-budget", "--clear-actuals" });
    // Rolling writes only to --out; the input stays the same byte for byte.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(rolled["title"].text, "2007-2008");
    EXPECT_EQ(rolled["closingSerial"].text, "39630.0000");
    EXPECT_EQ(rolled["portfolio"]["FinancialYearStart"].text, "7");
    // Only the two properties named by --key are reported.
    ASSERT_EQ(rolled["properties"].items.size(), 2u);
    const TJson& worked = rolled["properties"][0];
    EXPECT_EQ(worked["key"].text, "P000");
    EXPECT_TRUE(worked["rolled"].boolean);
    EXPECT_EQ(worked["skipped"].kind, TJson::Null);
    // Of the property's four journal items, none survive the roll.
    EXPECT_EQ(worked["journalItemsKept"].text, "0");
    EXPECT_EQ(worked["journalItemsRemoved"].text, "4");
    // The new closed year is dated with the same serial the rollover reports as its closing
    // serial.
    EXPECT_EQ(worked["historyYears"][0]["Date"].text, "39630.0000");

    // The closed year holds the figures the property had; the live ones start afresh.
    const TJson now = runJson({ "figures", out });
    const TJson& was = old["properties"][0];
    const TJson& is = now["properties"][0];
    ASSERT_EQ(is["history"].items.size(), 1u);
    for (const char* figure : { "LoanRate", "TotalCost", "Deposit", "CashReceiptsFull", "CashPaymentsFull" })
        EXPECT_EQ(is["history"][0]["budget"][figure].text, was["budget"][figure].text) << figure;
    for (const char* figure : { "CashReceipts", "CashPayments", "NetCashFlow" })
        EXPECT_EQ(is["history"][0]["actual"][figure].text, was["actual"][figure].text) << figure;
    // The figure was non-zero before, so the zero below shows that --clear-budget cleared it
    // rather than that it was always zero.
    EXPECT_NE(was["budget"]["CashReceiptsFull"].text, "0.0000");
    EXPECT_EQ(is["budget"]["CashReceiptsFull"].text, "0.0000");
    // The loan rate is kept in the live budget even though the budget is cleared.
    EXPECT_EQ(is["budget"]["LoanRate"].text, was["budget"]["LoanRate"].text);
    EXPECT_EQ(is["actual"]["CashReceipts"].text, "0.0000");
    EXPECT_EQ(is["budget"]["BudgetYear"].text, "1");

    // Rolling OUT over again skips the year it holds, unless told to replace it.
    const std::string again = temp.file("again.xml");
    // The output already holds a closed 2007 year for P000, so without --replace that property is
    // reported as skipped with "exists".
    const TJson skipped = runJson({ "rollover", out, "--out", again, "--year", "2007", "--key", "P000" });
    EXPECT_EQ(skipped["properties"][0]["skipped"].text, "exists");
    const TJson replaced = runJson({ "rollover", out, "--out", again, "--year", "2007", "--key", "P000", "--replace" });
    EXPECT_TRUE(replaced["properties"][0]["rolled"].boolean);
    // The replaced year is the one made by the first roll, and there is still just one history
    // year, so it was overwritten rather than added.
    EXPECT_EQ(replaced["properties"][0]["replacedYearID"].text, worked["historyYears"][0]["ID"].text);
    EXPECT_EQ(replaced["properties"][0]["historyYears"].items.size(), 1u);
}

} // namespace
} // namespace pl::test
