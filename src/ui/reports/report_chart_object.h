#pragma once

#include <QObject>
#include <QTextObjectInterface>

#include <functional>
#include <vector>

namespace pl {
struct TChartData;
}

namespace pl::ui {

// The object type of a chart in a report's text document; its format carries the
// chart's index (kReportChartIndex) among the page's charts.
inline constexpr int kReportChartObject = QTextFormat::UserObject + 28;
inline constexpr int kReportChartIndex = QTextFormat::UserProperty + 28;

// Draws the charts of one report page where the text layout places them, through the
// report's chart painter, so a chart stays drawn (not a picture) in a PDF.
class TReportChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // charts must outlive the object; size is the room of each chart.
    TReportChartObject(const std::vector<pl::TChartData>& charts, QSizeF size);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
        const QTextFormat& format) override;

private:
    const std::vector<pl::TChartData>& m_charts;
    QSizeF m_size;
};

} // namespace pl::ui
