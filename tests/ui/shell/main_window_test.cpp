// The main window on a real program folder: start-up, the selectors, command
// availability, closing and the start-up messages.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "core/manage/portfolio.h"
#include "shell_test_support.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/portfolio_options.h"
#include "ui/shell/portfolio_tab.h"

namespace {

using pl::test::BoxAnswerer;
using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }

    // Whether each action of names is enabled.
    static void expectEnabled(TFormPlensMain& window, const std::vector<QString>& names, bool enabled)
    {
        for (const QString& name : names)
            EXPECT_EQ(window.Actions().Action(name)->isEnabled(), enabled) << name.toStdString();
    }

    static pl::ui::TPortfolioTab* tab(TFormPlensMain& window, int index)
    {
        return qobject_cast<pl::ui::TPortfolioTab*>(window.pcBase->widget(index));
    }

    static void choose(QComboBox& selector, int index)
    {
        selector.setCurrentIndex(index);
        emit selector.activated(index);
    }
};

TEST_F(MainWindow, FirstStartInAnEmptyFolderMakesTheFoldersAndOnePortfolio)
{
    ProgramFolder folder;
    BoxAnswerer boxes;
    TFormPlensMain window(folder.path());
    for (const char* name : {"conf", "data", "images", "docs", "lib", "tools"})
        EXPECT_TRUE(std::filesystem::is_directory(folder.file(name))) << name;
    const std::vector<std::string> portfolios = folder.portfolios();
    ASSERT_EQ(portfolios.size(), 1u);
    // The new portfolio's file holds its header from the start.
    EXPECT_NE(folder.read("data/" + portfolios[0]).find("<Title value=\"Portfolio\""), std::string::npos);
    ASSERT_EQ(window.pcBase->count(), 2);
    EXPECT_EQ(window.pcBase->tabText(0), "Home");
    EXPECT_EQ(window.pcBase->tabText(1), "Portfolio");
    EXPECT_EQ(window.pcBase->currentIndex(), 0);
    EXPECT_EQ(window.cbPropertyTypeDisplay->currentText(), "All");
    EXPECT_EQ(window.cbDivMode->currentText(), "Weekly");
    EXPECT_EQ(window.DivMode(), 52);
    EXPECT_EQ(window.windowTitle(), "Proplens");
    EXPECT_EQ(window.ActivePropertyManager(), nullptr);
    // No program in tools: no Tools menu.
    EXPECT_FALSE(window.mnuTools->menuAction()->isVisible());
    EXPECT_EQ(window.tmrAutosave.interval(), 900000);
    EXPECT_TRUE(window.tmrAutosave.isActive());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
}

TEST_F(MainWindow, CommandAvailabilityFollowsTheActiveTab)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}});
    folder.writePortfolio("20200101000000.xml", "Empty", {});
    folder.writePortfolio("20200101000001.xml", "Houses", {{"Unit 4", pl::ptOwn}});
    TFormPlensMain window(folder.path());
    using Actions = pl::ui::TdmMainActions;
    // Commands outside the table keep their state on every tab.
    QAction* save = window.Actions().actSave;
    QAction* about = window.Actions().actAbout;

    expectEnabled(window, Actions::PortfolioCommands(), false);
    expectEnabled(window, Actions::PropertyCommands(), false);

    window.pcBase->setCurrentIndex(1);
    expectEnabled(window, Actions::PortfolioCommands(), true);
    expectEnabled(window, Actions::PropertyCommands(), false);
    EXPECT_EQ(window.ActivePropertyManager(), &tab(window, 1)->Portfolio().PropertyManager());

    window.pcBase->setCurrentIndex(2);
    expectEnabled(window, Actions::PortfolioCommands(), true);
    expectEnabled(window, Actions::PropertyCommands(), true);
    EXPECT_EQ(tab(window, 2)->ShownTitles(), QStringList{"Unit 4"});

    save->setEnabled(false);
    window.pcBase->setCurrentIndex(0);
    expectEnabled(window, Actions::PortfolioCommands(), false);
    expectEnabled(window, Actions::PropertyCommands(), false);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(about->isEnabled());
    EXPECT_EQ(window.ActivePropertyManager(), nullptr);
}

TEST_F(MainWindow, StoredPeriodSelectsItsEntryAndTheChosenOneIsStoredAtClose)
{
    ProgramFolder folder;
    folder.writeOptions({{"DivMode", "12"}, {"ConfirmExit", "0"}, {"DPIWarn", "0"}});
    folder.writePortfolio("20200101000000.xml", "Houses", {{"Unit 4", pl::ptOwn}, {"Flat 2", pl::ptEvaluating}});
    {
        TFormPlensMain window(folder.path());
        EXPECT_EQ(window.cbDivMode->currentText(), "Monthly");
        EXPECT_EQ(window.DivMode(), 12);
        const auto& properties = tab(window, 1)->Portfolio().PropertyManager().PropertyList();
        ASSERT_EQ(properties.size(), 2u);
        EXPECT_EQ(properties[0]->DisplayDivision(), 12);

        choose(*window.cbDivMode, 3);
        EXPECT_EQ(window.DivMode(), 4);
        EXPECT_EQ(properties[1]->DisplayDivision(), 4);
        EXPECT_TRUE(window.cbDivMode->isEnabled());
        EXPECT_TRUE(window.close());
    }
    EXPECT_NE(folder.read("conf/Config.xml").find("<DivMode value=\"4\""), std::string::npos);
    // The portfolio was saved at close, with a backup of the previous file.
    EXPECT_TRUE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, UnknownStoredPeriodSelectsNothingAndRunsWeekly)
{
    for (const char* stored : {"7", "0", "-1"}) {
        ProgramFolder folder;
        folder.writeOptions({{"DivMode", stored}, {"DPIWarn", "0"}});
        TFormPlensMain window(folder.path());
        EXPECT_EQ(window.cbDivMode->currentIndex(), -1) << stored;
        EXPECT_EQ(window.DivMode(), 52) << stored;
    }
}

