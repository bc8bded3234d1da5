#include "ui/charts/chart_paint.h"

#include "core/reports/chart_data.h"
#include "ui/charts/chart_build.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <memory>

namespace pl::ui {

namespace {

// Painter units per screen pixel (1/96 inch): the chart is laid out at screen size, so
// its fonts and lines keep their size whatever the device's resolution and whatever
// scale the painter already applies (a page laid out at 96 units per inch, or a
// document laid out in the printer's own dots).
double unitsPerScreenPixel(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QTransform toDevice = painter.deviceTransform();
    const double devicePerUnit = std::hypot(toDevice.m11(), toDevice.m12());
    if (!device || device->logicalDpiX() <= 0 || devicePerUnit <= 0)
        return 1.0;
    return device->logicalDpiX() / 96.0 / devicePerUnit;
}

void paintEmpty(QPainter& painter, const QRectF& rect, const TChartData& data)
{
    painter.save();
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRectF top(rect.left(), rect.top(), rect.width(), rect.height() / 3);
    painter.drawText(top, Qt::AlignCenter, QString::fromStdString(data.Title));
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(data.Empty));
    painter.restore();
}

} // namespace

void PaintChart(QPainter& painter, const QRectF& rect, const TChartData& data)
{
    if (!data.HasData()) {
        paintEmpty(painter, rect, data);
        return;
    }
    const double scale = unitsPerScreenPixel(painter);
    const QRectF layout(0, 0, rect.width() / scale, rect.height() / scale);
    QGraphicsScene scene;
    QChart* chart = BuildChart(data);
    scene.addItem(chart); // the scene owns the chart from here
    chart->setGeometry(layout);
    scene.setSceneRect(layout);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, rect, layout, Qt::IgnoreAspectRatio);
    painter.restore();
}

} // namespace pl::ui
