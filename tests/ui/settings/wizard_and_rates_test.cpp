// The new-property wizard and the exchange rates dialog.
#include "core/manage/currency_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/store/currency_dao.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/settings/currency_editor.h"
#include "ui/settings/exchange_rates_dialog.h"
#include "ui/settings/property_wizard.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::test::ScriptedPrompts;
using pl::ui::TFormCalculatorWizard;

// Each wizard test works on a property titled "Property 3" with an empty path. Its prompts are
// scripted and its figure options are the default ones.
class PropertyWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        services.Prompts = &prompts;
        services.FigureOptions = [] { return pl::TFigureOptions(); };
        working.SetTitle("Property 3");
    }
    ScriptedPrompts prompts;
    pl::ui::TViewServices services;
    pl::TCalculatorData working { std::filesystem::path() };
};

TEST_F(PropertyWizard, FinishNowOnTheWelcomePageCreatesTheWorkingProperty)
{
    // The action is registered before the call because ShowPropertyWizard returns only after the
    // wizard closes. CustomButton1 is the finish-now button.
    pl::test::whenShown<TFormCalculatorWizard>([](TFormCalculatorWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Property Wizard");
        EXPECT_EQ(wizard.currentId(), TFormCalculatorWizard::Welcome);
        wizard.button(QWizard::CustomButton1)->click();
    });
    // Finishing from the welcome page returns true and leaves the title as it was.
    EXPECT_TRUE(pl::ui::ShowPropertyWizard(working, services, "$", nullptr));
    EXPECT_EQ(working.Title(), "Property 3");
}

TEST_F(PropertyWizard, FinishNowCommitsTheFieldStillBeingTyped)
{
    TFormCalculatorWizard wizard(working, services, "$");
    wizard.show();
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TFormCalculatorWizard::Title);
    EXPECT_EQ(child<QLineEdit>(wizard, "editTitle").text(), "Property 3");
    pl::test::typeInto(child<QLineEdit>(wizard, "editTitle"), "Wizard House");
    // The newline typed here is stored as "\r\n", as the address check shows.
    child<QPlainTextEdit>(wizard, "reStreet").setPlainText("12 High St\nUnit 4");
    pl::test::typeInto(child<QLineEdit>(wizard, "editCity"), "Sydney");
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TFormCalculatorWizard::PropertyCosts);
    auto& price = child<pl::ui::TFigureEdit>(wizard, "editPropertyCostsPurchasePrice");
    // typeInto leaves the focus in the price field. Finishing now must still carry the uncommitted
    // text into the budget.
    pl::test::typeInto(price, "400000");
    // The price is still in its field when the wizard is finished.
    wizard.button(QWizard::CustomButton1)->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(working.Title(), "Wizard House");
    const pl::TAddress& address = working.DemographicData().PropertyDetails().Address();
    EXPECT_EQ(address.City(), "Sydney");
    EXPECT_EQ(address.Street(), "12 High St\r\nUnit 4");
    EXPECT_EQ(working.BudgetData().PropertyCosts().PurchasePrice(), pl::Currency::fromUnits(400000));
}

