// The preview of a report and its exports: pages through, zoomed, and every export read
// back by an outside tool (pdfinfo, pdftotext, pdffonts, pdfimages, odt2txt, identify,
// openpyxl). The report is made here: two pages of the report, the first running over
// two printed pages with a picture, the second landscape with a chart.
#include "core/reports/report_document.h"
#include "qtcommon/help_viewer.h"
#include "support/qt_application.h"
#include "support/screenshots.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "ui/reports/report_layout.h"
#include "ui/reports/report_preview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::ui::TReportFormat;

// Holds tags and an ampersand so the exports can be checked for printing it literally: escaped in
// HTML, unchanged in PDF, ODT and text.
const std::string kMarkup = "<b>not bold</b> & <script>x</script>";

// Value is built from whole units through Currency::fromUnits. Right is set for every kind except
// Text, so Money and Percent cells get it. Text is what prints, so a cell can show "4.99%" while
// its value is 0.
pl::TReportCell cell(pl::TReportKind kind, const std::string& text, int64_t units = 0)
{
    pl::TReportCell made;
    made.Kind = kind;
    made.Text = text;
    made.Value = pl::Currency::fromUnits(units);
    made.Right = kind != pl::TReportKind::Text;
    return made;
}

pl::TReport sampleReport(const std::string& picture)
{
    pl::TReport report;
    report.Title = "Proplens: Budget Report";
    pl::TReportPage first;
    first.Title = "Budget Year - Current";
    pl::TReportTable figures { "Figures", {} };
    figures.Rows.push_back(
        { cell(pl::TReportKind::Text, "Purchase Price"), cell(pl::TReportKind::Money, "$250,000.00", 250000) });
    figures.Rows.push_back({ cell(pl::TReportKind::Text, kMarkup), cell(pl::TReportKind::Percent, "4.99%", 0) });
    for (int row = 1; row <= 80; ++row)
        figures.Rows.push_back({ cell(pl::TReportKind::Text, "Line " + std::to_string(row)),
            cell(pl::TReportKind::Money, "$" + std::to_string(row) + ".00", row) });
    first.Tables.push_back(figures);
    first.Pictures = { picture, picture + ".notes.txt" };
    pl::TReportPage second;
    second.Title = "Budget Year - 2007";
    second.Landscape = true;
    second.Tables.push_back({ "Totals",
        { { cell(pl::TReportKind::Text, "Net Cash Flow"), cell(pl::TReportKind::Money, "-$235.24", -235) } } });
    pl::TChartData chart;
    chart.Title = "Cash Flow by Year";
    chart.ValueAxis = "Amount ($ per Week)";
    chart.Categories = { "2006", "2007", "Current" };
    chart.Series = { { "Net cash flow",
        { pl::Currency::fromUnits(-250), pl::Currency::fromUnits(-235), pl::Currency::fromUnits(-200) },
        { "-$250.00", "-$235.00", "-$200.00" } } };
    second.Charts.push_back(chart);
    report.Pages = { first, second };
    return report;
}

// Starts an outside tool, waits up to 30 seconds, and expects exit code 0, printing the tool's
// stderr if not. Because this is an EXPECT, a failing tool still lets the test go on with whatever
// stdout was read, decoded as UTF-8.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a fresh temp folder holding a 400x300 PNG, a text file beside it named as its
// notes, and the sample report built on them. TearDown clears the preview sink and the chart
// painter, which some tests replace, so the replacements do not reach later tests.
class ReportPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        m_picture = m_folder.file("front.png");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString(m_picture));
        QFile notes(QString::fromStdString(m_picture + ".notes.txt"));
        // The QFile is closed when notes goes out of scope at the end of SetUp, before any test
        // reads it.
        notes.open(QIODevice::WriteOnly);
        notes.write("not a picture");
        m_report = sampleReport(m_picture);
    }
    void TearDown() override
    {
        pl::ui::SetReportPreviewSink({});
        pl::ui::SetReportChartPainter({});
    }

    // Exports the report from the preview to name in the test's folder.
    QString exportAs(TReportFormat format, const std::string& name)
    {
        const QString path = QString::fromStdString(m_folder.file(name));
        // Primes the scripted chooser with the path, so the save question that Export asks gets it
        // without a dialog.
        m_files.answer(path);
        // The preview is built from m_report at call time. Tests that replace m_report before
        // calling exportAs therefore export their own report.
        pl::ui::TFormReportPreview preview(std::make_unique<pl::ui::TReportLayout>(m_report), &m_prompts, &m_files);
        preview.Export(format);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // reached only when at least one prompt was shown.
        EXPECT_TRUE(m_prompts.shown.empty()) << m_prompts.texts().front();
        return path;
    }

    pl::test::TempFolder m_folder;
    pl::test::ScriptedPrompts m_prompts;
    pl::test::ScriptedFileChooser m_files;
    std::string m_picture;
    pl::TReport m_report;
};

