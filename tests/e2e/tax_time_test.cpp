// Tax time in a real window on an X display, on the sample portfolio: an item of plant
// added to the first property's depreciation schedule with the option to take its
// Depreciation from it, the portfolio saved, then Tax Time's rental schedule exported
// and compared with proplens-cli tax-year and depreciation on the saved portfolio; a
// journal type given another category in Tax Time Settings, by the keyboard, and the
// schedule of proplens-cli tax-year following it; and Sell now opened from the Actual
// page by its key, a price and date typed, and what it shows compared with
// proplens-cli cgt.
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
#include "ui/views/sell_now_dialog.h"
#include "ui/views/tax_settings_dialog.h"
#include "ui/views/tax_time_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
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
const char* const kTables = PL_SOURCE_DIR "/data/conf/Tables.xml";

// Makes window the active one (without a window manager a dialog may not be) and
// waits until it is and holds the focus, so its keys reach it as the user's would.
bool activate(QWidget& window)
{
    window.activateWindow();
    window.raise();
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&window] {
        const QWidget* focus = QApplication::focusWidget();
        return QApplication::activeWindow() == &window && focus && focus->window() == &window;
    });
}

// A key pressed where the focus is in the active window, as the user presses it. A
// button's key clicks it a moment later, as on screen: waitUntilModal waits for that.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, key, modifiers);
}

// Waits until window is the modal window in front again (a dialog a key opened on it
// has been answered and closed); false when it never is.
bool waitUntilModal(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeModalWidget() == window; }, 10000);
}

// Typed where the focus is.
void typeText(QWidget& window, const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClicks(focus && focus->window() == &window ? focus : &window, text);
}

// The digits of a text: "$28,233.03" and "28233.0300" share "2823303" once the
// amount's four decimals are cut to two.
std::string digits(const QString& text)
{
    std::string out;
    for (const QChar c : text)
        if (c.isDigit())
            out += static_cast<char>(c.toLatin1());
    return out;
}
std::string centsDigits(const std::string& amount)
{
    return digits(QString::fromStdString(amount.substr(0, amount.size() - 2)));
}

// The value cell of the row whose label is label in a two-column grid.
QString gridValue(const QTableWidget& grid, const QString& label)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, 0) && grid.item(row, 0)->text() == label)
            return grid.item(row, 1) ? grid.item(row, 1)->text() : QString();
    return QStringLiteral("no row ") + label;
}

// The four-decimal text the command line prints for an amount.
std::string amountText(pl::Currency value)
{
    return QString::number(static_cast<double>(value.toLongDouble()), 'f', 4).toStdString();
}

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
            plant.item(0, 2)->setText(QStringLiteral("1/7/2025"));
            plant.item(0, 4)->setText(QStringLiteral("PC"));
            // The cost goes into the figure field of the row added (selected).
            pl::test::typeAndLeave(child<QLineEdit>(dialog, "editPlantCost"), QStringLiteral("1200"));
            EXPECT_EQ(plant.item(0, 1)->text(), QStringLiteral("1200"));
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

TEST(TaxTime, SettingsGiveAJournalTypeAnotherCategoryByTheKeyboard)
{
    int argc = 1;
    char program[] = "test_e2e_tax_time";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    pl::test::ScriptedPrompts prompts;
    QString sundryShown;
    QString insuranceShown;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);

        bool saved = false;
        pl::test::whenShown<pl::ui::TFormTaxTime>([&](pl::ui::TFormTaxTime& dialog) {
            ASSERT_TRUE(activate(dialog));
            auto& year = child<QComboBox>(dialog, "cbTaxYear");
            year.setCurrentIndex(year.findData(2025));
            pl::test::whenShown<pl::ui::TFormTaxSettings>([&](pl::ui::TFormTaxSettings& settings) {
                ASSERT_TRUE(activate(settings));
                // The journal types' list, 908 found by typing its number, then its
                // category chosen by typing the first letters of the name.
                press(settings, Qt::Key_J, Qt::AltModifier);
                auto& list = child<QTableWidget>(settings, "lvTaxMapping");
                EXPECT_EQ(QApplication::focusWidget(), &list);
                typeText(settings, QStringLiteral("908"));
                EXPECT_TRUE(list.item(list.currentRow(), 0)->text().startsWith(QStringLiteral("908 ")));
                EXPECT_EQ(list.item(list.currentRow(), 1)->text(), QStringLiteral("Insurance"));
                press(settings, Qt::Key_A, Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), &child<QComboBox>(settings, "cbTaxMapCategory"));
                typeText(settings, QStringLiteral("Sun"));
                EXPECT_EQ(list.item(list.currentRow(), 1)->text(), QStringLiteral("Sundry rental expenses"));
                // A threshold typed and not left: Save writes it too.
                press(settings, Qt::Key_B, Qt::AltModifier);
                typeText(settings, QStringLiteral("150"));
                screenshot(settings, "tax-settings", TShotName::WithScreenSize);
                saved = true;
                press(settings, Qt::Key_S, Qt::AltModifier);
            });
            // Settings, by its key.
            press(dialog, Qt::Key_T, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&saved] { return saved; }, 10000));
            EXPECT_TRUE(waitUntilModal(&dialog));
            const auto& grid = child<QTableWidget>(dialog, "asgTaxSchedule");
            sundryShown = gridValue(grid, QStringLiteral("Sundry rental expenses"));
            insuranceShown = gridValue(grid, QStringLiteral("Insurance"));
            screenshot(dialog, "tax-time-after-settings", TShotName::WithScreenSize);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxClose"), Qt::LeftButton);
        });
        window.findChild<QAction*>(QStringLiteral("actTaxTime"))->trigger();
        EXPECT_TRUE(saved);
        EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
        window.close();
    }
    // The window showed the move at once.
    EXPECT_EQ(digits(sundryShown), "170000");
    EXPECT_EQ(digits(insuranceShown), "000");

    // The command line reads the program folder's settings beside the portfolio.
    const std::string settings = folder.read("conf/TaxTime.xml");
    EXPECT_NE(settings.find("<BorrowingThreshold value=\"150\""), std::string::npos) << settings;
    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    QProcess cli;
    cli.start(QStringLiteral(PL_CLI_PATH), { "tax-year", file, "--year", "2025/2026", "--format", "csv" });
    cli.waitForFinished(30000);
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray schedule = cli.readAllStandardOutput();
    EXPECT_TRUE(schedule.contains("\nInsurance,0.00,0.00,0.00\n")) << schedule.toStdString();
    EXPECT_TRUE(schedule.contains("\nSundry rental expenses,1700.00,0.00,1700.00\n")) << schedule.toStdString();
}

