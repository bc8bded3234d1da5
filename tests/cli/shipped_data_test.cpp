// The data shipped with the program: the tax and duty tables of data/conf/Tables.xml give
// the published figures, and the sample portfolio's figures are those of a sound example.
#include <cstdlib>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

const std::string kShippedTables = std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml";
const std::string kAustralia = "/Calculators/Australia/";

struct Case {
    std::string table;
    std::string amount;
    std::string duty;
};

void expectFigures(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        const TCliRun run = runCli({ "duty", kShippedTables, kAustralia + c.table, c.amount });
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, c.duty + "\n") << c.table << " " << c.amount;
    }
}

TEST(ShippedTables, IncomeTaxFollowsTheResidentRates)
{
    const std::string y2027 = "Income Tax/National/Resident 2026-27 (ATO)";
    const std::string y2026 = "Income Tax/National/Resident 2025-26 (ATO)";
    expectFigures({
        { y2027, "18200", "0.00" }, // the tax-free threshold is inclusive
        { y2027, "30000", "1770.00" }, // 15 % of the excess over 18,200
        { y2027, "45000", "4020.00" },
        { y2027, "100000", "20520.00" }, // 4,020 + 30 % of 55,000
        { y2027, "135000", "31020.00" },
        { y2027, "190000", "51370.00" },
        { y2027, "250000", "78370.00" }, // 51,370 + 45 % of 60,000
        { y2026, "45000", "4288.00" },
        { y2026, "135000", "31288.00" },
        { y2026, "190000", "51638.00" },
    });
}

TEST(ShippedTables, StampDutyFollowsTheStatesGeneralRates)
{
    const std::string nsw = "Stamp Duty/NSW/Residential from 1 Jul 2025 (Revenue NSW)";
    const std::string vic = "Stamp Duty/VIC/Residential from 1 Jul 2021 (SRO Victoria)";
    const std::string qld = "Stamp Duty/QLD/Residential, current Dec 2025 (QRO)";
    expectFigures({
        { nsw, "10000", "125.00" }, // the first band charges the whole value
        { nsw, "500000", "16912.00" }, // 11,152 + 4.50 per 100 over 372,000
        { nsw, "1000000", "39412.00" }, { nsw, "2000000", "92012.00" }, // 50,212 + 5.50 per 100 over 1,240,000
        { nsw, "17001", "213.50" }, // 212 + 1.50 for the part of 100 over 17,000
        { nsw, "16950", "212.50" }, // 1.25 for each of 170 hundreds
        { nsw, "3721000", "186667.00" }, // the premium threshold
        { nsw, "5000000", "276197.00" }, // 186,667 + 7.00 per 100 over 3,721,000
        { nsw, "3721001", "186674.00" }, // 186,667 + 7.00 for the part of 100
        { vic, "20000", "280.00" }, { vic, "500000", "25070.00" }, // 2,870 + 6 % over 130,000
        { vic, "1000000", "55000.00" }, // 5.5 % of the whole value above 960,000
        { vic, "2000000", "110000.00" }, { vic, "3000000", "175000.00" }, // 110,000 + 6.5 % over 2,000,000
        { qld, "5000", "0.00" }, { qld, "365400", "11214.00" }, // the publisher's own worked example
        { qld, "500000", "15925.00" }, { qld, "1000000", "38025.00" },
        { qld, "5001", "1.50" }, // 1.50 for the part of 100 over 5,000
        { qld, "75001", "1053.50" }, // 1,050 + 3.50 for the part of 100
    });
}

