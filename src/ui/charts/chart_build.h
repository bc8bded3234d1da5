#pragma once

#include "core/reports/chart_data.h"

class QChart;

namespace pl::ui {

// The chart of data as Qt Charts draws it: its title, one series per data series (a
// bar set, a line or a stacked area; areas of a single category become stacked bars),
// the category axis and the value axis with their titles, the legend at the right. Each bar
// set, line or area carries its data series' index as the property "seriesIndex". No
// animation, so a chart is complete as soon as it is built. The caller owns the chart.
// Only for data that HasData().
QChart* BuildChart(const pl::TChartData& data);

} // namespace pl::ui
