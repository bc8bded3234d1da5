// Tax Time Settings: the journal types' categories and the rates, thresholds and dates
// of tax time, edited on a copy and saved whole to the settings file.
#include "core/store/tax_settings_dao.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/views/tax_settings_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace {

using pl::test::child;
using pl::test::typeInto;
using pl::ui::TFormTaxSettings;
using pl::operator""_cur;

// Reads the whole file in binary mode, so line endings are not translated and comparisons are byte
// for byte; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own folder with the shipped TaxTime.xml copied under conf, and keeps that
// file's text in shipped to prove later that nothing was written.
class TaxSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application must exist before any widget is made.
        pl::test::ensureApplication();
        std::filesystem::create_directories(folder.file("conf"));
        // copy_file with default options throws if the target already exists.
        std::filesystem::copy_file(PL_SHIPPED_DIR "/conf/TaxTime.xml", fileName());
        shipped = fileText(fileName());
    }
    // The DAO derives the file name from the folder, the same way as the code under test finds it.
    std::string fileName() const { return pl::TTaxSettingsDAO::TaxSettingsFileName(folder.path()); }
    // A read failure is recorded as a non-fatal failure, and default settings are returned so the
    // caller can still compare.
    pl::TTaxSettings saved() const
    {
        const pl::Result<pl::TTaxSettings> read = pl::TTaxSettingsDAO(fileName()).ReadTaxSettings();
        EXPECT_TRUE(read) << read.error();
        return read ? read.value() : pl::TTaxSettings();
    }
    // Selects the journal type's row and chooses category for it as a user does: the
    // list's row, then the category combo's entry.
    static void map(TFormTaxSettings& dialog, int type, const QString& category)
    {
        // The row is matched on the type number followed by a space, so 90 never matches 908; if
        // more than one row matches, the last one wins.
        auto& list = child<QTableWidget>(dialog, "lvTaxMapping");
        int row = -1;
        for (int i = 0; i < list.rowCount(); ++i)
            if (list.item(i, 0)->text().startsWith(QString::number(type) + QStringLiteral(" ")))
                row = i;
        ASSERT_GE(row, 0) << type;
        list.setCurrentCell(row, 0);
        auto& combo = child<QComboBox>(dialog, "cbTaxMapCategory");
        // findText matches the whole entry text and returns -1 when it is missing, which the
        // assert reports with the name.
        const int index = combo.findText(category);
        ASSERT_GE(index, 0) << category.toStdString();
        combo.setCurrentIndex(index);
        // Choosing in the combo must write to the selected row's second column at once.
        EXPECT_EQ(list.item(row, 1)->text(), category);
    }

    pl::test::TempFolder folder;
    pl::test::ScriptedPrompts prompts;
    std::string shipped;
};

