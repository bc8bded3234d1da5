/*
 * Tests the report layer: the cell formats of TReportCells and ReportPeriods, the page builders
 * BudgetReport, ActualsReport and PropertyDetailsReport, and the renderings ReportText and
 * ReportSheets. Each builder test fills a TCalculatorData through fill(), passes its
 * HistoryEntries and a THistoryDisplay from display(), and then looks up cells with row() by table
 * name and first-cell caption. The display keeps base figures in $ and converts summary figures
 * into € at a rate of 0.5, divided by the periods per year. Expected converted texts therefore
 * differ from the base figures by that rate and that count. An optional progress callback is told
 * of each page and can stop a long report early.
 */
#include "core/calc/actual_figures.h"
#include "core/calc/budget_figures.h"
#include "core/manage/actual_journal.h"
#include "core/manage/currency_manager.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/history.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"
#include "core/reports/report_text.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace pl;

namespace {

// Base figures print with $ and summaries convert into € at 0.5, shown per period of the year;
// cents switches decimal money on or off.
THistoryDisplay display(int32_t periods, bool cents = true)
{
    THistoryDisplay shown;
    shown.BaseSymbol = "$";
    shown.Summary.Symbol = "€";
    // At 0.5 a yearly 52,000 converts to 26,000, or to 500 per week when periods is 52.
    shown.Summary.DisplayRate = 0.5_cur;
    shown.Summary.PeriodsPerYear = periods;
    shown.Summary.ShowCents = cents;
    return shown;
}

// The row of table whose first cell reads caption (the skip-th such row).
const TReportRow& row(const TReportPage& page, const std::string& table, const std::string& caption, int skip = 0)
{
    // Scans every table of that name in page order; skip counts down only on caption matches, so
    // skip 1 returns the second matching row across all of those tables.
    for (const TReportTable& t : page.Tables)
        if (t.Name == table)
            for (const TReportRow& r : t.Rows)
                if (!r.empty() && r[0].Text == caption && skip-- == 0)
                    return r;
    // On a miss the test is marked failed but keeps running: a static row of three default cells
    // lets callers read [1] and [2] without going out of range.
    static const TReportRow none(3);
    ADD_FAILURE() << "no row \"" << caption << "\" in " << table;
    return none;
}

// A property with rent of 1,000 a week, a loan of 300,000 at 6 % and cash put in.
void fill(TCalculatorData& property)
{
    // Purchase of 400,000 with a 25 % cash deposit leaves a 300,000 balance on the loan, which the
    // budget test checks.
    TBudgetData& budget = property.BudgetData();
    budget.BeginUpdate();
    budget.PropertyCosts().SetPurchasePrice(400000_cur);
    budget.PropertyCosts().SetDepositPercent(25_cur);
    budget.PropertyCosts().Deposit().SetCostType(ctCash);
    budget.PropertyCosts().SetBalanceCostType(ctLoan);
    budget.PropertyCosts().SetEstCurrentMarketValue(400000_cur);
    budget.Rent().SetWeeklyRent(1000_cur);
    // The 48 weeks of occupancy show as the second risk column beside the full 52 weeks.
    budget.Rent().SetExpectedOccupancy(48);
    budget.Loan().SetRate(6_cur);
    budget.Loan().SetPeriod(25);
    budget.Loan().SetFrequency(12);
    budget.EndUpdate();
    TActualData& actuals = property.ActualData();
    // Each call sets a yearly total for one journal type at the same date value; the actuals test
    // treats 52,000 and -5,000 as the return and 100,000 as the cash put in, and looks for the
    // -5,000 on the journal page.
    SetTypeTotal(actuals, 321, 52000_cur, 46000);
    SetTypeTotal(actuals, 309, -5000_cur, 46000);
    SetTypeTotal(actuals, 821, 100000_cur, 46000);
    SetTypeTotal(actuals, 802, 18000_cur, 46000);
}

} // namespace

