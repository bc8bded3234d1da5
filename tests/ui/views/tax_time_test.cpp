// Tax Time, opened from the File menu: the rental schedule of the active portfolio's
// properties for a tax year, the owner's share, and its print, workbook and CSV.
#include "core/calc/rental_schedule.h"
#include "core/manage/portfolio.h"
#include "core/model/calculator_data.h"
#include "core/reports/report_document.h"
#include "core/store/tax_settings_dao.h"
#include "support/main_window_fixture.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/reports/report_preview.h"
#include "ui/views/depreciation_dialog.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/sell_now_dialog.h"
#include "ui/views/tax_settings_dialog.h"
#include "ui/views/tax_time_dialog.h"
#include "ui/views/view_services.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::test::typeInto;
using pl::ui::TFormDepreciation;
using pl::ui::TFormTaxTime;
using pl::operator""_cur;

// File name the fixture writes the two-property portfolio under and opens in the main window.
const char* const kPortfolio = "20200101000000.xml";

// Fails the current test without stopping it and returns 0 when the year, month and day cannot be
// encoded.
pl::TDate day(int year, int month, int d)
{
    pl::TDate date = 0;
    EXPECT_TRUE(pl::tryEncodeDate(year, month, d, date));
    return date;
}

// Adds a journal item with the given type, amount and date, and empty strings elsewhere, to the
// property's current (actual) journal.
void add(pl::TCalculatorData& property, pl::TJournalItemType type, pl::Currency amount, pl::TDate date)
{
    property.ActualData().AddJournalItem(std::make_unique<pl::TJournalItem>("", date, type, amount, "", ""), false);
}

// Opens the main window on a portfolio of two owned properties, shows the portfolio tab and dates
// rent and costs in last tax year. The second property is owned half.
class TaxTimeDialog : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With cents shown, the grid's expected figures below carry two decimals, as in
        // "20,000.00".
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        folder.writePortfolio(kPortfolio, "Houses", { { "Unit 4", pl::ptOwn }, { "Shared house", pl::ptOwn } });
        // Stops SetUp if opening the folder failed, so no test runs on a half-made window.
        ASSERT_NO_FATAL_FAILURE(open());
        // Tab 1 is the portfolio frame that property() reads through portfolioFrame(1).
        base().setCurrentIndex(1);
        // Last tax year's rent and costs, dated in it, in the current journals.
        const int first = pl::TaxYearHolding(pl::todayLocal(), 7).FirstYear - 1;
        // Tests choose this year in the combo by its item data, not its title, which changes when
        // the year's start month changes.
        m_year = first;
        // TaxYearHolding is given start month 7, so the year named by first begins in July of
        // first and 1 October of first lies inside it.
        const pl::TDate d = day(first, 10, 1);
        // Unit 4 nets 20,000 of rent less 12,000 of interest, 8,000, all of it the owner's.
        add(property(0), 321, 20000_cur, d);
        add(property(0), 802, 12000_cur, d);
        // The shared house nets 10,000 less 2,000 of rates, 8,000, of which the owner's half is
        // 4,000.
        add(property(1), 321, 10000_cur, d);
        add(property(1), 905, 2000_cur, d);
        pl::TTaxDetails half;
        half.OwnerShare = 50_cur;
        // Only the second property gets a share of 50; the first keeps the share it was written
        // with.
        property(1).SetTaxDetails(half);
        // Lets the window handle the changes before a dialog reads the journals.
        QApplication::processEvents();
    }

    // at() throws for an index past the two properties rather than reading past the list.
    pl::TCalculatorData& property(size_t index) const
    {
        return *portfolioFrame(1).Portfolio().PropertyManager().PropertyList().at(index);
    }
    // Opens Tax Time from its menu command and runs check on it, then closes it.
    void withDialog(const std::function<void(TFormTaxTime&)>& check)
    {
        // Records whether the callback ran, so a command that opens nothing fails the test.
        bool shown = false;
        // check runs while the dialog is showing and Close is clicked after it. The callback must
        // have run by the time trigger returns, or the expectation after it fails.
        pl::test::whenShown<TFormTaxTime>([&](TFormTaxTime& dialog) {
            shown = true;
            check(dialog);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxClose"), Qt::LeftButton);
        });
        auto* command = window->findChild<QAction*>(QStringLiteral("actTaxTime"));
        // A missing command ends withDialog here without triggering anything.
        ASSERT_NE(command, nullptr);
        command->trigger();
        EXPECT_TRUE(shown);
    }
    // The grid cell of the row whose first cell reads label.
    static QString cell(TFormTaxTime& dialog, const QString& label, int column)
    {
        // The first row whose label matches wins. A matched row with no item in that column gives
        // an empty string.
        const auto& grid = child<QTableWidget>(dialog, "asgTaxSchedule");
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.item(row, 0) && grid.item(row, 0)->text() == label)
                return grid.item(row, column) ? grid.item(row, column)->text() : QString();
        // No matching row gives text naming the label, so a failing comparison shows which row was
        // missing.
        return QStringLiteral("no row ") + label;
    }

    int m_year = 0;
};