TEST_F(TaxSettingsDialog, SaveWritesTheMappingAndTheFiguresStillBeingTyped)
{
    TFormTaxSettings dialog(fileName(), saved(), prompts, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The shipped values come through: the cutoff as day/month/year with a time, and the tax year
    // starting in July.
    EXPECT_EQ(child<QLineEdit>(dialog, "editTaxUsedPlantCutoff").text(), QStringLiteral("09/05/2017 19:30"));
    EXPECT_EQ(child<QComboBox>(dialog, "cbTaxYearStart").currentText(), QStringLiteral("July"));

    map(dialog, 908, QStringLiteral("Sundry rental expenses"));
    // "(not counted)" is saved as an empty category name, so CategoryOfType(903) is null below.
    map(dialog, 903, QStringLiteral("(not counted)"));
    map(dialog, 302, QStringLiteral("Cost base"));
    // Entry 0 is stored as YearStartMonth 1.
    child<QComboBox>(dialog, "cbTaxYearStart").setCurrentIndex(0);
    typeInto(child<QLineEdit>(dialog, "editTaxUsedPlantCutoff"), QStringLiteral("1/7/2020"));
    typeInto(child<QLineEdit>(dialog, "editTaxBorrowingThreshold"), QStringLiteral("250"));
    // The second residential rate made 3 %, and a rate added for hotels from 2000.
    auto& rates = child<QTableWidget>(dialog, "lvTaxWorksRates");
    // The rate typed in the edit goes to the selected row, here row 1.
    rates.setCurrentCell(1, 0);
    typeInto(child<QLineEdit>(dialog, "editTaxWorksRate"), QStringLiteral("3"));
    // Add appends a seventh row and selects it; its kind and start date are written straight into
    // the cells and its rate through the edit.
    QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxRateAdd"), Qt::LeftButton);
    ASSERT_EQ(rates.rowCount(), 7);
    EXPECT_EQ(rates.currentRow(), 6);
    rates.item(6, 0)->setText(QStringLiteral("Hotel"));
    rates.item(6, 2)->setText(QStringLiteral("1/1/2000"));
    typeInto(child<QLineEdit>(dialog, "editTaxWorksRate"), QStringLiteral("4"));
    // Saved while the discount is still being typed: it goes in too.
    typeInto(child<QLineEdit>(dialog, "editTaxCgtDiscount"), QStringLiteral("33.5"));
    pl::test::screenshot(dialog, "tax-settings");
    QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxSettingsSave"), Qt::LeftButton);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const pl::TTaxSettings after = saved();
    // Expected starts from DefaultTaxSettings, so this test passes only while the shipped file
    // holds the defaults.
    pl::TTaxSettings expected = pl::DefaultTaxSettings();
    expected.MapType(908, "Sundry rental expenses");
    expected.MapType(903, "");
    expected.MapType(302, "Cost base");
    expected.YearStartMonth = 1;
    pl::TDate cutoff = 0;
    ASSERT_TRUE(pl::ParseTaxMoment("01/07/2020", cutoff));
    expected.UsedPlantCutoff = cutoff;
    expected.BorrowingThreshold = 250_cur;
    expected.CgtDiscountPercent = 33.5_cur;
    expected.CapitalWorksRates[1].Percent = 3_cur;
    pl::TDate from2000 = 0;
    ASSERT_TRUE(pl::tryParseDateText("1/1/2000", from2000));
    // The added rate: its kind, its start date, 0 in the third field and 4 %.
    expected.CapitalWorksRates.push_back({ "Hotel", from2000, 0, 4_cur });
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after.CategoryOfType(908)->Name, "Sundry rental expenses");
    EXPECT_EQ(after.CategoryOfType(903), nullptr);
    // The save leaves no .tmp file behind in the folder.
    EXPECT_FALSE(std::filesystem::exists(fileName() + ".tmp"));
}