TEST_F(MainWindow, PropertyTypeSelectorFiltersEveryPortfolio)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}});
    folder.writePortfolio("20200101000000.xml", "Houses",
                          {{"Unit 4", pl::ptOwn}, {"Flat 2", pl::ptEvaluating}, {"Old shop", pl::ptSold}});
    folder.writePortfolio("20200101000001.xml", "Land", {{"Block 9", pl::ptEvaluating}});
    TFormPlensMain window(folder.path());
    const struct {
        int index;
        QStringList houses;
        QStringList land;
    } cases[] = {
        {1, {"Flat 2"}, {"Block 9"}},
        {2, {"Unit 4"}, {}},
        {3, {"Old shop"}, {}},
        {0, {"Unit 4", "Flat 2", "Old shop"}, {"Block 9"}},
    };
    for (const auto& c : cases) {
        choose(*window.cbPropertyTypeDisplay, c.index);
        EXPECT_EQ(tab(window, 1)->Portfolio().PropertyTypeDisplay(), static_cast<pl::TPropertyType>(c.index));
        EXPECT_EQ(tab(window, 1)->ShownTitles(), c.houses) << c.index;
        EXPECT_EQ(tab(window, 2)->ShownTitles(), c.land) << c.index;
        EXPECT_TRUE(window.cbPropertyTypeDisplay->isEnabled());
    }
}

TEST_F(MainWindow, ExitAsksFirstAndSavesOnlyOnYes)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}});
    folder.writePortfolio("20200101000000.xml", "Houses", {{"Unit 4", pl::ptOwn}});
    TFormPlensMain window(folder.path());
    window.show();
    BoxAnswerer boxes(false);
    window.Actions().actExit->trigger();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Are you sure you want to exit?");
    EXPECT_FALSE(folder.exists("data/20200101000000.xml.bak"));

    boxes.setAccept(true);
    window.Actions().actExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, SaveAndNewPortfolioCommandsWork)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}, {"ConfirmExit", "0"}});
    TFormPlensMain window(folder.path());
    ASSERT_EQ(window.PortfolioCount(), 1);
    pl::test::whenWindowShows<pl::ui::TFormPortfolio>([](pl::ui::TFormPortfolio& dialog) { dialog.btnOk->click(); });
    window.Actions().actNewPortfolio->trigger();
    ASSERT_EQ(window.PortfolioCount(), 2);
    EXPECT_EQ(window.pcBase->tabText(2), "Portfolio");
    // The new tab is not made active.
    EXPECT_EQ(window.pcBase->currentIndex(), 0);
    const std::vector<std::string> files = folder.portfolios();
    ASSERT_EQ(files.size(), 2u);
    window.Actions().actSave->trigger();
    for (const std::string& file : files)
        EXPECT_NE(folder.read("data/" + file).find("<Title value=\"Portfolio\""), std::string::npos) << file;
    EXPECT_EQ(window.Actions().actSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window.Actions().actExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

TEST_F(MainWindow, DamagedPortfolioIsNamedSkippedAndNeverSavedOver)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}, {"ConfirmExit", "0"}});
    const std::string damaged = "<root><Portfolio><Title value=\"Mine\"/></Portfolio>";
    folder.write("data/20200101000000.xml", damaged);
    folder.writePortfolio("20200101000001.xml", "Houses", {{"Unit 4", pl::ptOwn}});
    BoxAnswerer boxes;
    {
        TFormPlensMain window(folder.path());
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains(QString::fromStdString(folder.file("data/20200101000000.xml"))));
        EXPECT_TRUE(boxes.texts()[0].contains("carries on without this file"));
        ASSERT_EQ(window.PortfolioCount(), 1);
        EXPECT_EQ(window.pcBase->tabText(1), "Houses");
        window.Actions().actSave->trigger();
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(folder.read("data/20200101000000.xml"), damaged);
    EXPECT_FALSE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, NegativeAutosaveIsReportedAndReplacedByTheDefault)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}, {"Autosave", "-5"}});
    BoxAnswerer boxes;
    TFormPlensMain window(folder.path());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("negative"));
    EXPECT_EQ(window.tmrAutosave.interval(), 900000);
    EXPECT_TRUE(window.tmrAutosave.isActive());
    EXPECT_NE(folder.read("conf/Config.xml").find("<Autosave value=\"900000\""), std::string::npos);
}

TEST_F(MainWindow, StartUpCleansImagesAndWorkFoldersAndMergesDeliveredTables)
{
    ProgramFolder folder;
    folder.writeOptions({{"DPIWarn", "0"}});
    folder.write("images/old.jpg", "x");
    folder.write("images/{A}/front.jpg", "x");
    folder.write("temp/{B}/property.xml", "<root/>");
    std::filesystem::copy_file(PL_FIXTURES_DIR "/tables/Tables.merge", folder.file("conf/Tables.merge"),
                               std::filesystem::copy_options::overwrite_existing);
    TFormPlensMain window(folder.path());
    EXPECT_FALSE(folder.exists("images/old.jpg"));
    EXPECT_TRUE(folder.exists("images/{A}/front.jpg"));
    EXPECT_FALSE(folder.exists("temp/{B}"));
    EXPECT_FALSE(folder.exists("conf/Tables.merge"));
    EXPECT_GT(folder.read("conf/Tables.xml").size(), 100u);
}

} // namespace
