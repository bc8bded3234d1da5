// The Tools and Help menus built from the program folder.
#include "qtcommon/help_viewer.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "ui/shell/help_menu.h"
#include "ui/shell/tools_menu.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using pl::test::ProgramFolder;

// Writes a two-line shell script that exits at once and sets its permissions to exactly owner
// read, write and execute, so the tools menu sees a runnable program at that path.
void makeExecutable(const ProgramFolder& folder, const std::string& relative)
{
    folder.write(relative, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(folder.file(relative), std::filesystem::perms::owner_all);
}

// Flattens a menu into its entry texts, with "-" for each separator, so one equality checks both
// the order and the fixed entries that follow the built ones.
QStringList captions(const QMenu& menu)
{
    QStringList list;
    for (QAction* action : menu.actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

// Of the three executables, only _PLNew (leading underscore) is left out, and readme.txt is left
// out too. PLBackup takes the plain Name, not Name[de]. PLUpdater's .desktop file has no [Desktop
// Entry] group, so that entry keeps the file name.
TEST(ToolsMenu, ListsExecutablesByPathWithTheirDesktopCaptions)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    makeExecutable(folder, "tools/PLUpdater");
    makeExecutable(folder, "tools/PLBackup");
    makeExecutable(folder, "tools/_PLNew");
    folder.write("tools/PLBackup.desktop",
        "[Desktop Entry]\nType=Application\nName[de]=Sichern\n"
        "Name=Backup Proplens Data\n");
    folder.write("tools/PLUpdater.desktop", "[Other]\nName=Wrong\n");
    folder.write("tools/readme.txt", "not a program");
    QMenu menu;
    pl::test::ScriptedPrompts prompts;
    pl::ui::BuildToolsMenu(menu, folder.path(), prompts);
    EXPECT_TRUE(menu.menuAction()->isVisible());
    EXPECT_EQ(captions(menu), (QStringList { "Backup Proplens Data", "PLUpdater" }));
    // The second entry is expected to carry 1 as its data, matching its place in the listed order.
    EXPECT_EQ(menu.actions()[1]->data().toInt(), 1);
}

// The .desktop caption, not the file name, is what the error message uses. The second half shows
// that an entry checks the folder again when chosen.
TEST(ToolsMenu, ChoosingAnEntryStartsOnlyTheProgramItStillNames)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    // Executable, but no program the system can run.
    folder.write("tools/Broken", "not a program");
    std::filesystem::permissions(folder.file("tools/Broken"), std::filesystem::perms::owner_all);
    folder.write("tools/Broken.desktop", "[Desktop Entry]\nName=Broken Tool\n");
    QMenu menu;
    pl::test::ScriptedPrompts prompts;
    pl::ui::BuildToolsMenu(menu, folder.path(), prompts);
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions()[0]->trigger();
    EXPECT_EQ(prompts.texts(), std::vector<std::string> { "Could not start Broken Tool" });
    // The folder changed since the menu was built: nothing is started or reported.
    std::filesystem::remove(folder.file("tools/Broken.desktop"));
    // Cleared so that the final check sees only what the second trigger produced.
    prompts.shown.clear();
    menu.actions()[0]->trigger();
    EXPECT_TRUE(prompts.shown.empty());
}

// A .desktop file with no executable beside it adds no entry, and an empty tools menu hides its
// own menu action.
TEST(ToolsMenu, HiddenWithoutPrograms)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    folder.write("tools/PLBackup.desktop", "[Desktop Entry]\nName=Backup Proplens Data\n");
    QMenu menu;
    pl::test::ScriptedPrompts prompts;
    pl::ui::BuildToolsMenu(menu, folder.path(), prompts);
    EXPECT_FALSE(menu.menuAction()->isVisible());
    EXPECT_TRUE(menu.actions().isEmpty());
}

