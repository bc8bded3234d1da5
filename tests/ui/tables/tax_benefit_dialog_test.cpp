// The tax benefit estimator offscreen: its settings, the period shown, the value handed
// to a budget and the commit to portfolios.
#include "core/manage/program_session.h"
#include "core/manage/tax_benefit_share.h"
#include "core/model/calculator_data.h"
#include "core/store/config_dao.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/tables_dao.h"
#include "support/fixtures.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/tax_fixtures.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/tables/tax_benefit_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <gtest/gtest.h>

namespace pl::test {
namespace {

QString text(const QWidget& dialog, const char* name)
{
    return child<QLineEdit>(dialog, name).text();
}

// Each test has a program folder whose conf/Tables.xml is a copy of the tables fixture, put there
// before any session opens it.
class TaxBenefitEstimator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        QLocale::setDefault(QLocale::c());
        std::filesystem::create_directories(program.file("conf"));
        std::filesystem::copy_file(fixturePath("tables", "Dialogs.xml"), program.file("conf/Tables.xml"),
            std::filesystem::copy_options::overwrite_existing);
    }

    // The program's stores on the program folder, opened after the files are in place.
    TProgramSession& open()
    {
        session = std::make_unique<TProgramSession>(program.path(), prompts);
        return *session;
    }
    // Without portfolios the context passes a null pointer, and the dialog then hides its
    // portfolios page.
    ui::TTaxBenefitContext context(bool withPortfolios)
    {
        TProgramSession& s = *session;
        return { s.Tables(), s.Config(), prompts, {}, withPortfolios ? &s.Portfolios() : nullptr, &s.Currencies() };
    }

    ProgramFolder program;
    ScriptedPrompts prompts;
    // Held by pointer so a test can close the session and open it again on new options.
    std::unique_ptr<TProgramSession> session;
};

TEST_F(TaxBenefitEstimator, ShowsThePeriodChosenAndHandsOnTheWeeklyValue)
{
    // The remembered path is lower case, while the tables' names are not.
    program.writeOptions({ { "TaxableIncome", "80000" }, { "OtherDeductions", "0" },
        { "TaxBenefitDefault", "[au][income tax][federal][resident]" } });
    open();
    ui::TFormTaxBenefit dialog(context(false), 10000_cur);
    EXPECT_EQ(dialog.windowTitle(), "Tax Benefit Estimator");
    QTabWidget& pages = child<QTabWidget>(dialog, "pcTaxBenefit");
    // The remembered table is found ignoring case; the portfolios page is not offered.
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_FALSE(pages.isTabVisible(1));
    EXPECT_EQ(child<QComboBox>(dialog, "cbType").currentText(), "Resident");
    EXPECT_EQ(text(dialog, "editTaxableIncome"), "80000");
    // 80000 less 10000 of deductions saves 3000 a year, shown per week: 3000 / 52 = 57.69, cut to
    // cents.
    EXPECT_EQ(text(dialog, "editPropertyTaxBenefit"), "57.69");
    EXPECT_EQ(text(dialog, "editTaxBenefit"), "57.69");
    EXPECT_EQ(text(dialog, "editOtherTaxBenefit"), "0.00");
    EXPECT_EQ(child<QLabel>(dialog, "lblDisclaimer").text(),
        "DISCLAIMER: Always use an accountant to \ncalculate an accurate Tax Benefit\nUse this calculator ONLY as a "
        "guide!");

    child<QRadioButton>(dialog, "rbMonth").click();
    // Per month the same saving is 3000 / 12 = 250.00.
    EXPECT_EQ(text(dialog, "editPropertyTaxBenefit"), "250.00");
    child<QLineEdit>(dialog, "editOtherDeductions").setText("10000");
    // Equal deductions of 10000 each share the 5000 saved equally: 2500 / 12 = 208.33 each, and
    // the total is the sum of the cut parts, 416.66, not 5000 / 12 rounded.
    EXPECT_EQ(text(dialog, "editPropertyTaxBenefit"), "208.33");
    EXPECT_EQ(text(dialog, "editOtherTaxBenefit"), "208.33");
    EXPECT_EQ(text(dialog, "editTaxBenefit"), "416.66");
    // Shown per month, handed on per week.
    EXPECT_EQ(dialog.Estimate().WeeklyProperty, 48.07_cur);

    // No deductions: nothing to share out, the results stay empty.
    child<QLineEdit>(dialog, "editPropertyDeductions").setText("");
    child<QLineEdit>(dialog, "editOtherDeductions").setText("0");
    EXPECT_EQ(text(dialog, "editPropertyTaxBenefit"), "");
}

