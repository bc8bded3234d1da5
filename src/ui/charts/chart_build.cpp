#include "ui/charts/chart_build.h"

#include "ui/charts/chart_look.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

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

// Labels every step-th category of axis, from the first.
void labelCategories(QCategoryAxis& axis, const QStringList& categories, int step)
{
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    for (int index = 0; index < categories.size(); index += step)
        axis.append(categories[index], index);
    axis.setProperty("labelStep", step);
}

} // namespace

int CategoryLabelStep(const QStringList& categories, const QFont& font, qreal plotWidth)
{
    if (categories.isEmpty() || plotWidth <= 0)
        return 1;
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& label : categories)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The axis gives each of its n labels a share of the plot's width as if there were
    // n + 1 of them, less a padding on each side; a label wider than that is cut.
    const qreal needed = widest + 2 * metrics.averageCharWidth();
    const auto fits = [&](int step) {
        const int labels = (static_cast<int>(categories.size()) + step - 1) / step;
        return plotWidth / (labels + 1) >= needed;
    };
    int step = 1;
    while (step < categories.size() && !fits(step))
        ++step;
    return step;
}

namespace {

// text broken at spaces into lines no wider than width in font.
QStringList wrapped(const QString& text, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    return lines;
}

// The chart's title in lines that fit width (none when width is 0), with the value
// axis's title under it when withValueAxis.
QString chartTitle(const TChartData& data, const QFont& font, qreal width, bool withValueAxis)
{
    const QString title = qt(data.Title);
    QStringList lines = width > 0 ? wrapped(title, font, width) : QStringList { title };
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    if (withValueAxis && !data.ValueAxis.empty())
        lines.append(QStringLiteral("<span style=\"font-weight:normal; font-size:small\">%1</span>")
                         .arg(qt(data.ValueAxis).toHtmlEscaped()));
    return lines.size() == 1 ? lines.front()
                             : QStringLiteral("<center>%1</center>").arg(lines.join(QStringLiteral("<br>")));
}

// Keeps the titles whole: the chart's title in as many lines as its width needs, and the
// value axis's title beside the axis where the plot is tall enough, else under the
// chart's title.
void fitTitles(QChart& chart, QValueAxis& values, const TChartData& data, const QRectF& plot)
{
    const qreal needed = QFontMetricsF(values.titleFont()).horizontalAdvance(values.titleText()) + 8;
    const bool moved = !values.isTitleVisible();
    // A little more room is asked to move it back, so the two never chase each other.
    const bool move = moved ? plot.height() < needed + 24 : plot.height() < needed;
    const QString title = chartTitle(data, chart.titleFont(), chart.size().width() - 24, move);
    if (move != moved)
        values.setTitleVisible(!move);
    if (title != chart.title())
        chart.setTitle(title);
}

} // namespace

QChart* BuildChart(const TChartData& data)
{
    auto* chart = new QChart;
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    chart->setTitleFont(titleFont);
    chart->setTitle(chartTitle(data, titleFont, 0, false));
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

    // Categories sit at 0, 1, 2…; when their labels do not all fit the plot's width,
    // every second, third… is labelled instead of cutting them all.
    QStringList labels;
    for (const std::string& category : data.Categories)
        labels.append(qt(category));
    auto* categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categories->setRange(-0.5, static_cast<qreal>(labels.size()) - 0.5);
    categories->setGridLineVisible(false);
    categories->setTitleText(qt(data.CategoryAxis));
    labelCategories(*categories, labels, 1);
    QObject::connect(chart, &QChart::plotAreaChanged, categories, [categories, labels](const QRectF& plot) {
        const int step = CategoryLabelStep(labels, categories->labelsFont(), plot.width());
        if (step != categories->property("labelStep").toInt())
            labelCategories(*categories, labels, step);
    });
    auto* values = new QValueAxis;
    const auto [low, high] = valueRange(data, stacked);
    values->setRange(low, high);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTitleText(qt(data.ValueAxis));
    QObject::connect(chart, &QChart::plotAreaChanged, values,
        [chart, values, data](const QRectF& plot) { fitTitles(*chart, *values, data, plot); });
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    return chart;
}

} // namespace pl::ui
