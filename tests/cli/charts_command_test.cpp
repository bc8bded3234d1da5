// proplens-cli charts: the series of a property's and a portfolio's charts, as JSON.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// The shipped sample portfolio, read by every test here and never written.
const std::string kSample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";

// On a miss a failure is recorded and the chart itself is returned, so the caller's lookups still
// have a reference and the test goes on.
const TJson& series(const TJson& chart, const std::string& name)
{
    for (const TJson& one : chart["series"].items)
        if (one["name"].text == name)
            return one;
    ADD_FAILURE() << "no series " << name;
    return chart;
}

TEST(ChartsCommand, APropertysChartsDrawItsPerformanceColumns)
{
    const TJson charts = runJson({ "charts", kSample, "P000" });
    const TJson history = runJson({ "history", kSample, "P000" });
    // A property has three charts: cash flow bars first, a stacked area last.
    ASSERT_EQ(charts["charts"].items.size(), 3U);
    EXPECT_EQ(charts["title"].text, history["title"].text);
    const TJson& cashFlow = charts["charts"][0];
    EXPECT_EQ(cashFlow["name"].text, "cash_flow");
    EXPECT_EQ(cashFlow["kind"].text, "bars");
    EXPECT_EQ(cashFlow["empty"].text, "");
    // Four years, the oldest first and "Current" last.
    ASSERT_EQ(cashFlow["categories"].items.size(), 4U);
    EXPECT_EQ(cashFlow["categories"][3].text, "Current");
    // The chart runs oldest first, while history lists years newest first, so the chart's first
    // category is history's fourth year.
    EXPECT_EQ(cashFlow["categories"][0].text, history["years"][3]["title"].text);

    // Every bar is the performance page's cell of its year: the columns run current
    // first, a budget and an actuals column per year.
    const struct {
        const char* Series;
        size_t Kind;
        const char* Label;
    } cases[] = {
        { "Cash Receipts (Budget)", 0, "Cash Receipts" },
        { "Cash Payments (Actual)", 1, "- Cash Payments" },
        { "Net Cash Flow (Actual)", 1, " = Net Cash Flow" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const TJson& values = series(cashFlow, c.Series)["values"];
        for (size_t year = 0; year < 4; ++year) {
            // Performance columns run current first, two a year, budget (Kind 0) then actual (Kind
            // 1): chart year 0, the oldest, maps to column 6 or 7, and chart year 3, "Current", to
            // column 0 or 1.
            const TJson& column = history["performance"][(3 - year) * 2 + c.Kind];
            for (const TJson& value : column["values"].items) {
                // Only the cell with the series' label is compared; a column without that label
                // checks nothing.
                if (value["label"].text == c.Label) {
                    EXPECT_EQ(values[year].text, value["value"].text) << year;
                }
            }
        }
    }
    EXPECT_EQ(charts["charts"][2]["kind"].text, "stackedArea");
}

TEST(ChartsCommand, APortfolioFilesChartsAddItsProperties)
{
    const TJson weekly = runJson({ "charts", kSample });
    // Without --div-mode the portfolio charts show weekly amounts, while 1 makes them yearly.
    const TJson yearly = runJson({ "charts", kSample, "--div-mode", "1" });
    ASSERT_EQ(weekly["charts"].items.size(), 2U);
    const TJson& composition = weekly["charts"][0];
    EXPECT_EQ(composition["name"].text, "composition");
    EXPECT_EQ(composition["categories"].items.size(), 2U);
    EXPECT_EQ(weekly["charts"][1]["valueAxis"].text, "Amount (per Week)");
    EXPECT_EQ(yearly["charts"][1]["valueAxis"].text, "Amount (per Year)");
    // A year's flow is 52 weeks' to the cent.
    const double week = std::stod(series(weekly["charts"][1], "Budget")["values"][0].text);
    const double year = std::stod(series(yearly["charts"][1], "Budget")["values"][0].text);
    // A tolerance of one cent, since both values are parsed from text.
    EXPECT_NEAR(week * 52, year, 0.01);
}

TEST(ChartsCommand, RefusesBadInput)
{
    // Each refusal must name what was wrong: the missing FILE, the unknown key, the bad --div-mode
    // value or the unreadable path.
    expectBadInput({ "charts" }, { "FILE" });
    expectBadInput({ "charts", kSample, "P999" }, { "P999" });
    expectBadInput({ "charts", kSample, "--div-mode", "7" }, { "--div-mode" });
    expectBadInput({ "charts", "/nonexistent/file.xml" }, { "/nonexistent/file.xml" });
}

} // namespace
} // namespace pl::test
