#include "ui/reports/report_layout.h"

#include "core/reports/report_document.h"
#include "qtcommon/qt_text.h"
#include "ui/charts/chart_paint.h"
#include "ui/reports/report_chart_object.h"

#include <QAbstractTextDocumentLayout>
#include <QImageReader>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace pl::ui {

namespace {

const QColor kLabelColour(0xEC, 0xE9, 0xD8);
constexpr double kUnitsPerInch = 96.0;
// The bands of the page header and footer, in layout units.
constexpr double kHeaderUnits = 30.0;
constexpr double kFooterUnits = 24.0;
// Text sizes of the bands in layout units (8 and 9 points).
constexpr int kBandPixels = 11;
constexpr int kTitlePixels = 12;

TReportChartPainter& chartPainterInUse()
{
    static TReportChartPainter painter;
    return painter;
}

QPageLayout pageLayout(const TReportPaper& paper, bool landscape)
{
    return QPageLayout(paper.Size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, paper.MarginsMm,
        QPageLayout::Millimeter);
}

// The printable room of a page, in layout units.
QSizeF contentSize(const TReportPaper& paper, bool landscape)
{
    return pageLayout(paper, landscape).paintRect(QPageLayout::Inch).size() * kUnitsPerInch;
}

QSizeF bodySize(const TReportPaper& paper, bool landscape)
{
    const QSizeF content = contentSize(paper, landscape);
    return { content.width(), content.height() - kHeaderUnits - kFooterUnits };
}

// Lines break between words only: a narrow column grows to its longest word rather
// than split a heading in two.
void keepWordsWhole(QTextDocument& document)
{
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
}

// Whether a row is a table's title: every cell with text in it bold.
bool isTitleRow(const TReportRow& row)
{
    bool any = false;
    for (const TReportCell& cell : row) {
        if (cell.Kind == TReportKind::Empty || cell.Text.empty())
            continue;
        if (!cell.Bold)
            return false;
        any = true;
    }
    return any;
}

// Moves to the next page every table, picture and paragraph that would run over a
// page break although it fits on one page: a block is never split from its title, and
// a picture never runs onto the foot of its page. Longer ones break as they must (a
// table repeats its title row).
void keepBlocksOnOnePage(QTextDocument& document)
{
    const double pageHeight = document.pageSize().height();
    if (pageHeight <= 0)
        return;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const auto crosses = [pageHeight](const QRectF& rect) {
        return rect.height() <= pageHeight
            && std::floor(rect.top() / pageHeight) != std::floor((rect.bottom() - 0.5) / pageHeight);
    };
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (crosses(layout.frameBoundingRect(frame))) {
                QTextFrameFormat format = frame->frameFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                frame->setFrameFormat(format);
            }
        } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            if (crosses(layout.blockBoundingRect(block))) {
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(format);
            }
        }
    }
}

// A picture file read upright and scaled to fit room (in layout units), decoded at twice
// that size for print; a null image for a file that is no readable picture.
QImage readPicture(const std::string& path, const QSizeF& room, QSizeF& shown)
{
    QImageReader reader(toQt(path));
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    QSize size = reader.size();
    if (size.isEmpty())
        return {};
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? size.transposed() : size;
    shown = QSizeF(upright).scaled(room, Qt::KeepAspectRatio);
    if (shown.width() > upright.width())
        shown = upright;
    const QSize decoded = (shown * 2).toSize().boundedTo(upright);
    reader.setScaledSize(turned ? decoded.transposed() : decoded);
    return reader.read();
}

struct TPageWriter {
    QTextDocument& Document;
    QTextCursor Cursor;
    int& Pictures;
    bool Started = false;

    void heading(const std::string& title, int points, bool pageBreak)
    {
        QTextBlockFormat block;
        if (pageBreak)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (Started)
            Cursor.insertBlock(block);
        else
            Cursor.setBlockFormat(block);
        Started = true;
        QTextCharFormat look;
        look.setFontWeight(QFont::Bold);
        look.setFontPointSize(points);
        Cursor.insertText(toQt(title), look);
    }

    void pictures(const pl::TReportPage& page, const QSizeF& room)
    {
        for (const std::string& path : page.Pictures) {
            QSizeF shown;
            const QImage image = readPicture(path, room, shown);
            if (image.isNull())
                continue;
            const QString name = QStringLiteral("pl-picture-%1").arg(++Pictures);
            Document.addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat format;
            format.setName(name);
            format.setWidth(shown.width());
            format.setHeight(shown.height());
            Cursor.insertBlock(QTextBlockFormat());
            Cursor.insertImage(format);
        }
    }
};

} // namespace

void SetReportChartPainter(TReportChartPainter painter)
{
    chartPainterInUse() = std::move(painter);
}

TReportChartObject::TReportChartObject(const std::vector<pl::TChartData>& charts, QSizeF size)
    : m_charts(charts)
    , m_size(size)
{
}

