// proplens-cli schedule: every repayment of a stored property's loan, as JSON.
#include "core/model/currency.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// The worked example of the fixture (a main loan of 400600 at 7 % over 30 years,
// monthly; financial years from July) settled on 15 January 2024, with `extra` put
// into the property element.
std::string settledCopy(const TempFolder& temp, const std::string& name, const std::string& extra = "")
{
    const auto file = temp.file(name);
    std::string text = readFile(fixturePath("cli", "portfolio.xml"));
    const size_t end = text.find("</P000>");
    EXPECT_NE(end, std::string::npos);
    text.insert(end,
        "<Demographics><PropertyDetails><PurchaseSettlementDate value=\"45306\" /></PropertyDetails>"
        "</Demographics>"
            + extra);
    writeFile(file, text);
    return file;
}

Currency amountOf(const TJson& value)
{
    Currency out;
    EXPECT_TRUE(Currency::tryParse(value.text, out)) << value.text;
    return out;
}

TEST(ScheduleCommand, PrintsEveryRepaymentTheFinancialYearsAndTheTotals)
{
    const TempFolder temp;
    const auto file = settledCopy(temp, "p.xml");
    const std::string before = readFile(file);

    const TJson json = runJson({ "schedule", file, "P000" });
    EXPECT_EQ(json["loan"].text, "main");
    EXPECT_EQ(json["start"].text, "2024-01-15");
    EXPECT_EQ(json["amount"].text, "400600.0000");
    EXPECT_EQ(json["yearStartMonth"].text, "7");
    const auto& rows = json["rows"].items;
    ASSERT_EQ(rows.size(), 360U);
    EXPECT_EQ(rows[0]["Date"].text, "2024-02-15");
    EXPECT_EQ(rows[359]["Date"].text, "2054-01-15");
    EXPECT_EQ(rows[359]["Balance"].text, "0.0000");
    // The repayment is the loan calculator's.
    const TJson calculator = runJson({ "loan-repayments", "400600", "7", "30" });
    EXPECT_EQ(rows[0]["Repayment"].text, calculator["loans"][0]["rows"]["Monthly"]["PICents"].text);
    EXPECT_EQ(rows[0]["Interest"].text, "2336.8300");

    // Years from July: February to June 2024 first, then whole years.
    const auto& years = json["years"].items;
    ASSERT_EQ(years.size(), 31U);
    EXPECT_EQ(years[0]["Year"].text, "2023");
    EXPECT_EQ(years[0]["Repayments"].text, "5");
    EXPECT_EQ(years[1]["Repayments"].text, "12");
    EXPECT_EQ(years[1]["First"].text, "2024-07-15");
    Currency interest;
    for (const auto& year : years)
        interest += amountOf(year["Interest"]);
    EXPECT_EQ(interest, amountOf(json["totals"]["Interest"]));
    EXPECT_EQ(json["savings"]["InterestSaved"].text, "0.0000");
    EXPECT_EQ(json["savings"]["EndWith"].text, "2054-01-15");
    // The budget's first year beside the schedule's first twelve repayments: without
    // events they differ only by whole-cent rounding.
    const auto& year = json["budgetYear"];
    EXPECT_EQ(year["FirstNumber"].text, "1");
    EXPECT_EQ(year["LastNumber"].text, "12");
    Currency twelve;
    for (size_t row = 0; row < 12; ++row)
        twelve += amountOf(rows[row]["Interest"]);
    EXPECT_EQ(amountOf(year["ScheduleInterest"]), twelve);
    EXPECT_LT(std::abs(ld(amountOf(year["InterestDifference"]))), 0.1L);
    EXPECT_FALSE(year["PaidOffEarly"].boolean);
    EXPECT_EQ(readFile(file), before);

    // A loan without an amount has no repayments.
    const TJson equity = runJson({ "schedule", file, "P000", "--loan", "equity" });
    EXPECT_EQ(equity["loan"].text, "equity");
    EXPECT_TRUE(equity["rows"].items.empty());
    EXPECT_TRUE(equity["years"].items.empty());
}

TEST(ScheduleCommand, StoredEventsShowAndSaveAndTheDatesChooseTheRows)
{
    const TempFolder temp;
    const auto file = settledCopy(temp, "p.xml",
        "<LoanEvents><Main><Event0><Kind value=\"1\" /><Date value=\"45658\" /><Amount value=\"50000\" />"
        "</Event0></Main></LoanEvents>");
    const TJson json = runJson({ "schedule", file, "P000", "--from", "2024-12-01", "--to", "2025-06-30" });
    const auto& rows = json["rows"].items;
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[0]["Date"].text, "2024-12-15");
    EXPECT_EQ(rows[0]["Extra"].text, "0.0000");
    EXPECT_EQ(rows[1]["Extra"].text, "50000.0000"); // 1 January 2025, with the repayment of the 15th
    const auto& years = json["years"].items;
    ASSERT_EQ(years.size(), 1U);
    EXPECT_EQ(years[0]["Year"].text, "2024");
    EXPECT_EQ(years[0]["Repayments"].text, "7");
    EXPECT_EQ(years[0]["Extra"].text, "50000.0000");
    EXPECT_EQ(years[0]["Balance"].text, rows[6]["Balance"].text);
    EXPECT_GT(amountOf(json["savings"]["InterestSaved"]), Currency::fromUnits(100000));
    EXPECT_GT(std::stoi(json["savings"]["RepaymentsSaved"].text), 60);
    EXPECT_EQ(json["savings"]["EndWithout"].text, "2054-01-15");
    // The extra is paid with the budget year's last repayment: it is counted in the
    // year, though its interest saving starts after it.
    EXPECT_EQ(json["budgetYear"]["ExtraByYearEnd"].text, "50000.0000");
}

TEST(ScheduleCommand, RefusesBadInput)
{
    const TempFolder temp;
    const auto unsettled = copyFixture(temp, "cli", "portfolio.xml");
    const auto file = settledCopy(temp, "p.xml");
    expectBadInput({ "schedule", unsettled, "P000" }, { "P000", "main loan has no start date" });
    expectBadInput({ "schedule", file, "P999" }, { "P999" });
    expectBadInput({ "schedule", temp.path() + "/absent.xml", "P000" }, { "absent.xml" });
    expectBadInput({ "schedule", file }, { "FILE KEY" });
    expectBadInput({ "schedule", file, "P000", "--loan", "both" }, { "--loan", "both" });
    expectBadInput({ "schedule", file, "P000", "--from", "15/01/2024" }, { "--from", "15/01/2024" });
    expectBadInput({ "schedule", file, "P000", "--to", "2024-02-30" }, { "--to" });
    expectBadInput({ "schedule", file, "P000", "--from", "2025-01-01", "--to", "2024-01-01" }, { "--to" });
    expectBadInput({ "schedule", file, "P000", "--years", "2" }, { "--years" });
}

} // namespace
} // namespace pl::test
