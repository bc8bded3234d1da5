// The preferences, the property defaults, the global settings and the property wizard
// in a real window on an X display. What they wrote is checked in the settings file,
// the portfolio file and through proplens-cli.
#include "core/model/calculator_defaults.h"
#include "core/store/config_dao.h"
#include "core/store/properties_dao.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/settings/global_settings_window.h"
#include "ui/settings/preferences_dialog.h"
#include "ui/settings/property_defaults_dialog.h"
#include "ui/settings/property_wizard.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickAndType;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;
using pl::test::whenShown;
using pl::ui::TFormPlensMain;

std::optional<TJson> figures(const std::string& file)
{
    QProcess process;
    process.start(QStringLiteral(PL_CLI_PATH), { QStringLiteral("figures"), QString::fromStdString(file) });
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return pl::test::parseJson(process.readAllStandardOutput().toStdString());
}

const TJson* propertyTitled(const TJson& all, const std::string& title)
{
    for (const TJson& property : all["properties"].items)
        if (property["Title"].text == title)
            return &property;
    return nullptr;
}

TEST(Settings, PreferencesDefaultsGlobalSettingsAndTheWizard)
{
    int argc = 1;
    char program[] = "test_e2e_settings";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "FullScreen", "0" } });
    const std::string name = "20200101000000.xml";
    folder.writePortfolio(
        name, "Houses", { { "Unit 4", pl::ptOwn }, { "Villa", pl::ptEvaluating }, { "Gone", pl::ptSold } });
    const std::string file = folder.data() + "/" + name;
    const auto before = figures(file);
    ASSERT_TRUE(before);
    const std::string villaRate = (*propertyTitled(*before, "Villa"))["budget"]["LoanRate"].text;
    pl::test::ScriptedPrompts prompts;
    {
        TFormPlensMain window(folder.path(), &prompts);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto& base = child<QTabWidget>(window, "pcBase");
        base.setCurrentIndex(1);
        QApplication::processEvents();
        pl::ui::TdmMainActions& actions = window.Actions();

        // Preferences: autosave every 10 minutes, money without cents.
        whenShown<pl::ui::TFormOptions>([](pl::ui::TFormOptions& dialog) {
            child<QSpinBox>(dialog, "editAutosaveInterval").setValue(10);
            child<QCheckBox>(dialog, "cbShowCents").setChecked(false);
            screenshot(dialog, "preferences", TShotName::WithScreenSize);
            child<QPushButton>(dialog, "btnOk").click();
        });
        actions.Action(QStringLiteral("actPreferences"))->trigger();
        {
            pl::TConfigDAO written(pl::TConfigDAO::ConfigFileName(folder.root()));
            EXPECT_EQ(written.Autosave(), 600000);
            EXPECT_FALSE(written.ShowCents());
        }
        EXPECT_EQ(child<QTimer>(window, "tmrAutosave").interval(), 600000);

        // Defaults: loan rate 6.5; a period that is not a number is named and keeps the
        // dialog open; emptied, it keeps 30.
        whenShown<pl::ui::TFormPropDefaults>([&prompts](pl::ui::TFormPropDefaults& dialog) {
            clickAndType(child<QLineEdit>(dialog, "editLoanRate"), "6.5");
            clickAndType(child<QLineEdit>(dialog, "editLoanPeriod"), "abc");
            screenshot(dialog, "property-defaults", TShotName::WithScreenSize);
            child<QPushButton>(dialog, "btnOk").click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(prompts.texts().back().find("Loan period: \"abc\" is not a number."), std::string::npos);
            clickAndType(child<QLineEdit>(dialog, "editLoanPeriod"), "");
            QTest::keyClick(&child<QLineEdit>(dialog, "editLoanPeriod"), Qt::Key_Backspace);
            child<QPushButton>(dialog, "btnOk").click();
        });
        actions.Action(QStringLiteral("actNewPropDefaults"))->trigger();
        {
            const auto defaults = pl::TPropertiesDAO(file).ReadDefaults();
            EXPECT_EQ(defaults->LoanRate(), pl::Currency::fromRaw(65000));
            EXPECT_EQ(defaults->LoanPeriod(), 30);
        }

        // Global settings with "Own" shown: loan rate 5.5 for the owned property only.
        auto& shown = child<QComboBox>(window, "cbPropertyTypeDisplay");
        shown.setCurrentIndex(pl::ptOwn);
        window.cbPropertyTypeDisplayChange();
        actions.Action(QStringLiteral("actNewPropGlobalSettings"))->trigger();
        QApplication::processEvents();
        pl::ui::TFormPropGlobalSettings* global = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<pl::ui::TFormPropGlobalSettings*>(widget); found && found->isVisible())
                global = found;
        ASSERT_TRUE(global);
        child<QCheckBox>(*global, "cbLoanRateUpdate").setChecked(true);
        clickAndType(child<QLineEdit>(*global, "editLoanRate"), "5.5");
        prompts.confirmAnswers = { true };
        screenshot(*global, "global-settings", TShotName::WithScreenSize);
        child<QPushButton>(*global, "btnApply").click();
        EXPECT_EQ(prompts.texts().back(), "Apply the checked settings to 1 property?");
        child<QPushButton>(*global, "btnClose").click();
        QApplication::processEvents();

        // The wizard, finished with the focus still in the city.
        whenShown<pl::ui::TFormCalculatorWizard>([](pl::ui::TFormCalculatorWizard& wizard) {
            wizard.next();
            clickAndType(child<QLineEdit>(wizard, "editTitle"), "Wizard House");
            clickAndType(child<QLineEdit>(wizard, "editCity"), "Sydney");
            screenshot(wizard, "wizard-title", TShotName::WithScreenSize);
            wizard.next();
            screenshot(wizard, "wizard-property-costs", TShotName::WithScreenSize);
            wizard.back();
            clickAndType(child<QLineEdit>(wizard, "editCity"), "Sydney");
            wizard.button(QWizard::CustomButton1)->click();
        });
        actions.actNewProperty->trigger();
        // An "Own" display shows "All" for the new property.
        EXPECT_EQ(shown.currentIndex(), pl::ptAll);
        screenshot(window, "after-wizard", TShotName::WithScreenSize);
        window.close();
    }
    const auto after = figures(file);
    ASSERT_TRUE(after);
    const TJson* unit = propertyTitled(*after, "Unit 4");
    const TJson* villa = propertyTitled(*after, "Villa");
    const TJson* gone = propertyTitled(*after, "Gone");
    const TJson* made = propertyTitled(*after, "Wizard House");
    ASSERT_TRUE(unit && villa && gone && made);
    EXPECT_EQ((*unit)["budget"]["LoanRate"].text, "5.5000");
    EXPECT_EQ((*villa)["budget"]["LoanRate"].text, villaRate);
    EXPECT_EQ((*gone)["budget"]["LoanRate"].text, villaRate);
    EXPECT_EQ((*made)["budget"]["LoanRate"].text, "6.5000");
    // A property made by the wizard is being evaluated.
    EXPECT_EQ((*made)["PropertyType"].text, std::to_string(pl::ptEvaluating));
    EXPECT_NE(folder.read("data/" + name).find("Sydney"), std::string::npos);
}

} // namespace
