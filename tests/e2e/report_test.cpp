// The budget report of a property in a real window on an X display: chosen through the
// File menu's report command, every year checked in "History Selection", the preview
// exported to PDF, and the PDF read back with pdfinfo, pdftotext and pdffonts.
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/reports/report_preview.h"
#include "ui/reports/report_selection.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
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
using pl::test::TShotName;
using pl::test::whenShown;

const char* const kSample = PL_SOURCE_DIR "/data/samples/Sample portfolio.xml";

QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The entry of a submenu of the main window's menus whose action is named name.
QAction* menuEntry(QMainWindow& window, const QString& name)
{
    for (QAction* top : window.menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QMenu* inner : menu->findChildren<QMenu*>())
                for (QAction* entry : inner->actions())
                    if (entry->objectName() == name)
                        return entry;
    return nullptr;
}

TEST(ReportCommands, BudgetReportOfEveryYearToPdf)
{
    int argc = 1;
    char program[] = "test_e2e_reports";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy_file(kSample, folder.data() + "/20200101000000.xml");
    const QString pdf = QString::fromStdString(folder.path()) + "/budget.pdf";
    pl::test::ScriptedFileChooser files;
    files.answer(pdf);
    pl::test::ScriptedPrompts prompts;
    QStringList years;
    int previewPages = 0;
    {
        pl::ui::TFormPlensMain window(folder.path(), &prompts, &files);
        ASSERT_TRUE(pl::test::showActive(window, true));
        clickTab(*child<QTabWidget>(window, "pcBase").tabBar(), 1);

        whenShown<pl::ui::TFormHistorySelectionReport>([&years](pl::ui::TFormHistorySelectionReport& dialog) {
            auto& list = child<QListWidget>(dialog, "clbHistoryList");
            for (int row = 0; row < list.count(); ++row)
                years << list.item(row)->text();
            QTest::mouseClick(&child<QPushButton>(dialog, "btnSelectAll"), Qt::LeftButton);
            screenshot(dialog, "report-years", TShotName::WithScreenSize);
            QTest::mouseClick(&child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        });
        whenShown<pl::ui::TFormReportPreview>([&previewPages](pl::ui::TFormReportPreview& preview) {
            auto& pages = child<QPrintPreviewWidget>(preview, "ppvReport");
            previewPages = pages.pageCount();
            screenshot(preview, "report-preview", TShotName::WithScreenSize);
            child<QAction>(preview, "actExportPdf").trigger();
            child<QAction>(preview, "actClose").trigger();
        });
        QAction* command = menuEntry(window, QStringLiteral("actPrintPropertyBudget"));
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->isEnabled());
        command->trigger();
        QApplication::processEvents();
        window.close();
    }
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(years.size(), 4) << years.join(',').toStdString();
    EXPECT_EQ(years.front(), "Current");

    // One page a year at least, the same pages as the preview showed, A4 portrait.
    const QString info = run("pdfinfo", { pdf });
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 4);
    EXPECT_EQ(pages.captured(1).toInt(), previewPages);
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595[.0-9]* x 84[12]")));
    const QString text = run("pdftotext", { "-layout", pdf, "-" });
    EXPECT_TRUE(text.contains("Proplens: Budget Report"));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(previewPages)));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(previewPages)));
    // The years in the order of the list, with the figures of the command line.
    qsizetype at = 0;
    for (const QString& year : years) {
        const qsizetype found = text.indexOf("Budget Year - " + year, at);
        EXPECT_GT(found, at - 1) << year.toStdString();
        at = std::max(at, found);
    }
    const QString cli = run(QStringLiteral(PL_CLI_PATH), { "report", "budget", kSample, "P000", "--format", "text" });
    for (const char* caption : { "Purchase Price", "Weekly Rent", "Total Cash Payments" }) {
        const QRegularExpressionMatch figure = QRegularExpression(QString::fromLatin1(caption) + " +(\\S+)").match(cli);
        ASSERT_TRUE(figure.hasMatch()) << caption;
        EXPECT_TRUE(text.contains(
            QRegularExpression(QString::fromLatin1(caption) + " +" + QRegularExpression::escape(figure.captured(1)))))
            << caption << " " << figure.captured(1).toStdString();
    }
    const QStringList fonts = run("pdffonts", { pdf }).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")))
            << font.toStdString();
    if (const char* keep = std::getenv("PL_REPORT_OUT"))
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/e2e-budget.pdf");
}

} // namespace
