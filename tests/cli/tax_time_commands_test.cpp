// proplens-cli tax-year, depreciation and cgt over a small portfolio worked by hand.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

const std::string kTables = std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml";

std::string fixture()
{
    return fixturePath("cli", "tax_portfolio.xml");
}

// The line of a category in a schedule's JSON.
const TJson& lineOf(const TJson& schedule, const std::string& category)
{
    for (const TJson& line : schedule["lines"].items)
        if (line["category"].text == category)
            return line;
    ADD_FAILURE() << "no line " << category;
    return schedule;
}

TEST(TaxYearCommand, TheScheduleOfEachPropertyAndTheOwnersTotal)
{
    const TJson json = runJson({ "tax-year", fixture(), "--year", "2025/2026", "--today", "2026-01-15" });
    EXPECT_EQ(json["start"].text, "2025-07-01");
    EXPECT_EQ(json["end"].text, "2026-06-30");
    ASSERT_EQ(json["properties"].items.size(), 2U);
    const TJson& half = json["properties"][0];
    EXPECT_EQ(half["key"].text, "P000");
    EXPECT_EQ(half["source"].text, "current year");
    EXPECT_EQ(half["ownerShare"].text, "50.0000");
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> lines = {
        { "Gross rent", "26000.0000" },
        { "Interest on loans", "20000.0000" },
        { "Council rates", "1800.0000" },
        { "Capital allowances", "100.0000" },   // the oven: a whole year at 10 %
        { "Borrowing expenses", "299.8300" },   // 1500 x 730/1826 less 1500 x 365/1826
    };
    // clang-format on
    for (const auto& [category, amount] : lines)
        EXPECT_EQ(lineOf(half, category)["amount"].text, amount) << category;
    EXPECT_EQ(lineOf(half, "Borrowing expenses")["ownerAmount"].text, "149.9200");
    EXPECT_EQ(half["deductions"].text, "22199.8300");
    EXPECT_EQ(half["net"].text, "3800.1700");
    EXPECT_EQ(half["ownerNet"].text, "1900.0800");
    EXPECT_TRUE(half["depreciationFromSchedule"].boolean);
    EXPECT_EQ(json["properties"][1]["net"].text, "9500.0000");
    EXPECT_EQ(json["total"]["ownerNet"].text, "11400.0800");
    EXPECT_EQ(lineOf(json["total"], "Gross rent")["ownerAmount"].text, "23000.0000");

    const TJson one
        = runJson({ "tax-year", fixture(), "--year", "2025/2026", "--key", "P001", "--today", "2026-01-15" });
    ASSERT_EQ(one["properties"].items.size(), 1U);
    EXPECT_EQ(one["total"]["ownerNet"].text, "9500.0000");
}

TEST(TaxYearCommand, CsvAndWorkbookCarryThePrintedTable)
{
    const TempFolder temp;
    const TCliRun csv
        = runCli({ "tax-year", fixture(), "--year", "2025/2026", "--format", "csv", "--today", "2026-01-15" });
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(csv.Out.substr(0, csv.Out.find('\n')), "Category,Half share,\"Whole, with a comma\",Owner's total");
    EXPECT_NE(csv.Out.find("\nNet rent,3800.17,9500.00,11400.08\n"), std::string::npos) << csv.Out;
    EXPECT_NE(csv.Out.find("\nOwner's share,50.00,100.00,\n"), std::string::npos);

    const std::string out = temp.file("tax.xlsx");
    const TCliRun xlsx = runCli(
        { "tax-year", fixture(), "--year", "2025/2026", "--format", "xlsx", "--out", out, "--today", "2026-01-15" });
    ASSERT_EQ(xlsx.ExitCode, 0) << xlsx.Err;
    EXPECT_TRUE(xlsx.Out.empty());
    const std::string listing = temp.file("cells.txt");
    const std::string command = "/usr/bin/python3 '" PL_WORKBOOK_READER "' '" + out + "' --cells > '" + listing + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string cells = readFile(listing);
    EXPECT_NE(cells.find("[Rental schedule 2025_2026]"), std::string::npos) << cells;
    EXPECT_NE(cells.find("B2\tnumber\t26000.0000"), std::string::npos) << cells;
}

TEST(DepreciationCommand, YearsItemsAndWhatRemains)
{
    const TJson json = runJson({ "depreciation", fixture(), "P000", "--through", "2025/2026" });
    ASSERT_EQ(json["years"].items.size(), 2U);
    const TJson& first = json["years"][0];
    EXPECT_EQ(first["year"].text, "2024/2025");
    EXPECT_EQ(first["lines"][0]["daysHeld"].text, "273");
    EXPECT_EQ(first["lines"][0]["deduction"].text, "74.7900"); // 1000 x 273/365 x 10 %
    EXPECT_EQ(json["years"][1]["plant"].text, "100.0000");
    EXPECT_EQ(json["remaining"][0]["remaining"].text, "825.2100");
    EXPECT_EQ(json["plantClaimed"].text, "174.7900");
}

