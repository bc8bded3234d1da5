#include "ui/charts/chart_view.h"

#include "core/platform/user_prompts.h"
#include "ui/charts/chart_build.h"
#include "ui/charts/chart_files.h"
#include "ui/charts/chart_paint.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace pl::ui {

namespace {

const QSize kSmallestPicture(800, 500);
// Narrower charts keep their legend below the plot, wider ones beside it.
constexpr int kLegendBesideWidth = 640;

bool sameChart(const TChartData& a, const TChartData& b)
{
    const auto sameSeries = [](const TChartSeries& x, const TChartSeries& y) {
        return x.Name == y.Name && x.Values == y.Values && x.Texts == y.Texts;
    };
    return a.Name == b.Name && a.Title == b.Title && a.Kind == b.Kind && a.CategoryAxis == b.CategoryAxis
        && a.ValueAxis == b.ValueAxis && a.Categories == b.Categories && a.Empty == b.Empty
        && std::equal(a.Series.begin(), a.Series.end(), b.Series.begin(), b.Series.end(), sameSeries);
}

QToolButton* button(QWidget* parent, const char* name, const char* text, const char* tip)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(QString::fromUtf8(text));
    made->setToolTip(QString::fromUtf8(tip));
    made->setAutoRaise(true);
    return made;
}

} // namespace