TEST(ReportCells, AnInvalidPeriodShowsYearlyFiguresAndLevelsOutsideTheTableReadAsNovice)
{
    // Only 52, 26, 12, 4, 2 and 1 are kept; zero, negative and unlisted counts fall back to 1, a
    // yearly view, and 52 + 256 shows that the value is not cut to its low byte, which would read
    // as 52.
    for (const auto& [periods, used] : std::vector<std::pair<int32_t, int32_t>> { { 52, 52 }, { 26, 26 }, { 12, 12 },
             { 4, 4 }, { 2, 2 }, { 1, 1 }, { 0, 1 }, { 7, 1 }, { -52, 1 }, { 52 + 256, 1 } })
        EXPECT_EQ(ReportPeriods(periods), used) << periods;
    // Levels below or above the known range read as Novice, while 2 reads as Expert.
    for (const int32_t level : { -1, 3, 7 })
        EXPECT_EQ(ExperienceLevelText(level), "Novice") << level;
    EXPECT_EQ(ExperienceLevelText(2), "Expert");
}

TEST(ReportCells, AmountsFollowTheirFormats)
{
    const THistoryDisplay cents = display(52);
    const TReportCells cells(cents);
    // 52,000 a year at half the rate, per week.
    EXPECT_EQ(cells.converted(52000_cur).Text, "€500.00");
    // With false the amount is converted but not divided by the periods: 52,000 × 0.5 = 26,000.
    EXPECT_EQ(cells.converted(52000_cur, false).Text, "€26,000.00");
    // Base amounts keep $ unconverted, with the minus sign before the symbol and thousands
    // grouped.
    EXPECT_EQ(cells.base(-1234.5_cur).Text, "-$1,234.50");
    // whole prints an integer and appends the suffix exactly as given.
    EXPECT_EQ(cells.whole(Currency::fromUnits(-1), " years").Text, "-1 years");
    const THistoryDisplay whole = display(52, false);
    const TReportCells noCents(whole);
    // Without cents money is whole, percentages keep two decimals.
    EXPECT_EQ(noCents.converted(52000_cur).Text, "€500");
    EXPECT_EQ(noCents.percent(12.5_cur).Text, "12.50%");
    EXPECT_EQ(noCents.percent(1234.5_cur).Text, "1,234.50%");
    // A multiple keeps two decimals with cents off: 6 would hide how near 6.07 is to 6.
    EXPECT_EQ(noCents.multiple(6.0714_cur).Text, "6.07");
    // With cents on the multiple is also rounded to two places, so the format does not depend on
    // ShowCents.
    EXPECT_EQ(cells.multiple(6.0714_cur).Text, "6.07");
    // A zero date gives empty text instead of a day.
    EXPECT_EQ(TReportCells::date(0).Text, "");
    // Each CR LF pair and each lone CR becomes a single LF.
    EXPECT_EQ(TReportCells::text("a\r\nb\rc").Text, "a\nb\nc");
}