// The closing page says what Finish will create, from what the pages hold when it is
// reached; the wizard is as wide as its widest page, so no page scrolls sideways.
TEST_F(PropertyWizard, TheClosingPageSumsUpWhatWillBeCreated)
{
    TFormCalculatorWizard wizard(working, services, "$");
    wizard.show();
    // Waiting for exposure lets the pages lay out, so scroll bar and width checks see real sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    wizard.next();
    pl::test::typeInto(child<QLineEdit>(wizard, "editTitle"), "Wizard House");
    pl::test::typeInto(child<QLineEdit>(wizard, "editCity"), "Sydney");
    wizard.next();
    pl::test::typeInto(child<pl::ui::TFigureEdit>(wizard, "editPropertyCostsPurchasePrice"), "400000");
    // Steps through every page until Closing. Pages without a scroll area are skipped by the width
    // checks.
    while (wizard.currentId() != TFormCalculatorWizard::Closing) {
        // Every budget page fits across.
        if (auto* scroll = wizard.currentPage()->findChild<QScrollArea*>()) {
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << wizard.currentId();
            EXPECT_GE(scroll->viewport()->width(), scroll->widget()->sizeHint().width()) << wizard.currentId();
        }
        if (wizard.currentId() == TFormCalculatorWizard::Finance)
            pl::test::screenshot(wizard, "property_wizard_finance", pl::test::TShotName::WithScreenSize);
        wizard.next();
    }
    const QString summary = child<QLabel>(wizard, "lblSummary").text();
    // The summary is rich text, so quotes around the title appear as &quot; entities.
    EXPECT_TRUE(summary.contains("&quot;Wizard House&quot;")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("At Sydney")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Purchase price $400,000.00")) << summary.toStdString();
    // Processing events lets the label settle its size before its height is compared with what its
    // wrapped text needs.
    QApplication::processEvents();
    EXPECT_GE(child<QLabel>(wizard, "lblSummary").height(),
        child<QLabel>(wizard, "lblSummary").heightForWidth(child<QLabel>(wizard, "lblSummary").width()));
    pl::test::screenshot(wizard, "property_wizard_closing", pl::test::TShotName::WithScreenSize);

    // Back, a change, and the summary follows.
    wizard.back();
    wizard.back();
    wizard.back();
    wizard.back();
    ASSERT_EQ(wizard.currentId(), TFormCalculatorWizard::PropertyCosts);
    pl::test::typeInto(child<pl::ui::TFigureEdit>(wizard, "editPropertyCostsPurchasePrice"), "450000");
    // Reaching Closing again rebuilds the summary from the changed price: 450000 shows as
    // $450,000.00.
    while (wizard.currentId() != TFormCalculatorWizard::Closing)
        wizard.next();
    EXPECT_TRUE(child<QLabel>(wizard, "lblSummary").text().contains("Purchase price $450,000.00"));
}

TEST_F(PropertyWizard, PagesFollowTheBudgetAndCancelKeepsNothing)
{
    TFormCalculatorWizard wizard(working, services, "$");
    wizard.show();
    // The loop calls next Closing − Welcome times and lands exactly on Closing, one step per page
    // id.
    for (int page = TFormCalculatorWizard::Welcome; page < TFormCalculatorWizard::Closing; ++page)
        wizard.next();
    EXPECT_EQ(wizard.currentId(), TFormCalculatorWizard::Closing);
    wizard.back();
    wizard.back();
    ASSERT_EQ(wizard.currentId(), TFormCalculatorWizard::Finance);
    // A change of the budget made elsewhere shows on every page.
    working.BudgetData().Loan().SetRate(pl::Currency::fromUnits(9));
    EXPECT_EQ(child<QLineEdit>(wizard, "editLoanRate").text(), "9");
    // A field showing "0" is selected whole when clicked.
    auto& other = child<pl::ui::TFigureEdit>(wizard, "editRentOtherIncome");
    ASSERT_EQ(other.text(), "$0.00") << "the zero is shown as money";
    pl::test::screenshot(wizard, "property_wizard");
    while (wizard.currentId() != TFormCalculatorWizard::Title)
        wizard.back();
    pl::test::typeInto(child<QLineEdit>(wizard, "editTitle"), "Not Kept");
    // Cancelling after a typed title leaves the working property's title as "Property 3".
    wizard.reject();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_EQ(working.Title(), "Property 3");
}

TEST_F(PropertyWizard, AFieldShowingZeroIsSelectedWhenClicked)
{
    TFormCalculatorWizard wizard(working, services, "$");
    wizard.show();
    wizard.next();
    auto& city = child<QLineEdit>(wizard, "editCity");
    // A field holding exactly "0" is selected whole by a click. A field holding "10" is not.
    city.setText("0");
    QTest::mouseClick(&city, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(city.selectedText(), "0");
    city.setText("10");
    city.deselect();
    QTest::mouseClick(&city, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(city.selectedText().isEmpty());
}

// The currency file for these tests. {US} at rate 0.75 is the entry the edit and delete tests act
// on.
const char* const kCurrencies = R"(<root>
    <Currencies>
        <Currency0><CurrID value="{AU}"/><CurrCountry value="Australia"/><CurrSymbol value="$"/><CurrRate value="1"/></Currency0>
        <Currency1><CurrID value="{US}"/><CurrCountry value="USA"/><CurrSymbol value="US$"/><CurrRate value="0.75"/></Currency1>
    </Currencies>
</root>)";

// The store is declared before the manager built on it, so the manager is destroyed first.
class ExchangeRates : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.write("conf/Currency.xml", kCurrencies);
        store = std::make_unique<pl::TCurrencyDAO>(folder.file("conf/Currency.xml"));
        manager = std::make_unique<pl::TCurrencyManager>(store.get());
    }
    QStringList countries(QTableWidget& grid) const
    {
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            shown << grid.item(row, 0)->text();
        return shown;
    }
    pl::test::ProgramFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<pl::TCurrencyDAO> store;
    std::unique_ptr<pl::TCurrencyManager> manager;
};

