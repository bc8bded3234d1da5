#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace pl {
struct TChartData;
}

namespace pl::ui {

// The picture formats a chart is saved in.
enum class TChartFormat { Png, Svg };

// Asks where to save a chart picture of format, suggesting suggested ("cash_flow"),
// asking before replacing a file; empty when cancelled. The name always ends in the
// format's suffix.
QString AskChartFileName(QWidget* parent, TChartFormat format, const QString& suggested);

// Replaces the file dialog of AskChartFileName (an empty function restores it), as a
// script or test that drives a chart chooses the file itself.
void SetChartFileChooser(std::function<QString(QWidget*, TChartFormat, const QString&)> chooser);

// Writes the chart of data at size (pixels of the picture, points of the drawing) to
// fileName through a temporary file renamed into place, so a failed save leaves any
// earlier file whole. Empty on success, else the reason.
QString SaveChartPicture(const pl::TChartData& data, const QString& fileName, TChartFormat format, QSize size);

} // namespace pl::ui