TEST(ReportCells, NumbersAndDatesKeepTheirValuesForASpreadsheet)
{
    const THistoryDisplay cents = display(52);
    const THistoryDisplay noCents = display(52, false);
    TDate settled = 0;
    // The date cell shows this day first, as 01/07/2007.
    ASSERT_TRUE(tryEncodeDate(2007, 7, 1, settled));
    struct Case {
        const char* Name;
        TReportCell Cell;
        TReportKind Kind;
        std::string Text;
        Currency Value;
        std::string Pattern;
        TDate Date;
    };
    // clang-format off
    const std::vector<Case> cases {
        { "multiple",          TReportCells(cents).multiple(6.0714_cur),   TReportKind::Number, "6.07",      6.0714_cur,   "#,##0.00",         0 },
        { "whole multiple",    TReportCells(noCents).multiple(6.0714_cur), TReportKind::Number, "6.07",      6.0714_cur,   "#,##0.00",         0 },
        { "years",             TReportCells(cents).whole(Currency::fromUnits(-1), " years"),
                                                                        TReportKind::Number, "-1 years",  -1_cur,       "#,##0\" years\"", 0 },
        { "weeks",             TReportCells(cents).whole(1248_cur, " weeks"),
                                                                        TReportKind::Number, "1,248 weeks", 1248_cur,   "#,##0\" weeks\"", 0 },
        { "date",              TReportCells::date(settled),             TReportKind::Date,   "01/07/2007", Currency(),  "",                 settled },
        { "no date",           TReportCells::date(0),                   TReportKind::Empty,  "",          Currency(),   "",                 0 },
        { "date before 1899",  TReportCells::date(-5),                  TReportKind::Empty,  "",          Currency(),   "",                 0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        // Labels any failing expectation in the loop with the case name.
        SCOPED_TRACE(c.Name);
        // Kind, Value, Pattern and Date carry what a spreadsheet needs: the unrounded 6.0714
        // behind the text 6.07, and a number pattern that keeps a whole's suffix as a quoted
        // literal.
        EXPECT_EQ(c.Cell.Kind, c.Kind);
        EXPECT_EQ(c.Cell.Text, c.Text);
        EXPECT_EQ(c.Cell.Value, c.Value);
        EXPECT_EQ(c.Cell.Pattern, c.Pattern);
        // A zero or negative date gives an Empty cell with no date kept.
        EXPECT_EQ(c.Cell.Date, c.Date);
    }
}

TEST(ReportBuilders, BudgetPageConvertsTheSummaryAndNotTheFigures)
{
    TCalculatorData property("");
    fill(property);
    // With 52 periods the Budget Figures table shows base amounts, while the summary is converted
    // and given per week.
    const TReport report = BudgetReport(property, HistoryEntries(property), display(52));
    ASSERT_EQ(report.Pages.size(), 1U);
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.Title, "Budget Year - Current");
    EXPECT_EQ(row(page, "Year", "Budget Year - Current")[1].Text, "Calculation Mode: Week");
    EXPECT_EQ(row(page, "Budget Figures", "Weekly Rent")[1].Text, "$1,000.00");
    // 1,000 of weekly rent at the 0.5 rate prints as 500.00 in the converted symbol.
    EXPECT_EQ(row(page, "Budget Summary", "Cash Receipts")[1].Text, "€500.00");
    EXPECT_EQ(row(page, "Budget Summary", "Risk Assesment")[1].Text, "@52 Weeks");
    EXPECT_EQ(row(page, "Budget Summary", "Risk Assesment")[2].Text, "@48 Weeks");
    // The loan is the 75 % balance of the 400,000 price.
    EXPECT_EQ(property.BudgetData().Loan().Amount(), 300000);
    // The verdict of the profit risk test sits on its own row.
    EXPECT_EQ(row(page, "Budget Summary", "Profit Risk Assesment", 1)[1].Kind, TReportKind::Text);
    // The expected verdict is taken from TBudgetFigures itself, so the test checks that the row
    // carries it, not which way it goes.
    const TBudgetFigures figures(property.BudgetData());
    EXPECT_EQ(row(page, "Budget Summary", "Profit Risk Assesment", 1)[1].Text,
        figures.ProfitRiskAssessment(bvFull).Pass ? "Pass" : "Fail");
}

TEST(ReportBuilders, ActualsJudgeTheMultipleOnThePrintedReturn)
{
    TCalculatorData property("");
    fill(property);
    // display(1) makes the summary yearly, so the converted risk free return is 6,000 × 0.5 =
    // 3,000.
    const TReport report = ActualsReport(property, HistoryEntries(property), display(1));
    // The first page holds the summary and the second the journal.
    ASSERT_EQ(report.Pages.size(), 2U);
    const TReportPage& page = report.Pages[0];
    // 6 % of the 100,000 put in (no equity), at half the rate.
    const TReportRow& riskFree = row(page, "Actual Summary", "Risk Free Return");
    EXPECT_EQ(riskFree[1].Value, 3000_cur);
    // (52,000 - 5,000) / 6,000: the multiple divides by the return printed beside it.
    const TActualFigures figures(property.ActualData());
    // The expected multiple is computed on the unconverted 6,000 return with an empty second
    // argument, so the page and the calculator must agree.
    const TRiskTest dmm = figures.DangerMoneyMultiple(6000_cur, Currency());
    EXPECT_EQ(row(page, "Actual Summary", "Danger Money Multiple")[1].Value, dmm.Value);
    // 47,000 / 6,000 is 7.833…, printed to two places, while the cell stays a Number holding the
    // full value.
    EXPECT_EQ(row(page, "Actual Summary", "Danger Money Multiple")[1].Text, "7.83");
    EXPECT_EQ(row(page, "Actual Summary", "Danger Money Multiple")[1].Kind, TReportKind::Number);
    // The fall in value has its items listed.
    const TReportTable& journal = report.Pages[1].Tables.at(0);
    bool listed = false;
    for (const TReportRow& line : journal.Rows)
        listed = listed || (line[1].Kind == TReportKind::Money && line[1].Value == -5000_cur && line[1].Text[0] == '-');
    EXPECT_TRUE(listed);
}

