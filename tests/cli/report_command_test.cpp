// proplens-cli report: the rows of the printed reports as text, JSON and a workbook.
//
// The expected texts live in tests/fixtures/reports/<case>/<report>.txt. After a
// deliberate change of the rows, regenerate them with
//   PL_REGENERATE_REPORTS=1 ctest --test-dir build/default -R test_cli
// and read the difference before committing it.
#include "support/fixtures.h"
#include "support/program_folder.h"
#include "support/summary_fixture.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string samplePortfolio()
{
    return std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";
}

std::string worked()
{
    return fixturePath("reports", "worked/portfolio.xml");
}

// Compares a run's text with the expected file, or writes the file when regenerating.
void expectFixture(const std::vector<std::string>& args, const std::string& expected)
{
    const TCliRun run = runCli(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string path = fixturePath("reports", expected);
    if (std::getenv("PL_REGENERATE_REPORTS")) {
        std::ofstream(path, std::ios::binary) << run.Out;
        return;
    }
    EXPECT_EQ(run.Out, readFile(path)) << "rows differ from " << path;
}

TEST(ReportCommand, RowsMatchTheExpectedTexts)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases {
        { { "report", "budget", worked(), "P000", "--format", "text" }, "worked/budget.txt" },
        { { "report", "actuals", worked(), "P001", "--format", "text" }, "worked/closed-years-actuals.txt" },
        { { "report", "actuals", worked(), "P000", "--years", "Current", "--format", "text" }, "worked/actuals.txt" },
        { { "report", "performance", worked(), "P001", "--format", "text" }, "worked/performance.txt" },
        { { "report", "details", worked(), "P000", "--format", "text" }, "worked/details.txt" },
        { { "report", "budget", samplePortfolio(), "P000", "--div-mode", "12", "--format", "text" },
            "sample/budget-monthly.txt" },
        { { "report", "actuals", samplePortfolio(), "P000", "--format", "text" }, "sample/actuals.txt" },
        { { "report", "details", samplePortfolio(), "P000", "--format", "text" }, "sample/details.txt" },
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(expected);
        expectFixture(args, expected);
    }
    ProgramFolder folder;
    writeSummaryFixture(folder);
    expectFixture({ "report", "summary", folder.path(), "--total", "--format", "text" }, "summary/total.txt");
}

// The cells of the row whose first cell is caption in the named table of a page.
const TJson* findRow(const TJson& page, const std::string& table, const std::string& caption, int skip = 0)
{
    for (const TJson& t : page["tables"].items)
        if (t["name"].text == table)
            for (const TJson& row : t["rows"].items)
                if (!row["cells"].items.empty() && row["cells"][0]["text"].text == caption && skip-- == 0)
                    return &row["cells"];
    return nullptr;
}

TEST(ReportCommand, WorkedBudgetShowsItsFigures)
{
    const TJson doc = runJson({ "report", "budget", worked(), "P000", "--years", "Current" });
    ASSERT_EQ(doc["title"].text, "Proplens: Budget Report");
    ASSERT_EQ(doc["pages"].items.size(), 1u);
    const TJson& page = doc["pages"][0];
    EXPECT_EQ(page["title"].text, "Budget Year - Current");
    struct Case {
        std::string Table, Caption;
        int Skip;
        std::string Full, Adjusted;
    };
    // Receipts of 26,000 a year shown weekly; the worked example's risk tests fail.
    const std::vector<Case> cases {
        { "Budget Summary", "Cash Receipts", 0, "$500.00", "$461.54" },
        { "Budget Summary", "  = Net Cash Flow", 0, "-$235.24", "" },
        { "Budget Summary", "Payback Period", 0, "-1 years", "-1 years" },
        { "Budget Summary", "NPPv3I", 0, "66.81%", "" },
        { "Budget Summary", "NPPv3I", 1, "Fail", "Fail" },
        { "Budget Summary", "Danger Money Multiple", 0, "6.07", "" },
        { "Budget Summary", "DMM (Novice)", 0, "Fail", "" },
        { "Budget Summary", "Occupancy", 0, "76 weeks", "82 weeks" },
        { "Budget Summary", "Rate Loan", 0, "2.80%", "" },
        { "Budget Summary", "Risk Free Return", 0, "$161.54", "$161.54" },
        { "Budget Figures", "Weekly Rent", 0, "$500.00", "" },
        { "Budget Figures", "Purchase Price", 0, "$500,000.00", "" },
        { "Budget Figures", "Stamp Duty", 0, "$18,000.00", "" },
        { "Budget Figures", "Loan Application Fees", 0, "$600.00", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        const TJson* row = findRow(page, c.Table, c.Caption, c.Skip);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)[1]["text"].text, c.Full);
        if (!c.Adjusted.empty()) {
            EXPECT_EQ((*row)[2]["text"].text, c.Adjusted);
        }
    }
    // Amounts keep their value with four decimals.
    EXPECT_EQ((*findRow(page, "Budget Summary", "Cash Receipts"))[1]["value"].text, "500.0000");
    EXPECT_EQ((*findRow(page, "Budget Summary", "Cash Receipts"))[1]["kind"].text, "money");
    EXPECT_EQ((*findRow(page, "Budget Summary", "Gross Return"))[1]["kind"].text, "percent");
}