// The window title comes from the report title, and the report lays out as three printed pages.
// The Next, Last and First actions move the 1-based currentPage and the "Page n of 3" label.
// Zooming in from the fitted factor raises it, and Fit Page returns to FitInView mode.
TEST_F(ReportPreview, PagesThroughAndZooms)
{
    pl::ui::TFormReportPreview preview(std::make_unique<pl::ui::TReportLayout>(m_report), &m_prompts, &m_files);
    preview.show();
    auto& pages = child<QPrintPreviewWidget>(preview, "ppvReport");
    EXPECT_EQ(preview.windowTitle(), "Proplens: Budget Report");
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(child<QLabel>(preview, "lblPage").text().trimmed(), "Page 1 of 3");
    child<QAction>(preview, "actNextPage").trigger();
    EXPECT_EQ(pages.currentPage(), 2);
    child<QAction>(preview, "actLastPage").trigger();
    EXPECT_EQ(pages.currentPage(), 3);
    EXPECT_EQ(child<QLabel>(preview, "lblPage").text().trimmed(), "Page 3 of 3");
    child<QAction>(preview, "actFirstPage").trigger();
    EXPECT_EQ(pages.currentPage(), 1);
    const qreal fitted = pages.zoomFactor();
    child<QAction>(preview, "actZoomIn").trigger();
    EXPECT_GT(pages.zoomFactor(), fitted);
    // Two steps out after one step in, so the factor must end below where it started.
    child<QAction>(preview, "actZoomOut").trigger();
    child<QAction>(preview, "actZoomOut").trigger();
    EXPECT_LT(pages.zoomFactor(), fitted);
    child<QAction>(preview, "actFitPage").trigger();
    EXPECT_EQ(pages.zoomMode(), QPrintPreviewWidget::FitInView);
    pl::test::screenshot(preview, "report-preview");
}

// F1 reaches the help with the ReportPreview context from the page view and from the tool bar
// alike. InstallHelpKey sets up the key. The opener is replaced by a recorder, and it is reset to
// empty before the check so that later tests do not record into a dead vector.
TEST_F(ReportPreview, FOneOpensTheHelpOnThePreview)
{
    pl::ui::InstallHelpKey();
    pl::ui::TFormReportPreview preview(std::make_unique<pl::ui::TReportLayout>(m_report), &m_prompts, &m_files);
    preview.show();
    // Key clicks reach the widgets only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    std::vector<int> opened;
    pl::ui::SetHelpOpener([&opened](int context) { opened.push_back(context); });
    // From the pages and from the tool bar alike.
    QTest::keyClick(&child<QPrintPreviewWidget>(preview, "ppvReport"), Qt::Key_F1);
    QTest::keyClick(&child<QToolBar>(preview, "tbPreview"), Qt::Key_F1);
    pl::ui::SetHelpOpener({});
    EXPECT_EQ(opened, (std::vector<int> { pl::ui::help::ReportPreview, pl::ui::help::ReportPreview }));
}

