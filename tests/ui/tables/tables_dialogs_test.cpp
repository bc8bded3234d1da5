// The tables dialog, the tables editor and the band editor offscreen, on a tables file
// of their own.
#include "core/store/properties_dao.h"
#include "core/tables/calc_table.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/table_choice.h"
#include "core/tables/tables_dao.h"
#include "support/fixtures.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/tax_fixtures.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/tables/table_item_editor.h"
#include "ui/tables/tables_dialog.h"
#include "ui/tables/tables_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pl::test {
namespace {

using ui::TTableKind;

// Gathers every entry of a list in order, so one comparison checks both which entries are offered
// and that they come sorted.
QStringList entries(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

QString text(const QWidget& dialog, const char* name)
{
    return child<QLineEdit>(dialog, name).text();
}

// Picks an entry by its text; an entry that is not there gives findText -1, which leaves the list
// with no choice, so a misspelt entry shows up in the checks that follow.
void choose(QWidget& dialog, const char* list, const char* entry)
{
    QComboBox& combo = child<QComboBox>(dialog, list);
    combo.setCurrentIndex(combo.findText(QString::fromUtf8(entry)));
}

// Each test works on its own copy of the tables fixture in a temporary folder, so the saves the
// editors make never touch the fixture and no test sees another's changes.
class TablesDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // The C locale makes the dialogs show numbers with a point and no group separators (such
        // as "1.25" and "14000"), whatever the machine's locale, which the expected texts depend
        // on.
        QLocale::setDefault(QLocale::c());
    }

    TempFolder temp;
    // Members are built in the order they are declared: the folder exists before the fixture is
    // copied into it, the store opens that copy, and the manager reads its tables through the
    // store it is also given.
    std::string fileName = copyFixture(temp, "tables", "Dialogs.xml");
    TTablesDAO store { fileName };
    TCalculatorTableManager tables { store.ReadTables(), &store };
    ScriptedPrompts prompts;

    // Finds a node by path and casts it to a table; dynamic_cast on a reference throws
    // std::bad_cast if the node is not a TCalcTable, so a path that names a region fails loudly.
    TCalcTable& table(const char* path) { return dynamic_cast<TCalcTable&>(*tables.FindByPath(path)); }
};

TEST_F(TablesDialogs, ListsCascadeSortedAndTheDutyIsCutToWholeUnits)
{
    // An empty remembered choice means the dialog opens with nothing picked, on an amount of
    // 20000.
    ui::TFormTables dialog(tables, "", 20000_cur, {});
    EXPECT_EQ(dialog.windowTitle(), "Tables");
    // Nothing is chosen at first: Ok would hand on a duty never worked out.
    EXPECT_EQ(child<QComboBox>(dialog, "cbCountry").currentIndex(), -1);
    EXPECT_FALSE(child<QPushButton>(dialog, "btnOk").isEnabled());
    EXPECT_EQ(entries(child<QComboBox>(dialog, "cbCountry")), (QStringList { "AU", "NZ" }));

    // One choice reaches a table, each list choosing its first (sorted) entry.
    choose(dialog, "cbCountry", "AU");
    // Choosing a country refills the lists below it, and each of them takes its first entry, which
    // is how the type shows "Resident" with no type picked.
    EXPECT_EQ(entries(child<QComboBox>(dialog, "cbCalculator")), (QStringList { "Income Tax", "Stamp Duty" }));
    EXPECT_EQ(child<QComboBox>(dialog, "cbType").currentText(), "Resident");
    choose(dialog, "cbCalculator", "Stamp Duty");
    EXPECT_EQ(entries(child<QComboBox>(dialog, "cbRegion")), (QStringList { "NSW", "VIC" }));
    EXPECT_EQ(entries(child<QComboBox>(dialog, "cbType")), (QStringList { "Broken", "Residential" }));
    choose(dialog, "cbType", "Residential");
    // The result is worked out as soon as the last list has a choice; no button is needed.
    EXPECT_EQ(text(dialog, "editResult"), "300");
    EXPECT_TRUE(child<QPushButton>(dialog, "btnOk").isEnabled());
    EXPECT_EQ(dialog.Duty(), 300_cur);

    // 4321.987 shows as 4321 and is handed on as 4321.98.
    auto band = std::make_unique<TTableItem>();
    band->SetFormula("amount*0.04321987");
    table(kStampDutyPath).AddItem(std::move(band)); // the open top takes the formula
    table(kStampDutyPath).Items().back()->SetPercent(0_cur);
    // Changing the amount recomputes at once; 100000 × 0.04321987 = 4321.987, which is cut down
    // rather than rounded, since rounding would show 4322 and hand on 4321.99.
    child<QLineEdit>(dialog, "editAmount").setText("100000");
    EXPECT_EQ(text(dialog, "editResult"), "4321");
    EXPECT_EQ(dialog.Duty(), 4321.98_cur);
    // Four bracketed levels are remembered: country, calculator, region and type; NSW is there
    // because it is the region's first entry.
    EXPECT_EQ(dialog.RememberedChoice(), "[AU][Stamp Duty][NSW][Residential]");
}