TEST_F(TaxBenefitEstimator, OkAndCancelKeepTheSettings)
{
    program.writeOptions(
        { { "TaxableIncome", "80000" }, { "TaxBenefitDefault", "[AU][Income Tax][Federal][Resident]" } });
    open();
    // Registered before the estimator opens, since showing it blocks until it closes.
    whenShown<QDialog>([](QDialog& d) {
        child<QRadioButton>(d, "rbYear").click();
        child<QLineEdit>(d, "editTaxableIncome").setText("90000");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // 90000 less 10000: 3000 a year saved, 57.69 a week whatever is shown.
    EXPECT_EQ(ui::ShowTaxBenefitEstimator(nullptr, context(false), 10000_cur), 57.69_cur);
    // Reading the config file again shows Ok saved the income and kept the remembered table.
    TConfigDAO reread(TConfigDAO::ConfigFileName(program.path()));
    EXPECT_EQ(reread.TaxableIncome(), 90000_cur);
    EXPECT_EQ(reread.TaxBenefitDefault(), "[AU][Income Tax][Federal][Resident]");

    whenShown<QDialog>([](QDialog& d) {
        child<QLineEdit>(d, "editOtherDeductions").setText("1234");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::ShowTaxBenefitEstimator(nullptr, context(false), 10000_cur), std::nullopt);
    // Escape hands on nothing, yet the deductions typed are still saved.
    EXPECT_EQ(TConfigDAO(TConfigDAO::ConfigFileName(program.path())).OtherDeductions(), 1234_cur);
}

TEST_F(TaxBenefitEstimator, WithoutARememberedTableTheConfigPageComesFirst)
{
    // Three remembered paths that find no table: none at all, an unknown path, and a known path
    // whose type is gone.
    for (const char* remembered : { "", "[a][b][c]", "[AU][Income Tax][Federal][Gone]" }) {
        program.writeOptions({ { "TaxBenefitDefault", remembered } });
        open();
        ui::TFormTaxBenefit dialog(context(false), 10000_cur);
        EXPECT_EQ(child<QTabWidget>(dialog, "pcTaxBenefit").currentIndex(), 2) << remembered;
        EXPECT_FALSE(dialog.HasTable());
        // Closed before the next options are written, so the next open reads them afresh.
        session.reset();
    }
}

TEST_F(TaxBenefitEstimator, TheCommitSharesTheBenefitOverTheCheckedPortfolios)
{
    program.writeOptions({ { "TaxableIncome", "80000" }, { "TaxBenefitDefault", kIncomeTaxChoice } });
    std::filesystem::create_directories(program.file("data"));
    // Two properties whose deductions, 2500 and 7500, are a quarter and three quarters of 10000.
    writeDeductiblePortfolio(program.file("data/a.xml"), "Rentals", { { "Small", 2500_cur }, { "Large", 7500_cur } });
    writeDeductiblePortfolio(program.file("data/b.xml"), "Empty", { { "Nothing", 0_cur } });
    TProgramSession& s = open();
    ui::TFormTaxBenefit dialog(context(true), 0_cur);
    QTabWidget& pages = child<QTabWidget>(dialog, "pcTaxBenefit");
    EXPECT_TRUE(pages.isTabVisible(1));
    QListWidget& list = child<QListWidget>(dialog, "clbPortfolios");
    ASSERT_EQ(list.count(), 2);
    QToolButton& commit = child<QToolButton>(dialog, "btnCommitTaxBenefit");
    EXPECT_EQ(commit.toolTip(), "Commit tax benefit to all selected portfolios");
    EXPECT_FALSE(commit.isEnabled());

    // The list order is not assumed; the same index is then used to find Rentals in the session's
    // portfolios.
    const int rentals = list.item(0)->text() == "Rentals" ? 0 : 1;
    list.item(rentals)->setCheckState(Qt::Checked);
    // Checking a portfolio sums its deductions and copies the sum into the property deductions.
    EXPECT_EQ(text(dialog, "editPortfolioDeductions"), "10000.00");
    EXPECT_EQ(text(dialog, "editPropertyDeductions"), "10000");
    EXPECT_EQ(text(dialog, "editPortfolioTaxBenefit"), "57.69");
    EXPECT_TRUE(commit.isEnabled());

    // Switching to portfolios without expenses takes the benefit away with them.
    list.item(rentals)->setCheckState(Qt::Unchecked);
    list.item(1 - rentals)->setCheckState(Qt::Checked);
    EXPECT_EQ(text(dialog, "editPortfolioTaxBenefit"), "");
    EXPECT_FALSE(commit.isEnabled());

    list.item(1 - rentals)->setCheckState(Qt::Unchecked);
    list.item(rentals)->setCheckState(Qt::Checked);
    // The first confirmation is declined and nothing is written; the second is accepted.
    prompts.confirmAnswers = { false, true };
    commit.click();
    const TPropertyManager& manager = s.Portfolios().Portfolios()[static_cast<size_t>(rentals)]->PropertyManager();
    EXPECT_EQ(manager.PropertyList()[0]->BudgetData().Rent().TaxBenefit(), 0_cur);
    commit.click();
    // The weekly 57.69 is shared by deductions and cut to cents: 25 % gives 14.4225, so 14.42, and
    // 75 % gives 43.2675, so 43.26.
    EXPECT_EQ(manager.PropertyList()[0]->BudgetData().Rent().TaxBenefit(), 14.42_cur);
    EXPECT_EQ(manager.PropertyList()[1]->BudgetData().Rent().TaxBenefit(), 43.26_cur);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text,
        "Are you sure you want to replace the tax benefit amount\rfor all properties in the selected portfolios");
    EXPECT_TRUE(prompts.shown[0].yesNo);
}

} // namespace
} // namespace pl::test
