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
#include <map>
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
    // The multiple and the periods are numbers too, whatever their text adds.
    const TJson& multiple = (*findRow(page, "Budget Summary", "Danger Money Multiple"))[1];
    EXPECT_EQ(multiple["kind"].text, "number");
    EXPECT_EQ(multiple["value"].text, "6.0714");
    EXPECT_EQ((*findRow(page, "Budget Summary", "Payback Period"))[1]["value"].text, "-1.0000");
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
    EXPECT_EQ((*undated)[0]["kind"].text, "empty");
    EXPECT_EQ((*undated)[3]["text"].text, "<script>x</script>");
    // A dated item: the date as shown, and its value in an order a script reads.
    const TJson* dated = findRow(journal, "Journal", "25/03/2023");
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ((*dated)[0]["kind"].text, "date");
    EXPECT_EQ((*dated)[0]["value"].text, "2023-03-25");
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

// One cell of a workbook as openpyxl reads it: "text", "number" or "date", its value
// (numbers with four decimals, dates as yyyy-mm-dd) and its number format.
struct TBookCell {
    std::string Type, Value, Format;
};

// A workbook's sheets in order, each a map from coordinate ("B12") to its filled cells.
struct TBook {
    std::vector<std::string> Names;
    std::map<std::string, std::map<std::string, TBookCell>> Sheets;

    const TBookCell* at(const std::string& sheet, size_t row, size_t column) const
    {
        const auto found = Sheets.find(sheet);
        if (found == Sheets.end() || column >= 26)
            return nullptr;
        const auto cell = found->second.find(std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1));
        return cell == found->second.end() ? nullptr : &cell->second;
    }
};

// Writes the report of args as a workbook and reads it back with openpyxl.
TBook reportBook(std::vector<std::string> args)
{
    TempFolder temp;
    const std::string out = temp.file("report.xlsx");
    args.insert(args.end(), { "--format", "xlsx", "--out", out });
    const TCliRun run = runCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::string listing = temp.file("cells.txt");
    const std::string command = "/usr/bin/python3 '" PL_WORKBOOK_READER "' '" + out + "' --cells > '" + listing + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    TBook book;
    std::istringstream lines(readFile(listing));
    std::string sheet;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            sheet = line.substr(1, line.size() - 2);
            book.Names.push_back(sheet);
            continue;
        }
        std::istringstream fields(line);
        std::string coordinate;
        TBookCell cell;
        std::getline(fields, coordinate, '\t');
        std::getline(fields, cell.Type, '\t');
        std::getline(fields, cell.Value, '\t');
        std::getline(fields, cell.Format, '\t');
        // The reader escapes what would break its lines.
        std::string text;
        for (size_t i = 0; i < cell.Value.size(); ++i) {
            if (cell.Value[i] != '\\' || i + 1 == cell.Value.size()) {
                text += cell.Value[i];
                continue;
            }
            const char next = cell.Value[++i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        }
        cell.Value = text;
        book.Sheets[sheet][coordinate] = cell;
    }
    return book;
}