TEST_F(TaxTimeDialog, ShowsEachPropertyAndTheOwnersTotalForTheYearChosen)
{
    withDialog([&](TFormTaxTime& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Tax Time");
        auto& year = child<QComboBox>(dialog, "cbTaxYear");
        // findData gives -1 for a year not in the list, and index -1 clears the selection, so the
        // next check then fails.
        year.setCurrentIndex(year.findData(m_year));
        EXPECT_EQ(dialog.Year().FirstYear, m_year);
        // The "Category" row is the header: column 1 is the first property, column 2 the second
        // and column 3 the owner's total.
        EXPECT_EQ(cell(dialog, "Category", 1), "Unit 4");
        EXPECT_EQ(cell(dialog, "Category", 3), "Owner's total");
        EXPECT_EQ(cell(dialog, "Gross rent", 1), "20,000.00");
        EXPECT_EQ(cell(dialog, "Interest on loans", 1), "12,000.00");
        EXPECT_EQ(cell(dialog, "Council rates", 2), "2,000.00");
        EXPECT_EQ(cell(dialog, "Owner's share", 2), "50.00%");
        // 8,000 of the first and half of 8,000 of the second.
        EXPECT_EQ(cell(dialog, "Owner's net rent", 3), "12,000.00");
        pl::test::screenshot(dialog, "tax_time");

        // One property alone.
        child<QComboBox>(dialog, "cbTaxProperty").setCurrentIndex(2);
        // With index 2 chosen, only the shared house is listed: column 1 holds it and column 2 its
        // total, 8,000 at 50% being 4,000.
        EXPECT_EQ(cell(dialog, "Category", 1), "Shared house");
        EXPECT_EQ(cell(dialog, "Owner's net rent", 2), "4,000.00");
    });
}

