// The Projection page in a real window on an X display, on the sample portfolio: a rent
// growth typed, the page saved to a workbook, read back with openpyxl and compared with
// proplens-cli project on the saved portfolio.
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/history_save.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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

TEST(ProjectionPage, TypeARentGrowthAndSaveTheWorkbook)
{
    int argc = 1;
    char program[] = "test_e2e_projection";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    const QString workbook = QString::fromStdString(folder.path()) + "/projection.xlsx";
    pl::test::ScriptedPrompts prompts;
    pl::test::ScriptedFileChooser files;
    int shownYears = 0;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::Projection);
        auto& page = child<QWidget>(frame, "ProjectionFrame");
        auto& years = child<QTableWidget>(page, "asgProjectionYears");
        ASSERT_EQ(years.rowCount(), 2 + 10);
        EXPECT_TRUE(child<QWidget>(page, "chProjection").isVisible());
        screenshot(window, "projection", TShotName::WithScreenSize);

        auto& growth = child<pl::ui::TFigureEdit>(page, "editProjectionRentGrowth");
        EXPECT_TRUE(growth.text().isEmpty());
        const QString before = years.item(3, 1)->text();
        QTest::mouseClick(&growth, Qt::LeftButton);
        QTest::keyClicks(&growth, QStringLiteral("4.5"));
        QTest::keyClick(&growth, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(growth.text(), "4.50");
        EXPECT_NE(years.item(3, 1)->text(), before);
        shownYears = years.rowCount() - 2;
        // The page fits the screen's width: it scrolls down, never sideways.
        const QScrollBar* sideways = child<QScrollArea>(frame, "tsProjection").horizontalScrollBar();
        EXPECT_FALSE(sideways->isVisible() && sideways->maximum() > 0) << "the Projection page scrolls sideways";
        screenshot(window, "projection-typed", TShotName::WithScreenSize);
        child<QScrollArea>(frame, "tsProjection").verticalScrollBar()->setValue(10000);
        screenshot(window, "projection-scrolled", TShotName::WithScreenSize);

        // The file dialog is the toolkit's own: the test names the file instead.
        files.answer(workbook);
        QTest::mouseClick(&child<QPushButton>(page, "btnProjectionSave"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(workbook));
        EXPECT_TRUE(prompts.shown.empty());
        window.close();
    }

    ASSERT_EQ(folder.portfolios().size(), 1U);
    const QString file = QString::fromStdString(folder.data() + "/" + folder.portfolios().front());
    const auto cli = pl::test::cliJson({ "project", file, "P000" });
    ASSERT_TRUE(cli);
    EXPECT_EQ((*cli)["assumptions"]["RentGrowth"].text, "4.5000");
    EXPECT_EQ((*cli)["years"].items.size(), static_cast<size_t>(shownYears));

    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(PL_SOURCE_DIR "/tests/e2e/scripts/read_projection_workbook.py"), workbook });
    reader.waitForFinished(30000);
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Assumptions|Projection|Exit and Return|Stress Test");
    EXPECT_EQ(lines[1], "Rent growth=4.50|0.00\"%\"");
    EXPECT_EQ(lines[2], QStringLiteral("rows=%1").arg(2 + shownYears));
    // The sale price as a number (the sample's display currency is its base).
    ASSERT_TRUE(lines[3].startsWith("Sale price="));
    EXPECT_NEAR(lines[3].mid(11).toDouble(), std::stod((*cli)["exit"]["SalePrice"].text), 0.005);
    const std::string irr = (*cli)["irr"].text;
    EXPECT_EQ(lines[4].toStdString(), "IRR=" + irr.substr(0, irr.find_last_not_of('0') + 1));
}

} // namespace
