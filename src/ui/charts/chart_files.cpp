#include "ui/charts/chart_files.h"

#include "core/reports/chart_data.h"
#include "qtcommon/file_chooser.h"
#include "ui/charts/chart_paint.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace pl::ui {

namespace {

QString suffix(TChartFormat format)
{
    return format == TChartFormat::Png ? QStringLiteral("png") : QStringLiteral("svg");
}

bool paintOn(QPaintDevice& device, const TChartData& data, QSize size)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), data);
    return painter.end();
}

} // namespace

QString AskChartFileName(TFileChooser* files, QWidget* parent, TChartFormat format, const QString& suggested)
{
    if (!files)
        return {};
    TFileRequest request;
    request.Caption = QStringLiteral("Save the chart");
    request.Filter
        = format == TChartFormat::Png ? QStringLiteral("PNG pictures (*.png)") : QStringLiteral("SVG drawings (*.svg)");
    request.DefaultSuffix = suffix(format);
    request.Suggested = suggested;
    request.Kind = QStringLiteral("chart");
    request.ObjectName = QStringLiteral("SaveChartDialog");
    QString name = files->save(parent, request);
    const QString ending = QLatin1Char('.') + suffix(format);
    if (!name.isEmpty() && !name.endsWith(ending, Qt::CaseInsensitive))
        name += ending;
    return name;
}

QString SaveChartPicture(const TChartData& data, const QString& fileName, TChartFormat format, QSize size)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    bool painted = false;
    if (format == TChartFormat::Png) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        painted = paintOn(image, data, size) && image.save(&file, "PNG");
    } else {
        QSvgGenerator drawing;
        drawing.setOutputDevice(&file);
        drawing.setSize(size);
        drawing.setViewBox(QRect(QPoint(0, 0), size));
        drawing.setTitle(QString::fromStdString(data.Title));
        painted = paintOn(drawing, data, size);
    }
    if (!painted) {
        file.cancelWriting();
        return QStringLiteral("The chart could not be drawn.");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace pl::ui
