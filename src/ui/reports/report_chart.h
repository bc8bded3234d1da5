#pragma once

#include <QObject>
#include <QTextObjectInterface>

#include <vector>

class QTextCursor;
class QTextDocument;

namespace pl {
struct TChartData;
}

namespace pl::ui {

// Puts the chart of data at cursor, as one object as wide as the document's page and
// about a third of it high, drawn by PaintChart when the document is painted (vector
// text and lines in a PDF).
void InsertReportChart(QTextCursor& cursor, const pl::TChartData& data);

// The document's keeper of the charts it holds, which draws them.
class TDocumentChart : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit TDocumentChart(QObject* parent);
    ~TDocumentChart() override;

    // Keeps a copy of data; returns its number.
    int Add(const pl::TChartData& data);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
        const QTextFormat& format) override;

private:
    std::vector<pl::TChartData>* m_charts;
};

} // namespace pl::ui