QSizeF TReportChartObject::intrinsicSize(QTextDocument*, int, const QTextFormat&)
{
    return m_size;
}

void TReportChartObject::drawObject(
    QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const int index = format.intProperty(kReportChartIndex);
    if (index < 0 || static_cast<size_t>(index) >= m_charts.size())
        return;
    const pl::TChartData& chart = m_charts[static_cast<size_t>(index)];
    if (chartPainterInUse())
        chartPainterInUse()(*painter, rect, chart);
    else
        PaintChart(*painter, rect, chart);
}

void AppendReportTable(QTextCursor& cursor, const pl::TReportTable& table)
{
    if (table.Rows.empty())
        return;
    size_t columns = 0;
    for (const TReportRow& row : table.Rows)
        columns = std::max(columns, row.size());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // A table that opens with a title row repeats it on every page it runs onto.
    if (isTitleRow(table.Rows.front()))
        format.setHeaderRowCount(1);
    QTextTable* grid = cursor.insertTable(static_cast<int>(table.Rows.size()), static_cast<int>(columns), format);
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const TReportRow& row = table.Rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            const TReportCell& cell = row[c];
            const int rowIndex = static_cast<int>(r);
            const int columnIndex = static_cast<int>(c);
            if (cell.Span > 1)
                grid->mergeCells(rowIndex, columnIndex, 1, std::min(cell.Span, static_cast<int>(columns - c)));
            QTextTableCell place = grid->cellAt(rowIndex, columnIndex);
            if (cell.Shaded) {
                QTextCharFormat shade = place.format();
                shade.setBackground(kLabelColour);
                place.setFormat(shade);
            }
            if (cell.Kind == TReportKind::Empty)
                continue;
            QTextCursor text = place.firstCursorPosition();
            QTextBlockFormat align;
            align.setAlignment(cell.Centred ? Qt::AlignHCenter : cell.Right ? Qt::AlignRight : Qt::AlignLeft);
            text.setBlockFormat(align);
            QTextCharFormat look;
            look.setFontWeight(cell.Bold ? QFont::Bold : QFont::Normal);
            look.setFontItalic(cell.Italic);
            if (cell.Red)
                look.setForeground(Qt::red);
            text.insertText(toQt(cell.Text), look);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

struct TReportLayout::TPlacedPage {
    const QTextDocument* Document = nullptr;
    int Index = 0;
};

TReportLayout::TReportLayout(const pl::TReport& report, QDateTime printed, TReportPaper paper)
    : m_report(std::make_unique<pl::TReport>(report))
    , m_printed(std::move(printed))
    , m_paper(std::move(paper))
    , m_layoutDevice(1, 1, QImage::Format_ARGB32)
{
    // 96 dots per inch: the unit every page is laid out in.
    m_layoutDevice.setDotsPerMeterX(3780);
    m_layoutDevice.setDotsPerMeterY(3780);
    int pictures = 0;
    for (const pl::TReportPage& page : m_report->Pages) {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(&m_layoutDevice);
        document->setDocumentMargin(0);
        QFont font = document->defaultFont();
        font.setPointSizeF(8);
        document->setDefaultFont(font);
        keepWordsWhole(*document);
        const QSizeF body = bodySize(m_paper, page.Landscape);
        document->setPageSize(body);
        TPageWriter writer { *document, QTextCursor(document.get()), pictures };
        writer.heading(page.Title, 11, false);
        // Beside figures a picture belongs to the title block, at a third of the page;
        // a page of pictures alone gives each most of a page.
        const double pictureShare = page.Tables.empty() ? 0.8 : 0.33;
        writer.pictures(page, QSizeF(body.width(), body.height() * pictureShare));
        for (const pl::TReportTable& table : page.Tables)
            AppendReportTable(writer.Cursor, table);
        if (!page.Charts.empty()) {
            const QSizeF room(body.width(), std::min(body.width() * 0.55, body.height() * 0.8));
            m_charts.push_back(std::make_unique<TReportChartObject>(page.Charts, room));
            document->documentLayout()->registerHandler(kReportChartObject, m_charts.back().get());
            for (size_t index = 0; index < page.Charts.size(); ++index) {
                writer.Cursor.insertBlock(QTextBlockFormat());
                QTextCharFormat object;
                object.setObjectType(kReportChartObject);
                object.setProperty(kReportChartIndex, static_cast<int>(index));
                writer.Cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
            }
        }
        keepBlocksOnOnePage(*document);
        m_documents.push_back(std::move(document));
    }
}

TReportLayout::~TReportLayout() = default;

QString TReportLayout::Title() const
{
    return toQt(m_report->Title);
}

int TReportLayout::PageCount() const
{
    int pages = 0;
    for (const auto& document : m_documents)
        pages += document->pageCount();
    return pages;
}

TReportLayout::TPlacedPage TReportLayout::place(int page) const
{
    for (const auto& document : m_documents) {
        if (page < document->pageCount())
            return { document.get(), page };
        page -= document->pageCount();
    }
    return {};
}

bool TReportLayout::Landscape(int page) const
{
    const TPlacedPage placed = place(page);
    for (size_t index = 0; index < m_documents.size(); ++index)
        if (m_documents[index].get() == placed.Document)
            return m_report->Pages[index].Landscape;
    return false;
}

void TReportLayout::paintPage(QPainter& painter, int page, const QSizeF& area) const
{
    const TPlacedPage placed = place(page);
    if (!placed.Document)
        return;
    painter.save();
    QFont band = painter.font();
    band.setPixelSize(kTitlePixels);
    band.setBold(true);
    painter.setFont(band);
    painter.setPen(Qt::black);
    const QRectF top(0, 0, area.width(), kHeaderUnits - 6);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, Title());
    band.setPixelSize(kBandPixels);
    band.setBold(false);
    painter.setFont(band);
    painter.drawText(
        top, Qt::AlignRight | Qt::AlignVCenter, QLocale::system().toString(m_printed, QLocale::ShortFormat));
    painter.drawLine(QPointF(0, kHeaderUnits - 4), QPointF(area.width(), kHeaderUnits - 4));
    const QRectF foot(0, area.height() - kFooterUnits, area.width(), kFooterUnits);
    painter.drawLine(foot.topLeft(), foot.topRight());
    painter.drawText(
        foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(page + 1).arg(PageCount()));
    const QSizeF body = placed.Document->pageSize();
    painter.translate(0, kHeaderUnits - placed.Index * body.height());
    const QRectF clip(0, placed.Index * body.height(), body.width(), body.height());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    placed.Document->documentLayout()->draw(&painter, context);
    painter.restore();
}

