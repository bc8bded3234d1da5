// The History page in a real window on an X display, on a property with three closed
// years: a year chosen, every year saved to a workbook, two chosen years printed to a
// PDF file, the performance page's boxes. The files are read back with openpyxl and
// pdftotext, the figures compared with proplens-cli.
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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::test::screenshot;
using pl::test::TJson;
using pl::test::TShotName;

const char* const kSample = PL_SOURCE_DIR "/data/samples/Sample portfolio.xml";

// Runs action on the first visible top-level window named name, once it shows.
void whenShows(const QString& name, const std::function<void(QWidget&)>& action)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                action(*widget);
                return;
            }
    });
    timer->start();
}

// The output of a program, failing the test when it does not exit with 0.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(HistoryPage, ChooseSavePrintAndPerformance)
{
    int argc = 1;
    char program[] = "test_e2e_history";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    const auto cli = pl::test::cliJson({ "history", QString::fromUtf8(kSample), "P000" });
    ASSERT_TRUE(cli);
    const std::string title = (*cli)["title"].text;
    const QString out = QString::fromStdString(folder.path());
    const QString workbook = out + "/history.xlsx";
    const QString pdf = out + "/history.pdf";
    pl::test::ScriptedPrompts prompts;
    pl::test::ScriptedFileChooser files;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
        ASSERT_TRUE(pl::test::showActive(window, true));
        auto& base = child<QTabWidget>(window, "pcBase");
        clickTab(*base.tabBar(), 1);
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        clickTab(*child<QTabWidget>(frame, "pcCalculator").tabBar(), pl::ui::TCalculatorFrame::History);
        auto& page = child<QWidget>(frame, "HistorySelectionFrame");
        auto& years = child<QComboBox>(page, "cbHistorySelection");
        ASSERT_EQ(years.count(), 4);
        EXPECT_EQ(years.itemText(0), "Current");
        const TJson& chosen = (*cli)["years"][2];
        EXPECT_EQ(years.itemText(2).toStdString(), chosen["title"].text);

        // Choose the middle year as the user does: open the list, go down twice, Enter.
        years.setFocus();
        QTest::keyClick(&years, Qt::Key_Down);
        QTest::keyClick(&years, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(years.currentIndex(), 2);
        auto& report = child<QTableWidget>(page, "asgHistoryReport");
        EXPECT_EQ(report.item(2, 0)->text(), "Purchase Price");
        EXPECT_EQ(report.item(0, 0)->text(), "Property");
        EXPECT_FALSE(report.item(2, 1)->text().isEmpty());
        screenshot(window, "history-report", TShotName::WithScreenSize);
        clickTab(*child<QTabWidget>(page, "pcHistorySelection").tabBar(), 1);
        auto& details = child<QTableWidget>(page, "asgHistoryReportActualsDetails");
        EXPECT_GT(details.rowCount(), 3);
        EXPECT_EQ(details.item(0, 0)->text(), "Date");
        int totals = 0;
        for (int row = 0; row < details.rowCount(); ++row)
            totals += details.item(row, 0) && details.item(row, 0)->text() == "Total";
        EXPECT_EQ(static_cast<size_t>(totals), chosen["details"].items.size());
        screenshot(window, "history-details", TShotName::WithScreenSize);

        // Save every year.
        // The file dialog is the toolkit's own: the test names the file instead.
        files.answer(workbook);
        QTest::mouseClick(&child<QPushButton>(page, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(workbook));
        // The year shown stays through a rebuild of the page.
        EXPECT_EQ(years.currentIndex(), 2);

        // Print the newest and the oldest closed year to a PDF file.
        whenShows("FormHistorySelectionPrint", [&pdf](QWidget& dialog) {
            auto& list = child<QListWidget>(dialog, "clbHistorySelection");
            list.item(0)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(child<QPushButton>(dialog, "btnOk").isEnabled());
            list.item(1)->setCheckState(Qt::Checked);
            list.item(3)->setCheckState(Qt::Checked);
            screenshot(dialog, "history-print-choice", TShotName::WithScreenSize);
            whenShows("PrintDialog", [&pdf](QWidget& shown) {
                auto& print = static_cast<QPrintDialog&>(shown);
                print.printer()->setOutputFormat(QPrinter::PdfFormat);
                print.printer()->setOutputFileName(pdf);
                print.done(QDialog::Accepted);
            });
            QTest::mouseClick(&child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        });
        QTest::mouseClick(&child<QPushButton>(page, "btnPrint"), Qt::LeftButton);
        QApplication::processEvents();

        // The performance page: nine columns, and one kind always shown.
        auto& figures = child<QTabWidget>(frame, "pcHistoryFigures");
        clickTab(*figures.tabBar(), 1);
        auto& performance = child<QWidget>(frame, "HistoryPerformanceFrame");
        auto& grid = child<QTableWidget>(performance, "asgHistoryPerformance");
        EXPECT_EQ(grid.columnCount(), 9);
        screenshot(window, "history-performance", TShotName::WithScreenSize);
        auto& budget = child<QCheckBox>(performance, "cbShowBudget");
        auto& actuals = child<QCheckBox>(performance, "cbShowActuals");
        QTest::mouseClick(&budget, Qt::LeftButton, {}, QPoint(8, budget.height() / 2));
        EXPECT_EQ(grid.columnCount(), 5);
        QTest::mouseClick(&actuals, Qt::LeftButton, {}, QPoint(8, actuals.height() / 2));
        EXPECT_TRUE(budget.isChecked());
        EXPECT_FALSE(actuals.isChecked());
        EXPECT_EQ(grid.columnCount(), 5);
        EXPECT_EQ(grid.item(0, 1)->text(), "Budget");
        window.close();
    }

    // The workbook: two sheets a year, newest first, numbers with their formats, the
    // same figures as the command line, and the sample house's settlement (14 July
    // 2023) a date a spreadsheet sorts, not text.
    const QString checked = run(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(PL_SOURCE_DIR "/tests/e2e/scripts/read_workbook.py"), workbook });
    const QStringList lines = checked.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    QStringList expected { "Current", "Current - Details" };
    for (size_t year = 1; year < (*cli)["years"].items.size(); ++year) {
        const QString name = QString::fromStdString((*cli)["years"][year]["title"].text).replace('/', '_');
        expected << name << name + " - Details";
    }
    EXPECT_EQ(lines[0], expected.join('|'));
    const TJson& price = (*cli)["years"][0]["report"][0];
    EXPECT_EQ(price["label"].text, "Purchase Price");
    EXPECT_EQ(
        lines[1].toStdString(), "B3=" + price["actual"].text.substr(0, price["actual"].text.size() - 2) + "|0.00");
    EXPECT_TRUE(lines[2].endsWith("|0.00\"%\"")) << lines[2].toStdString();
    EXPECT_EQ(lines[3].toStdString(), "H29=2023-07-14|dd/mm/yyyy");

    // The PDF: the two chosen years and not the other.
    const QString text = run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    const auto heading
        = [&](size_t year) { return QString::fromStdString(title + " - " + (*cli)["years"][year]["title"].text); };
    EXPECT_TRUE(text.contains(heading(1))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(heading(3)));
    EXPECT_FALSE(text.contains(heading(2)));
    EXPECT_FALSE(text.contains(heading(0)));
    EXPECT_TRUE(text.contains("Page 1 of "));
    EXPECT_TRUE(text.contains("Purchase Price"));
}

} // namespace
