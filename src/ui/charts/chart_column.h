#pragma once

#include <QStringList>

class QWidget;

namespace pl::ui {

class TChartView;

// Fills owner with a scrolling column of one chart view per name (its object name),
// each as wide as owner and never lower than minimumHeight, so a low screen scrolls
// rather than squeezing the charts. Returns the views in order.
QList<TChartView*> MakeChartColumn(QWidget& owner, const QStringList& names, int minimumHeight);

} // namespace pl::ui
