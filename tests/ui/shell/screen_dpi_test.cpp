// The main window on a 1920 × 1200 monitor of 120 dots per inch. A program of its own:
// the monitor is chosen when the application object is made.
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/window_watch.h"
#include "ui/shell/main_window.h"
#include "ui/widgets/screen_fitting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using pl::test::BoxAnswerer;
using pl::test::ProgramFolder;
using pl::ui::TFormPlensMain;

class WideMonitor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A file of this process's own: the tests of this program run side by side, and
        // one truncating the file while another's platform reads it breaks the other.
        const QString config
            = QDir::temp().filePath(QStringLiteral("pl-wide-monitor-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1200,
                       "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        // Monitor pixels as they are, without Qt's scaling for the higher DPI.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        pl::test::ensureApplication();
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1200));
    }
};

TEST_F(WideMonitor, FullScreenWindowFillsTheHeightAndTheDpiWarningComesOnce)
{
    ProgramFolder folder;
    {
        BoxAnswerer boxes;
        TFormPlensMain window(folder.path());
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts()[0],
            "Screen DPI is set to a non standard value\nSome application elements may not display correctly");
        EXPECT_EQ(window.size(), QSize(1600, 1170));
        EXPECT_EQ(window.pos(), QPoint(160, 0));
        EXPECT_EQ(window.LastHeight(), 1170);
        EXPECT_EQ(pl::ui::ScreenScale().AspectScale, 10257);
        EXPECT_EQ(pl::ui::ScreenScale().HeightScale, 15626);
        EXPECT_EQ(pl::ui::ScreenScale().ScaledFontSize, 12);
    }
    EXPECT_NE(folder.read("conf/Config.xml").find("<DPIWarn value=\"0\""), std::string::npos);
    BoxAnswerer boxes;
    TFormPlensMain again(folder.path());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(WideMonitor, WithoutFullScreenTheWindowIsAtMost1024By738Centred)
{
    ProgramFolder folder;
    folder.writeOptions({ { "FullScreen", "0" }, { "DPIWarn", "0" } });
    TFormPlensMain window(folder.path());
    EXPECT_EQ(window.size(), QSize(1024, 738));
    EXPECT_EQ(window.pos(), QPoint(448, 231));
    EXPECT_EQ(window.LastHeight(), 738);
    EXPECT_EQ(pl::ui::ScreenScale().HeightScale, 10000);
}

} // namespace
