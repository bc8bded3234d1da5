#pragma once

#include <QBrush>
#include <QPen>

namespace pl::ui {

// How the series of a chart are told apart, in colour and in grey-scale print alike:
// each of the first six has its own colour of its own lightness and its own pattern
// (fill for bars and areas, dashes and width for lines); later ones repeat them.

// The fill of bar or area series index: its colour crossed by its pattern.
QBrush SeriesBrush(int index);
// The outline of bar or area series index.
QPen SeriesOutline(int index);
// The line of line series index.
QPen SeriesLine(int index);

} // namespace pl::ui