TEST_F(ExchangeRates, AddsInCountryOrderAndRefusesADuplicateCountry)
{
    // No currency IDs are reported as in use, so nothing is protected from deletion here.
    pl::ui::TFormCurrency dialog(
        *manager, [] { return std::vector<std::string> {}; }, prompts);
    auto& grid = child<QTableWidget>(dialog, "sgCurrencies");
    EXPECT_EQ(countries(grid), (QStringList { "Australia", "USA" }));
    EXPECT_EQ(grid.item(1, 2)->text(), "0.75");

    // "australia" is taken; the editor stays open with what was typed, then takes
    // "Fiji", whose rate "abc" is refused and stays 1.
    pl::test::whenShown<pl::ui::TFormCurrencyItemEditor>([](pl::ui::TFormCurrencyItemEditor& editor) {
        pl::test::typeInto(child<QLineEdit>(editor, "editCountry"), "australia");
        child<QPushButton>(editor, "btnOk").click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(child<QLineEdit>(editor, "editCountry").text(), "australia");
        pl::test::typeInto(child<QLineEdit>(editor, "editCountry"), "Fiji");
        pl::test::typeInto(child<QLineEdit>(editor, "editCurrency"), "FJ$");
        pl::test::typeInto(child<QLineEdit>(editor, "editRate"), "abc");
        child<QPushButton>(editor, "btnOk").click();
    });
    child<QPushButton>(dialog, "btnAdd").click();
    EXPECT_EQ(prompts.texts(), (std::vector<std::string> { "A currency for australia already exists" }));
    // Fiji is placed between Australia and USA by country order. Its refused rate of "abc" leaves
    // the rate at 1.
    EXPECT_EQ(countries(grid), (QStringList { "Australia", "Fiji", "USA" }));
    EXPECT_EQ(grid.item(1, 2)->text(), "1");
    // Saved at once.
    EXPECT_NE(folder.read("conf/Currency.xml").find("Fiji"), std::string::npos);

    // Editing keeps the currency's ID and sorts nothing away.
    grid.selectRow(2);
    pl::test::whenShown<pl::ui::TFormCurrencyItemEditor>([](pl::ui::TFormCurrencyItemEditor& editor) {
        pl::test::typeInto(child<QLineEdit>(editor, "editRate"), "0.8");
        child<QPushButton>(editor, "btnOk").click();
    });
    child<QPushButton>(dialog, "btnEdit").click();
    // The rate 0.8 is stored as raw 8000 under the unchanged {US} ID.
    EXPECT_EQ(manager->FindCurrency("{US}").Rate(), pl::Currency::fromRaw(8000));
    dialog.show();
    pl::test::screenshot(dialog, "exchange_rates");
}

TEST_F(ExchangeRates, ACurrencyInUseIsNotDeleted)
{
    pl::ui::TFormCurrency dialog(
        *manager, [] { return std::vector<std::string> { "{US}" }; }, prompts);
    auto& grid = child<QTableWidget>(dialog, "sgCurrencies");
    // Row 1 is USA, whose {US} ID is reported in use, so Delete only shows a message.
    grid.selectRow(1);
    child<QPushButton>(dialog, "btnDelete").click();
    EXPECT_EQ(prompts.texts().back(), "This currency is currently in use and cannot be deleted");
    EXPECT_EQ(grid.rowCount(), 2);
    // Row 0, Australia, is not in use and goes once the question is answered Yes.
    grid.selectRow(0);
    prompts.confirmAnswers = { true };
    child<QPushButton>(dialog, "btnDelete").click();
    EXPECT_EQ(prompts.texts().back(), "Are you sure you want to delete this currency?");
    EXPECT_EQ(countries(grid), (QStringList { "USA" }));
    // Closing saves the list.
    child<QPushButton>(dialog, "btnOk").click();
    // After Ok the file no longer holds Australia, showing that closing wrote the shortened list.
    EXPECT_EQ(folder.read("conf/Currency.xml").find("Australia"), std::string::npos);
}

} // namespace
