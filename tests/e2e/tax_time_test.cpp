// Tax time in a real window on an X display, on the sample portfolio: an item of plant
// added to the first property's depreciation schedule with the option to take its
// Depreciation from it, the portfolio saved, then Tax Time's rental schedule exported
// and compared with proplens-cli tax-year and depreciation on the saved portfolio.
#include "core/model/tax_settings.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/depreciation_dialog.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/tax_time_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TShotName;

const char* const kSample = PL_SOURCE_DIR "/data/samples/Sample portfolio.xml";

TEST(TaxTime, ADepreciationScheduleAndTheRentalScheduleExported)
{
    int argc = 1;
    char program[] = "test_e2e_tax_time";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    const std::string csv = folder.path() + "/schedule.csv";
    pl::test::ScriptedPrompts prompts;
    pl::test::ScriptedFileChooser files;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));

        bool edited = false;
        pl::test::whenShown<pl::ui::TFormDepreciation>([&](pl::ui::TFormDepreciation& dialog) {
            edited = true;
            QTest::mouseClick(&child<QPushButton>(dialog, "btnPlantAdd"), Qt::LeftButton);
            auto& plant = child<QTableWidget>(dialog, "lvPlant");
            plant.item(0, 0)->setText(QStringLiteral("Dishwasher"));
            plant.item(0, 1)->setText(QStringLiteral("1200"));
            plant.item(0, 2)->setText(QStringLiteral("1/7/2025"));
            plant.item(0, 4)->setText(QStringLiteral("PC"));
            child<QCheckBox>(dialog, "cbDepreciationFromSchedule").setChecked(true);
            screenshot(dialog, "depreciation", TShotName::WithScreenSize);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnDepreciationClose"), Qt::LeftButton);
        });
        frame.Calculator().ShowDepreciationSchedule(pl::DefaultTaxSettings());
        EXPECT_TRUE(edited);

        bool exported = false;
        files.answer(csv);
        pl::test::whenShown<pl::ui::TFormTaxTime>([&](pl::ui::TFormTaxTime& dialog) {
            exported = true;
            auto& year = child<QComboBox>(dialog, "cbTaxYear");
            year.setCurrentIndex(year.findData(2025));
            EXPECT_EQ(dialog.Year().Title, "2025/2026");
            screenshot(dialog, "tax-time", TShotName::WithScreenSize);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxExport"), Qt::LeftButton);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxClose"), Qt::LeftButton);
        });
        window.findChild<QAction*>(QStringLiteral("actTaxTime"))->trigger();
        EXPECT_TRUE(exported);
        window.findChild<QAction*>(QStringLiteral("actSave"))->trigger();
        EXPECT_TRUE(prompts.shown.empty());
        window.close();
    }

    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    const auto depreciation = pl::test::cliJson({ "depreciation", file, "P000", "--through", "2025/2026" });
    ASSERT_TRUE(depreciation);
    const pl::test::TJson& year = (*depreciation)["years"][0];
    EXPECT_EQ(year["year"].text, "2025/2026");
    EXPECT_EQ(year["lines"][0]["description"].text, "Dishwasher");
    EXPECT_EQ(year["plant"].text, "120.0000"); // 1200 over 10 years, a whole year

    QProcess cli;
    cli.start(QStringLiteral(PL_CLI_PATH), { "tax-year", file, "--year", "2025/2026", "--format", "csv" });
    cli.waitForFinished(30000);
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QFile shown(QString::fromStdString(csv));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    const QByteArray screenText = shown.readAll();
    EXPECT_EQ(screenText, cli.readAllStandardOutput());
    EXPECT_TRUE(screenText.contains("\nCapital allowances,120.00,")) << screenText.toStdString();
}

} // namespace
