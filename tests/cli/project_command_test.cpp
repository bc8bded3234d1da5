// proplens-cli project: the hold-period projection of a stored property, as JSON.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

TEST(ProjectCommand, PrintsTheYearsTheExitTheReturnAndTheStressTable)
{
    const TempFolder temp;
    const auto file = copyFixture(temp, "cli", "portfolio.xml");
    const std::string before = readFile(file);

    const TJson json = runJson({ "project", file, "P000" });
    EXPECT_EQ(json["key"].text, "P000");
    EXPECT_EQ(json["assumptions"]["HoldYears"].text, "10");
    EXPECT_EQ(json["assumptions"]["RentGrowth"].text, "3.0000");
    EXPECT_EQ(json["assumptions"]["SellingCosts"].text, "2.5000");
    const auto& years = json["years"].items;
    ASSERT_EQ(years.size(), 10U);
    EXPECT_EQ(years[0]["Year"].text, "1");
    EXPECT_EQ(years[9]["Year"].text, "10");
    EXPECT_EQ(years[0]["NPPv3I"]["applicable"].kind, TJson::Bool);

    // Year 1 is the budget at its expected occupancy.
    const TJson figures = runJson({ "figures", file });
    const auto& budget = figures["properties"][0]["budget"];
    EXPECT_EQ(years[0]["NetCashFlow"].text, budget["NetCashFlowAdj"].text);
    EXPECT_EQ(years[0]["InterestPaid"].text, budget["InterestPaid"].text);
    // Each loan's year, whose balances are the year's.
    for (const auto& year : years) {
        EXPECT_EQ(year["MainLoan"]["Balance"].text, year["LoanBalance"].text);
        EXPECT_EQ(year["EquityLoan"]["Balance"].text, year["EquityBalance"].text);
        for (const char* name : { "Interest", "Principal", "Repayments" })
            EXPECT_EQ(year["MainLoan"][name].kind, TJson::String) << name;
    }
    EXPECT_EQ(json["notes"].kind, TJson::Array);
    EXPECT_TRUE(json["notes"].items.empty());

    // The flows: the cash needed out, each year's net cash flow, the proceeds in.
    const auto& flows = json["flows"].items;
    ASSERT_EQ(flows.size(), 11U);
    EXPECT_EQ(flows[0].text, "-" + budget["CashNeeded"].text);
    EXPECT_EQ(flows[1].text, years[0]["NetCashFlow"].text);
    for (const char* name : { "SalePrice", "SellingCosts", "LoansRepaid", "NetProceeds" })
        EXPECT_EQ(json["exit"][name].kind, TJson::String) << name;
    EXPECT_EQ(json["npv"].kind, TJson::String);
    EXPECT_EQ(json["irr"].kind, TJson::String);

    const auto& stress = json["stress"].items;
    ASSERT_EQ(stress.size(), 6U);
    EXPECT_EQ(stress[0]["case"].text, "AsAssumed");
    EXPECT_EQ(stress[0]["npv"].text, json["npv"].text);
    EXPECT_EQ(stress[0]["irr"].text, json["irr"].text);
    EXPECT_EQ(stress[5]["case"].text, "VacancyPlus4Weeks");
    EXPECT_EQ(readFile(file), before);
}

TEST(ProjectCommand, OptionsOverrideTheStoredAssumptions)
{
    const TempFolder temp;
    const auto file = temp.file("p.xml");
    std::string text = readFile(fixturePath("cli", "portfolio.xml"));
    const size_t end = text.find("</P000>");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, "<Projection><HoldYears value=\"4\" /><SellingCosts value=\"5\" /></Projection>");
    writeFile(file, text);

    const TJson stored = runJson({ "project", file, "P000" });
    EXPECT_EQ(stored["years"].items.size(), 4U);
    EXPECT_EQ(stored["assumptions"]["SellingCosts"].text, "5.0000");

    const TJson given = runJson({ "project", file, "P000", "--years", "2", "--capital-growth", "0", "--discount-rate",
        "6.5", "--rent-growth=0", "--cost-growth", "0" });
    ASSERT_EQ(given["years"].items.size(), 2U);
    EXPECT_EQ(given["assumptions"]["SellingCosts"].text, "5.0000");
    EXPECT_EQ(given["assumptions"]["DiscountRate"].text, "6.5000");
    const auto& years = given["years"].items;
    EXPECT_EQ(years[1]["MarketValue"].text, years[0]["MarketValue"].text);
    EXPECT_EQ(years[1]["CashReceipts"].text, years[0]["CashReceipts"].text);
}

TEST(ProjectCommand, RefusesBadInput)
{
    const TempFolder temp;
    const auto file = copyFixture(temp, "cli", "portfolio.xml");
    expectBadInput({ "project", file, "P999" }, { "P999" });
    expectBadInput({ "project", temp.path() + "/absent.xml", "P000" }, { "absent.xml" });
    expectBadInput({ "project", file }, { "FILE KEY" });
    expectBadInput({ "project", file, "P000", "--years", "0" }, { "--years" });
    expectBadInput({ "project", file, "P000", "--years", "41" }, { "--years" });
    expectBadInput({ "project", file, "P000", "--years", "5x" }, { "--years" });
    expectBadInput({ "project", file, "P000", "--rent-growth", "three" }, { "--rent-growth", "three" });
    expectBadInput({ "project", file, "P000", "--discount-rate", "-100" }, { "--discount-rate" });
    expectBadInput({ "project", file, "P000", "--selling-costs", "120" }, { "--selling-costs" });
    expectBadInput({ "project", file, "P000", "--capital-growth" }, { "--capital-growth" });
    expectBadInput({ "project", file, "P000", "--experience", "3" }, { "--experience" });
}

} // namespace
} // namespace pl::test
