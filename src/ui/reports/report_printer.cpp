/*
 * Builds a report as one QTextDocument and prints it page by page. AddPage, AddTable and AddChart
 * add to the document, and Print lays the finished document out in the printer's device pixels.
 * Each page's slice is painted between a header band and a footer band. Pages after the first
 * begin with a block that forces a page break, so each report page starts a printed page. AddPage
 * must come before the content of its page.
 */
#include "ui/reports/report_printer.h"

#include "core/reports/history_report.h"
#include "ui/reports/report_chart.h"
#include "ui/reports/report_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace pl::ui {

namespace {

constexpr double kMarginMm = 10.0;
// Room for the header and the footer lines, in points of the page.
constexpr int kBandPoints = 24;

} // namespace

TReportDocument::TReportDocument(const QString& header)
    : m_header(header)
    , m_document(std::make_unique<QTextDocument>())
{
    // An 8-point default keeps table text small; headings set their own 11 points.
    QFont font = m_document->defaultFont();
    font.setPointSizeF(8);
    m_document->setDefaultFont(font);
    // There is no document margin, because the printer's page margins already give the white
    // border.
    m_document->setDocumentMargin(0);
}

TReportDocument::~TReportDocument() = default;

const QTextDocument& TReportDocument::Document() const
{
    return *m_document;
}

void TReportDocument::AddPage(const QString& title)
{
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    // The first page reuses the document's empty first block rather than inserting a new one,
    // which would leave an empty line above the first title.
    if (!m_empty) {
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(block);
    } else {
        cursor.setBlockFormat(block);
    }
    m_empty = false;
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(11);
    cursor.insertText(title, heading);
}

void TReportDocument::AddTable(const pl::TReportTable& table)
{
    QTextCursor cursor(m_document.get());
    AppendReportTable(cursor, table);
}

void TReportDocument::AddChart(const pl::TChartData& chart)
{
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    // A new block keeps the chart out of the paragraph that holds the preceding title or table.
    cursor.insertBlock(QTextBlockFormat());
    InsertReportChart(cursor, chart);
}

bool TReportDocument::Print(QPrinter& printer)
{
    // The page layout is forced to A4 portrait with 10 mm margins before painting begins,
    // replacing whatever the caller set.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Lay the document out in the printer's device pixels, less the header and footer bands.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // For example, at 1200 dpi the 24-point band is 24 × 1200 / 72 = 400 pixels, taken once from
    // the top and once from the bottom of the page.
    const int band = kBandPoints * printer.resolution() / 72;
    const QRectF body(0, 0, page.width(), page.height() - 2 * band);
    // The layout measures fonts on the printer so text widths match what is painted. setPageSize
    // then splits the document into pages of body height, which is what pageCount counts.
    m_document->documentLayout()->setPaintDevice(&printer);
    m_document->setPageSize(body.size());
    const int pages = m_document->pageCount();
    QFont small = m_document->defaultFont();
    for (int index = 0; index < pages; ++index) {
        // newPage comes before every page except the first, and a printer that refuses it ends the
        // job with false.
        if (index > 0 && !printer.newPage())
            return false;
        painter.setFont(small);
        const QRect top(0, 0, page.width(), band);
        painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, m_header);
        const QRect foot(0, page.height() - band, page.width(), band);
        painter.drawText(
            foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages));
        painter.save();
        // The painter is shifted down by the band and up by the height of all earlier pages. The
        // slice starting at index × body height therefore lands just under the header.
        painter.translate(0, band - index * body.height());
        // The clip limits drawing to this page's slice, so the lines of the next page do not spill
        // into the footer.
        const QRectF clip(0, index * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        painter.setClipRect(clip);
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // end() reports whether the printer finished the job.
    return painter.end();
}

bool TReportDocument::PrintToPdf(const QString& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return Print(printer);
}

} // namespace pl::ui