// The preview fits inside the primary screen's available area. Switching to A5 gives more printed
// pages than A4, the page label follows the new count, and PDF exports use the paper chosen.
TEST_F(ReportPreview, FitsTheScreenAndLaysThePagesOutOnThePaperChosen)
{
    pl::ui::TFormReportPreview preview(std::make_unique<pl::ui::TReportLayout>(m_report), &m_prompts, &m_files);
    preview.show();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(preview.width(), room.width());
    EXPECT_LE(preview.height(), room.height());
    auto& pages = child<QPrintPreviewWidget>(preview, "ppvReport");
    ASSERT_EQ(pages.pageCount(), 3);

    // Smaller paper holds fewer rows a page; the exports take the paper too.
    preview.SetPaper({ QPageSize(QPageSize::A5), QMarginsF(10, 10, 10, 10) });
    EXPECT_GT(pages.pageCount(), 3);
    EXPECT_EQ(
        child<QLabel>(preview, "lblPage").text().trimmed(), QStringLiteral("Page 1 of %1").arg(pages.pageCount()));
    const QString pdf = QString::fromStdString(m_folder.file("a5.pdf"));
    m_files.answer(pdf);
    preview.Export(TReportFormat::Pdf);
    const QString info = run("pdfinfo", { "-f", "1", "-l", "1", pdf });
    // A5 is about 419.5 by 595.3 points, so the pattern accepts a width of 419 or 420 with any
    // decimals.
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +4(19|20)[.0-9]* x 595[.0-9]* pts \\(A5\\)")))
        << info.toStdString();
    EXPECT_TRUE(child<QAction>(preview, "actPageSetup").isEnabled());
}

TEST_F(ReportPreview, NarrowColumnsKeepTheirHeadingsWhole)
{
    // A wide first column of words beside eight long headings: the headings' columns
    // must not be squeezed below their one word.
    pl::TReport report;
    report.Title = "Proplens: Performance";
    pl::TReportPage page;
    page.Title = "Performance";
    pl::TReportTable table { "Years", {} };
    // The first column carries one long sentence beside eight one-word bold headings.
    pl::TReportRow headings { cell(pl::TReportKind::Text,
        "The figures of every closed year of the property, as the journal and the history recorded them") };
    pl::TReportRow figures { cell(pl::TReportKind::Text, "2021") };
    for (int column = 0; column < 8; ++column) {
        pl::TReportCell heading = cell(pl::TReportKind::Text, "Depreciation");
        heading.Bold = true;
        headings.push_back(heading);
        figures.push_back(cell(pl::TReportKind::Money, "$1,234.00", 1234));
    }
    table.Rows = { headings, figures };
    page.Tables.push_back(table);
    report.Pages = { page };
    m_report = report;
    const QString pdf = exportAs(TReportFormat::Pdf, "performance.pdf");
    const QString text = run("pdftotext", { pdf, "-" });
    // pdftotext finds "Depreciation" eight times only if each heading prints in one piece; a
    // heading broken across lines would not match.
    EXPECT_EQ(text.count(QStringLiteral("Depreciation")), 8) << text.toStdString();
}

TEST_F(ReportPreview, BlocksStayWholeAndThePictureOpensThePage)
{
    // The finance block after more and more filler rows: wherever the page break falls,
    // the block's title and its last row print on the same page, and the property's
    // picture prints at the head of the first page, above the figures.
    for (int filler = 64; filler <= 100; filler += 4) {
        pl::TReport report;
        report.Title = "Proplens: Budget Report";
        pl::TReportPage page;
        page.Title = "Budget Year - Current";
        page.Pictures = { m_picture };
        pl::TReportTable rows { "Figures", {} };
        for (int row = 1; row <= filler; ++row)
            rows.Rows.push_back({ cell(pl::TReportKind::Text, "Line " + std::to_string(row)),
                cell(pl::TReportKind::Money, "$1.00", 1) });
        pl::TReportTable finance { "Finance", {} };
        pl::TReportCell title = cell(pl::TReportKind::Text, "Loan Finance");
        title.Bold = true;
        finance.Rows.push_back({ title });
        for (const char* caption : { "Amount", "Rate", "Period", "Frequency", "Type", "Repayment", "Cash Needed" })
            finance.Rows.push_back({ cell(pl::TReportKind::Text, caption), cell(pl::TReportKind::Money, "$2.00", 2) });
        page.Tables = { rows, finance };
        report.Pages = { page };
        m_report = report;
        const QString pdf = exportAs(TReportFormat::Pdf, "blocks-" + std::to_string(filler) + ".pdf");
        // pdftotext separates printed pages with a form feed, so each list entry is one page's
        // text.
        const QStringList pages = run("pdftotext", { pdf, "-" }).split(QLatin1Char('\f'));
        // Returns the 0-based index of the first page containing the text, or -1. A block split
        // across pages gives different indexes for "Loan Finance" and "Cash Needed".
        const auto pageOf = [&pages](const char* text) {
            for (int index = 0; index < pages.size(); ++index)
                if (pages[index].contains(QLatin1String(text)))
                    return index;
            return -1;
        };
        EXPECT_NE(pageOf("Loan Finance"), -1) << filler;
        EXPECT_EQ(pageOf("Loan Finance"), pageOf("Cash Needed")) << filler << " filler rows";
        // pdfimages -list starts with two header lines, dropped by mid(2). Each remaining line is
        // one image and starts with its page number, so the prefix "1 " places the picture on page
        // 1.
        const QStringList images = run("pdfimages", { "-list", pdf }).split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_EQ(images.size(), 1) << filler;
        EXPECT_TRUE(images.front().trimmed().startsWith(QLatin1String("1 "))) << images.front().toStdString();
    }
}

