#include "ui/charts/chart_build.h"

#include "ui/charts/chart_look.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace pl::ui {

namespace {

constexpr const char* kSeriesIndex = "seriesIndex";

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

double value(const TChartSeries& series, size_t index)
{
    return index < series.Values.size() ? series.Values[index].toDouble() : 0.0;
}

QBarSet* barSet(const TChartData& data, int index)
{
    const TChartSeries& series = data.Series[static_cast<size_t>(index)];
    auto* set = new QBarSet(qt(series.Name));
    set->setProperty(kSeriesIndex, index);
    set->setBrush(SeriesBrush(index));
    set->setPen(SeriesOutline(index));
    for (size_t category = 0; category < data.Categories.size(); ++category)
        set->append(value(series, category));
    return set;
}

// Bars side by side, or stacked when stacked.
void addBars(QChart& chart, const TChartData& data, bool stacked)
{
    QAbstractBarSeries* bars = stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (int index = 0; index < static_cast<int>(data.Series.size()); ++index)
        bars->append(barSet(data, index));
    chart.addSeries(bars);
}

void addLines(QChart& chart, const TChartData& data)
{
    for (int index = 0; index < static_cast<int>(data.Series.size()); ++index) {
        const TChartSeries& series = data.Series[static_cast<size_t>(index)];
        auto* line = new QLineSeries;
        line->setName(qt(series.Name));
        line->setProperty(kSeriesIndex, index);
        line->setPen(SeriesLine(index));
        line->setPointsVisible(true);
        line->setMarkerSize(5 + 2 * (index % 3));
        for (size_t category = 0; category < data.Categories.size(); ++category)
            line->append(static_cast<double>(category), value(series, category));
        chart.addSeries(line);
    }
}

// Each area lies on the ones before it.
void addAreas(QChart& chart, const TChartData& data)
{
    std::vector<double> below(data.Categories.size(), 0.0);
    for (int index = 0; index < static_cast<int>(data.Series.size()); ++index) {
        const TChartSeries& series = data.Series[static_cast<size_t>(index)];
        auto* lower = new QLineSeries;
        auto* upper = new QLineSeries;
        for (size_t category = 0; category < below.size(); ++category) {
            const double x = static_cast<double>(category);
            lower->append(x, below[category]);
            below[category] += value(series, category);
            upper->append(x, below[category]);
        }
        auto* area = new QAreaSeries(upper, lower);
        upper->setParent(area);
        lower->setParent(area);
        area->setName(qt(series.Name));
        area->setProperty(kSeriesIndex, index);
        area->setBrush(SeriesBrush(index));
        area->setPen(SeriesOutline(index));
        chart.addSeries(area);
    }
}

// The lowest and highest value drawn, 0 always in range.
std::pair<double, double> valueRange(const TChartData& data, bool stacked)
{
    double low = 0;
    double high = 0;
    for (size_t category = 0; category < data.Categories.size(); ++category) {
        double total = 0;
        for (const TChartSeries& series : data.Series) {
            const double one = value(series, category);
            total = stacked ? total + one : one;
            low = std::min(low, total);
            high = std::max(high, total);
        }
    }
    if (low == high)
        high = low + 1;
    return { low, high };
}

} // namespace

QChart* BuildChart(const TChartData& data)
{
    auto* chart = new QChart;
    chart->setTitle(qt(data.Title));
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Axis amounts in the screen's number format, thousands grouped ("1,000,000").
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);

    const bool stacked = data.Kind == TChartKind::StackedArea;
    if (data.Kind == TChartKind::Bars || (stacked && data.Categories.size() < 2))
        addBars(*chart, data, stacked);
    else if (data.Kind == TChartKind::Lines)
        addLines(*chart, data);
    else
        addAreas(*chart, data);

    auto* categories = new QBarCategoryAxis;
    for (const std::string& category : data.Categories)
        categories->append(qt(category));
    categories->setTitleText(qt(data.CategoryAxis));
    auto* values = new QValueAxis;
    const auto [low, high] = valueRange(data, stacked);
    values->setRange(low, high);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTitleText(qt(data.ValueAxis));
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    return chart;
}

} // namespace pl::ui