TEST(CgtCommand, TheGainItsDiscountAndTheTaxOfTheYearsTable)
{
    // Cost base 522,000; a gain of 78,000, half the owner's, held 13 months: 19,500
    // taxable on 80,000 of other income at the 2025-26 rates (30 %).
    const TJson json = runJson({ "cgt", fixture(), "P000", "--sale-date", "2025-08-01", "--sale-price", "600000",
        "--other-income", "80000", "--tables", kTables });
    EXPECT_EQ(json["table"].text, "/Calculators/Australia/Income Tax/National/Resident 2025-26 (ATO)");
    EXPECT_EQ(json["costBase"].text, "522000.0000");
    EXPECT_EQ(json["gain"].text, "78000.0000");
    EXPECT_EQ(json["ownerGain"].text, "39000.0000");
    EXPECT_TRUE(json["discounted"].boolean);
    EXPECT_EQ(json["taxableGain"].text, "19500.0000");
    EXPECT_EQ(json["tax"].text, "5850.0000");
    EXPECT_EQ(json["marginalRate"].text, "30.0000");
    EXPECT_EQ(json["afterTaxProceeds"].text, "294150.0000");

    // Eleven months: no discount.
    const TJson early = runJson({ "cgt", fixture(), "P000", "--sale-date", "2025-06-01", "--sale-price", "600000",
        "--other-income", "80000", "--tables", kTables });
    EXPECT_FALSE(early["discounted"].boolean);
    EXPECT_EQ(early["taxableGain"].text, "39000.0000");

    // Without --tables the program folder's tables are used: FILE in DIR/data, tables in DIR/conf.
    const TempFolder temp;
    std::filesystem::create_directories(temp.file("data"));
    std::filesystem::create_directories(temp.file("conf"));
    std::filesystem::copy_file(fixture(), temp.file("data/p.xml"));
    std::filesystem::copy_file(kTables, temp.file("conf/Tables.xml"));
    const TJson found = runJson({ "cgt", temp.file("data/p.xml"), "P000", "--sale-date", "2025-08-01", "--sale-price",
        "600000", "--other-income", "80000" });
    EXPECT_EQ(found["tax"].text, "5850.0000");
}

TEST(ProjectCommand, TheProjectedSaleIsTaxedAsCgtTaxesIt)
{
    const TJson json
        = runJson({ "project", fixture(), "P000", "--years", "3", "--other-income", "80000", "--tables", kTables });
    ASSERT_EQ(json["afterTaxProblem"].kind, TJson::Null);
    const TJson& taxed = json["afterTax"];
    const TJson& gain = taxed["capitalGain"];
    EXPECT_EQ(gain["salePrice"].text, json["exit"]["SalePrice"].text);
    EXPECT_EQ(gain["saleCosts"].text, json["exit"]["SellingCosts"].text);
    EXPECT_EQ(gain["otherIncome"].text, "80000.0000");
    EXPECT_EQ(taxed["CapitalGainsTax"].text, gain["tax"].text);
    EXPECT_EQ(taxed["irr"].kind, TJson::String);

    // The same sale through cgt gives the same tax, and the tax comes off the net
    // proceeds and the last flow.
    const TJson cgt = runJson(
        { "cgt", fixture(), "P000", "--sale-date", gain["saleDate"].text, "--sale-price", gain["salePrice"].text,
            "--sale-costs", gain["saleCosts"].text, "--other-income", "80000", "--tables", kTables });
    EXPECT_EQ(cgt["tax"].text, taxed["CapitalGainsTax"].text);
    EXPECT_NE(cgt["tax"].text, "0.0000");
    const auto amount = [](const TJson& j) { return std::stold(j.text); };
    EXPECT_NEAR(amount(taxed["NetProceedsAfterTax"]), amount(json["exit"]["NetProceeds"]) - amount(cgt["tax"]), 1e-4);
    const auto& flows = json["flows"].items;
    const auto& taxedFlows = taxed["flows"].items;
    ASSERT_EQ(taxedFlows.size(), flows.size());
    EXPECT_EQ(taxedFlows.front().text, flows.front().text);
    EXPECT_NEAR(amount(taxedFlows.back()), amount(flows.back()) - amount(cgt["tax"]), 1e-4);

    // Without tables beside the file or named there is no tax, and the reason says so.
    const TJson untaxed = runJson({ "project", fixture(), "P000", "--years", "3" });
    EXPECT_EQ(untaxed["afterTax"].kind, TJson::Null);
    EXPECT_NE(untaxed["afterTaxProblem"].text.find("--tables"), std::string::npos);
    expectBadInput({ "project", fixture(), "P000", "--other-income", "lots" }, { "--other-income", "lots" });
    expectBadInput({ "project", fixture(), "P000", "--tables", "/nonexistent/Tables.xml" }, { "Tables.xml" });
}

TEST(TaxTimeCommands, BadInputIsRefusedWithNothingOnStdout)
{
    // clang-format off
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { "tax-year", fixture() }, "--year" },
        { { "tax-year", fixture(), "--year", "2025/2027" }, "consecutive" },
        { { "tax-year", fixture(), "--year", "2025/2026", "--key", "P999" }, "P999" },
        { { "tax-year", fixture(), "--year", "2025/2026", "--format", "xlsx" }, "--out" },
        { { "tax-year", fixture(), "--year", "2025/2026", "--format", "pdf" }, "pdf" },
        { { "depreciation", fixture() }, "FILE KEY" },
        { { "depreciation", fixture(), "P000", "--through", "next" }, "next" },
        { { "cgt", fixture(), "P000", "--sale-price", "1", "--other-income", "1" }, "--sale-date" },
        { { "cgt", fixture(), "P000", "--sale-date", "1/8/2025", "--sale-price", "1", "--other-income", "1" }, "yyyy-mm-dd" },
        { { "cgt", fixture(), "P000", "--sale-date", "2025-08-01", "--sale-price", "lots", "--other-income", "1" }, "lots" },
        { { "cgt", fixture(), "P000", "--sale-date", "2020-08-01", "--sale-price", "1", "--other-income", "1", "--tables", kTables }, "before" },
        { { "cgt", fixture(), "P000", "--sale-date", "2025-08-01", "--sale-price", "1", "--other-income", "1" }, "--tables" },
    };
    // clang-format on
    for (const auto& [args, part] : cases)
        expectBadInput(args, { part });
}

} // namespace
} // namespace pl::test