TEST_F(TaxTimeDialog, PrintsSavesAndExportsTheScheduleShown)
{
    std::vector<pl::TReport> printed;
    // Captures each report that would be previewed instead of showing it. It is cleared after the
    // dialog closes so later tests preview normally.
    pl::ui::SetReportPreviewSink([&printed](const pl::TReport& report) { printed.push_back(report); });
    const std::string workbook = folder.path() + "/tax.xlsx";
    // Given without an extension; the export is expected to add ".csv".
    const std::string csv = folder.path() + "/tax";
    // File-dialog answers are used in order: the workbook path for Save, then the CSV path for
    // Export, matching the order of the clicks.
    files.answer(workbook);
    files.answer(csv);
    withDialog([&](TFormTaxTime& dialog) {
        auto& year = child<QComboBox>(dialog, "cbTaxYear");
        year.setCurrentIndex(year.findData(m_year));
        QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxPrint"), Qt::LeftButton);
        QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxSave"), Qt::LeftButton);
        QTest::mouseClick(&child<QPushButton>(dialog, "btnTaxExport"), Qt::LeftButton);
    });
    pl::ui::SetReportPreviewSink({});
    ASSERT_EQ(printed.size(), 1U);
    ASSERT_EQ(printed[0].Pages.size(), 1U);
    EXPECT_EQ(
        printed[0].Pages[0].Title, "Rental schedule " + std::to_string(m_year) + "/" + std::to_string(m_year + 1));
    ASSERT_EQ(printed[0].Pages[0].Tables.size(), 1U);
    // No message box was raised by printing, saving or exporting.
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(workbook)));
    QFile exported(QString::fromStdString(csv + ".csv"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Category,Unit 4,Shared house,Owner's total\n"))) << text.toStdString();
    // The CSV figures have no thousands separators, unlike the grid: 8,000 and 4,000 sum to
    // 12,000.
    EXPECT_TRUE(text.contains(QStringLiteral("\nOwner's net rent,8000.00,4000.00,12000.00\n"))) << text.toStdString();
}

TEST_F(TaxTimeDialog, SettingsMoveAJournalTypeToAnotherCategoryAndTheScheduleFollows)
{
    // The editor is in the Options menu too.
    auto* options = window->findChild<QMenu*>(QStringLiteral("mnuOptions"));
    ASSERT_NE(options, nullptr);
    auto* command = window->findChild<QAction*>(QStringLiteral("actTaxSettings"));
    ASSERT_NE(command, nullptr);
    // The Tax settings command must be one of the Options menu's own actions, not only an action
    // found somewhere in the window.
    EXPECT_TRUE(options->actions().contains(command));

    bool edited = false;
    withDialog([&](TFormTaxTime& dialog) {
        auto& year = child<QComboBox>(dialog, "cbTaxYear");
        year.setCurrentIndex(year.findData(m_year));
        EXPECT_EQ(cell(dialog, "Council rates", 2), "2,000.00");
        // Registered inside the Tax Time callback, so it fires when the settings editor opens over
        // Tax Time.
        pl::test::whenShown<pl::ui::TFormTaxSettings>([&](pl::ui::TFormTaxSettings& settings) {
            edited = true;
            auto& list = child<QTableWidget>(settings, "lvTaxMapping");
            // Selects the row of type 905. If several rows matched, the last would stay current;
            // if none matched, the category check below fails.
            for (int row = 0; row < list.rowCount(); ++row)
                if (list.item(row, 0)->text().startsWith(QStringLiteral("905 ")))
                    list.setCurrentCell(row, 0);
            auto& category = child<QComboBox>(settings, "cbTaxMapCategory");
            // Before editing, 905 is mapped to council rates, as the schedule showed above.
            EXPECT_EQ(category.currentText(), QStringLiteral("Council rates"));
            // findText gives -1 if the category is absent, which would leave no category chosen.
            const int sundry = category.findText(QStringLiteral("Sundry rental expenses"));
            category.setCurrentIndex(sundry);
            // A tax year from January: the years are named anew.
            child<QComboBox>(settings, "cbTaxYearStart").setCurrentIndex(0);
            // Saving writes the settings file that is read back after the dialog closes.
            QTest::mouseClick(&child<QPushButton>(settings, "btnTaxSettingsSave"), Qt::LeftButton);
        });
        auto& button = child<QPushButton>(dialog, "btnTaxSettings");
        EXPECT_TRUE(button.isVisibleTo(&dialog));
        // When the click returns, Tax Time is expected to have reloaded the settings and renamed
        // its years.
        QTest::mouseClick(&button, Qt::LeftButton);
        // The same first year is kept but titled as a year starting in January.
        EXPECT_EQ(year.currentText().toStdString(), pl::TaxYearStarting(m_year, 1).Title);
        EXPECT_EQ(dialog.Year().Title, pl::TaxYearStarting(m_year, 1).Title);
        // The 2,000 of type 905 has moved out of council rates into the new category.
        EXPECT_EQ(cell(dialog, "Sundry rental expenses", 2), "2,000.00");
    });
    EXPECT_TRUE(edited);
    EXPECT_TRUE(prompts.shown.empty());
    // Reads the saved file straight from the program folder to show the mapping reached disk; a
    // failure prints the read error.
    const pl::Result<pl::TTaxSettings> saved
        = pl::TTaxSettingsDAO(pl::TTaxSettingsDAO::TaxSettingsFileName(folder.path())).ReadTaxSettings();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value().CategoryOfType(905)->Name, "Sundry rental expenses");
}

