#pragma once

class QPainter;
class QRectF;

namespace pl {
struct TChartData;
}

namespace pl::ui {

// Draws the chart of data into rect on any painter: a widget, an image, an SVG or a
// printed page (where it stays vector: text as text, lines as lines). The chart is laid
// out at screen size and scaled into rect, so its text keeps its size relative to the
// chart on a device of any resolution. Data with nothing to draw shows its title and
// its Empty sentence instead. Needs a QApplication.
void PaintChart(QPainter& painter, const QRectF& rect, const pl::TChartData& data);

} // namespace pl::ui
