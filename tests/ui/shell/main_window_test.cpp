// The main window on a real program folder: start-up, the selectors, command
// availability, closing and the start-up messages.
#include "core/manage/portfolio.h"
#include "support/failing_file_system.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/shell/portfolio_options.h"
#include "ui/shell/splash_window.h"
#include "ui/views/portfolio_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;
using ::testing::HasSubstr;

// Each test builds its own program folder and window; only the Qt application is shared.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }

    // Whether each action of names is enabled.
    static void expectEnabled(TFormPlensMain& window, const std::vector<QString>& names, bool enabled)
    {
        for (const QString& name : names)
            EXPECT_EQ(window.Actions().Action(name)->isEnabled(), enabled) << name.toStdString();
    }

    static pl::ui::TPortfolioFrame* tab(TFormPlensMain& window, int index)
    {
        // qobject_cast gives null when the tab at index is not a portfolio frame or when no tab is
        // there.
        return qobject_cast<pl::ui::TPortfolioFrame*>(pl::test::child<QTabWidget>(window, "pcBase").widget(index));
    }

    static void choose(QComboBox& selector, int index)
    {
        // setCurrentIndex alone does not emit activated, which Qt emits only for a choice made by
        // the user; emitting it here runs the window's handling of such a choice.
        selector.setCurrentIndex(index);
        emit selector.activated(index);
    }
};

// An empty folder with no options file, so the window has to create everything at start.
TEST_F(MainWindow, FirstStartInAnEmptyFolderMakesTheFoldersAndOnePortfolio)
{
    ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    TFormPlensMain window(folder.path(), &prompts);
    for (const char* name : { "conf", "data", "images", "docs", "lib", "tools" })
        EXPECT_TRUE(std::filesystem::is_directory(folder.file(name))) << name;
    const std::vector<std::string> portfolios = folder.portfolios();
    ASSERT_EQ(portfolios.size(), 1u);
    // The new portfolio's file holds its header from the start.
    EXPECT_NE(folder.read("data/" + portfolios[0]).find("<Title value=\"Portfolio\""), std::string::npos);
    // Home plus the single new portfolio.
    ASSERT_EQ(pl::test::child<QTabWidget>(window, "pcBase").count(), 2);
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").tabText(0), "Home");
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").tabText(1), "Portfolio");
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").currentIndex(), 0);
    EXPECT_EQ(pl::test::child<QComboBox>(window, "cbPropertyTypeDisplay").currentText(), "All");
    EXPECT_EQ(pl::test::child<QComboBox>(window, "cbDivMode").currentText(), "Weekly");
    // The Weekly entry gives a division of 52.
    EXPECT_EQ(window.DivMode(), 52);
    EXPECT_EQ(window.windowTitle(), "Proplens");
    EXPECT_EQ(window.ActivePropertyManager(), nullptr);
    // No program in tools: the Tools menu holds only the statement import.
    const QMenu& tools = pl::test::child<QMenu>(window, "mnuTools");
    EXPECT_TRUE(tools.menuAction()->isVisible());
    ASSERT_EQ(tools.actions().size(), 1);
    EXPECT_EQ(tools.actions()[0]->objectName(), "actImportStatement");
    // QTimer intervals are in milliseconds: 900000 is fifteen minutes.
    EXPECT_EQ(pl::test::child<QTimer>(window, "tmrAutosave").interval(), 900000);
    EXPECT_TRUE(pl::test::child<QTimer>(window, "tmrAutosave").isActive());
    // gtest evaluates the message only on failure, so front() is never called on an empty
    // transcript.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
}

