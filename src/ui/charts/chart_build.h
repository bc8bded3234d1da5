#pragma once

#include "core/reports/chart_data.h"

#include <QStringList>

class QChart;
class QFont;

namespace pl::ui {

// The chart of data as Qt Charts draws it: its title, one series per data series (a
// bar set, a line or a stacked area; areas of a single category become stacked bars),
// the category axis (labelling every second, third… category when the labels
// would not all fit) and the value axis with their titles, the legend at the right. Each bar
// set, line or area carries its data series' index as the property "seriesIndex". No
// animation, so a chart is complete as soon as it is built. The caller owns the chart.
// Only for data that HasData().
QChart* BuildChart(const pl::TChartData& data);

// How many categories one label stands for on a plot plotWidth pixels wide: 1 when
// every label in font fits its category's share of the width with a character's gap on
// each side, else the smallest step at which every step-th label fits.
int CategoryLabelStep(const QStringList& categories, const QFont& font, qreal plotWidth);

} // namespace pl::ui
