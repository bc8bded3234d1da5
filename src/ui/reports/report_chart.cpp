#include "ui/reports/report_chart.h"

#include "core/reports/chart_data.h"
#include "ui/charts/chart_paint.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace pl::ui {

namespace {

constexpr int kChartObject = QTextFormat::UserObject + 31;
constexpr int kChartNumber = QTextFormat::UserProperty + 31;

} // namespace

TDocumentChart::TDocumentChart(QObject* parent)
    : QObject(parent)
    , m_charts(new std::vector<TChartData>)
{
}

TDocumentChart::~TDocumentChart()
{
    delete m_charts;
}

int TDocumentChart::Add(const TChartData& data)
{
    m_charts->push_back(data);
    return static_cast<int>(m_charts->size()) - 1;
}

QSizeF TDocumentChart::intrinsicSize(QTextDocument* document, int, const QTextFormat&)
{
    const QSizeF page = document->pageSize();
    if (page.width() <= 0 || page.height() <= 0)
        return { 640, 360 };
    // Three to a page, none taller than it is wide.
    const double width = page.width() - 2;
    return { width, std::min(width * 0.6, page.height() * 0.3) };
}

void TDocumentChart::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const int number = format.intProperty(kChartNumber);
    if (number >= 0 && number < static_cast<int>(m_charts->size()))
        PaintChart(*painter, rect, (*m_charts)[static_cast<size_t>(number)]);
}

void InsertReportChart(QTextCursor& cursor, const TChartData& data)
{
    QTextDocument& document = *cursor.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    auto* keeper = dynamic_cast<TDocumentChart*>(layout.handlerForObject(kChartObject));
    if (!keeper) {
        keeper = new TDocumentChart(&document);
        layout.registerHandler(kChartObject, keeper);
    }
    QTextCharFormat format;
    format.setObjectType(kChartObject);
    format.setProperty(kChartNumber, keeper->Add(data));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

} // namespace pl::ui