TEST(ReportBuilders, DetailsShowOnlyPicturesInNameOrder)
{
    TCalculatorData property("");
    property.SetTitle("12 High St");
    // A scratch folder holds two pictures with extensions in different letter case and two files
    // that are not pictures.
    pl::test::TempFolder folder;
    for (const char* name : { "b.png", "a.JPG", "notes.txt", "Thumbs.db" })
        std::ofstream(folder.file(name)) << "x";
    // With false the single page carries one picture, the first by name: a.JPG sorts before b.png,
    // and its upper-case extension still counts.
    const TReport plain = PropertyDetailsReport(property, folder.path(), false);
    ASSERT_EQ(plain.Pages.size(), 1U);
    ASSERT_EQ(plain.Pages[0].Pictures.size(), 1U);
    EXPECT_EQ(std::filesystem::path(plain.Pages[0].Pictures[0]).filename(), "a.JPG");
    // With true a second page titled Images holds both pictures, and notes.txt and Thumbs.db are
    // left out.
    const TReport gallery = PropertyDetailsReport(property, folder.path(), true);
    ASSERT_EQ(gallery.Pages.size(), 2U);
    EXPECT_EQ(gallery.Pages[1].Title, "Images");
    EXPECT_EQ(gallery.Pages[1].Pictures.size(), 2U);
    // No folder: no picture and no gallery.
    const TReport none = PropertyDetailsReport(property, folder.file("missing"), true);
    EXPECT_EQ(none.Pages.size(), 1U);
    EXPECT_TRUE(none.Pages[0].Pictures.empty());
}

TChartData chartTitled(const std::string& title)
{
    TChartData chart;
    chart.Title = title;
    return chart;
}

// Two years of two series, the second with a value the chart draws at 0.
TChartData chartWithSeries()
{
    TChartData chart = chartTitled("Equity");
    chart.CategoryAxis = "Year";
    chart.ValueAxis = "Amount ($)";
    chart.Categories = { "2007", "Current" };
    // Each series holds the drawn values and, beside them, the label texts; Equity draws an empty
    // value for Current while its label reads -$1,000.00.
    chart.Series = { { "Loan", { 300000_cur, 290000.5_cur }, { "$300,000.00", "$290,000.50" } },
        { "Equity", { 100000_cur, Currency() }, { "$100,000.00", "-$1,000.00" } } };
    return chart;
}

