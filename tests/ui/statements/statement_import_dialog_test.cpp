// The Import Bank Statement dialog, offscreen: a statement read into one review grid,
// edited, and imported once; a refused file or Cancel writes nothing.
#include "core/model/calculator_data.h"
#include "core/statements/csv_mappings.h"
#include "core/statements/imported_lines.h"
#include "core/statements/statement_rules.h"
#include "support/fixtures.h"
#include "support/qt_application.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "ui/views/statement_import_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace pl::test {
namespace {

using ui::TFormStatementImport;

// Parses an amount for comparisons. A text that does not parse fails the test and yields a default
// Currency.
Currency money(const char* text)
{
    Currency value;
    EXPECT_TRUE(Currency::tryParse(text, value)) << text;
    return value;
}

// A program folder with the fixture rules, a portfolio of two properties and the
// scripted prompts and chooser a dialog over them uses.
class StatementImportDialog : public ::testing::Test {
protected:
    // Each test starts from a folder holding conf and data, with the fixture rules copied in as
    // StatementRules.xml, so keeping a rule writes to this copy.
    void SetUp() override
    {
        ensureApplication("test_ui_statements");
        std::filesystem::create_directories(folder / "conf");
        std::filesystem::create_directories(folder / "data");
        std::filesystem::copy_file(fixturePath("statements", "rules.xml"), folder / "conf" / "StatementRules.xml");
        for (const char* title : { "Worked example", "Defaults only" }) {
            // owned keeps both properties alive for the whole test, while properties holds the
            // plain pointers the dialog is given. Each property is made with an empty path.
            owned.push_back(std::make_unique<TCalculatorData>(std::filesystem::path()));
            owned.back()->SetTitle(title);
            properties.push_back(owned.back().get());
        }
    }

    // Each call makes a new dialog over the same folder, properties, prompts and chooser, so a
    // second dialog sees what the first one kept. The save callback only counts calls and reports
    // success.
    std::unique_ptr<TFormStatementImport> dialog()
    {
        return std::make_unique<TFormStatementImport>(
            properties, folder.path(), portfolioFile(),
            [this] {
                ++saves;
                return Status();
            },
            prompts, files);
    }
    // This file need not exist. TImportedLines::FileFor derives from it the place where the record
    // of imported lines is kept.
    std::string portfolioFile() const { return folder.file("data/portfolio.xml"); }
    const TActualData& journal(size_t index) const { return owned[index]->ActualData(); }