TEST(ShippedTables, CalculatingAllBaseAmountsKeepsTheVictorianWholeValueBand)
{
    const std::string vic = kAustralia + "Stamp Duty/VIC/Residential from 1 Jul 2021 (SRO Victoria)";
    const TJson rows = runJson({ "table-bands", kShippedTables, vic, "--calculate-base" })["rows"];
    // 5.5 % of the whole value from 960,001 to 2,000,000: no base amount, so 1,200,000
    // still pays 66,000; the marginal bands around it keep theirs.
    const char* bases[] = { "0.0000", "350.0000", "2870.0000", "0.0000", "110000.0000" };
    ASSERT_EQ(rows.items.size(), std::size(bases));
    for (size_t i = 0; i < std::size(bases); ++i)
        EXPECT_EQ(rows.items[i]["base"].text, bases[i]) << i;

    // The duty schedules that charge for every 100 or part of it show the step.
    const std::string nsw = kAustralia + "Stamp Duty/NSW/Residential from 1 Jul 2025 (Revenue NSW)";
    const TJson nswRows = runJson({ "table-bands", kShippedTables, nsw });
    ASSERT_EQ(nswRows["rows"].items.size(), 7U);
    for (const auto& row : nswRows["rows"].items)
        EXPECT_EQ(row["step"].text, "100.0000");
    EXPECT_EQ(nswRows["rows"].items[6]["percent"].text, "7.0000");
}

TEST(ShippedTables, NswLandTaxStartsAboveTheGeneralThreshold)
{
    const std::string nsw = "Land Tax/NSW/General 2026 land tax year (Revenue NSW)";
    expectFigures({
        { nsw, "1075000", "0.00" }, { nsw, "1500000", "6900.00" }, // 100 + 1.6 % over 1,075,000
        { nsw, "6571000", "88036.00" }, { nsw, "8000000", "116616.00" }, // 88,036 + 2 % over the premium threshold
    });
}

double amountOf(const TJson& record, const std::string& name)
{
    return std::strtod(record[name].text.c_str(), nullptr);
}

TEST(ShippedSample, FiguresAreThoseOfASoundExample)
{
    const TCliRun run = runCli({ "figures", std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml" });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto doc = parseJson(run.Out);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["portfolio"]["Title"].text, "Sample portfolio");
    const TJson& properties = (*doc)["properties"];
    ASSERT_EQ(properties.items.size(), 2u);
    EXPECT_EQ(properties[0]["PropertyType"].text, "2"); // owned
    EXPECT_EQ(properties[1]["PropertyType"].text, "1"); // being evaluated

    for (const TJson& property : properties.items) {
        const std::string title = property["Title"].text;
        const TJson& budget = property["budget"];
        EXPECT_GT(amountOf(budget, "CashReceiptsAdj"), 0) << title;
        // The loans fit: they lend less than the price, and their repayments are
        // those of a 30-year loan (more than the interest, far less than the loan).
        const double loan = amountOf(budget, "LoanAmount");
        EXPECT_GT(loan, 0) << title;
        EXPECT_LE(amountOf(budget, "LoanToValueRatio"), 90) << title;
        const double yearly = amountOf(budget, "LoanRepayment") * 12;
        EXPECT_GT(yearly, amountOf(budget, "LoanInterestForYear")) << title;
        EXPECT_LT(yearly, loan / 10) << title;
        const double grossReturn = amountOf(budget, "GrossReturnAdj");
        EXPECT_GT(grossReturn, 3) << title;
        EXPECT_LT(grossReturn, 8) << title;
    }

    // The owned property: three closed years and this year's journal, each with rent
    // received and the loan's interest paid about as the budget planned.
    const TJson& owned = properties[0];
    ASSERT_EQ(owned["history"].items.size(), 3u);
    EXPECT_GT(amountOf(owned["actual"], "CashReceipts"), 0);
    for (const TJson& year : owned["history"].items) {
        const TJson& actual = year["actual"];
        EXPECT_GT(amountOf(actual, "CashReceipts"), 0) << year["Title"].text;
        const double planned = amountOf(year["budget"], "LoanInterestForYear");
        EXPECT_NEAR(amountOf(actual, "InterestPaid"), planned, planned / 100) << year["Title"].text;
    }
}

} // namespace
} // namespace pl::test
