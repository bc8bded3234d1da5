#pragma once

#include "core/reports/chart_data.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPrinter;
class QStackedWidget;
class QToolButton;

namespace pl {
class TUserPrompts;
}

namespace pl::ui {

class TFileChooser;

// One chart on screen: the chart of a TChartData with its legend, axis titles and a
// tooltip giving each value as the grids show it, or the data's sentence when there is
// nothing to draw. Buttons save it as a PNG picture or an SVG drawing and print it.
class TChartView : public QWidget {
public:
    explicit TChartView(QWidget* parent = nullptr);

    // Where a failed save or print is reported (none: not reported).
    void SetPrompts(pl::TUserPrompts* prompts) { m_prompts = prompts; }
    // Where the saves ask for their file (none: the save buttons ask nothing).
    void SetFileChooser(TFileChooser* files) { m_files = files; }
    // Shows shown, replacing the chart shown (nothing is drawn again when it is the same).
    void SetChart(const pl::TChartData& shown);
    const pl::TChartData& Data() const { return m_data; }
    // The chart drawn; nullptr while the sentence is shown.
    QChart* Chart() const;

    // The whole name of the category whose label stands under the plot at position (in
    // the chart's own view, "chartView"), for a label shortened to its room; empty
    // elsewhere. A tooltip there shows it.
    QString CategoryAt(const QPoint& position) const;

    // Saves the chart at the size shown (at least 800 x 500) to fileName; empty on
    // success, else the reason.
    QString SaveTo(const QString& fileName, bool svg) const;
    // Prints the chart on a landscape page of printer; false when the printer failed.
    bool PrintOn(QPrinter& printer) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLegend();
    void save(bool svg);
    void print();
    void showTip(int seriesIndex, int category, bool shown);
    void connectTips(QChart& chart);

    pl::TChartData m_data;
    // Whether SetChart ran: the first call always lays the view out.
    bool m_set = false;
    pl::TUserPrompts* m_prompts = nullptr;
    TFileChooser* m_files = nullptr;
    QStackedWidget* m_stack;
    QChartView* m_chartView;
    QLabel* m_empty;
    QToolButton* btnSavePng;
    QToolButton* btnSaveSvg;
    QToolButton* btnPrintChart;
};

} // namespace pl::ui