TEST(DepreciationDialog, ListsEditTheScheduleAndUsedPlantSaysWhyItGivesNothing)
{
    // A plain TEST has no main window fixture, so the application object is made here.
    pl::test::ensureApplication();
    // A property outside any portfolio; the dialog edits its tax details in place.
    pl::TCalculatorData property("");
    property.SetTitle("Unit 4");
    // Bought after the cut-off for previously used plant.
    property.DemographicData().PropertyDetails().SetContractSignedDate(day(2020, 7, 1));
    // Both purchase dates fall on the same day as the carpet's start date.
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(day(2020, 7, 1));
    pl::TTaxDetails details;
    // Carpet costing 4,000 with an 8-year life on prime cost. Its last flag is the "Previously
    // used" tick that column 6 shows.
    details.Plant = { { "Carpet", 4000_cur, day(2020, 7, 1), 8_cur, pl::TDeclineMethod::PrimeCost, false, true } };
    property.SetTaxDetails(details);
    pl::ui::TViewServices services;
    // Schedules the claim as at 1 August 2021 under the default tax settings.
    TFormDepreciation dialog(property, pl::DefaultTaxSettings(), day(2021, 8, 1), services);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    const auto& notes = child<QLabel>(dialog, "lblDepreciationNotes");
    EXPECT_TRUE(notes.text().contains(QStringLiteral("Previously used plant"))) << notes.text().toStdString();
    // Previously used plant bought after the cut-off claims nothing, and the notes say why.
    EXPECT_EQ(dialog.Schedule().PlantClaimed, 0_cur);

    // Unticking "Previously used" gives the carpet its prime cost: 500 a year.
    auto& plant = child<QTableWidget>(dialog, "lvPlant");
    // The tick writes straight through to the property's details.
    plant.item(0, 6)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(property.TaxDetails().Plant.at(0).PreviouslyUsed);
    // 4,000 over 8 years is 500 a year; over the two tax years up to August 2021 that is 1,000.
    EXPECT_EQ(dialog.Schedule().PlantClaimed, 1000_cur);

    // The plant's amounts are typed in the figure fields of the selected row, not in
    // the list: the carpet's life halved doubles its yearly 500.
    EXPECT_FALSE(plant.item(0, 1)->flags() & Qt::ItemIsEditable);
    auto& life = child<QLineEdit>(dialog, "editPlantLife");
    EXPECT_EQ(life.text(), QStringLiteral("8"));
    EXPECT_EQ(child<QLineEdit>(dialog, "editPlantCost").text(), QStringLiteral("4000"));
    typeInto(life, QStringLiteral("4"));
    // Return commits the field, and the list row and schedule follow.
    QTest::keyClick(&life, Qt::Key_Return);
    EXPECT_EQ(property.TaxDetails().Plant.at(0).EffectiveLife, 4_cur);
    EXPECT_EQ(plant.item(0, 3)->text(), QStringLiteral("4"));
    // 4,000 over 4 years is 1,000 a year, 2,000 over two years.
    EXPECT_EQ(dialog.Schedule().PlantClaimed, 2000_cur);

    // Capital works added and given a cost in its field, its dates in its list.
    QTest::mouseClick(&child<QPushButton>(dialog, "btnWorksAdd"), Qt::LeftButton);
    auto& works = child<QTableWidget>(dialog, "lvCapitalWorks");
    ASSERT_EQ(works.rowCount(), 1);
    // Both capital works dates are set to 1 July 2020 through the list cells, not fields.
    works.item(0, 3)->setText(QStringLiteral("1/7/2020"));
    works.item(0, 4)->setText(QStringLiteral("1/7/2020"));
    auto& cost = child<QLineEdit>(dialog, "editWorksCost");
    typeInto(cost, QStringLiteral("40000"));
    QTest::keyClick(&cost, Qt::Key_Return);
    // The cost typed in the field is stored, and the list's column 2 mirrors it.
    EXPECT_EQ(property.TaxDetails().CapitalWorks.at(0).Cost, 40000_cur);
    EXPECT_EQ(works.item(0, 2)->text(), QStringLiteral("40000"));
    EXPECT_EQ(dialog.Schedule().CapitalWorksClaimed, 2000_cur); // two years at 2.5 %
    // Text that is not a number is marked on the field and not stored; a date that
    // cannot be read is named and its stored value stays.
    typeInto(cost, QStringLiteral("lots"));
    QTest::keyClick(&cost, Qt::Key_Return);
    // A refused entry is flagged with a dynamic "refused" property on the field, and the stored
    // cost stays 40,000.
    EXPECT_TRUE(cost.property("refused").toBool());
    EXPECT_EQ(property.TaxDetails().CapitalWorks.at(0).Cost, 40000_cur);
    QTest::keyClick(&cost, Qt::Key_Escape);
    // An unreadable start date shows the problem label and keeps the stored 1 July 2020.
    works.item(0, 3)->setText(QStringLiteral("someday"));
    EXPECT_TRUE(child<QLabel>(dialog, "lblDepreciationProblem").isVisibleTo(&dialog));
    EXPECT_EQ(property.TaxDetails().CapitalWorks.at(0).Started, day(2020, 7, 1));

    // A share of 0 is refused; 25 still being typed is written on closing.
    auto& share = child<QLineEdit>(dialog, "editTaxOwnerShare");
    typeInto(share, QStringLiteral("0"));
    QTest::keyClick(&share, Qt::Key_Return);
    // The share stays at the 100 it had; 0 is not stored.
    EXPECT_TRUE(share.property("refused").toBool());
    EXPECT_EQ(property.TaxDetails().OwnerShare, 100_cur);
    // Typed without Return, so nothing is stored until the dialog closes.
    typeInto(share, QStringLiteral("25"));
    child<QCheckBox>(dialog, "cbDepreciationFromSchedule").setChecked(true);
    pl::test::screenshot(dialog, "depreciation_schedule");
    // Closing writes the share still being typed.
    QTest::mouseClick(&child<QPushButton>(dialog, "btnDepreciationClose"), Qt::LeftButton);
    EXPECT_EQ(property.TaxDetails().OwnerShare, 25_cur);
    EXPECT_TRUE(property.TaxDetails().DepreciationFromSchedule);
}