bool TReportLayout::Paint(QPagedPaintDevice& device, const TProgress& progress) const
{
    QPainter painter;
    const int pages = PageCount();
    const auto total = static_cast<std::uint64_t>(pages);
    for (int page = 0; page < pages; ++page) {
        (void)reportProgress(progress, static_cast<std::uint64_t>(page), total, "Preparing the pages");
        const QPageLayout wanted = pageLayout(m_paper, Landscape(page));
        if (page == 0) {
            device.setPageLayout(wanted);
            if (!painter.begin(&device))
                return false;
        } else {
            if (device.pageLayout().orientation() != wanted.orientation())
                device.setPageLayout(wanted);
            if (!device.newPage())
                return false;
        }
        // A device that kept its orientation gets the page scaled into its room.
        const double dpi = device.logicalDpiX();
        const QSizeF room
            = device.pageLayout().paintRectPixels(static_cast<int>(dpi)).size().toSizeF() / dpi * kUnitsPerInch;
        const QSizeF area = contentSize(m_paper, Landscape(page));
        const double fit = std::min({ 1.0, room.width() / area.width(), room.height() / area.height() });
        painter.save();
        painter.scale(dpi / kUnitsPerInch * fit, device.logicalDpiY() / kUnitsPerInch * fit);
        paintPage(painter, page, area);
        painter.restore();
    }
    // The work always goes on: the answer only says whether the user still waits.
    (void)reportProgress(progress, total, total);
    return pages == 0 || painter.end();
}

QImage TReportLayout::PageImage(int page, int dotsPerInch) const
{
    const QPageLayout layout = pageLayout(m_paper, Landscape(page));
    QImage image(layout.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
    const int perMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(layout.paintRectPixels(dotsPerInch).topLeft());
    painter.scale(dotsPerInch / kUnitsPerInch, dotsPerInch / kUnitsPerInch);
    paintPage(painter, page, contentSize(m_paper, Landscape(page)));
    return image;
}

std::unique_ptr<QTextDocument> TReportLayout::FlowDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, Title());
    QFont font = document->defaultFont();
    font.setPointSizeF(9);
    document->setDefaultFont(font);
    keepWordsWhole(*document);
    int pictures = 0;
    TPageWriter writer { *document, QTextCursor(document.get()), pictures };
    writer.heading(m_report->Title, 14, false);
    bool first = true;
    for (const pl::TReportPage& page : m_report->Pages) {
        writer.heading(page.Title, 11, !first);
        first = false;
        for (const pl::TReportTable& table : page.Tables)
            AppendReportTable(writer.Cursor, table);
        writer.pictures(page, QSizeF(640, 640));
        for (const pl::TChartData& chart : page.Charts) {
            writer.Cursor.insertBlock(QTextBlockFormat());
            QTextCharFormat look;
            look.setFontItalic(true);
            writer.Cursor.insertText(toQt(chart.Title), look);
        }
    }
    return document;
}

} // namespace pl::ui