TEST(ReportCommand, ActualsPrintTheReturnTheirMultipleUsed)
{
    const TJson doc = runJson({ "report", "actuals", worked(), "P000", "--years", "Current" });
    ASSERT_EQ(doc["pages"].items.size(), 2u);
    const TJson& figures = doc["pages"][0];
    // No cash put in and no equity: the multiple has nothing to divide by, so neither
    // it nor its verdict is shown, and the return printed is that 0.
    EXPECT_EQ((*findRow(figures, "Actual Summary", "Risk Free Return"))[1]["text"].text, "$0.00");
    EXPECT_EQ((*findRow(figures, "Actual Summary", "Danger Money Multiple"))[1]["text"].text, "");
    EXPECT_EQ((*findRow(figures, "Actual Summary", "DMM (Novice)"))[1]["text"].text, "");
    // The verdicts sit beside the tests they judge.
    EXPECT_EQ((*findRow(figures, "Actual Summary", "Profit Risk Assesment", 1))[1]["text"].text, "Fail");
    EXPECT_EQ(findRow(figures, "Actual Summary", "Risk Free Return", 1), nullptr);
    EXPECT_EQ((*findRow(figures, "Sale", "Legal Costs"))[1]["text"].text, "$1,200.00");
    EXPECT_EQ((*findRow(figures, "Sale", "Finance Payout"))[1]["text"].text, "$250,000.00");
    const TJson& journal = doc["pages"][1];
    EXPECT_EQ(journal["title"].text, "Journal - Current");
    size_t types = 0;
    for (const TJson& row : journal["tables"][0]["rows"].items)
        if (row["cells"][1]["text"].text.rfind("Total: ", 0) == 0)
            ++types;
    EXPECT_EQ(types, 44u);
    // A fall in value is listed; the undated item has an empty date.
    EXPECT_NE(findRow(journal, "Journal", "Capital Appreciation"), nullptr);
    const TJson* undated = findRow(journal, "Journal", "");
    ASSERT_NE(undated, nullptr);
    EXPECT_EQ((*undated)[3]["text"].text, "<script>x</script>");
}

TEST(ReportCommand, SummaryHasATotalPageThenOnePerPortfolio)
{
    ProgramFolder folder;
    writeSummaryFixture(folder);
    const TJson doc = runJson({ "report", "summary", folder.path(), "--total" });
    ASSERT_EQ(doc["pages"].items.size(), 3u);
    EXPECT_EQ(doc["pages"][0]["title"].text, "Summary Total for All");
    EXPECT_EQ(doc["pages"][1]["title"].text, "Summary Total for Houses");
    EXPECT_EQ(doc["pages"][2]["title"].text, "Summary Total for Flats");
    const TJson& all = doc["pages"][0];
    const auto value = [&](const std::string& caption, size_t column, int skip = 0) {
        const TJson* row = findRow(all, "Portfolio Summary", caption, skip);
        return row ? (*row)[column]["value"].text : std::string("missing");
    };
    // Own: 350,000 of purchases and their closing costs.
    const double price = std::stod(value("Purchase Price", 2));
    const double closing = std::stod(value(" + Closing Costs", 2));
    EXPECT_DOUBLE_EQ(std::stod(value("  = Net Purchase Price", 2)), price + closing);
    EXPECT_EQ(value("Purchase Price", 2), "350000.0000");
    // The Home tab's summary shows the same value for every label the report shares.
    const TJson home = runJson({ "summary", "--app-folder", folder.path() });
    for (size_t block = 0; block < 3; ++block) {
        const TJson& figures = home["blocks"][block]["figures"];
        EXPECT_EQ(value("Net Equity", block + 1), figures["NetEquityPercent"].text);
        EXPECT_EQ(value("Gross Equity", block + 1), figures["GrossEquity"].text);
        EXPECT_EQ(value("Cash On Cash", block + 1), figures["CashOnCash"].text);
        EXPECT_EQ(value("Rent @ 52 Weeks", block + 1), figures["Rent"].text);
    }
    // A total of one portfolio would repeat its page: there is none.
    const TJson one = runJson({ "report", "summary", folder.path(), "--portfolio", kFlatsID, "--total" });
    ASSERT_EQ(one["pages"].items.size(), 1u);
    EXPECT_EQ(one["pages"][0]["title"].text, "Summary Total for Flats");
    const TJson both
        = runJson({ "report", "summary", folder.path(), "--portfolio", kFlatsID, "--portfolio", kHousesID });
    // Without the total, one page per chosen portfolio, in the program's order.
    ASSERT_EQ(both["pages"].items.size(), 2u);
    EXPECT_EQ(both["pages"][0]["title"].text, "Summary Total for Houses");
}

