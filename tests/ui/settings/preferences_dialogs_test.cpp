// The preferences, property defaults and global settings dialogs.
#include "core/manage/currency_manager.h"
#include "core/manage/property_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/calculator_defaults.h"
#include "core/store/config_dao.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/settings/global_settings_window.h"
#include "ui/settings/preferences_dialog.h"
#include "ui/settings/property_defaults_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::test::ProgramFolder;
using pl::test::ScriptedPrompts;

// Two currencies are written into conf before each test. The {EU} entry's country "Europe" is what
// the display currency combo shows.
const char* const kCurrencies = R"(<root>
    <Currencies>
        <Currency0><CurrID value="{AU}"/><CurrCountry value="Australia"/><CurrSymbol value="$"/><CurrRate value="1"/></Currency0>
        <Currency1><CurrID value="{EU}"/><CurrCountry value="Europe"/><CurrSymbol value="E"/><CurrRate value="0.75"/></Currency1>
    </Currencies>
</root>)";

class SettingsDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.write("conf/Currency.xml", kCurrencies);
    }
    ProgramFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(SettingsDialogs, PreferencesShowStoreAndClampTheAutosave)
{
    // Autosave is held in milliseconds and shown in minutes. The stored 3600000 is 60 minutes, the
    // spin box shows 30, and Ok writes back 30 × 60000 = 1800000.
    folder.writeOptions({ { "Autosave", "3600000" }, { "Currency", "{EU}" }, { "DMMExperience", "2" },
        { "FullScreen", "1" }, { "ShowCents", "1" } });
    pl::TCurrencyDAO currencyStore(folder.file("conf/Currency.xml"));
    pl::TCurrencyManager currencies(&currencyStore);
    pl::TConfigDAO config(pl::TConfigDAO::ConfigFileName(folder.root()));
    {
        pl::ui::TFormOptions dialog(config, currencies, prompts);
        EXPECT_EQ(dialog.windowTitle(), "Preferences");
        EXPECT_EQ(child<QSpinBox>(dialog, "editAutosaveInterval").value(), 30);
        EXPECT_EQ(child<QComboBox>(dialog, "cbDisplayCurrency").currentText(), "Europe");
        EXPECT_EQ(child<QComboBox>(dialog, "cbDMMExperience").currentText(), "Expertl");
        // Unticking ShowCents is the only change made before Ok, and it is stored as false.
        child<QCheckBox>(dialog, "cbShowCents").setChecked(false);
        child<QPushButton>(dialog, "btnOk").click();
        EXPECT_EQ(dialog.result(), 1);
    }
    EXPECT_EQ(config.Autosave(), 1800000);
    EXPECT_FALSE(config.ShowCents());
    // FullScreen was already on and stayed on, so no message appears on this first pass.
    EXPECT_TRUE(prompts.shown.empty());

    // "Defaults" changes the controls only; "Ok" then stores them, and the full
    // screen switch is told about once.
    {
        pl::ui::TFormOptions dialog(config, currencies, prompts);
        child<QSpinBox>(dialog, "editAutosaveInterval").setValue(10);
        child<QCheckBox>(dialog, "cbFullScreen").setChecked(false);
        // Defaults resets the controls: the autosave goes from the typed 10 back to 1, the
        // currency choice is emptied, and the map prefix returns to the library default.
        child<QPushButton>(dialog, "btnDefaults").click();
        EXPECT_EQ(child<QSpinBox>(dialog, "editAutosaveInterval").value(), 1);
        EXPECT_EQ(child<QComboBox>(dialog, "cbDisplayCurrency").currentIndex(), -1);
        EXPECT_EQ(
            child<QLineEdit>(dialog, "editMapURLPrefix").text().toStdString(), pl::TConfigDAO::DefaultGoogleMapsPrefix);
        // FullScreen is unticked again after Defaults, so the stored on turns off and raises the
        // one restart notice.
        child<QCheckBox>(dialog, "cbFullScreen").setChecked(false);
        child<QPushButton>(dialog, "btnOk").click();
    }
    // The default of 1 minute is stored as 1 × 60000 = 60000.
    EXPECT_EQ(config.Autosave(), 60000);
    EXPECT_FALSE(config.FullScreen());
    // ShowCents is back on, because Defaults ticked it after the first test pass had turned it
    // off.
    EXPECT_TRUE(config.ShowCents());
    // No currency chosen keeps the stored one.
    EXPECT_EQ(config.CurrencyID(), "{EU}");
    ASSERT_EQ(prompts.texts(),
        (std::vector<std::string> { "Changing the Full Screen mode will only take effect when you restart Proplens" }));
    {
        // A third dialog changes nothing, so no further notice appears.
        pl::ui::TFormOptions dialog(config, currencies, prompts);
        child<QPushButton>(dialog, "btnOk").click();
    }
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(SettingsDialogs, PropertyDefaultsNameUnreadableFieldsAndKeepTheirValues)
{
    folder.writePortfolio("20200101000000.xml", "Houses", {});
    pl::TPropertiesDAO file(folder.file("data/20200101000000.xml"));
    {
        // Defaults with a loan frequency of 4 a year are written to the file before the dialog
        // reads them.
        pl::TCalculatorDefaults stored;
        stored.SetLoanFrequency(4);
        ASSERT_TRUE(file.WriteDefaults(stored));
    }
    pl::ui::TFormPropDefaults dialog(file, prompts, [] { return false; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Property Defaults");
    // A frequency of 4 a year is none of the list's.
    EXPECT_EQ(child<QComboBox>(dialog, "cbLoanRepaymentFrequency").currentIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(dialog, "editLoanPeriod").text(), "30");
    // 6.5 is stored as raw 65000, ten thousand raw to the unit, as 5.5 becomes 55000 elsewhere in
    // these tests.
    pl::test::typeInto(child<QLineEdit>(dialog, "editLoanRate"), "6.5");
    pl::test::typeInto(child<QLineEdit>(dialog, "editLoanPeriod"), "abc");
    // The field marks rejected text with a "refused" property instead of leaving it unflagged.
    EXPECT_TRUE(child<QLineEdit>(dialog, "editLoanPeriod").property("refused").toBool());
    pl::test::typeInto(child<QLineEdit>(dialog, "editRentOccupancyPerAnum"), "50.5");
    // Index 2 of the deposit cost combo is the ctEquity type read back from the file below.
    child<QComboBox>(dialog, "cbPropertyCostsDeposit").setCurrentIndex(2);
    // Ok names each field that is not a number and keeps the dialog open on the first.
    child<QPushButton>(dialog, "btnOk").click();
    // A result of 0 means Ok did not accept the dialog while any field was invalid.
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
        "Loan period: \"abc\" is not a number.\r"
        "Rent expected occupancy: \"50.5\" must be a whole number.\r\r"
        "Correct it, or choose Cancel to keep the defaults as they were.");
    EXPECT_EQ(dialog.focusWidget(), &child<QLineEdit>(dialog, "editLoanPeriod"));
    // Emptied, a field keeps what the file holds.
    pl::test::typeInto(child<QLineEdit>(dialog, "editLoanPeriod"), "");
    pl::test::typeInto(child<QLineEdit>(dialog, "editRentOccupancyPerAnum"), "");
    prompts.shown.clear();
    child<QPushButton>(dialog, "btnOk").click();
    EXPECT_EQ(dialog.result(), 1);
    // A fresh DAO reads the file again, so the checks see what reached disk and not the dialog's
    // memory.
    const auto saved = pl::TPropertiesDAO(folder.file("data/20200101000000.xml")).ReadDefaults();
    EXPECT_EQ(saved->LoanRate(), pl::Currency::fromRaw(65000));
    EXPECT_EQ(saved->LoanPeriod(), 30);
    // The frequency of 4 survives even though the combo showed no choice for it.
    EXPECT_EQ(saved->LoanFrequency(), 4);
    // The emptied occupancy field keeps the 48 already in the file, as the emptied period keeps
    // 30.
    EXPECT_EQ(saved->Occupancy(), 48);
    EXPECT_EQ(saved->DepositCostType(), pl::ctEquity);
    EXPECT_TRUE(prompts.shown.empty());
}

// The store is declared before the manager, so it exists when the manager is built on it. shown is
// read through a lambda on each Apply, so a test can change the filter partway through.
class GlobalSettingsWindow : public SettingsDialogs {
protected:
    std::unique_ptr<pl::TPropertiesDAO> store = folder.store("a.xml");
    pl::TPropertyManager manager { *store, prompts };
    pl::TPropertyType shown = pl::ptOwn;

    pl::TCalculatorData& add(pl::TPropertyType type)
    {
        // NewProperty(nullptr) adds a property to the manager, which keeps it. The type is set
        // afterwards.
        pl::TCalculatorData& property = *manager.NewProperty(nullptr);
        property.SetPropertyType(type);
        return property;
    }
};

TEST_F(GlobalSettingsWindow, AppliesCheckedSettingsToShownPropertiesAfterAsking)
{
    pl::TCalculatorData& evaluating = add(pl::ptEvaluating);
    pl::TCalculatorData& own = add(pl::ptOwn);
    pl::TCalculatorData& sold = add(pl::ptSold);
    // The loan rate a new property starts with. Any property not reached by Apply keeps it.
    const pl::Currency before = own.BudgetData().Loan().Rate();
    // The window is created on the heap and deletes itself on close. The QPointer becomes null
    // then, which the end of the test checks.
    QPointer<pl::ui::TFormPropGlobalSettings> window = new pl::ui::TFormPropGlobalSettings(
        manager, [this] { return shown; }, prompts, [] { return false; });
    window->show();
    EXPECT_EQ(window->windowTitle(), "Property Global Settings");
    auto& rate = child<QLineEdit>(*window, "editLoanRate");
    auto& period = child<QLineEdit>(*window, "editLoanPeriod");
    // Only the loan rate is checked, and its text is not a number: nothing changes.
    child<QCheckBox>(*window, "cbLoanRateUpdate").setChecked(true);
    pl::test::typeInto(rate, "abc");
    // A period is typed, but its update box stays unchecked, so the period stays at 30 throughout.
    pl::test::typeInto(period, "10");
    prompts.confirmAnswers = { true };
    child<QPushButton>(*window, "btnApply").click();
    // Under the Own filter only one property counts, though three exist.
    EXPECT_EQ(prompts.texts().back(), "Apply the checked settings to 1 property?");
    EXPECT_EQ(own.BudgetData().Loan().Rate(), before);
    EXPECT_EQ(own.BudgetData().Loan().Period(), 30);

    // Answering No changes nothing either.
    pl::test::typeInto(rate, "5.5");
    prompts.confirmAnswers = { false };
    child<QPushButton>(*window, "btnApply").click();
    EXPECT_EQ(own.BudgetData().Loan().Rate(), before);

    prompts.confirmAnswers = { true };
    child<QPushButton>(*window, "btnApply").click();
    // 5.5 becomes raw 55000, and only Own, the single shown property, gets it.
    EXPECT_EQ(own.BudgetData().Loan().Rate(), pl::Currency::fromRaw(55000));
    EXPECT_EQ(own.BudgetData().Loan().Period(), 30);
    EXPECT_EQ(evaluating.BudgetData().Loan().Rate(), before);
    EXPECT_EQ(sold.BudgetData().Loan().Rate(), before);

    // "Select All" checks every group; with "All" shown, the sold one still stays.
    child<QPushButton>(*window, "btnSelectAll").click();
    EXPECT_TRUE(child<QCheckBox>(*window, "cbOngoingCostsMaintenanceCostsUpdate").isChecked());
    shown = pl::ptAll;
    prompts.confirmAnswers = { true };
    child<QPushButton>(*window, "btnApply").click();
    // With all types shown, the count is 2 because the sold property is left out.
    EXPECT_EQ(prompts.texts().back(), "Apply the checked settings to 2 properties?");
    // Now that every group is checked, the period of 10 reaches Evaluating, while Sold keeps 30.
    EXPECT_EQ(evaluating.BudgetData().Loan().Period(), 10);
    EXPECT_EQ(sold.BudgetData().Loan().Period(), 30);
    child<QPushButton>(*window, "btnSelectNone").click();
    EXPECT_FALSE(child<QCheckBox>(*window, "cbLoanRateUpdate").isChecked());
    pl::test::screenshot(*window, "global_settings");

    // The window stays open after "Apply" and goes when closed.
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    // Running posted DeferredDelete events carries out the window's deleteLater, after which the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