TEST(SellNowDialog, ShowsTheGainOfASaleAtTheMarketValueTodayAndFollowsThePriceAndDate)
{
    pl::test::ensureApplication();
    pl::TCalculatorData property("");
    property.SetTitle("Unit 4");
    property.DemographicData().PropertyDetails().SetContractSignedDate(day(2020, 7, 1));
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(day(2020, 7, 1));
    // A 500,000 journal item on the purchase day, which the comment below measures the gain from.
    add(property, 301, 500000_cur, day(2020, 7, 1));
    // The estimated market value is the sale price offered at first.
    property.BudgetData().PropertyCosts().SetEstCurrentMarketValue(600000_cur);
    pl::TProjectionTaxContext tax;
    tax.Settings = pl::DefaultTaxSettings();
    tax.OtherIncome = 80000_cur;
    std::vector<int> years;
    // Records every first year whose tax is asked for and taxes all income at a flat 30%, so the
    // tax on a gain is 30% of it.
    tax.TaxOfYear = [&years](int firstYear) -> pl::Result<pl::TTaxOfIncome> {
        years.push_back(firstYear);
        return pl::TTaxOfIncome([](pl::Currency income) -> pl::Result<pl::Currency> {
            return pl::Currency::round4(pl::ld(income) * 0.3L); // 30 % of everything
        });
    };
    pl::ui::TViewServices services;
    std::vector<pl::TDate> calendarOpenedOn;
    // Records the date the calendar opened on and always picks 3 August 2026, returning true as if
    // a day was chosen.
    services.Calendar = [&](pl::TDate& chosen) {
        calendarOpenedOn.push_back(chosen);
        chosen = day(2026, 8, 3);
        return true;
    };
    // "Today" is 1 February 2026, the sale date offered at first.
    pl::ui::TFormSellNow dialog(property, tax, day(2026, 2, 1), services);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // 600,000 less 500,000, held over a year: 50,000 taxable, 15,000 of tax.
    EXPECT_EQ(
        child<QLineEdit>(dialog, "editSellNowDate").text(), QString::fromStdString(pl::dateToText(day(2026, 2, 1))));
    ASSERT_TRUE(dialog.Gain()) << dialog.Gain().error();
    EXPECT_EQ(dialog.Gain().value().SalePrice, 600000_cur);
    EXPECT_EQ(dialog.Gain().value().Tax, 15000_cur);
    // 1 February 2026 lies in the tax year whose first year is 2025.
    EXPECT_EQ(years.back(), 2025);
    EXPECT_GT(child<QTableWidget>(dialog, "asgSellNow").rowCount(), 5);
    pl::test::screenshot(dialog, "sell-now");

    // A new price and a date in the first year: no discount.
    auto& price = child<QLineEdit>(dialog, "editSellNowPrice");
    EXPECT_EQ(price.text(), QStringLiteral("600000"));
    typeInto(price, QStringLiteral("700000"));
    QTest::keyClick(&price, Qt::Key_Return);
    EXPECT_EQ(dialog.Gain().value().SalePrice, 700000_cur);
    auto& date = child<QLineEdit>(dialog, "editSellNowDate");
    date.setText(QString::fromStdString(pl::dateToText(day(2021, 3, 1))));
    // setText does not emit editingFinished, so it is emitted by hand to make the dialog read the
    // date.
    emit date.editingFinished();
    ASSERT_TRUE(dialog.Gain());
    EXPECT_FALSE(dialog.Gain().value().Discounted);
    // Held under a year, the whole gain of 700,000 less 500,000 is taxed: 200,000 at 30% is
    // 60,000, in the year starting 2020.
    EXPECT_EQ(dialog.Gain().value().Tax, 60000_cur);
    EXPECT_EQ(years.back(), 2020);

    // A price that is not a number is marked and kept out; a date that cannot be read
    // says so.
    typeInto(price, QStringLiteral("a lot"));
    QTest::keyClick(&price, Qt::Key_Return);
    EXPECT_TRUE(price.property("refused").toBool());
    // The gain still uses 700,000; the refused text does not replace it.
    EXPECT_EQ(dialog.Gain().value().SalePrice, 700000_cur);
    date.setText(QStringLiteral("soon"));
    emit date.editingFinished();
    // An unreadable date leaves Gain holding an error rather than a value.
    EXPECT_FALSE(dialog.Gain());
    EXPECT_TRUE(child<QLabel>(dialog, "lblSellNowProblem").isVisibleTo(&dialog));

    // F4 in the date opens the calendar (on no date, as the text is not one); the day
    // chosen is worked out at once.
    date.setFocus();
    QTest::keyClick(&date, Qt::Key_F4);
    ASSERT_EQ(calendarOpenedOn.size(), 1U);
    // The text "soon" is no date, so the calendar opens on date 0.
    EXPECT_EQ(calendarOpenedOn.front(), 0);
    EXPECT_EQ(date.text(), QString::fromStdString(pl::dateToText(day(2026, 8, 3))));
    ASSERT_TRUE(dialog.Gain()) << dialog.Gain().error();
    // The chosen day is written into the field and the gain is worked out again straight away.
    EXPECT_EQ(dialog.Gain().value().SaleDate, day(2026, 8, 3));
}

} // namespace
