// The portfolio options dialog, alone and from the New Portfolio command.
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "qtcommon/message_prompts.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/portfolio_options.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TFormPortfolio;

// Registers the action before the call that shows the modal portfolio dialog, which only returns
// once the action closes it.
void whenDialogShows(const std::function<void(TFormPortfolio&)>& action)
{
    pl::test::whenShown<TFormPortfolio>(action);
}

// Australia is at index 0 and New Zealand at index 1 of the currency combo boxes. The tests choose
// by these indices.
const char* const kCurrencies = R"(<root>
    <Currencies>
        <Currency0><CurrID value="{AU}"/><CurrCountry value="Australia"/><CurrSymbol value="$"/><CurrRate value="1"/></Currency0>
        <Currency1><CurrID value="{NZ}"/><CurrCountry value="New Zealand"/><CurrSymbol value="$"/><CurrRate value="1.1"/></Currency1>
    </Currencies>
</root>)";

// Each test writes its own portfolio. Only the currency file and the options are shared.
class PortfolioOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.write("conf/Currency.xml", kCurrencies);
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    }
    ProgramFolder folder;
};

TEST_F(PortfolioOptions, OkWritesTheChoicesAndCancelNothing)
{
    folder.writePortfolio("20200101000000.xml", "Houses", {});
    pl::TCurrencyDAO currencyStore(folder.file("conf/Currency.xml"));
    pl::TCurrencyManager currencies(&currencyStore);
    pl::ui::TMessageBoxPrompts prompts;
    pl::TPortfolio portfolio(std::make_unique<pl::TPropertiesDAO>(folder.file("data/20200101000000.xml")), prompts);
    // Set only in memory, so the dialog must show the header as held and not as stored in the
    // file.
    portfolio.Header().BaseCurrencyID = "{NZ}";
    {
        TFormPortfolio dialog(portfolio, currencies);
        EXPECT_EQ(dialog.windowTitle(), "Portfolio");
        EXPECT_EQ(dialog.editTitle->text(), "Houses");
        EXPECT_EQ(dialog.cbFinancialYearStart->currentText(), "JAN");
        EXPECT_EQ(dialog.cbBaseCurrency->currentText(), "New Zealand");
        // The default currency is in no list: nothing is chosen.
        EXPECT_EQ(dialog.cbDisplayCurrency->currentIndex(), -1);
        dialog.editTitle->setText("Flats");
        dialog.cbFinancialYearStart->setCurrentIndex(11);
        // Cancel gives result 2 and leaves the header untouched: the title stays Houses and
        // FinYearStart stays 1.
        dialog.btnCancel->click();
        EXPECT_EQ(dialog.result(), 2);
    }
    EXPECT_EQ(portfolio.Header().Title, "Houses");
    EXPECT_EQ(portfolio.Header().FinYearStart, 1);

    // Index 11 is stored as FinYearStart 12, one more than the index, and display index 0 is
    // stored as {AU}. The base currency, left alone, stays {NZ}.
    whenDialogShows([](TFormPortfolio& dialog) {
        dialog.editTitle->setText("Flats");
        dialog.cbFinancialYearStart->setCurrentIndex(11);
        dialog.cbDisplayCurrency->setCurrentIndex(0);
        dialog.btnOk->click();
    });
    EXPECT_EQ(pl::ui::ShowPortfolioOptions(portfolio, currencies, nullptr), 1);
    EXPECT_EQ(portfolio.Header().Title, "Flats");
    EXPECT_EQ(portfolio.Header().FinYearStart, 12);
    EXPECT_EQ(portfolio.Header().BaseCurrencyID, "{NZ}");
    EXPECT_EQ(portfolio.Header().DisplayCurrencyID, "{AU}");
}

// Cancel adds neither a tab nor a file. Ok with base index 1 names the new tab 2 "Kiwi [New
// Zealand/Default]" and writes its file at once.
TEST_F(PortfolioOptions, NewPortfolioCommandShowsTheOptionsFirst)
{
    pl::ui::TFormPlensMain window(folder.path());
    ASSERT_EQ(window.PortfolioCount(), 1);

    whenDialogShows([](TFormPortfolio& dialog) { dialog.btnCancel->click(); });
    window.Actions().actNewPortfolio->trigger();
    EXPECT_EQ(window.PortfolioCount(), 1);
    EXPECT_EQ(folder.portfolios().size(), 1u);

    whenDialogShows([](TFormPortfolio& dialog) {
        dialog.editTitle->setText("Kiwi");
        dialog.cbBaseCurrency->setCurrentIndex(1);
        dialog.btnOk->click();
    });
    window.Actions().actNewPortfolio->trigger();
    ASSERT_EQ(window.PortfolioCount(), 2);
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").tabText(2), "Kiwi [New Zealand/Default]");
    const std::vector<std::string> files = folder.portfolios();
    ASSERT_EQ(files.size(), 2u);
    // Written at once, with the chosen options.
    EXPECT_NE(folder.read("data/" + files[1]).find("<Title value=\"Kiwi\""), std::string::npos);
}

} // namespace
