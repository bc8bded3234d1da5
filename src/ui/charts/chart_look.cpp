#include "ui/charts/chart_look.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace pl::ui {

namespace {

struct TSeriesLook {
    QColor Colour;
    Qt::BrushStyle Pattern; // drawn over the colour; Qt::SolidPattern for none
    Qt::PenStyle Line;
};

// Dark and light colours take turns, so neighbours differ in grey as well.
const std::array<TSeriesLook, 6> kLooks { {
    { QColor(0x1F, 0x4E, 0x8C), Qt::SolidPattern, Qt::SolidLine },
    { QColor(0xF2, 0xA2, 0x3A), Qt::BDiagPattern, Qt::DashLine },
    { QColor(0x2E, 0x7D, 0x32), Qt::CrossPattern, Qt::DotLine },
    { QColor(0xB3, 0xD4, 0xF5), Qt::FDiagPattern, Qt::DashDotLine },
    { QColor(0x7B, 0x1F, 0x3A), Qt::Dense6Pattern, Qt::DashDotDotLine },
    { QColor(0xC8, 0xE6, 0xA0), Qt::HorPattern, Qt::SolidLine },
} };

const TSeriesLook& look(int index)
{
    return kLooks[static_cast<size_t>(index) % kLooks.size()];
}

// Black lines on a light colour, white ones on a dark colour.
QColor patternColour(const QColor& colour)
{
    return colour.lightness() > 128 ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170);
}

} // namespace

QBrush SeriesBrush(int index)
{
    const TSeriesLook& one = look(index);
    if (one.Pattern == Qt::SolidPattern)
        return QBrush(one.Colour);
    QPixmap tile(8, 8);
    tile.fill(one.Colour);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(patternColour(one.Colour), one.Pattern));
    painter.end();
    return QBrush(tile);
}

QPen SeriesOutline(int index)
{
    return QPen(look(index).Colour.darker(160), 1);
}

QPen SeriesLine(int index)
{
    QPen pen(look(index).Colour.darker(index % 2 ? 130 : 100), 2.5, look(index).Line);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace pl::ui