TEST_F(MainWindow, AboutNamesTheDataFolderInUse)
{
    ProgramFolder folder;
    // DPIWarn 0 turns off a start-up message, since this window gets no scripted prompts to answer
    // one.
    folder.writeOptions({ { "DPIWarn", "0" } });
    TFormPlensMain window(folder.path());
    window.Actions().actAbout->trigger();
    pl::ui::TFormSplash* about = pl::ui::TFormSplash::Current();
    ASSERT_NE(about, nullptr);
    const auto* label = about->findChild<QLabel*>(QStringLiteral("lblDataFolder"));
    ASSERT_NE(label, nullptr);
    QString shown = label->text();
    // The label may hold zero-width spaces, U+200B, between path parts; they are stripped before
    // the path is compared.
    shown.remove(QChar(0x200B));
    EXPECT_TRUE(shown.contains(QString::fromStdString(folder.path()))) << shown.toStdString();
    EXPECT_TRUE(label->accessibleName().contains(QString::fromStdString(folder.path())));
    // The whole path is visible: it wraps within the window instead of being cut.
    EXPECT_LE(label->sizeHint().width(), about->width());
    about->close();
}

TEST_F(MainWindow, TheSplashShowsTheLatestLoadedTitlesFirst)
{
    // The splash stands alone: no main window is needed.
    pl::ui::TFormSplash* splash = pl::ui::TFormSplash::ShowSplash(pl::ui::TFormSplash::Mode::Loading);
    ASSERT_NE(splash, nullptr);
    // A few titles: all of them under one another, the latest first, above "Loading".
    splash->AddLoadingTitle("Unit 4");
    splash->AddLoadingTitles({ "Villa", "Flat 1" });
    // Each new title goes on top, so "Flat 1", added last, comes first; "Loading" is the last line
    // and every line ends in a newline.
    EXPECT_EQ(splash->LoadingText(), "Flat 1\nVilla\nUnit 4\nLoading\n");
    // A thousand: the window holds a few lines, and the text keeps only those.
    std::vector<std::string> many;
    for (int n = 1; n <= 1000; ++n)
        many.push_back("Property " + std::to_string(n));
    splash->AddLoadingTitles(many);
    // After a thousand titles only the newest six remain, 1000 down to 995, and even the "Loading"
    // line is gone.
    EXPECT_EQ(
        splash->LoadingText(), "Property 1000\nProperty 999\nProperty 998\nProperty 997\nProperty 996\nProperty 995\n");
    splash->close();
}

TEST_F(MainWindow, CommandAvailabilityFollowsTheActiveTab)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" } });
    // File names sort the tabs: "Empty" lands on tab 1 and "Houses" on tab 2.
    folder.writePortfolio("20200101000000.xml", "Empty", {});
    folder.writePortfolio("20200101000001.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    TFormPlensMain window(folder.path());
    using Actions = pl::ui::TdmMainActions;
    // Commands outside the table keep their state on every tab.
    QAction* save = window.Actions().actSave;
    QAction* about = window.Actions().actAbout;

    // The Home tab is current at start, so both lists are off.
    expectEnabled(window, Actions::PortfolioCommands(), false);
    expectEnabled(window, Actions::PropertyCommands(), false);

    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(1);
    // A portfolio with no properties enables the portfolio commands only.
    expectEnabled(window, Actions::PortfolioCommands(), true);
    expectEnabled(window, Actions::PropertyCommands(), false);
    EXPECT_EQ(window.ActivePropertyManager(), &tab(window, 1)->Portfolio().PropertyManager());

    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(2);
    expectEnabled(window, Actions::PortfolioCommands(), true);
    expectEnabled(window, Actions::PropertyCommands(), true);
    EXPECT_EQ(tab(window, 2)->ShownTitles(), QStringList { "Unit 4" });

    // Disabled by hand to show that a change of tab does not enable it again.
    save->setEnabled(false);
    pl::test::child<QTabWidget>(window, "pcBase").setCurrentIndex(0);
    expectEnabled(window, Actions::PortfolioCommands(), false);
    expectEnabled(window, Actions::PropertyCommands(), false);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(about->isEnabled());
    EXPECT_EQ(window.ActivePropertyManager(), nullptr);
}