TEST_F(ReportPreview, PdfKeepsTextPlainFontsEmbeddedAndTurnsLandscapePages)
{
    const QString pdf = exportAs(TReportFormat::Pdf, "budget.pdf");
    // If PL_REPORT_OUT is set, a copy of the PDF is kept in that folder for inspection; otherwise
    // nothing is copied.
    if (const QByteArray keep = qgetenv("PL_REPORT_OUT"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromUtf8(keep) + "/budget.pdf");
    const QString info = run("pdfinfo", { "-f", "1", "-l", "3", pdf });
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\n"))) << info.toStdString();
    // A4 is 595 by about 841.9 points, which tools round to 841 or 842. Page 3 is the landscape
    // page, with the two sizes swapped.
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +3 size: +84[12][.0-9]* x 595[.0-9]* pts \\(A4\\)")));
    const QString text = run("pdftotext", { "-layout", pdf, "-" });
    for (const char* expected : { "Proplens: Budget Report", "Budget Year - Current", "$250,000.00", "Page 1 of 3",
             "Page 3 of 3", "Line 80", "-$235.24", "Cash Flow by Year", "Amount ($ per Week)", "Net cash" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains(QString::fromStdString(kMarkup))) << "cells print as plain text";
    // Drops the two header lines of pdffonts. On each font line the pattern requires the emb
    // column to be yes, then sub and uni as yes or no, then the object and generation numbers.
    const QStringList fonts = run("pdffonts", { pdf }).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")))
            << font.toStdString();
    // The picture once; the notes file beside it is no picture and is left out.
    const QStringList images = run("pdfimages", { "-list", pdf }).split('\n', Qt::SkipEmptyParts).mid(2);
    // Counts only lines whose type is image, so masks are not counted. One image means the notes
    // file was left out.
    EXPECT_EQ(images.filter(QRegularExpression("\\bimage\\b")).size(), 1);
}

// The HTML carries the report title as its title element and escapes kMarkup into entities, with
// no raw script tag. It embeds the picture inline as base64 PNG data, so the file stands alone.
// The ODT, read back by odt2txt, holds the titles of both pages, the money text, the chart title
// and kMarkup as written.
TEST_F(ReportPreview, HtmlAndOdtHoldTheRowsAsText)
{
    const QString html = exportAs(TReportFormat::Html, "budget.html");
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains("<title>Proplens: Budget Report</title>"));
    EXPECT_TRUE(page.contains("&lt;b&gt;not bold&lt;/b&gt; &amp; &lt;script&gt;x&lt;/script&gt;"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("src=\"data:image/png;base64,"));

    const QString odt = exportAs(TReportFormat::Odt, "budget.odt");
    const QString text = run("odt2txt", { "--encoding=UTF-8", odt });
    for (const char* expected : { "Proplens: Budget Report", "Budget Year - 2007", "$250,000.00", "Cash Flow by Year" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains(QString::fromStdString(kMarkup)));
}

// PNG export writes one file per printed page, named by ReportPageFileName from the chosen path,
// and never the chosen path itself. 1240 by 1754 pixels matches A4 at 150 pixels per inch (210 /
// 25.4 × 150 ≈ 1240). The landscape third page swaps the two sizes.
TEST_F(ReportPreview, PngPagesOnePictureAPageInTheirOrientation)
{
    const QString png = exportAs(TReportFormat::Png, "budget.png");
    EXPECT_FALSE(QFileInfo::exists(png));
    QStringList sizes;
    for (int page = 0; page < 3; ++page) {
        const QString name = pl::ui::ReportPageFileName(png, page);
        sizes << run("identify", { "-format", "%m %w %h", name });
    }
    EXPECT_EQ(sizes, QStringList({ "PNG 1240 1754", "PNG 1240 1754", "PNG 1754 1240" }));
    // Page index 3 would be a fourth page; none is written for a three-page report.
    EXPECT_FALSE(QFileInfo::exists(pl::ui::ReportPageFileName(png, 3)));
}

// The text export holds the titles and the cell texts. The workbook has two sheets, one per report
// page. A cell holding the number 250000 shows that money is written from Value as a number rather
// than as the text "$250,000.00".
TEST_F(ReportPreview, TextAndWorkbookWrittenFromTheRows)
{
    const QString text = exportAs(TReportFormat::Text, "budget.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    for (const char* expected : { "Proplens: Budget Report", "Budget Year - 2007", "$250,000.00", "Purchase Price" })
        EXPECT_TRUE(written.contains(QString::fromUtf8(expected))) << expected;

    const QString workbook = exportAs(TReportFormat::Xlsx, "budget.xlsx");
    // The script prints the sheet count and then True or False, one per line, which is the
    // "2\nTrue\n" compared below.
    const QString read = run("/usr/bin/python3",
        { "-c",
            "import sys, openpyxl\n"
            "book = openpyxl.load_workbook(sys.argv[1])\n"
            "print(len(book.sheetnames))\n"
            "print(any(c.value == 250000 for row in book.worksheets[0].iter_rows() for c in row))\n",
            workbook });
    EXPECT_EQ(read, "2\nTrue\n");
}

// Exporting into a folder that does not exist shows exactly one prompt containing the failure
// sentence, and creates no file there.
TEST_F(ReportPreview, FailedExportIsReportedAndLeavesNoFile)
{
    const std::string missing = m_folder.file("no such folder/budget.pdf");
    m_files.answer(missing);
    pl::ui::TFormReportPreview preview(std::make_unique<pl::ui::TReportLayout>(m_report), &m_prompts, &m_files);
    preview.Export(TReportFormat::Pdf);
    // The size is asserted first, so front() is never called on an empty list.
    ASSERT_EQ(m_prompts.texts().size(), 1u);
    EXPECT_NE(m_prompts.texts().front().find("The report could not be exported."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The replaced painter records each chart's title and the rectangle it was given instead of
// drawing.
TEST_F(ReportPreview, ChartsDrawThroughTheReplaceablePainter)
{
    std::vector<std::pair<std::string, QRectF>> drawn;
    pl::ui::SetReportChartPainter([&drawn](QPainter&, const QRectF& rect, const pl::TChartData& chart) {
        drawn.emplace_back(chart.Title, rect);
    });
    const pl::ui::TReportLayout layout(m_report);
    // Index 2 is the third printed page, because the first report page takes indexes 0 and 1. That
    // third page is the landscape one holding the chart.
    EXPECT_TRUE(layout.Landscape(2));
    const QImage page = layout.PageImage(2, 96);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, "Cash Flow by Year");
    // Across the landscape page's width (277 mm at 96 per inch).
    EXPECT_NEAR(drawn[0].second.width(), 277 / 25.4 * 96, 2);
}

// With a sink set, ShowReport hands the report to the sink and opens no preview window. TearDown
// clears the sink afterwards.
TEST_F(ReportPreview, SinkReceivesTheReportInsteadOfThePreview)
{
    std::vector<std::string> titles;
    pl::ui::SetReportPreviewSink([&titles](const pl::TReport& report) { titles.push_back(report.Title); });
    pl::ui::ShowReport(nullptr, m_report, &m_prompts, &m_files);
    EXPECT_EQ(titles, (std::vector<std::string> { "Proplens: Budget Report" }));
}

} // namespace