TEST(ReportCommand, WorkbookHasOneSheetPerYear)
{
    TempFolder temp;
    const std::string out = temp.file("budget.xlsx");
    const TCliRun run = runCli({ "report", "budget", worked(), "P001", "--format", "xlsx", "--out", out });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::string script = temp.file("read.py");
    std::ofstream(script) << "import sys, openpyxl\n"
                             "book = openpyxl.load_workbook(sys.argv[1])\n"
                             "print(','.join(book.sheetnames))\n"
                             "for row in book['Current'].iter_rows():\n"
                             "    if row[0].value == 'Cash Receipts':\n"
                             "        print(repr(row[1].value), row[1].number_format)\n"
                             "    if row[0].value == 'Gross Return':\n"
                             "        print(repr(row[1].value), row[1].number_format)\n";
    const std::string listing = temp.file("listing.txt");
    const std::string command = "/usr/bin/python3 '" + script + "' '" + out + "' > '" + listing + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(readFile(listing));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Current,2007,2006");
    std::getline(lines, line);
    // 520 a week.
    EXPECT_EQ(line, "520 0.00");
    std::getline(lines, line);
    EXPECT_EQ(line.substr(line.find(' ') + 1), "0.00\"%\"");
}

TEST(ReportCommand, TextAndJsonCanBeWrittenToAFile)
{
    TempFolder temp;
    const std::string out = temp.file("performance.txt");
    const TCliRun run = runCli({ "report", "performance", worked(), "P001", "--format", "text", "--out", out });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(readFile(out), runCli({ "report", "performance", worked(), "P001", "--format", "text" }).Out);
    const TJson doc = runJson({ "report", "performance", worked(), "P001", "--include", "budget" });
    EXPECT_TRUE(doc["pages"][0]["landscape"].boolean);
    // Three header rows, then a budget row per year.
    EXPECT_EQ(doc["pages"][0]["tables"][1]["rows"].items.size(), 6u);
}

TEST(ReportCommand, RefusesBadInput)
{
    TempFolder temp;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases {
        { { "report" }, "expected details" },
        { { "report", "ledger", worked(), "P000" }, "unknown report \"ledger\"" },
        { { "report", "budget", worked() }, "expected budget FILE KEY" },
        { { "report", "budget", worked(), "P999" }, "no property \"P999\"" },
        { { "report", "budget", temp.file("missing.xml"), "P000" }, "missing.xml" },
        { { "report", "budget", worked(), "P000", "--years", "1999" }, "no year \"1999\"" },
        { { "report", "budget", worked(), "P000", "--format", "pdf" }, "--format must be" },
        { { "report", "budget", worked(), "P000", "--format", "xlsx" }, "needs --out" },
        { { "report", "budget", worked(), "P000", "--div-mode", "7" }, "--div-mode must be" },
        { { "report", "performance", worked(), "P000", "--include", "some" }, "--include must be" },
        { { "report", "summary", temp.file("none") }, "is not a folder" },
        { { "report", "budget", worked(), "P000", "--format", "xlsx", "--out", temp.file("no/such/dir/x.xlsx") },
            "x.xlsx" },
    };
    for (const auto& [args, part] : cases) {
        SCOPED_TRACE(part);
        expectBadInput(args, { part });
    }
}

} // namespace
} // namespace pl::test