TEST(ReportText, AlignsColumnsAndNamesSheetsAfterYears)
{
    TReportCell money;
    money.Kind = TReportKind::Money;
    money.Text = "$5.00";
    TReportCell wide = money;
    wide.Text = "$1,000.00";
    // Five pages: two share a title, a journal page holds table J, one page holds only a picture
    // and one only charts.
    TReport report { "Proplens: Budget Report",
        { { "Budget Year - Current", false,
              { { "T", { { TReportCells::text("Rent"), money }, { TReportCells::text("Purchase"), wide } } } }, {},
              {} },
            { "Journal - Current", false, { { "J", {} } }, {}, {} },
            { "Budget Year - Current", false, { { "B", {} } }, {}, {} },
            // Pictures alone give no sheet.
            { "Images", false, {}, { "a.png" }, {} },
            // Charts give their series.
            { "Charts", false, {}, {}, { chartWithSeries(), chartTitled("Cash flow") } } } };
    // The second chart has no series, so both renderings show its Empty sentence in place of data.
    report.Pages.back().Charts.back().Empty = "Nothing to chart yet.";
    const std::string text = ReportText(report);
    // Captions are padded on the left and money is right-aligned to the widest cell, so Rent and
    // $5.00 span the same width as Purchase and $1,000.00.
    EXPECT_NE(text.find("Rent          $5.00\nPurchase  $1,000.00\n"), std::string::npos) << text;
    // Pages are separated by a form feed.
    EXPECT_NE(text.find("\f"), std::string::npos);
    // A chart appears in the text only as a placeholder naming its title.
    EXPECT_NE(text.find("[Chart: Cash flow]"), std::string::npos);
    // Sheet names drop the Budget Year prefix, a journal page becomes Current - Journal, a
    // repeated name gets (2), and the page with only a picture makes no sheet.
    const auto sheets = ReportSheets(report);
    ASSERT_EQ(sheets.size(), 4U);
    EXPECT_EQ(sheets[0].first, "Current");
    EXPECT_EQ(sheets[1].first, "Current - Journal");
    EXPECT_EQ(sheets[2].first, "Current (2)");
    EXPECT_EQ(sheets[3].first, "Charts");
    // The first sheet keeps the two rows of its table.
    EXPECT_EQ(sheets[0].second.Rows.size(), 2U);

    // Each chart: its title and value axis, the header, a row per year (the values as
    // drawn, as money), then after a blank row the empty chart's sentence.
    const std::vector<TReportRow>& rows = sheets[3].second.Rows;
    const auto texts = [](const TReportRow& r) {
        std::vector<std::string> out;
        for (const TReportCell& cell : r)
            out.push_back(cell.Text);
        return out;
    };
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(texts(rows[0]), (std::vector<std::string> { "Equity", "Amount ($)" }));
    EXPECT_EQ(texts(rows[1]), (std::vector<std::string> { "Year", "Loan", "Equity" }));
    EXPECT_EQ(texts(rows[2]), (std::vector<std::string> { "2007", "$300,000.00", "$100,000.00" }));
    EXPECT_EQ(rows[3][0].Text, "Current");
    EXPECT_EQ(rows[3][1].Kind, TReportKind::Money);
    // The Current row keeps the exact 290,000.5 as Money, and the Equity cell its drawn empty
    // value rather than the -1,000 of its label.
    EXPECT_EQ(rows[3][1].Value, 290000.5_cur);
    EXPECT_EQ(rows[3][2].Value, Currency());
    EXPECT_TRUE(rows[4].empty());
    EXPECT_EQ(texts(rows[5]), (std::vector<std::string> { "Cash flow", "Nothing to chart yet." }));
}

TEST(ReportBuilders, LongReportsTellTheirProgressAndStopWhenAsked)
{
    TCalculatorData property("");
    fill(property);
    // Two history years, one day apart, join the current year, so there are three years to report.
    TDate day = 46000;
    for (const char* title : { "2007", "2008" })
        property.History().AddYear(title, property.BudgetData(), property.ActualData(), day++);
    std::vector<std::string> heard;
    // The listener records each step and returns false once a page is done, which asks the builder
    // to stop.
    const TProgress listen = [&](const TProgressStep& step) {
        heard.push_back(std::to_string(step.Done) + "/" + std::to_string(step.Total) + " " + std::string(step.Text));
        return step.Done < 1;
    };
    const TReport report = BudgetReport(property, HistoryEntries(property), display(52), listen);
    // Progress is told before each page, Current first and then the newest history year; the false
    // answer at step 1 stops the build before 2008, leaving one page.
    EXPECT_EQ(heard, (std::vector<std::string> { "0/3 Current", "1/3 2008" }));
    ASSERT_EQ(report.Pages.size(), 1U);
    // With no listener the actuals report runs to the end: two pages for each of the three years.
    EXPECT_EQ(ActualsReport(property, HistoryEntries(property), display(52)).Pages.size(), 6U);
}
