/*
 * Checks the history reports of a property: the list of years, the actual-against-budget table of
 * one year, the journal details grouped by item type, the performance columns across years, and
 * the workbook writer's sheet names and saving. Fixtures store closed years with History().AddYear
 * and set actual totals by item type with SetTypeTotal; display() fixes only the symbols and the
 * periods a year. Tables are checked by row and column index, so a change in a report's layout
 * moves the expected positions.
 */
#include "core/calc/currency_conversion.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/history.h"
#include "core/model/journal_item.h"
#include "core/reports/history_performance.h"
#include "core/reports/history_report.h"
#include "core/reports/workbook_writer.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace pl;

namespace {

// A property with three closed years, entered in the order 2008, 2007, 2009, each with
// a rent of 1,000 x its number and a purchase price.
void threeYears(TCalculatorData& property)
{
    // The day rises in entry order with 2008 first, so the newest-first listing 2009, 2008, 2007
    // expected below follows neither the entry order nor these days.
    int day = 40000;
    for (const char* title : { "2008", "2007", "2009" }) {
        TBudgetData budget;
        // The weekly rent is 100 for each year past 2000, so 2009's budget has 900 a week.
        budget.Rent().SetWeeklyRent(Currency::fromUnits((std::stoi(title) - 2000) * 100));
        TActualData actuals;
        // Type 321 holds receipts equal to the year's number, such as 2,009 for 2009; type 301
        // holds a purchase price of 400,000.
        SetTypeTotal(actuals, 321, Currency::fromUnits(std::stoi(title)), day);
        SetTypeTotal(actuals, 301, 400000_cur, day);
        property.History().AddYear(title, budget, actuals, day++);
    }
}

// Only the periods a year vary between calls; the display rate keeps its default.
THistoryDisplay display(int32_t periods)
{
    THistoryDisplay shown;
    shown.BaseSymbol = "$";
    shown.Summary.Symbol = "$";
    shown.Summary.PeriodsPerYear = periods;
    return shown;
}

const TReportCell& cell(const TReportTable& table, int row, int column)
{
    // at() throws on a row or column past the table, so a shifted layout fails the test instead of
    // reading outside it.
    return table.Rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

} // namespace

TEST(HistoryReport, YearsAreListedCurrentThenNewestFirst)
{
    TCalculatorData property("");
    // Even with no closed years the Current entry is listed; it alone has an empty ID.
    EXPECT_EQ(HistoryEntries(property).size(), 1U);
    threeYears(property);
    std::vector<std::string> titles;
    for (const THistoryEntry& entry : HistoryEntries(property))
        titles.push_back(entry.Title);
    EXPECT_EQ(titles, (std::vector<std::string> { "Current", "2009", "2008", "2007" }));
    EXPECT_TRUE(HistoryEntries(property)[0].ID.empty());
    EXPECT_FALSE(HistoryEntries(property)[1].ID.empty());
}

TEST(HistoryReport, ReceiptsAreDividedAndThePropertyBlockIsNot)
{
    TCalculatorData property("");
    TActualData& actuals = property.ActualData();
    SetTypeTotal(actuals, 301, 400000_cur, 46000);
    SetTypeTotal(actuals, 701, 1200_cur, 46000);
    SetTypeTotal(actuals, 321, 24000_cur, 46000);
    SetTypeTotal(actuals, 804, 300000_cur, 46000);
    property.BudgetData().Rent().SetWeeklyRent(500_cur);
    const THistoryEntry current = HistoryEntries(property)[0];
    struct {
        int32_t Periods;
        int Row, Column;
        Currency Actual, Budget;
    } cases[] = {
        { 12, 2, 0, 400000_cur, 0_cur }, // purchase price: never divided
        { 12, 4, 0, 1200_cur, 0_cur }, // legal costs
        { 12, 15, 0, 1200_cur, 0_cur }, // total closing costs
        { 12, 16, 0, 401200_cur, 0_cur }, // total purchase cost
        { 12, 2, 3, 2000_cur, 2166.6667_cur }, // rent a month: 24,000 / 12 and 26,000 / 12
        { 52, 2, 3, Currency::fromRaw(4615385), 500_cur }, // rent a week
        { 12, 11, 3, 300000_cur, 0_cur }, // loan balance: never divided
        { 12, 24, 0, 2000_cur, 2166.6667_cur }, // cash receipts of the lower band
    };
    // Right of each label the next cell holds the actual and the one after the budget: rent a
    // month is 24,000 / 12 = 2,000 against 26,000 / 12 = 2,166.6667, and a week is 24,000 / 52 =
    // 461.5385 against 500, while the purchase price and loan balance are never divided.
    for (const auto& c : cases) {
        const TReportTable table = HistoryReportTable(property, current, display(c.Periods));
        SCOPED_TRACE(cell(table, c.Row, c.Column).Text);
        EXPECT_EQ(cell(table, c.Row, c.Column + 1).Value, c.Actual);
        EXPECT_EQ(cell(table, c.Row, c.Column + 2).Value, c.Budget);
        EXPECT_EQ(cell(table, c.Row, c.Column + 1).Kind, TReportKind::Money);
    }
    const TReportTable table = HistoryReportTable(property, current, display(52));
    EXPECT_EQ(cell(table, 0, 0).Text, "Property");
    EXPECT_EQ(cell(table, 0, 0).Span, 3);
    EXPECT_EQ(cell(table, 1, 1).Text, "Actual");
    EXPECT_EQ(cell(table, 1, 2).Text, "Budget");
    EXPECT_EQ(cell(table, 26, 0).Text, " = Net Cashflow");
    EXPECT_EQ(cell(table, 24, 4).Kind, TReportKind::Percent); // gross return
    EXPECT_EQ(cell(table, 30, 4).Kind, TReportKind::Money); // gross equity amount
    EXPECT_EQ(cell(table, 2, 0).Hint, "The amount specified under the contract to purchase");
}

TEST(HistoryReport, DetailsListTypesInOrderWithTotalsAndLeaveOutZeroSums)
{
    TActualData actuals;
    const std::pair<TJournalItemType, Currency> items[]
        = { { 905, 100_cur }, { 905, -100_cur }, { 912, 30_cur }, { 321, 10_cur }, { 321, 5_cur } };
    int id = 0;
    for (const auto& [code, amount] : items) {
        auto item = std::make_unique<TJournalItem>();
        item->SetID("item" + std::to_string(++id));
        item->SetItemType(code);
        item->SetAmount(amount);
        item->SetDescritpion("week");
        actuals.AddJournalItem(std::move(item), false);
    }
    const std::vector<THistorySection> sections = HistorySections(actuals);
    ASSERT_EQ(sections.size(), 2U);
    EXPECT_EQ(sections[0].Type, 321);
    EXPECT_EQ(sections[0].Items.size(), 2U);
    EXPECT_EQ(sections[0].Total, 15_cur);
    EXPECT_EQ(sections[1].Type, 912);

    const TReportTable table = HistoryDetailsTable(actuals, display(52));
    std::vector<std::string> first;
    for (const TReportRow& row : table.Rows)
        first.push_back(row[0].Text);
    // Each type opens with its name, one row per item and a bold Total row; one empty row closes
    // the table, and with no items only the date header remains.
    EXPECT_EQ(first,
        (std::vector<std::string> {
            "Date", JournalItemTypeText(321), "", "", "Total", JournalItemTypeText(912), "", "Total", "" }));
    EXPECT_EQ(table.Rows[4][1].Value, 15_cur);
    EXPECT_TRUE(table.Rows[4][1].Bold);
    EXPECT_EQ(table.Rows[2][2].Text, "week");
    EXPECT_EQ(HistoryDetailsTable(TActualData(), display(52)).Rows.size(), 1U) << "no closing empty row";
}

TEST(HistoryPerformance, ColumnsPerYearAndKindNewestFirst)
{
    TCalculatorData property("");
    threeYears(property);
    const auto both = PerformanceColumns(property, true, true, display(52));
    std::vector<std::string> heads;
    for (const TPerformanceColumn& column : both)
        heads.push_back(column.Kind + " " + column.Title);
    EXPECT_EQ(heads,
        (std::vector<std::string> { "Budget Current", "Actuals Current", "Budget 2009", "Actuals 2009", "Budget 2008",
            "Actuals 2008", "Budget 2007", "Actuals 2007" }));
    EXPECT_EQ(PerformanceTable(both).Rows[0].size(), 9U);
    // The first flag adds budget columns and the second actual ones: actuals alone give the four
    // years, and budgets alone on a property without history give just Current.
    EXPECT_EQ(PerformanceColumns(property, false, true, display(52)).size(), 4U);
    EXPECT_EQ(PerformanceColumns(TCalculatorData(""), true, false, display(52)).size(), 1U);
    for (const TPerformanceColumn& column : both) {
        SCOPED_TRACE(column.Kind + " " + column.Title);
        // In every column the third cell less the fourth equals the fifth, and the fourteenth is a
        // percentage.
        EXPECT_EQ(column.Cells[2].Value - column.Cells[3].Value, column.Cells[4].Value);
        EXPECT_EQ(column.Cells[13].Kind, TReportKind::Percent);
    }
    // The 2009 budget's rent of 900 a week, a year's worth in a weekly column.
    EXPECT_EQ(both[2].Cells[2].Value, 900_cur);
    // The actual 2009 column holds its 2,009 of receipts converted at rates of 1 and divided by 52
    // periods.
    EXPECT_EQ(both[3].Cells[2].Value, DisplayAmount(2009_cur, 1_cur, 1_cur, 52));
}

TEST(Workbook, SheetNamesAreMadeValidAndUnique)
{
    const std::string longTitle(40, 'y');
    const std::vector<std::pair<std::string, std::string>> wanted { { "Current", "" }, { "Current", " - Details" },
        { "2008/09", "" }, { "a[b]:c*d?e\\f", "" }, { "History", "" }, { "history", " - Details" }, { "current", "" },
        { "'quoted'", "" }, { longTitle, " - Details" }, { "", "" } };
    // Invalid characters become underscores, History is changed to History_, names equal but for
    // case get a number, quotes are dropped, a long title is cut so that with its suffix it fits
    // 31 characters (21 + 10), and an empty name becomes Sheet.
    const std::vector<std::string> expected { "Current", "Current - Details", "2008_09", "a_b__c_d_e_f", "History_",
        "history - Details", "current (2)", "quoted", std::string(21, 'y') + " - Details", "Sheet" };
    EXPECT_EQ(SheetNames(wanted), expected);
}

TEST(Workbook, AFailedSaveKeepsTheEarlierFile)
{
    test::TempFolder folder;
    const std::string path = folder.file("history.xlsx");
    {
        std::ofstream(path) << "earlier";
    }
    TReportCell text;
    text.Kind = TReportKind::Text;
    text.Text = "a";
    const TReportTable table { "x", { { text } } };
    // A sheet name with brackets makes WriteWorkbook return an error, and the earlier file must
    // keep its content with no temporary file left beside it.
    const std::string error = WriteWorkbook(path, { { "bad[name]", &table } });
    EXPECT_FALSE(error.empty());
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";

    // Success returns an empty string, and a folder that does not exist returns an error.
    EXPECT_EQ(WriteWorkbook(path, { { "Good", &table } }), "");
    EXPECT_GT(std::filesystem::file_size(path), 1000U);
    EXPECT_NE(WriteWorkbook(folder.file("missing/history.xlsx"), { { "Good", &table } }), "");
}
