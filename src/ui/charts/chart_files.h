#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace pl {
struct TChartData;
}

namespace pl::ui {

class TFileChooser;

// The picture formats a chart is saved in.
enum class TChartFormat { Png, Svg };

// Asks files where to save a chart picture of format, suggesting suggested
// ("cash_flow"), asking before replacing a file and starting where the last chart was
// saved; empty when cancelled or without a chooser. The name always ends in the
// format's suffix.
QString AskChartFileName(TFileChooser* files, QWidget* parent, TChartFormat format, const QString& suggested);

// Writes the chart of data at size (pixels of the picture, points of the drawing) to
// fileName through a temporary file renamed into place, so a failed save leaves any
// earlier file whole. Empty on success, else the reason.
QString SaveChartPicture(const pl::TChartData& data, const QString& fileName, TChartFormat format, QSize size);

} // namespace pl::ui
