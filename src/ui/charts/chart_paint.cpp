#include "ui/charts/chart_paint.h"

#include "core/manage/chart_data.h"
#include "ui/charts/chart_build.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace pl::ui {

namespace {

// Device pixels per screen pixel of the painter's device (1 for images and screens).
double deviceScale(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? std::max(1.0, device->logicalDpiX() / 96.0) : 1.0;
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
    const double scale = deviceScale(painter);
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
