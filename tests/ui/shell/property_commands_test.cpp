// The commands on the active portfolio's properties: packages and repayments.
#include "core/manage/portfolio.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/property_commands.h"
#include "ui/views/portfolio_frame.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using pl::test::BoxAnswerer;
using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;

// Each test gets its own program folder. The options are written in SetUp, before any window of
// the test reads the folder. DPIWarn is set to "0" so no DPI warning box opens while a window is
// being made.
class PropertyCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    }

    // Index 0 of pcBase is the Home tab and portfolios follow from 1, so callers pass the index of
    // a portfolio tab. The frame is looked up anew on each call.
    static pl::ui::TPortfolioFrame& tab(TFormPlensMain& window, int index)
    {
        return *qobject_cast<pl::ui::TPortfolioFrame*>(pl::test::child<QTabWidget>(window, "pcBase").widget(index));
    }

    // Chooses file in the next file dialog.
    static void chooseFile(const std::string& file)
    {
        // This must be set up before the command that opens the dialog is triggered. The dialog
        // runs modally, and the handler gets its turn inside the dialog's own event loop.
        pl::test::whenShown<QFileDialog>([file](QFileDialog& dialog) {
            // The name field, as the user types it (selectFile leaves a focused field alone).
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // An assertion inside the lambda returns only from the lambda, not from the test.
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(file));
            // accept() is public on the base class and runs the file dialog's own.
            static_cast<QDialog&>(dialog).accept();
        });
    }

    ProgramFolder folder;
};

TEST_F(PropertyCommands, ExportedPropertyComesBackAsANewOneWithItsDocuments)
{
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    TFormPlensMain window(folder.path());
    // The property commands act on the active portfolio, so its tab is brought to the front first.
    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
    pl::TPropertyManager& manager = tab(window, 1).Portfolio().PropertyManager();
    ASSERT_EQ(manager.PropertyList().size(), 1u);
    pl::TCalculatorData& original = *manager.PropertyList()[0];
    // A fixed ID puts the document folder at a known path before the export. The package carries
    // docs/<ID>/ along with the property.
    original.SetID("{11111111-2222-3333-4444-555555555555}");
    folder.write("docs/" + original.ID() + "/lease.txt", "lease");

    chooseFile(folder.file("unit4"));
    window.Actions().Action("actExportProperty")->trigger();
    // The name was typed without a suffix, yet unit4.plp exists, so the export command adds the
    // suffix itself.
    ASSERT_TRUE(folder.exists("unit4.plp"));
    EXPECT_EQ(window.statusBar()->currentMessage(),
        QStringLiteral("Exported 'Unit 4' to ") + QString::fromStdString(folder.file("unit4.plp")));

    chooseFile(folder.file("unit4.plp"));
    window.Actions().Action("actImportProperty")->trigger();
    // Importing into the same portfolio appends rather than replaces: the list grows from 1 to 2,
    // with the copy at index 1.
    ASSERT_EQ(manager.PropertyList().size(), 2u);
    const pl::TCalculatorData& imported = *manager.PropertyList()[1];
    EXPECT_EQ(imported.Title(), "Unit 4");
    // The copy gets a fresh ID, so the two properties do not share a document folder, and
    // lease.txt is found under the new ID.
    EXPECT_NE(imported.ID(), original.ID());
    EXPECT_EQ(folder.read("docs/" + imported.ID() + "/lease.txt"), "lease");
    // The frame lists both titles and selects the newly imported one.
    EXPECT_EQ(tab(window, 1).ShownTitles(), (QStringList { "Unit 4", "Unit 4" }));
    EXPECT_EQ(tab(window, 1).CurrentIndex(), 1);
}

// A file with the package suffix but other contents is refused: exactly one message box opens, it
// names the file, and the property list stays empty. The answerer is made before the trigger so it
// is already polling when the box opens.
TEST_F(PropertyCommands, ImportOfAFileThatIsNoPackageAddsNothing)
{
    folder.writePortfolio("20200101000000.xml", "Houses", {});
    folder.write("notes.plp", "just text");
    TFormPlensMain window(folder.path());
    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
    BoxAnswerer boxes;
    chooseFile(folder.file("notes.plp"));
    window.Actions().Action("actImportProperty")->trigger();
    EXPECT_TRUE(tab(window, 1).Portfolio().PropertyManager().PropertyList().empty());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("notes.plp")) << boxes.texts()[0].toStdString();
}