TEST(ReportCommand, WorkbookCellsAreTheJsonsNumbersAndDates)
{
    // Every page's tables lie one under the other on its sheet, a blank row between; each
    // cell of the JSON is found there as a cell of its own type, with the same value.
    const std::vector<std::vector<std::string>> reports {
        { "report", "budget", worked(), "P000", "--years", "Current" },
        { "report", "actuals", worked(), "P000", "--years", "Current" },
        { "report", "actuals", samplePortfolio(), "P000", "--years", "Current" },
        { "report", "details", samplePortfolio(), "P000" },
    };
    std::map<std::string, size_t> checked;
    for (const auto& args : reports) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        const TJson doc = runJson(args);
        const TBook book = reportBook(args);
        ASSERT_EQ(book.Names.size(), doc["pages"].items.size());
        for (size_t p = 0; p < book.Names.size(); ++p) {
            const std::string& sheet = book.Names[p];
            size_t top = 0;
            for (const TJson& table : doc["pages"][p]["tables"].items) {
                const auto& rows = table["rows"].items;
                for (size_t r = 0; r < rows.size(); ++r)
                    for (size_t c = 0; c < rows[r]["cells"].items.size(); ++c) {
                        const TJson& cell = rows[r]["cells"][c];
                        const std::string& kind = cell["kind"].text;
                        const TBookCell* found = book.at(sheet, top + r, c);
                        SCOPED_TRACE(
                            sheet + " " + table["name"].text + " row " + std::to_string(r) + ": " + cell["text"].text);
                        if (kind == "empty") {
                            EXPECT_EQ(found, nullptr);
                            continue;
                        }
                        ASSERT_NE(found, nullptr);
                        ++checked[kind];
                        if (kind == "text") {
                            EXPECT_EQ(found->Type, "text");
                            EXPECT_EQ(found->Value, cell["text"].text);
                            continue;
                        }
                        EXPECT_EQ(found->Type, kind == "date" ? "date" : "number");
                        EXPECT_EQ(found->Value, cell["value"].text);
                        if (kind == "date") {
                            EXPECT_EQ(found->Format, "dd/mm/yyyy");
                        }
                    }
                top += rows.size() + 1;
            }
        }
    }
    for (const char* kind : { "text", "money", "percent", "number", "date" })
        EXPECT_GT(checked[kind], 0U) << kind;

    // The multiple and the periods show as on the page: the numbers' formats.
    const TBook budget = reportBook(reports[0]);
    const TJson page = runJson(reports[0])["pages"][0];
    struct Case {
        std::string Caption, Value, Format;
    };
    const std::vector<Case> cases {
        { "Danger Money Multiple", "6.0714", "#,##0.00" },
        { "Payback Period", "-1.0000", "#,##0\" years\"" },
        { "Occupancy", "76.0000", "#,##0\" weeks\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        const TBookCell* label = nullptr;
        size_t r = 0;
        for (; r < 200 && !label; ++r)
            if (const TBookCell* first = budget.at("Current", r, 0); first && first->Value == c.Caption)
                label = first;
        ASSERT_NE(label, nullptr);
        const TBookCell* value = budget.at("Current", r - 1, 1);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Type, "number");
        EXPECT_EQ(value->Value, c.Value);
        EXPECT_EQ(value->Format, c.Format);
    }
}

TEST(ReportCommand, PerformanceWorkbookHoldsTheChartsSeries)
{
    // The sample house's three closed years and the current one: each chart is on the
    // "Charts" sheet as its title, a header of the year and the series names, and a row
    // per year holding the values the chart command draws.
    const TBook book = reportBook({ "report", "performance", samplePortfolio(), "P000" });
    ASSERT_EQ(book.Names, (std::vector<std::string> { "Performance", "Charts" }));
    const TJson charts = runJson({ "charts", samplePortfolio(), "P000" });
    ASSERT_EQ(charts["charts"].items.size(), 3U);
    size_t top = 0;
    for (const TJson& chart : charts["charts"].items) {
        SCOPED_TRACE(chart["title"].text);
        const TBookCell* title = book.at("Charts", top, 0);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Value, chart["title"].text);
        const auto& series = chart["series"].items;
        ASSERT_FALSE(series.empty());
        for (size_t s = 0; s < series.size(); ++s) {
            const TBookCell* name = book.at("Charts", top + 1, s + 1);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->Value, series[s]["name"].text);
        }
        const auto& categories = chart["categories"].items;
        ASSERT_EQ(categories.size(), 4U);
        for (size_t c = 0; c < categories.size(); ++c) {
            const TBookCell* year = book.at("Charts", top + 2 + c, 0);
            ASSERT_NE(year, nullptr);
            EXPECT_EQ(year->Value, categories[c].text);
            for (size_t s = 0; s < series.size(); ++s) {
                const TBookCell* value = book.at("Charts", top + 2 + c, s + 1);
                ASSERT_NE(value, nullptr);
                EXPECT_EQ(value->Type, "number");
                EXPECT_EQ(value->Value, series[s]["values"][c].text) << series[s]["name"].text;
                EXPECT_EQ(value->Format, "0.00");
            }
        }
        top += 2 + categories.size() + 1;
    }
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
        { { "report", "summary", temp.file("none") }, "there is no folder \"" + temp.file("none") + "\"" },
        { { "report", "summary", temp.path(), "--app-folder", temp.file("other") }, "not both" },
        { { "report", "summary", temp.path(), "extra" }, "expected summary [DIR]" },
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