TEST_F(MainWindow, StoredPeriodSelectsItsEntryAndTheChosenOneIsStoredAtClose)
{
    ProgramFolder folder;
    // DivMode 12 selects Monthly; ConfirmExit 0 lets close go ahead without a question.
    folder.writeOptions({ { "DivMode", "12" }, { "ConfirmExit", "0" }, { "DPIWarn", "0" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn }, { "Flat 2", pl::ptEvaluating } });
    {
        TFormPlensMain window(folder.path());
        EXPECT_EQ(pl::test::child<QComboBox>(window, "cbDivMode").currentText(), "Monthly");
        EXPECT_EQ(window.DivMode(), 12);
        const auto& properties = tab(window, 1)->Portfolio().PropertyManager().PropertyList();
        ASSERT_EQ(properties.size(), 2u);
        // Each property takes the window's division.
        EXPECT_EQ(properties[0]->DisplayDivision(), 12);

        // Entry 3 gives a division of 4, and the change reaches every property of the portfolio,
        // the second one too.
        choose(pl::test::child<QComboBox>(window, "cbDivMode"), 3);
        EXPECT_EQ(window.DivMode(), 4);
        EXPECT_EQ(properties[1]->DisplayDivision(), 4);
        EXPECT_TRUE(pl::test::child<QComboBox>(window, "cbDivMode").isEnabled());
        EXPECT_TRUE(window.close());
    }
    // Read after the window is destroyed: the chosen division, not the stored 12, is in the
    // settings file.
    EXPECT_NE(folder.read("conf/Config.xml").find("<DivMode value=\"4\""), std::string::npos);
    // The portfolio was saved at close, with a backup of the previous file.
    EXPECT_TRUE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, UnknownStoredPeriodSelectsNothingAndRunsWeekly)
{
    // 7 matches no entry, and 0 and -1 are out of range; each selects no entry and falls back to
    // 52.
    for (const char* stored : { "7", "0", "-1" }) {
        ProgramFolder folder;
        folder.writeOptions({ { "DivMode", stored }, { "DPIWarn", "0" } });
        TFormPlensMain window(folder.path());
        EXPECT_EQ(pl::test::child<QComboBox>(window, "cbDivMode").currentIndex(), -1) << stored;
        EXPECT_EQ(window.DivMode(), 52) << stored;
    }
}

TEST_F(MainWindow, PropertyTypeSelectorFiltersEveryPortfolio)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" } });
    // One property of each of three types, so each filter entry shows a different one.
    folder.writePortfolio("20200101000000.xml", "Houses",
        { { "Unit 4", pl::ptOwn }, { "Flat 2", pl::ptEvaluating }, { "Old shop", pl::ptSold } });
    folder.writePortfolio("20200101000001.xml", "Land", { { "Block 9", pl::ptEvaluating } });
    TFormPlensMain window(folder.path());
    const struct {
        int index;
        QStringList houses;
        QStringList land;
    } cases[] = {
        { 1, { "Flat 2" }, { "Block 9" } },
        { 2, { "Unit 4" }, {} },
        { 3, { "Old shop" }, {} },
        { 0, { "Unit 4", "Flat 2", "Old shop" }, { "Block 9" } },
    };
    // The entry's index is cast to the property type, so the selector's order must match the
    // enumeration; index 0, All, comes last to show that the filter clears again.
    for (const auto& c : cases) {
        choose(pl::test::child<QComboBox>(window, "cbPropertyTypeDisplay"), c.index);
        EXPECT_EQ(tab(window, 1)->Portfolio().PropertyTypeDisplay(), static_cast<pl::TPropertyType>(c.index));
        EXPECT_EQ(tab(window, 1)->ShownTitles(), c.houses) << c.index;
        EXPECT_EQ(tab(window, 2)->ShownTitles(), c.land) << c.index;
        EXPECT_TRUE(pl::test::child<QComboBox>(window, "cbPropertyTypeDisplay").isEnabled());
    }
}