TEST(TaxTime, SellNowFromTheActualPageByItsKeyShowsWhatTheCommandLineWorksOut)
{
    int argc = 1;
    char program[] = "test_e2e_tax_time";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions(
        { { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" }, { "TaxableIncome", "90000" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    std::filesystem::create_directories(folder.path() + "/conf");
    std::filesystem::copy_file(kTables, folder.path() + "/conf/Tables.xml");
    pl::test::ScriptedPrompts prompts;
    std::optional<pl::TCapitalGain> shown;
    std::map<QString, QString> cells;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::Actual);
        ASSERT_TRUE(activate(window));

        bool opened = false;
        pl::test::whenShown<pl::ui::TFormSellNow>([&](pl::ui::TFormSellNow& dialog) {
            opened = true;
            ASSERT_TRUE(activate(dialog));
            // The price, which has the focus with its text selected, then the date by
            // its key (the field selects what it shows).
            EXPECT_EQ(QApplication::focusWidget(), &child<QLineEdit>(dialog, "editSellNowPrice"));
            EXPECT_EQ(child<QLineEdit>(dialog, "editSellNowPrice").selectedText(), QStringLiteral("840000"));
            typeText(dialog, QStringLiteral("950000"));
            press(dialog, Qt::Key_D, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), &child<QLineEdit>(dialog, "editSellNowDate"));
            typeText(dialog, QStringLiteral("15/03/2026"));
            press(dialog, Qt::Key_Tab);
            screenshot(dialog, "sell-now", TShotName::WithScreenSize);
            if (dialog.Gain())
                shown = dialog.Gain().value();
            else
                ADD_FAILURE() << dialog.Gain().error();
            const auto& grid = child<QTableWidget>(dialog, "asgSellNow");
            for (int row = 0; row < grid.rowCount(); ++row)
                if (grid.item(row, 0) && grid.item(row, 1))
                    cells[grid.item(row, 0)->text()] = grid.item(row, 1)->text();
            press(dialog, Qt::Key_Escape);
        });
        // Sell now, by its key on the Actual page.
        press(window, Qt::Key_W, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, 10000));
        EXPECT_TRUE(waitUntilModal(nullptr));
        EXPECT_TRUE(activate(window));
        window.close();
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->SalePrice, pl::Currency::fromUnits(950000));
    EXPECT_EQ(pl::dateToText(shown->SaleDate), "15/03/2026");

    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    const auto cgt = pl::test::cliJson(
        { "cgt", file, "P000", "--sale-date", "2026-03-15", "--sale-price", "950000", "--other-income", "90000" });
    ASSERT_TRUE(cgt);
    // clang-format off
    const struct { const char* key; pl::Currency value; const char* label; } figures[] = {
        { "costBase", shown->CostBase, "Cost base" },
        { "gain", shown->Gain, "Capital gain" },
        { "taxableGain", shown->TaxableGain, "Taxable gain" },
        { "otherIncome", shown->OtherIncome, "Other taxable income" },
        { "tax", shown->Tax, "Tax on the gain" },
        { "afterTaxProceeds", shown->AfterTaxProceeds, "After-tax proceeds" },
    };
    // clang-format on
    for (const auto& f : figures) {
        const std::string printed = (*cgt)[f.key].text;
        EXPECT_EQ(amountText(f.value), printed) << f.key;
        EXPECT_EQ(digits(cells[QString::fromLatin1(f.label)]), centsDigits(printed)) << f.label;
    }
    EXPECT_TRUE((*cgt)["discounted"].boolean);
    // Cost base 780,362 (price and closing costs, the price once however many years
    // carry it); half the 169,638 gain on 90,000 of other income: 46,021.03 - 17,788.
    EXPECT_EQ((*cgt)["costBase"].text, "780362.0000");
    EXPECT_EQ((*cgt)["tax"].text, "28233.0300");
}

} // namespace