// The shipped tables' longest names and the largest band bound show whole: every list
// is as wide as its longest entry at any choice, and the band editor's fields hold the
// largest amount a band takes.
TEST(TablesDialogsFit, NamesAndAmountsShowWhole)
{
    // Runs on the shipped tables file rather than the fixture, and the manager is given no store.
    ensureApplication();
    TTablesDAO shipped { std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml" };
    TCalculatorTableManager tables { shipped.ReadTables(), nullptr };
    ui::TFormTables dialog(tables, "", 500000_cur, {});
    // The dialog is shown and exposed so the lists have their laid-out widths rather than unshown
    // defaults.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Measures the width a list needs for one entry: a probe list with the same font that sizes
    // itself to its contents reports that width as its size hint.
    const auto widthFor = [](const QComboBox& list, const QString& entry) {
        QComboBox probe;
        probe.setFont(list.font());
        probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        probe.addItem(entry);
        return probe.sizeHint().width();
    };
    // Walk every choice: each list's entries at that point must fit.
    QComboBox& country = child<QComboBox>(dialog, "cbCountry");
    int checked = 0;
    // Setting a choice refills every list below it, so each inner list is looked up again inside
    // the loop; the type list is not walked because all its entries are measured at every point
    // anyway.
    for (int c = 0; c < country.count(); ++c) {
        country.setCurrentIndex(c);
        QComboBox& calculator = child<QComboBox>(dialog, "cbCalculator");
        for (int k = 0; k < calculator.count(); ++k) {
            calculator.setCurrentIndex(k);
            QComboBox& region = child<QComboBox>(dialog, "cbRegion");
            for (int r = 0; r < region.count(); ++r) {
                region.setCurrentIndex(r);
                // Lets the dialog relayout after the refill, so the widths read are the ones the
                // new entries produced.
                QApplication::processEvents();
                for (const char* name : { "cbCountry", "cbCalculator", "cbRegion", "cbType" }) {
                    const QComboBox& list = child<QComboBox>(dialog, name);
                    for (int i = 0; i < list.count(); ++i, ++checked)
                        EXPECT_GE(list.width(), widthFor(list, list.itemText(i)))
                            << name << " cuts \"" << list.itemText(i).toStdString() << "\"";
                }
            }
        }
    }
    // Keeps the walk from passing with nothing measured, as it would if the lists came up empty.
    EXPECT_GT(checked, 10);
    screenshot(dialog, "tables_dialog", TShotName::WithScreenSize);

    TTableItem band;
    // 2147483647 is the largest bound a band takes, the top of the range the band editor accepts.
    band.SetToAmount(2147483647_cur);
    band.SetStaticAmount(2147483647_cur);
    ScriptedPrompts prompts;
    ui::TFormTableItemEditor editor(band, prompts, {});
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    for (const char* name : { "editToAmount", "editBaseAmount", "editPercent", "editStep" }) {
        const QLineEdit& field = child<QLineEdit>(editor, name);
        // The field must hold the amount written with group separators and cents, plus a margin of
        // 8 pixels.
        EXPECT_GT(field.width(), field.fontMetrics().horizontalAdvance(QStringLiteral("2,147,483,647.00")) + 8) << name;
    }
    screenshot(editor, "table_item_editor", TShotName::WithScreenSize);
}

TEST_F(TablesDialogs, AFormulaFaultIsShownAndNeverHandedOn)
{
    // The remembered choice picks the Broken table without any list being chosen, and 500 falls in
    // its band whose formula fails.
    ui::TFormTables dialog(tables, "[AU][Stamp Duty][NSW][Broken]", 500_cur, {});
    EXPECT_EQ(text(dialog, "editResult"), "Error in formula.");
    EXPECT_FALSE(child<QPushButton>(dialog, "btnOk").isEnabled());
    // While the result is an error the dialog has no duty to hand on.
    EXPECT_EQ(dialog.Duty(), std::nullopt);
    // Above the broken band the table works again.
    child<QLineEdit>(dialog, "editAmount").setText("2000");
    // The band after a zero-rate band taxes the excess: 2 % of 1000.
    EXPECT_EQ(text(dialog, "editResult"), "20");
    EXPECT_TRUE(child<QPushButton>(dialog, "btnOk").isEnabled());
}

TEST_F(TablesDialogs, EachDutyRemembersItsTableInThePortfolio)
{
    TPortfolioHeader header;
    // The action is registered before the dialog opens, because showing the dialog blocks until it
    // is closed; the call returns the duty handed on, or nullopt.
    const auto run = [&](TTableKind kind, Currency amount, const std::function<void(QDialog&)>& action) {
        whenShown<QDialog>(action);
        return ui::ShowTablesDialog(nullptr, tables, &header, kind, amount);
    };
    // Stamp duty: the choice is remembered on Ok and offered again the next time.
    EXPECT_EQ(run(TTableKind::StampDuty, 20000_cur,
                  [](QDialog& d) {
                      choose(d, "cbCountry", "AU");
                      choose(d, "cbCalculator", "Stamp Duty");
                      choose(d, "cbType", "Residential");
                      QTest::keyClick(&d, Qt::Key_Return);
                  }),
        300_cur);
    // Ok stores the choice in the header field for the kind asked for; the other kinds' fields
    // stay as they were.
    EXPECT_EQ(header.CalcStampDutyDefault, "[AU][Stamp Duty][NSW][Residential]");
    EXPECT_EQ(header.CalcMortgageDutyDefault, "");
    QString shownType;
    // Cancel hands on nothing, yet the type list opened on the remembered "Residential", so the
    // last choice was offered again.
    EXPECT_EQ(run(TTableKind::StampDuty, 10000_cur,
                  [&](QDialog& d) {
                      shownType = child<QComboBox>(d, "cbType").currentText();
                      d.reject();
                  }),
        std::nullopt);
    EXPECT_EQ(shownType, "Residential");

    // Land tax opened on no amount: Ok remembers the table but changes no value.
    EXPECT_EQ(run(TTableKind::LandTax, 0_cur,
                  [](QDialog& d) {
                      // Only the country is chosen; the other levels fall to their first entries,
                      // which become the remembered path.
                      choose(d, "cbCountry", "NZ");
                      child<QPushButton>(d, "btnOk").click();
                  }),
        std::nullopt);
    EXPECT_EQ(header.CalcLandTaxDefault, "[NZ][Land Tax][Auckland][General]");

    // A remembered table that is gone chooses nothing, and only Cancel is offered.
    header.CalcMortgageDutyDefault = "[AU][Mortgage Duty][NSW][Residential]";
    bool okOffered = true;
    EXPECT_EQ(run(TTableKind::MortgageDuty, 500000_cur,
                  [&](QDialog& d) {
                      okOffered = child<QPushButton>(d, "btnOk").isEnabled();
                      // Return does nothing while Ok is disabled, so reject is what closes the
                      // dialog, and the remembered path stays unchanged.
                      QTest::keyClick(&d, Qt::Key_Return);
                      d.reject();
                  }),
        std::nullopt);
    EXPECT_FALSE(okOffered);
    EXPECT_EQ(header.CalcMortgageDutyDefault, "[AU][Mortgage Duty][NSW][Residential]");
}

TEST_F(TablesDialogs, TheEditorShowsBandsAndSavesEveryChange)
{
    // The editor works on the same manager as the dialog and asks its questions through the
    // scripted prompts.
    ui::TFormTablesCalcEditor editor(tables, prompts, {});
    EXPECT_EQ(editor.windowTitle(), "Tables Calculator Editor");
    QTreeWidget& tree = child<QTreeWidget>(editor, "tvTables");
    QTreeWidgetItem* root = tree.topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Calculators");
    EXPECT_TRUE(root->isExpanded());
    QTreeWidgetItem* au = root->child(1);
    EXPECT_EQ(au->text(0), "AU");
    EXPECT_TRUE(au->isExpanded());
    EXPECT_FALSE(au->child(0)->isExpanded());

    // A region shows no bands; a table shows its rows.
    QTreeWidgetItem* nsw = au->child(0)->child(1);
    tree.setCurrentItem(nsw);
    EXPECT_EQ(child<QLabel>(editor, "lblPath").text(), "/Calculators/AU/Stamp Duty/NSW");
    // isVisibleTo judges visibility relative to the editor, so it works although the editor is
    // never shown.
    EXPECT_FALSE(child<QTableWidget>(editor, "sgTableItems").isVisibleTo(&editor));
    tree.setCurrentItem(nsw->child(0));
    EXPECT_EQ(child<QLabel>(editor, "lblPath").text(), kStampDutyPath);
    QTableWidget& grid = child<QTableWidget>(editor, "sgTableItems");
    ASSERT_EQ(grid.rowCount(), 3);
    // Columns are from, to, base and percent; each band starts one above the previous bound, and
    // the open top shows "MAX" as its bound.
    const char* expected[3][4]
        = { { "0", "14000", "0", "1.25" }, { "14001", "30000", "0", "1.5" }, { "30001", "MAX", "0", "2" } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid.item(r, c)->text(), expected[r][c]) << r << "," << c;

    // The open top cannot be deleted.
    grid.setCurrentCell(2, 0);
    EXPECT_FALSE(child<QPushButton>(editor, "btnDelete").isEnabled());
    grid.setCurrentCell(0, 0);
    EXPECT_TRUE(child<QPushButton>(editor, "btnDelete").isEnabled());

    // Each base becomes the duty owed up to that band's lower bound: 14000 × 1.25 % = 175, then
    // 175 + 16000 × 1.5 % = 415.
    child<QPushButton>(editor, "btnCalculateAllBase").click();
    EXPECT_EQ(grid.item(1, 2)->text(), "175");
    EXPECT_EQ(grid.item(2, 2)->text(), "415");
    // Saved at once, the old file kept as ".bak".
    TTablesDAO saved(fileName);
    TCalculatorTableManager reread(saved.ReadTables(), nullptr);
    EXPECT_EQ(dynamic_cast<TCalcTable&>(*reread.FindByPath(kStampDutyPath)).Calculate(20000_cur).value(), 265_cur);
    EXPECT_TRUE(exists(fileName + ".bak"));

    // Deleting a band asks first.
    prompts.confirmAnswers = { false, true };
    grid.setCurrentCell(0, 0);
    child<QPushButton>(editor, "btnDelete").click();
    EXPECT_EQ(grid.rowCount(), 3);
    child<QPushButton>(editor, "btnDelete").click();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(prompts.texts(), (std::vector<std::string> { "Delete this table item?", "Delete this table item?" }));
    // The 14001 to 30000 band moves up to the first row once the band below it is gone.
    EXPECT_EQ(grid.item(0, 1)->text(), "30000");
}

TEST_F(TablesDialogs, TheTreeMenuAddsRenamesAndDeletesLevels)
{
    ui::TFormTablesCalcEditor editor(tables, prompts, {});
    QTreeWidget& tree = child<QTreeWidget>(editor, "tvTables");
    // Records every caption of the next menu, then triggers the asked-for action with Return, or
    // closes the menu with Escape when the caption is empty; the captions are returned for
    // checking.
    const auto menu = [&](QTreeWidgetItem* item, const QString& caption) {
        QStringList captions;
        whenShown<QMenu>([&](QMenu& shown) {
            for (QAction* action : shown.actions()) {
                captions << action->text();
                if (action->text() == caption)
                    shown.setActiveAction(action);
            }
            QTest::keyClick(&shown, caption.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        editor.ShowNodeMenu(item, QPoint(10, 10));
        return captions;
    };
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(menu(root, ""), (QStringList { "Add Country" }));
    // The same Residential table under AU, Stamp Duty and NSW whose bands the previous test reads.
    QTreeWidgetItem* residential = root->child(1)->child(0)->child(1)->child(0);
    EXPECT_EQ(menu(residential, ""), (QStringList { "Edit Residential", "Delete Residential" }));

    // A name already used (ignoring case) is refused and asked again.
    prompts.textAnswers = { { true, "nz" }, { true, "Japan" } };
    menu(root, "Add Country");
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(tree.currentItem()->text(0), "Japan");
    EXPECT_EQ(child<QLabel>(editor, "lblPath").text(), "/Calculators/Japan");
    // Adding a level is written to the file at once.
    EXPECT_NE(readFile(fileName).find("Japan"), std::string::npos);

    // Deleting the table whose bands are shown lets go of them first.
    tree.setCurrentItem(residential);
    ASSERT_EQ(child<QTableWidget>(editor, "sgTableItems").rowCount(), 3);
    prompts.confirmAnswers = { true };
    menu(residential, "Delete Residential");
    EXPECT_EQ(tables.FindByPath(kStampDutyPath), nullptr);
    EXPECT_NE(child<QLabel>(editor, "lblPath").text(), kStampDutyPath);
    // The first and last "Residential" in the file are the same one, so only VIC's table keeps
    // that name.
    EXPECT_EQ(readFile(fileName).find("Residential"), readFile(fileName).rfind("Residential")); // VIC's only
}

TEST_F(TablesDialogs, TheBandEditorKeepsItsFieldsConsistentAndMergesBounds)
{
    // The NSW Residential stamp duty table, whose three bands the editor test shows.
    TCalcTable& stamp = table(kStampDutyPath);
    {
        // Each editor lives in its own block, so it is gone before the next one opens on the same
        // band.
        ui::TFormTableItemEditor editor(*stamp.Items()[0], prompts, {});
        EXPECT_EQ(editor.windowTitle(), "Table Item Editor");
        EXPECT_EQ(text(editor, "editToAmount"), "14000");
        EXPECT_EQ(text(editor, "editPercent"), "1.25");
        // The percent and the formula exclude each other: a non-zero percent disables the formula,
        // and a formula disables both the percent and the base.
        EXPECT_FALSE(child<QLineEdit>(editor, "editFormula").isEnabled());
        child<QLineEdit>(editor, "editPercent").setText("0");
        EXPECT_TRUE(child<QLineEdit>(editor, "editFormula").isEnabled());
        child<QLineEdit>(editor, "editFormula").setText("amount/2");
        EXPECT_FALSE(child<QLineEdit>(editor, "editPercent").isEnabled());
        EXPECT_FALSE(child<QLineEdit>(editor, "editBaseAmount").isEnabled());
    }
    {
        // The rounding step shows and is stored; a negative one is refused.
        stamp.Items()[0]->SetStep(100_cur);
        ui::TFormTableItemEditor editor(*stamp.Items()[0], prompts, {});
        EXPECT_EQ(text(editor, "editStep"), "100");
        child<QLineEdit>(editor, "editStep").setText("50");
        TTableItem stored;
        // StoreInto copies the fields to another band without accepting, so the band in the table
        // keeps its step.
        editor.StoreInto(stored);
        EXPECT_EQ(stored.Step(), 50_cur);
        child<QLineEdit>(editor, "editStep").setText("-1");
        // Accepting with a negative step shows the message instead of closing; the step is put
        // back to 0 so the merges below are not rounded.
        editor.accept();
        EXPECT_EQ(prompts.texts().back(), "\"-1\" must not be negative");
        prompts.shown.clear();
        stamp.Items()[0]->SetStep(0_cur);
    }

    // A new band on an existing bound gives that band its values: no new row.
    const auto edit = [&](TTableItem* band, const char* to, const char* percent, const char* formula) {
        whenShown<QDialog>([=](QDialog& e) {
            child<QLineEdit>(e, "editToAmount").setText(QString::fromUtf8(to));
            child<QLineEdit>(e, "editPercent").setText(QString::fromUtf8(percent));
            child<QLineEdit>(e, "editFormula").setText(QString::fromUtf8(formula));
            QTest::keyClick(&e, Qt::Key_Return);
            if (e.isVisible())
                e.reject();
        });
        return ui::ShowTableItemEditor(nullptr, stamp, band, prompts);
    };
    // 30000 is already the second band's bound, so that band takes the rate 1.75 and no row is
    // added.
    EXPECT_TRUE(edit(nullptr, "30000", "1.75", ""));
    ASSERT_EQ(stamp.Items().size(), 3u);
    EXPECT_EQ(stamp.Items()[1]->Percent(), 1.75_cur);
    // 50000 is a new bound, so a fourth band is made.
    EXPECT_TRUE(edit(nullptr, "50000", "1.8", ""));
    EXPECT_EQ(stamp.Items().size(), 4u);

    // Bounds beyond the open top or below 0, and formulas that do not parse, are refused.
    EXPECT_FALSE(edit(nullptr, "3000000000", "1", ""));
    EXPECT_FALSE(edit(nullptr, "-5", "1", ""));
    EXPECT_FALSE(edit(stamp.Items()[0].get(), "14000", "0", "amount*(2"));
    EXPECT_EQ(stamp.Items().size(), 4u);
    EXPECT_EQ(stamp.Items()[0]->Formula(), "");
    EXPECT_EQ(prompts.texts(),
        (std::vector<std::string> { "The To Amount must be a number from 0 to 2147483647.",
            "The To Amount must be a number from 0 to 2147483647.", "Error in formula." }));
}

} // namespace
} // namespace pl::test