// help.xml nests Guide two levels deep and gives Web no contextid. The menu starts with a
// separator and &About, so the tests can show that entries built from the file go in front of
// them.
class HelpMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.write("conf/help.xml", R"(<root>
    <Contents caption="Contents" iconid="0" contextid="10"/>
    <Guide caption="Guide" iconid="1">
        <Start caption="Starting" contextid="20"/>
        <Deeper caption="Deeper">
            <Deepest caption="Deepest" iconid="2" contextid="30"/>
        </Deeper>
    </Guide>
    <Web caption="Web"/>
</root>)");
        // QMenu is a widget, so it can only be made after ensureApplication has run.
        menuOwner = std::make_unique<QMenu>();
        menuOwner->addSeparator();
        menuOwner->addAction(QStringLiteral("&About"));
    }

    // 48 by 16 pixels makes three 16-pixel squares, one for each iconid from 0 to 2. The magenta
    // fill is the colour that CutHelpImages makes transparent.
    void copyBitmap()
    {
        std::filesystem::create_directories(folder.file("conf/icons"));
        QImage strip(48, 16, QImage::Format_RGB32);
        strip.fill(QColor(255, 0, 255));
        strip.setPixel(5, 5, qRgb(0, 0, 0));
        ASSERT_TRUE(strip.save(QString::fromStdString(folder.file("conf/icons/help.bmp")), "BMP"));
    }

    ProgramFolder folder;
    // Made once the application exists.
    std::unique_ptr<QMenu> menuOwner;
    QMenu& menu() { return *menuOwner; }
};

// Contents has iconid 0, so it gets a non-null icon. Web has no contextid, so its data is -1.
// Guide and Deeper become submenus, nested to the depth of the XML.
TEST_F(HelpMenu, EntriesComeBeforeTheFixedOnesAndNestToAnyDepth)
{
    copyBitmap();
    pl::ui::BuildHelpMenu(menu(), folder.path());
    EXPECT_EQ(captions(menu()), (QStringList { "Contents", "Guide", "Web", "-", "&About" }));
    EXPECT_EQ(menu().actions()[0]->data().toInt(), 10);
    EXPECT_FALSE(menu().actions()[0]->icon().isNull());
    EXPECT_EQ(menu().actions()[2]->data().toInt(), -1);
    QMenu* guide = menu().actions()[1]->menu();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(captions(*guide), (QStringList { "Starting", "Deeper" }));
    QMenu* deeper = guide->actions()[1]->menu();
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(captions(*deeper), QStringList { "Deepest" });
    EXPECT_EQ(deeper->actions()[0]->data().toInt(), 30);
}

// help.xml is present, yet without conf/icons/help.bmp no entry is added, and only the two fixed
// entries remain.
TEST_F(HelpMenu, KeepsOnlyTheFixedEntriesWithoutTheBitmap)
{
    pl::ui::BuildHelpMenu(menu(), folder.path());
    EXPECT_EQ(captions(menu()), (QStringList { "-", "&About" }));
}

// A 32-pixel-wide strip gives two 16-pixel icons. Pixel (20,3) falls in the second square at
// (20-16, 3) = (4,3). Every magenta pixel ends up with alpha 0.
TEST(HelpImages, CutIntoSquaresWithMagentaTransparent)
{
    pl::test::ensureApplication();
    ProgramFolder folder;
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    strip.setPixel(20, 3, qRgb(10, 20, 30));
    const QString file = QString::fromStdString(folder.file("help.bmp"));
    ASSERT_TRUE(strip.save(file, "BMP"));
    const QList<QIcon> images = pl::ui::CutHelpImages(file);
    ASSERT_EQ(images.size(), 2);
    // Converted to ARGB32 so that qAlpha reads a real alpha channel, whatever format the pixmap
    // uses.
    const QImage second = images[1].pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);
    EXPECT_EQ(second.pixel(4, 3), qRgb(10, 20, 30));
}

// SetHelpFolder must come first. Context 40 becomes the anchor context-40 on help/index.html under
// that folder.
TEST(HelpViewer, ContextsAreAnchorsOfTheIndexPage)
{
    pl::ui::SetHelpFolder("/opt/proplens");
    EXPECT_EQ(pl::ui::HelpContextUrl(40), "file:///opt/proplens/help/index.html#context-40");
}

} // namespace
