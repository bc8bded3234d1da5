// proplens-cli table-bands and tax-benefit: the tables editor's rows and base amounts,
// the estimator and its share-out over portfolio files.
#include "support/fixtures.h"
#include "support/tax_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// The tables fixture is shared by every test here. It holds a three-band stamp duty table and an
// income tax table.
const std::string kTables = fixturePath("tables", "Dialogs.xml");

// Without --calculate-base the stored bases stay zero. With it, each band's base is the duty at
// the top of the band below: 175 at 14,000, then 175 + 1.5 % of the 16,000 from 14,000 to 30,000 =
// 415. With --band 2, only that band's base is worked out.
TEST(TableBandsCommand, ListsTheEditorsRowsAndWorksOutBaseAmounts)
{
    const struct {
        std::vector<std::string> options;
        const char* bases[3];
    } cases[] = {
        { {}, { "0.0000", "0.0000", "0.0000" } },
        { { "--calculate-base" }, { "0.0000", "175.0000", "415.0000" } },
        // Band 2 alone: the table at 14000.
        { { "--calculate-base", "--band", "2" }, { "0.0000", "175.0000", "0.0000" } },
    };
    for (const auto& c : cases) {
        std::vector<std::string> args { "table-bands", kTables, kStampDutyPath };
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TJson out = runJson(args);
        EXPECT_EQ(out["path"].text, kStampDutyPath);
        const TJson& rows = out["rows"];
        ASSERT_EQ(rows.items.size(), 3u);
        // The bounds are the same in every case; the last band has no upper limit and shows "MAX".
        const char* from[] = { "0", "14001", "30001" };
        const char* to[] = { "14000", "30000", "MAX" };
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i]["from"].text, from[i]);
            EXPECT_EQ(rows[i]["to"].text, to[i]);
            EXPECT_EQ(rows[i]["base"].text, c.bases[i]) << i;
            // Only the last band is open at the top.
            EXPECT_EQ(rows[i]["openTop"].boolean, i == 2);
        }
        EXPECT_EQ(rows[1]["percent"].text, "1.5000");
    }
}

// Refused in turn: a table whose formula is broken, a band number past the table's three bands,
// --band without --calculate-base, a path that names a folder rather than a table, and a missing
// tables file.
TEST(TableBandsCommand, RefusesBadInput)
{
    expectBadInput({ "table-bands", kTables, "/Calculators/AU/Stamp Duty/NSW/Broken", "--calculate-base" },
        { "Broken", "Error in formula." });
    expectBadInput({ "table-bands", kTables, kStampDutyPath, "--calculate-base", "--band", "4" }, { "--band" });
    expectBadInput({ "table-bands", kTables, kStampDutyPath, "--band", "1" }, { "--calculate-base" });
    expectBadInput({ "table-bands", kTables, "/Calculators/AU" }, { "not a table" });
    expectBadInput({ "table-bands", fixturePath("tables", "missing.xml"), kStampDutyPath }, { "missing.xml" });
}

// On an income of 80,000 the tax is 17,000. Deductions of 10,000 leave 70,000 taxable and save
// 3,000 a year, 57.69 a week. Asked per month, the same saving shows as 250, and "10,000" with a
// comma is accepted. The returned value is the weekly figure in every case.
TEST(TaxBenefitCommand, EstimatesPerPeriodAndAlwaysReturnsTheWeeklyValue)
{
    const struct {
        std::vector<std::string> options;
        const char* after;
        const char* annualProperty;
        const char* shownProperty;
        const char* returned;
    } cases[] = {
        { { "--property-deductions", "10000" }, "70000.0000", "3000.0000", "57.6900", "57.6900" },
        { { "--property-deductions", "10,000", "--per", "month" }, "70000.0000", "3000.0000", "250.0000", "57.6900" },
        // Half the deductions are other deductions: half the 5000 saved.
        { { "--property-deductions", "10000", "--other-deductions", "10000" }, "60000.0000", "2500.0000", "48.0700",
            "48.0700" },
        // More deductions than income: the whole tax is saved.
        { { "--property-deductions", "90000", "--per", "year" }, "0.0000", "17000.0000", "17000.0000", "326.9200" },
    };
    // Each case adds its options to the same income tax run on an income of 80,000.
    for (const auto& c : cases) {
        std::vector<std::string> args { "tax-benefit", kTables, kIncomeTaxPath, "--income", "80000" };
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TJson out = runJson(args);
        EXPECT_TRUE(out["applicable"].boolean);
        EXPECT_EQ(out["taxBefore"].text, "17000.0000");
        EXPECT_EQ(out["incomeAfterDeductions"].text, c.after);
        EXPECT_EQ(out["annual"]["property"].text, c.annualProperty);
        EXPECT_EQ(out["shown"]["property"].text, c.shownProperty);
        EXPECT_EQ(out["returned"].text, c.returned);
    }
    // The remembered text finds the table ignoring letter case.
    const TJson chosen = runJson({ "tax-benefit", kTables, "--choice", "[au][INCOME TAX][federal][resident]",
        "--income", "80000", "--property-deductions", "10000" });
    // The --choice text resolves to the same table path that the other runs give directly.
    EXPECT_EQ(chosen["table"].text, kIncomeTaxPath);
    EXPECT_EQ(chosen["returned"].text, "57.6900");
    // Without deductions nothing is estimated.
    const TJson none = runJson({ "tax-benefit", kTables, kIncomeTaxPath, "--income", "80000" });
    // With no deductions the estimate does not apply, and the weekly value returned is zero.
    EXPECT_FALSE(none["applicable"].boolean);
    EXPECT_EQ(none["returned"].text, "0.0000");
}