TChartView::TChartView(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_chartView(new QChartView(m_stack))
    , m_empty(new QLabel(m_stack))
    , btnSavePng(button(this, "btnSavePng", "PNG…", "Save the chart as a picture"))
    , btnSaveSvg(button(this, "btnSaveSvg", "SVG…", "Save the chart as a drawing"))
    , btnPrintChart(button(this, "btnPrintChart", "Print…", "Print the chart"))
{
    setObjectName(QStringLiteral("ChartView"));
    m_chartView->setObjectName(QStringLiteral("chartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(280, 200);
    m_chartView->viewport()->installEventFilter(this);
    m_empty->setObjectName(QStringLiteral("lblChartEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setFrameShape(QFrame::StyledPanel);
    m_stack->addWidget(m_chartView);
    m_stack->addWidget(m_empty);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btnSavePng);
    buttons->addWidget(btnSaveSvg);
    buttons->addWidget(btnPrintChart);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_stack, 1);

    connect(btnSavePng, &QToolButton::clicked, this, [this] { save(false); });
    connect(btnSaveSvg, &QToolButton::clicked, this, [this] { save(true); });
    connect(btnPrintChart, &QToolButton::clicked, this, [this] { print(); });
    SetChart({});
}

QChart* TChartView::Chart() const
{
    return m_stack->currentWidget() == m_chartView ? m_chartView->chart() : nullptr;
}

void TChartView::SetChart(const TChartData& shown)
{
    if (m_set && Chart() && sameChart(shown, m_data))
        return;
    m_set = true;
    m_data = shown;
    // A screen reader tells the charts of a page apart by their titles.
    const QString title = QString::fromStdString(m_data.Title);
    const QString named = title.isEmpty() ? QStringLiteral("the chart") : title;
    m_chartView->setAccessibleName(title.isEmpty() ? QStringLiteral("Chart") : title);
    btnSavePng->setAccessibleName(QStringLiteral("Save %1 as a picture").arg(named));
    btnSaveSvg->setAccessibleName(QStringLiteral("Save %1 as a drawing").arg(named));
    btnPrintChart->setAccessibleName(QStringLiteral("Print %1").arg(named));
    const bool drawn = m_data.HasData();
    for (QToolButton* one : { btnSavePng, btnSaveSvg, btnPrintChart })
        one->setEnabled(drawn);
    if (!drawn) {
        m_empty->setText(QStringLiteral("<b>%1</b><br><br>%2")
                             .arg(QString::fromStdString(m_data.Title).toHtmlEscaped(),
                                 QString::fromStdString(m_data.Empty).toHtmlEscaped()));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    QChart* old = m_chartView->chart();
    QChart* chart = BuildChart(m_data);
    connectTips(*chart);
    m_chartView->setChart(chart); // the view owns the new chart and gives the old one back
    delete old;
    placeLegend();
    m_stack->setCurrentWidget(m_chartView);
}

void TChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLegend();
}

bool TChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chartView->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString name = CategoryAt(help->pos());
        if (!name.isEmpty()) {
            QToolTip::showText(help->globalPos(), name, m_chartView);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TChartView::CategoryAt(const QPoint& position) const
{
    QChart* chart = Chart();
    if (!chart || chart->series().isEmpty())
        return {};
    const QPointF point = chart->mapFromScene(m_chartView->mapToScene(position));
    const QRectF plot = chart->plotArea();
    // The band of the category labels under the plot.
    const qreal band = 3 * QFontMetricsF(chart->font()).height();
    if (point.x() < plot.left() || point.x() > plot.right() || point.y() <= plot.bottom()
        || point.y() > plot.bottom() + band)
        return {};
    const qreal at = chart->mapToValue(QPointF(point.x(), plot.center().y()), chart->series().front()).x();
    const auto category = static_cast<long long>(std::llround(at));
    if (category < 0 || category >= static_cast<long long>(m_data.Categories.size()))
        return {};
    return QString::fromStdString(m_data.Categories[static_cast<size_t>(category)]);
}

void TChartView::placeLegend()
{
    if (QChart* chart = Chart())
        chart->legend()->setAlignment(width() < kLegendBesideWidth ? Qt::AlignBottom : Qt::AlignRight);
}

void TChartView::connectTips(QChart& chart)
{
    for (QAbstractSeries* series : chart.series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            connect(bars, &QAbstractBarSeries::hovered, this, [this](bool shown, int category, QBarSet* set) {
                showTip(set->property("seriesIndex").toInt(), category, shown);
            });
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            const int index = line->property("seriesIndex").toInt();
            connect(line, &QLineSeries::hovered, this,
                [this, index](const QPointF& point, bool shown) { showTip(index, qRound(point.x()), shown); });
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            const int index = area->property("seriesIndex").toInt();
            connect(area, &QAreaSeries::hovered, this,
                [this, index](const QPointF& point, bool shown) { showTip(index, qRound(point.x()), shown); });
        }
    }
}

void TChartView::showTip(int seriesIndex, int category, bool shown)
{
    if (!shown || seriesIndex < 0 || seriesIndex >= static_cast<int>(m_data.Series.size()) || category < 0
        || category >= static_cast<int>(m_data.Categories.size())) {
        QToolTip::hideText();
        return;
    }
    const TChartSeries& series = m_data.Series[static_cast<size_t>(seriesIndex)];
    const auto at = static_cast<size_t>(category);
    const QString text = at < series.Texts.size() ? QString::fromStdString(series.Texts[at]) : QString();
    QToolTip::showText(QCursor::pos(),
        QStringLiteral("%1\n%2: %3")
            .arg(QString::fromStdString(series.Name), QString::fromStdString(m_data.Categories[at]), text),
        m_chartView);
}

QString TChartView::SaveTo(const QString& fileName, bool svg) const
{
    const QSize size = m_chartView->size().expandedTo(kSmallestPicture);
    return SaveChartPicture(m_data, fileName, svg ? TChartFormat::Svg : TChartFormat::Png, size);
}

void TChartView::save(bool svg)
{
    const QString fileName = AskChartFileName(
        m_files, this, svg ? TChartFormat::Svg : TChartFormat::Png, QString::fromStdString(m_data.Name));
    if (fileName.isEmpty())
        return;
    const QString error = SaveTo(fileName, svg);
    if (!error.isEmpty() && m_prompts)
        m_prompts->inform(
            "Save the chart", "The chart could not be saved.\n" + error.toStdString(), TUserPrompts::Kind::Error);
}

bool TChartView::PrintOn(QPrinter& printer) const
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    PaintChart(painter, QRectF(0, 0, page.width(), page.height()), m_data);
    return painter.end();
}

void TChartView::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintOn(printer) && m_prompts)
        m_prompts->inform("Print the chart", "The chart could not be printed.", TUserPrompts::Kind::Error);
}

} // namespace pl::ui
