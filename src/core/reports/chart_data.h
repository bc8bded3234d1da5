#pragma once

#include "core/model/currency.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// How a chart draws its series: bars side by side per category, lines through the
// categories, or areas stacked on one another.
enum class TChartKind : uint8_t { Bars, Lines, StackedArea };

// One series: its legend name and a value per category (in the chart's currency and
// period, as a screen shows the amount), with the shown text of each value for the
// tooltip.
struct TChartSeries {
    std::string Name;
    std::vector<Currency> Values;
    std::vector<std::string> Texts;
};

// A chart as data: what a screen draws and a test checks. Built from the figure
// catalogue and the report rows, never from figures computed in a view. Categories are
// the labels of the category axis (years, properties); ValueAxis is the value axis's
// title with its currency ("Amount (AUD per year)"). Empty holds the sentence shown in
// place of a chart when there is nothing to draw.
struct TChartData {
    std::string Name; // a stable key for file names and the command line ("cash_flow")
    std::string Title;
    TChartKind Kind = TChartKind::Bars;
    std::string CategoryAxis;
    std::string ValueAxis;
    std::vector<std::string> Categories;
    std::vector<TChartSeries> Series;
    std::string Empty;

    bool HasData() const { return Empty.empty() && !Categories.empty() && !Series.empty(); }
};

} // namespace pl