// The properties deduct 2,500 and 7,500, together 10,000, and they share the 57.69 weekly benefit
// in that proportion: a quarter, 14.42, and three quarters, 43.26.
TEST(TaxBenefitCommand, SharesTheBenefitOverPortfolioFilesWithoutWritingThem)
{
    const TempFolder temp;
    const std::string first = temp.file("first.xml");
    const std::string empty = temp.file("empty.xml");
    writeDeductiblePortfolio(first, "First", { { "Small", 2500_cur }, { "Large", 7500_cur } });
    writeDeductiblePortfolio(empty, "Empty", { { "Nothing", 0_cur } });
    const std::string before = readFile(first);

    const TJson out = runJson({ "tax-benefit", kTables, kIncomeTaxPath, "--income", "80000", "--portfolio", first });
    EXPECT_EQ(out["propertyDeductions"].text, "10000.0000");
    EXPECT_EQ(out["weeklyPropertyBenefit"].text, "57.6900");
    const TJson& shares = out["distribution"];
    ASSERT_EQ(shares.items.size(), 2u);
    EXPECT_EQ(shares[0]["Title"].text, "Small");
    EXPECT_EQ(shares[0]["key"].text, "P000");
    EXPECT_EQ(shares[0]["TaxBenefit"].text, "14.4200");
    EXPECT_EQ(shares[1]["TaxBenefit"].text, "43.2600");
    // Reading the portfolio for the share-out must not rewrite it.
    EXPECT_EQ(readFile(first), before);

    const TJson nothing = runJson({ "tax-benefit", kTables, kIncomeTaxPath, "--income", "80000", "--other-deductions",
        "100", "--portfolio", empty });
    // When the portfolio has nothing to deduct, no shares are listed and the reason is given in
    // distributionError.
    EXPECT_TRUE(nothing["distribution"].items.empty());
    EXPECT_EQ(nothing["distributionError"].text, "The selected portfolios have no deductible expenses");
}

// Refused in turn: a missing --income, an income that is not a number, an unknown --per period, a
// --choice that matches no table, a table whose formula is broken, and a portfolio file that
// cannot be found.
TEST(TaxBenefitCommand, RefusesBadInput)
{
    expectBadInput({ "tax-benefit", kTables, kIncomeTaxPath }, { "--income" });
    expectBadInput({ "tax-benefit", kTables, kIncomeTaxPath, "--income", "lots" }, { "--income", "lots" });
    expectBadInput({ "tax-benefit", kTables, kIncomeTaxPath, "--income", "1", "--per", "day" }, { "--per" });
    expectBadInput({ "tax-benefit", kTables, "--choice", "[XX][Y][Z][W]", "--income", "1" }, { "[XX][Y][Z][W]" });
    expectBadInput({ "tax-benefit", kTables, "/Calculators/AU/Stamp Duty/NSW/Broken", "--income", "1",
                       "--property-deductions", "1" },
        { "Error in formula." });
    expectBadInput(
        { "tax-benefit", kTables, kIncomeTaxPath, "--income", "1", "--portfolio", "/nonexistent/p.xml" }, { "p.xml" });
}

} // namespace
} // namespace pl::test