TEST_F(MainWindow, ExitAsksFirstAndSavesOnlyOnYes)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    pl::test::ScriptedPrompts prompts;
    TFormPlensMain window(folder.path(), &prompts);
    window.show();
    // No first: the window must stay open and nothing must be saved.
    prompts.confirmAnswers = { false };
    window.Actions().actExit->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(prompts.texts(), std::vector<std::string> { "Are you sure you want to exit?" });
    // With no backup file, no save has taken place.
    EXPECT_FALSE(folder.exists("data/20200101000000.xml.bak"));

    prompts.confirmAnswers = { true };
    window.Actions().actExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, SaveAndNewPortfolioCommandsWork)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    TFormPlensMain window(folder.path());
    ASSERT_EQ(window.PortfolioCount(), 1);
    // The handler presses OK in the new portfolio's dialog once it is shown.
    pl::test::whenShown<pl::ui::TFormPortfolio>([](pl::ui::TFormPortfolio& dialog) { dialog.btnOk->click(); });
    window.Actions().actNewPortfolio->trigger();
    ASSERT_EQ(window.PortfolioCount(), 2);
    // The new portfolio is appended as tab 2 and takes the default title.
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").tabText(2), "Portfolio");
    // The new tab is not made active.
    EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").currentIndex(), 0);
    const std::vector<std::string> files = folder.portfolios();
    ASSERT_EQ(files.size(), 2u);
    window.Actions().actSave->trigger();
    // After the save both files, the one from start and the new one, hold their header.
    for (const std::string& file : files)
        EXPECT_NE(folder.read("data/" + file).find("<Title value=\"Portfolio\""), std::string::npos) << file;
    EXPECT_EQ(window.Actions().actSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window.Actions().actExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

TEST_F(MainWindow, DamagedPortfolioIsNamedSkippedAndNeverSavedOver)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    // The root element is never closed, so the file cannot be read as a whole.
    const std::string damaged = "<root><Portfolio><Title value=\"Mine\"/></Portfolio>";
    folder.write("data/20200101000000.xml", damaged);
    folder.writePortfolio("20200101000001.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    pl::test::ScriptedPrompts prompts;
    {
        TFormPlensMain window(folder.path(), &prompts);
        // A single error names the full path of the file and says the program goes on without it.
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_THAT(prompts.shown[0].text, HasSubstr(folder.file("data/20200101000000.xml")));
        EXPECT_THAT(prompts.shown[0].text, HasSubstr("carries on without this file"));
        EXPECT_EQ(prompts.shown[0].kind, pl::TUserPrompts::Kind::Error);
        // Only Houses is loaded; the damaged file gets no tab.
        ASSERT_EQ(window.PortfolioCount(), 1);
        EXPECT_EQ(pl::test::child<QTabWidget>(window, "pcBase").tabText(1), "Houses");
        window.Actions().actSave->trigger();
        EXPECT_TRUE(window.close());
    }
    // After a save and a close the damaged file is byte for byte unchanged, and no backup was made
    // of it.
    EXPECT_EQ(folder.read("data/20200101000000.xml"), damaged);
    EXPECT_FALSE(folder.exists("data/20200101000000.xml.bak"));
}

TEST_F(MainWindow, NegativeAutosaveIsReportedAndReplacedByTheDefault)
{
    ProgramFolder folder;
    // A negative interval is reported once and replaced by the default.
    folder.writeOptions({ { "DPIWarn", "0" }, { "Autosave", "-5" } });
    pl::test::ScriptedPrompts prompts;
    TFormPlensMain window(folder.path(), &prompts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_THAT(prompts.shown[0].text, HasSubstr("negative"));
    EXPECT_EQ(pl::test::child<QTimer>(window, "tmrAutosave").interval(), 900000);
    EXPECT_TRUE(pl::test::child<QTimer>(window, "tmrAutosave").isActive());
    // The corrected value is written back to the settings file.
    EXPECT_NE(folder.read("conf/Config.xml").find("<Autosave value=\"900000\""), std::string::npos);
}

TEST_F(MainWindow, StartUpCleansImagesAndWorkFoldersAndMergesDeliveredTables)
{
    ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" } });
    // A loose file directly in images is removed, while a file inside a subfolder of images is
    // kept.
    folder.write("images/old.jpg", "x");
    folder.write("images/{A}/front.jpg", "x");
    folder.write("temp/{0A1B2C3D-0000-4000-8000-00000000000B}/property.xml", "<root/>");
    // Overwrite is needed because the program folder may already hold this file.
    std::filesystem::copy_file(PL_FIXTURES_DIR "/tables/Tables.merge", folder.file("conf/Tables.merge"),
        std::filesystem::copy_options::overwrite_existing);
    TFormPlensMain window(folder.path());
    EXPECT_FALSE(folder.exists("images/old.jpg"));
    EXPECT_TRUE(folder.exists("images/{A}/front.jpg"));
    EXPECT_FALSE(folder.exists("temp/{0A1B2C3D-0000-4000-8000-00000000000B}"));
    // The merge file is consumed at start and its tables land in Tables.xml, which grows beyond
    // 100 bytes.
    EXPECT_FALSE(folder.exists("conf/Tables.merge"));
    EXPECT_GT(folder.read("conf/Tables.xml").size(), 100u);
}

} // namespace

namespace {

// Every settings file of a program folder in place, so that the only writes of a
// start are the ones a test provokes.
void writeSettingsFiles(const ProgramFolder& folder)
{
    // Each file holds an empty root, so the start has nothing of its own to create.
    for (const char* name : { "conf/Tables.xml", "conf/Currency.xml", "conf/Contacts.xml" })
        folder.write(name, "<root/>");
}

} // namespace

// A setting the window corrects or keeps (the autosave interval at start, the period
// at close) that cannot be written to the settings file is reported, and the window
// carries on with it.
TEST_F(MainWindow, SettingsThatCannotBeKeptAreReported)
{
    using Call = pl::test::TFailingFileSystem::Call;
    // The interval of -5 forces a correction at start, which then cannot be written.
    ProgramFolder folder;
    writeSettingsFiles(folder);
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "Autosave", "-5" } });
    folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    pl::test::ScriptedPrompts prompts;
    {
        // While failing exists, file opens fail with ENOSPC, the no-space error.
        pl::test::TFailingFileSystem failing(Call::Open, ENOSPC);
        TFormPlensMain window(folder.path(), &prompts);
        ASSERT_TRUE(failing.Fired());
        // Two messages: the negative interval, then the settings file that could not be kept.
        ASSERT_EQ(prompts.shown.size(), 2u) << prompts.transcript().back();
        EXPECT_THAT(prompts.shown[0].text, HasSubstr("negative"));
        EXPECT_THAT(prompts.shown[1].text, HasSubstr("Config.xml"));
        EXPECT_THAT(prompts.shown[1].text, HasSubstr("could not be kept for the next start"));
        EXPECT_EQ(pl::test::child<QTimer>(window, "tmrAutosave").interval(), 900000);
    }
    // The failed write leaves -5 in the file, while the window still runs on the default.
    EXPECT_NE(folder.read("conf/Config.xml").find("<Autosave value=\"-5\""), std::string::npos);

    // At close the period is written first, then the portfolios.
    prompts.shown.clear();
    // The second start corrects -5 again and reports it, so the prompts are cleared after
    // construction as well.
    TFormPlensMain window(folder.path(), &prompts);
    prompts.shown.clear();
    window.show();
    {
        // Opens fail only during the close: the period write fails, and the message below names
        // it.
        pl::test::TFailingFileSystem failing(Call::Open, ENOSPC);
        EXPECT_TRUE(window.close());
        ASSERT_TRUE(failing.Fired());
    }
    // One message only, about the period; the portfolios that are saved after it are not reported.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_THAT(prompts.shown[0].text, HasSubstr("could not be kept for the next start"));
    EXPECT_TRUE(folder.exists("data/20200101000000.xml.bak")) << "the portfolios are saved all the same";
}
