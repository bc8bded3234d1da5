// The tables dialogs and the tax benefit estimator in the real program on an X display,
// driven by the keyboard; the files they change are checked afterwards.
#include "cli/cli_runner.h"
#include "support/fixtures.h"
#include "support/tax_fixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "gui_driver.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

// The Result of the tables dialog for an amount, choosing the NSW residential stamp
// duty by the lists' first letters; the dialog is closed again.
std::string stampDuty(TGuiProgram& program, const char* amount)
{
    program.focus(program.waitForWindow("Proplens"));
    program.keys({ "alt+c", "Return" });
    const std::string dialog = program.waitForWindow("Tables");
    EXPECT_FALSE(dialog.empty()) << "the tables dialog did not open";
    program.focus(dialog);
    program.type(amount);
    program.keys({ "Tab", "a", "Tab", "s", "Tab", "n", "Tab", "r", "Tab" });
    const std::string result = program.focusedText();
    program.keys({ "Escape" });
    EXPECT_TRUE(program.waitForWindowGone("Tables"));
    return result;
}

TEST(Tables, DutiesBandsAndTheTaxBenefitReachTheirFiles)
{
    TGuiProgram program(
        { { "UseKeypad", "0" }, { "TaxableIncome", "80000" }, { "TaxBenefitDefault", kIncomeTaxChoice } });
    const fs::path tables = program.folder() / "conf" / "Tables.xml";
    fs::copy_file(fixturePath("tables", "Dialogs.xml"), tables, fs::copy_options::overwrite_existing);
    fs::create_directories(program.folder() / "data");
    const std::string portfolio = (program.folder() / "data" / "20070101000000.xml").string();
    writeDeductiblePortfolio(portfolio, "Rentals", { { "Small", 2500_cur }, { "Large", 7500_cur } });
    ASSERT_TRUE(program.start());

    // The rates alone: 1.5 % of the whole 20000.
    EXPECT_EQ(stampDuty(program, "20000"), "300");

    // The editor (Options, Calculators): base amounts for the NSW table, then the band
    // up to 30000 at 1.6 %.
    program.focus(program.waitForWindow("Proplens"));
    // From the first entry Up reaches Preferences, Exchange Rates, then Calculators.
    program.keys({ "alt+o", "Up", "Up", "Up", "Return" });
    const std::string editor = program.waitForWindow("Tables Calculator Editor");
    ASSERT_FALSE(editor.empty());
    program.focus(editor);
    program.keys({ "Home", "Down", "Down", "Down", "Down", "Right", "Down", "Down", "Right", "Down" });
    program.keys({ "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space" });
    // The second band (up to 30000), edited: it keeps its new base amount.
    program.keys(
        { "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Down", "Tab", "Tab", "Tab", "space" });
    const std::string band = program.waitForWindow("Table Item Editor");
    ASSERT_FALSE(band.empty());
    program.focus(band);
    program.keys({ "Tab", "Tab", "ctrl+a" });
    program.type("1.6");
    program.keys({ "Return" });
    EXPECT_TRUE(program.waitForWindowGone("Table Item Editor"));
    program.focus(editor);
    program.keys({ "Escape" });
    EXPECT_TRUE(program.waitForWindowGone("Tables Calculator Editor"));
    const std::string saved = readFile(tables);
    EXPECT_NE(saved.find("<StaticAmount value=\"175\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<StaticAmount value=\"415\""), std::string::npos);
    EXPECT_NE(saved.find("<Percent value=\"1.6\""), std::string::npos);
    EXPECT_TRUE(fs::exists(tables.string() + ".bak"));
    // 175 + 1.6 % of the 6000 above 14000.
    EXPECT_EQ(stampDuty(program, "20000"), "271");

    // The estimator: 10000 of property deductions save 57.69 a week.
    program.focus(program.waitForWindow("Proplens"));
    program.keys({ "alt+c", "Down", "Return" });
    const std::string estimator = program.waitForWindow("Tax Benefit Estimator");
    ASSERT_FALSE(estimator.empty());
    program.focus(estimator);
    program.keys({ "Tab", "ctrl+a" });
    program.type("10000");
    program.keys({ "Tab", "Tab", "Tab" });
    EXPECT_EQ(program.focusedText(), "57.69");

    // Its Portfolios page: the portfolio's deductions replace the typed ones (1:3),
    // and the commit shares the weekly benefit out after asking.
    program.keys({ "ctrl+Tab", "Down", "space", "Tab", "Tab" });
    EXPECT_EQ(program.focusedText(), "57.69");
    program.keys({ "Tab", "space" });
    const std::string question = program.waitForWindow("Confirm");
    ASSERT_FALSE(question.empty());
    program.focus(question);
    program.keys({ "alt+y" });
    EXPECT_TRUE(program.waitForWindowGone("Confirm"));
    program.focus(estimator);
    program.keys({ "Return" });
    EXPECT_TRUE(program.waitForWindowGone("Tax Benefit Estimator"));
    ASSERT_TRUE(program.close());

    // The saved properties receive what the command line's share-out gives.
    const TJson shares = runJson({ "tax-benefit", tables.string(), kIncomeTaxPath, "--income", "80000", "--portfolio",
        portfolio })["distribution"];
    ASSERT_EQ(shares.items.size(), 2u);
    EXPECT_EQ(shares[0]["TaxBenefit"].text, "14.4200");
    EXPECT_EQ(shares[1]["TaxBenefit"].text, "43.2600");
    const TJson figures = runJson({ "figures", portfolio });
    ASSERT_EQ(figures["properties"].items.size(), 2u);
    // No rent: the receipts are the weekly benefit over a year.
    EXPECT_EQ(figures["properties"][0]["budget"]["CashReceiptsFull"].text, "749.8400");
    EXPECT_EQ(figures["properties"][1]["budget"]["CashReceiptsFull"].text, "2249.5200");
    EXPECT_EQ(figures["properties"][1]["budget"]["DeductibleExpenses"].text, "7500.0000");
    EXPECT_NE(readFile(program.folder() / "conf" / "Config.xml").find("80000"), std::string::npos);
}

} // namespace
} // namespace pl::test