    TempFolder folder;
    std::vector<std::unique_ptr<TCalculatorData>> owned;
    std::vector<TCalculatorData*> properties;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    int saves = 0;
};

// A missing item reads as an empty string, so blank cells compare equal to "".
QString cell(const QTableWidget& grid, int row, int column)
{
    return grid.item(row, column) ? grid.item(row, column)->text() : QString();
}

// Qt emits activated only for a user's choice, not for setCurrentIndex. It is emitted here by hand
// so the dialog's handler runs as if the user had picked the entry.
void choose(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// The grid columns used here are: 0 the tick, 2 the description, 4 the property, 5 the type, 6 the
// number of the rule that matched, and 7 the note on earlier imports.
TEST_F(StatementImportDialog, ReviewsEditsAndImportsTheChosenLinesOnce)
{
    auto form = dialog();
    files.answer(fixturePath("statements", "bank_and_investment.qfx"));
    child<QPushButton>(*form, "btnChooseFile").click();
    // The OFX file is read without a CSV mapping, so the mapping group stays hidden.
    EXPECT_FALSE(child<QGroupBox>(*form, "gbMapping").isVisibleTo(form.get())); // no mapping for OFX
    auto& grid = child<QTableWidget>(*form, "grdLines");
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(cell(grid, 0, 4), "Worked example");
    EXPECT_EQ(cell(grid, 0, 5), "321 Income Rent");
    EXPECT_EQ(cell(grid, 0, 6), "1");
    EXPECT_EQ(grid.item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(cell(grid, 3, 2), "COFFEE CLUB");
    EXPECT_EQ(cell(grid, 3, 4), "");
    // The coffee line matches no rule, so it has no property and is not ticked.
    EXPECT_EQ(grid.item(3, 0)->checkState(), Qt::Unchecked);
    auto& totals = child<QTableWidget>(*form, "grdTotals");
    EXPECT_EQ(totals.rowCount(), 3);

    // The coffee goes to the second property, split between maintenance and miscellaneous.
    grid.setCurrentCell(3, 2);
    choose(child<QComboBox>(*form, "cbProperty"), "Defaults only");
    choose(child<QComboBox>(*form, "cbType"), "909 Ongoing Costs - Maintenance");
    // Giving the line a property and a type ticks it.
    EXPECT_EQ(grid.item(3, 0)->checkState(), Qt::Checked);
    // The scripted answer -60 becomes the first part. The split adds row 4 for the rest and makes
    // it current, so the next type choice applies to the second part.
    prompts.textAnswers.push_back({ true, "-60" });
    child<QPushButton>(*form, "btnSplit").click();
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.currentRow(), 4);
    choose(child<QComboBox>(*form, "cbType"), "910 Ongoing Costs - Miscellaneous");
    EXPECT_EQ(totals.rowCount(), 5);

    // The council rates line is left out by hand.
    grid.item(1, 0)->setCheckState(Qt::Unchecked);
    // Unticking the council rates line takes one row off the totals, from 5 to 4.
    EXPECT_EQ(totals.rowCount(), 4);

    // The first part's choice is kept as a rule for next time.
    grid.setCurrentCell(3, 2);
    // Keeping a rule from the current row appends a sixth rule to the rules file. It matches on
    // the lower-cased description with type 909, and the row now shows that rule's number.
    child<QPushButton>(*form, "btnKeepRule").click();
    const auto rules = LoadStatementRules(folder.file("conf/StatementRules.xml"));
    ASSERT_TRUE(rules) << rules.error();
    ASSERT_EQ(rules.value().size(), 6U);
    EXPECT_EQ(rules.value().back().Contains, "coffee club");
    EXPECT_EQ(rules.value().back().Type, 909);
    EXPECT_EQ(cell(grid, 3, 6), "6");

    child<QPushButton>(*form, "btnImport").click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The one question was the split's.
    EXPECT_EQ(prompts.transcript(),
        std::vector<std::string> { "Split Line | The amount of the first item (the rest becomes a second item): []" });
    // The save callback ran exactly once, for the import.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(journal(0).TotalOfType(321), money("1850"));
    // The unticked line adds nothing, so type 905 stays at zero.
    EXPECT_EQ(journal(0).TotalOfType(905), Currency());
    EXPECT_EQ(journal(0).TotalOfType(802), money("1210.5"));
    // The two split parts add up to the whole line: 60 for maintenance plus 4 for miscellaneous.
    EXPECT_EQ(journal(1).TotalOfType(909), money("60"));
    EXPECT_EQ(journal(1).TotalOfType(910), money("4"));
    const auto record = TImportedLines::Load(TImportedLines::FileFor(portfolioFile()));
    ASSERT_TRUE(record);
    // Three statement lines are recorded: rows 0 and 2, plus the split line, whose two parts count
    // as one.
    EXPECT_EQ(record.value().Count(), 3U); // the council rates line stays open for later

    // The same statement again: only the line left out can be imported.
    auto again = dialog();
    // Opening the same file in a new dialog reads the record left by the first import.
    again->OpenStatement(QString::fromStdString(fixturePath("statements", "bank_and_investment.qfx")));
    auto& second = child<QTableWidget>(*again, "grdLines");
    // Splits are not kept across dialogs, so the grid shows the file's four lines again.
    ASSERT_EQ(second.rowCount(), 4);
    EXPECT_EQ(cell(second, 0, 7), "imported before");
    EXPECT_EQ(cell(second, 1, 7), "");
    EXPECT_EQ(second.item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(cell(second, 3, 4), "Defaults only"); // proposed by the kept rule
    EXPECT_EQ(cell(second, 3, 7), "imported before");
    // Ticking a line that was already imported is undone at once.
    second.item(0, 0)->setCheckState(Qt::Checked); // a duplicate cannot be chosen
    EXPECT_EQ(second.item(0, 0)->checkState(), Qt::Unchecked);
}

// An amount that cannot be read refuses the whole file: one message naming its line, an empty grid
// and a disabled Import button. Reading a good file afterwards enables Import again.
TEST_F(StatementImportDialog, ARefusedFileOrCancelWritesNothing)
{
    auto form = dialog();
    const std::string broken = folder.file("broken.qif");
    {
        std::string text = readFile(fixturePath("statements", "splits.qif"));
        // Replaces the 8 characters of that amount with unreadable text of the same length.
        text.replace(text.find("T-412.35"), 8, "T-41,2.x");
        std::ofstream(broken) << text;
    }
    form->OpenStatement(QString::fromStdString(broken));
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_NE(prompts.shown[0].text.find("line 17"), std::string::npos) << prompts.shown[0].text;
    EXPECT_EQ(child<QTableWidget>(*form, "grdLines").rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(*form, "btnImport").isEnabled());

    form->OpenStatement(QString::fromStdString(fixturePath("statements", "bank_and_investment.qfx")));
    EXPECT_TRUE(child<QPushButton>(*form, "btnImport").isEnabled());
    // Cancel after a successful read still saves nothing, books no journal items and writes no
    // record file.
    child<QPushButton>(*form, "btnCancel").click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(journal(0).JournalItems().empty());
    EXPECT_FALSE(std::filesystem::exists(TImportedLines::FileFor(portfolioFile())));
}

// A CSV is read with whatever mapping is currently on screen. The default mapping fails on this
// file; after the fields are changed, Read parses it again.
TEST_F(StatementImportDialog, ACsvIsReadByTheMappingOnScreenWhichIsKeptByName)
{
    auto form = dialog();
    form->OpenStatement(QString::fromStdString(fixturePath("statements", "decimal_comma_bom.csv")));
    EXPECT_TRUE(child<QGroupBox>(*form, "gbMapping").isVisibleTo(form.get()));
    // With the default mapping the file does not read.
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(child<QTableWidget>(*form, "grdLines").rowCount(), 0);

    child<QComboBox>(*form, "cbMapping").setCurrentText("Hausbank");
    child<QComboBox>(*form, "cbSeparator").setCurrentText(";");
    child<QComboBox>(*form, "cbDecimal").setCurrentText(",");
    // The balance column set here is stored with the mapping and comes back in the next dialog.
    child<QSpinBox>(*form, "sbBalance").setValue(4);
    child<QPushButton>(*form, "btnRead").click();
    auto& grid = child<QTableWidget>(*form, "grdLines");
    ASSERT_EQ(grid.rowCount(), 3);
    // Quotes inside a quoted field come through into the description.
    EXPECT_EQ(cell(grid, 2, 2), "Strata \"Levy\" Q1");
    // Saving writes StatementMappings.xml in conf, holding one mapping under the name that was
    // typed.
    child<QPushButton>(*form, "btnSaveMapping").click();
    const auto mappings = LoadCsvMappings(folder.file("conf/StatementMappings.xml"));
    ASSERT_TRUE(mappings) << mappings.error();
    ASSERT_EQ(mappings.value().size(), 1U);
    EXPECT_EQ(mappings.value()[0].Name, "Hausbank");
    EXPECT_EQ(mappings.value()[0].DecimalSeparator, ',');
    EXPECT_EQ(mappings.value()[0].FieldSeparator, ';');

    // The next dialog offers the kept mapping.
    auto next = dialog();
    // A new dialog selects the kept mapping together with its settings.
    EXPECT_EQ(child<QComboBox>(*next, "cbMapping").currentText(), "Hausbank");
    EXPECT_EQ(child<QSpinBox>(*next, "sbBalance").value(), 4);
}

} // namespace
} // namespace pl::test