// A package path handed over from outside goes straight to ImportPropertyFile, with no file
// dialog. With the Home tab in front it lands in the first portfolio (tab 1); otherwise it lands
// in the active one.
TEST_F(PropertyCommands, APackageOpenedFromOutsideGoesIntoTheActiveOrFirstPortfolio)
{
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    folder.writePortfolio("20200101000001.xml", "Flats", {});
    {
        TFormPlensMain window(folder.path());
        pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
        chooseFile(folder.file("unit4"));
        window.Actions().Action("actExportProperty")->trigger();
        ASSERT_TRUE(folder.exists("unit4.plp"));
        // Saves before this window closes, so each window in the loop below starts from the saved
        // portfolios.
        window.SaveAll();
    }
    struct Case {
        const char* what;
        int activeTab; // 0: Home
        int receivingTab;
    };
    const Case cases[] = { { "from the Home tab: the first portfolio", 0, 1 }, { "the active portfolio", 2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFormPlensMain window(folder.path());
        pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(c.activeTab);
        // Counting before the import keeps each case independent of whatever the previous case
        // left behind.
        const size_t before = tab(window, c.receivingTab).Portfolio().PropertyManager().PropertyList().size();
        window.PropertyCommands().ImportPropertyFile(QString::fromStdString(folder.file("unit4.plp")));
        const auto& after = tab(window, c.receivingTab).Portfolio().PropertyManager().PropertyList();
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back()->Title(), "Unit 4");
        EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Imported 'Unit 4' into ")));
    }
}

// The repayment command asks for confirmation once. It then recalculates only the properties the
// type filter shows, and skips sold ones even when all properties are shown.
TEST_F(PropertyCommands, RepaymentsAreRecalculatedForShownPropertiesThatAreNotSold)
{
    folder.writePortfolio("20200101000000.xml", "Houses",
        { { "Own", pl::ptOwn }, { "Evaluating", pl::ptEvaluating }, { "Sold", pl::ptSold } });
    TFormPlensMain window(folder.path());
    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
    const auto& properties = tab(window, 1).Portfolio().PropertyManager().PropertyList();
    // Automatic calculation is switched off and a repayment of one unit is set by hand on both
    // loans of every property. Any repayment that differs afterwards has therefore been
    // recalculated.
    const pl::Currency stale = pl::Currency::fromUnits(1);
    auto makeStale = [&] {
        for (const auto& property : properties) {
            for (pl::TLoan* loan : { &property->BudgetData().Loan(), &property->BudgetData().Equity() }) {
                loan->SetAlwaysCalculateRepayment(false);
                loan->SetRepayment(stale);
            }
        }
    };
    // A property counts as recalculated only when both its loan and its equity repayment have
    // moved off the stale value.
    auto recalculated = [&](size_t index) {
        const pl::TBudgetData& budget = properties[index]->BudgetData();
        return budget.Loan().Repayment() != stale && budget.Equity().Repayment() != stale;
    };
    // "Own" shown: only the owned property.
    makeStale();
    // As this test's comments name them, index 2 of the type filter shows owned properties and
    // index 0 shows all.
    pl::test::child<QComboBox>(window, "cbPropertyTypeDisplay").setCurrentIndex(2);
    {
        BoxAnswerer boxes;
        window.Actions().Action("actCalculateAllRepayments")->trigger();
        ASSERT_EQ(
            boxes.texts(), QStringList { "Are you sure you wan't to recalculate all loan and equity repayments?" });
    }
    EXPECT_TRUE(recalculated(0));
    EXPECT_FALSE(recalculated(1));
    EXPECT_FALSE(recalculated(2));
    // "All" shown: every property but the sold one; No changes nothing.
    makeStale();
    pl::test::child<QComboBox>(window, "cbPropertyTypeDisplay").setCurrentIndex(0);
    {
        // Answering No to the confirmation leaves every stale repayment as it was.
        BoxAnswerer boxes(false);
        window.Actions().Action("actCalculateAllRepayments")->trigger();
    }
    EXPECT_FALSE(recalculated(0));
    {
        BoxAnswerer boxes;
        window.Actions().Action("actCalculateAllRepayments")->trigger();
    }
    EXPECT_TRUE(recalculated(0));
    EXPECT_TRUE(recalculated(1));
    EXPECT_FALSE(recalculated(2));
    // The message counts the properties recalculated: 2 here, with the sold one left out.
    EXPECT_EQ(window.statusBar()->currentMessage(), "Recalculated the repayments of 2 properties.");
}

} // namespace