TEST_F(TaxSettingsDialog, BadValuesAreNamedAndNothingIsSavedAndCancelLeavesTheFile)
{
    TFormTaxSettings dialog(fileName(), saved(), prompts, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A mapping is changed first, so any write would make the file differ from the shipped bytes.
    map(dialog, 908, QStringLiteral("Legal expenses"));
    auto& save = child<QPushButton>(dialog, "btnTaxSettingsSave");

    // clang-format off
    const struct { const char* field; QString text; const char* said; } cases[] = {
        { "editTaxBorrowingYears", QStringLiteral("0"), "Years borrowing expenses are spread over" },
        { "editTaxCgtDiscount", QStringLiteral("150"), "Capital gains discount in percent" },
        { "editTaxPoolRate", QStringLiteral("abc"), "Low-value pool rate in later years" },
        { "editTaxCgtMonths", QStringLiteral("12.5"), "Months an asset is held" },
        { "editTaxUsedPlantCutoff", QStringLiteral("31/02/2020"), "is not a date" },
        { "editTaxIncomeTables", QString(), "income tax tables must be named" },
    };
    // clang-format on
    for (const auto& c : cases) {
        // For each bad value, Save must show exactly one prompt that names the problem and says
        // nothing was saved, keep the dialog open and leave the file's bytes as shipped.
        auto& edit = child<QLineEdit>(dialog, c.field);
        const QString before = edit.text();
        typeInto(edit, c.text);
        // For the empty case the field is also cleared by selecting all and pressing Delete.
        if (c.text.isEmpty()) {
            edit.selectAll();
            QTest::keyClick(&edit, Qt::Key_Delete);
        }
        prompts.shown.clear();
        QTest::mouseClick(&save, Qt::LeftButton);
        ASSERT_EQ(prompts.shown.size(), 1U) << c.field;
        EXPECT_NE(prompts.shown[0].text.find("Nothing was saved"), std::string::npos) << prompts.shown[0].text;
        EXPECT_NE(prompts.shown[0].text.find(c.said), std::string::npos) << prompts.shown[0].text;
        EXPECT_TRUE(dialog.isVisible()) << c.field;
        EXPECT_EQ(fileText(fileName()), shipped) << c.field;
        // Put the field back, as the user would after reading the message (the next
        // Save writes it).
        typeInto(edit, before);
    }

    // A capital works rate that cannot be used: a date that is not one, no kind, then
    // a row deleted.
    auto& rates = child<QTableWidget>(dialog, "lvTaxWorksRates");
    // Each tuple gives a column, a bad text and the expected words; table row 1 is called "row 2"
    // in the message, counted from one.
    for (const auto& [column, text, said] : { std::tuple { 2, QStringLiteral("someday"), "row 2: \"someday\"" },
             std::tuple { 0, QString(), "row 2: the kind of building is missing" } }) {
        const QString before = rates.item(1, column)->text();
        rates.item(1, column)->setText(text);
        prompts.shown.clear();
        QTest::mouseClick(&save, Qt::LeftButton);
        ASSERT_EQ(prompts.shown.size(), 1U) << said;
        EXPECT_NE(prompts.shown[0].text.find(said), std::string::npos) << prompts.shown[0].text;
        EXPECT_EQ(fileText(fileName()), shipped) << said;
        rates.item(1, column)->setText(before);
    }
    // Deleting the first rate leaves 5 rows, both in the table and in the dialog's working copy;
    // the rate edit then reads 2.5.
    rates.setCurrentCell(0, 0);
    QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxRateDelete"), Qt::LeftButton);
    EXPECT_EQ(rates.rowCount(), 5);
    EXPECT_EQ(dialog.Settings().CapitalWorksRates.size(), 5U);
    EXPECT_EQ(child<QLineEdit>(dialog, "editTaxWorksRate").text(), QStringLiteral("2.5"));

    // Cancel after all that: the file is as it was, byte for byte.
    QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxSettingsCancel"), Qt::LeftButton);
    // Cancel rejects the dialog, and none of the refused Saves above left a mark on the file.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(fileText(fileName()), shipped);
}

TEST_F(TaxSettingsDialog, ShippedValuesComeBackAndADamagedFileIsNamedNotOpened)
{
    // Settings other than the shipped ones are written first, so Defaults has something to reset;
    // the DAO's block ends before the dialog reads the file.
    pl::TTaxSettings changed = pl::DefaultTaxSettings();
    changed.MapType(321, "Other rental income");
    changed.CgtDiscountMonths = 24;
    {
        pl::TTaxSettingsDAO dao(fileName());
        ASSERT_TRUE(dao.WriteTaxSettings(changed));
    }
    bool shown = false;
    // whenShown runs the callback once the dialog appears, which lets the test act inside
    // ShowTaxSettings while that call waits for the dialog.
    pl::test::whenShown<TFormTaxSettings>([&](TFormTaxSettings& dialog) {
        shown = true;
        EXPECT_EQ(child<QLineEdit>(dialog, "editTaxCgtMonths").text(), QStringLiteral("24"));
        QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxSettingsDefaults"), Qt::LeftButton);
        // Defaults brings back the shipped 12 months.
        EXPECT_EQ(child<QLineEdit>(dialog, "editTaxCgtMonths").text(), QStringLiteral("12"));
        QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxSettingsSave"), Qt::LeftButton);
    });
    // ShowTaxSettings returns the saved settings when the dialog is saved; the two checks below
    // show that they are the same settings that were written.
    const std::optional<pl::TTaxSettings> result = pl::ui::ShowTaxSettings(nullptr, folder.path(), prompts, {});
    EXPECT_TRUE(shown);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, pl::DefaultTaxSettings());
    EXPECT_EQ(saved(), pl::DefaultTaxSettings());

    // A file that does not parse is named and never written over; the dialog does not
    // open (it would wait here for an answer nobody gives).
    {
        // The temporary stream is closed at the end of the statement, so the unclosed element is
        // on disk before ShowTaxSettings reads it.
        std::ofstream(fileName(), std::ios::trunc) << "<root><TaxTime>";
    }
    // The call returns an empty result after exactly one prompt naming the file, and the damaged
    // text stays as it was written.
    EXPECT_FALSE(pl::ui::ShowTaxSettings(nullptr, folder.path(), prompts, {}));
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_NE(prompts.shown[0].text.find("TaxTime.xml"), std::string::npos) << prompts.shown[0].text;
    EXPECT_EQ(fileText(fileName()), "<root><TaxTime>");
}

} // namespace
