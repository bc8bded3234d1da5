#include "ui/charts/chart_column.h"

#include "ui/charts/chart_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pl::ui {

QList<TChartView*> MakeChartColumn(QWidget& owner, const QStringList& names, int minimumHeight)
{
    auto* scroll = new QScrollArea(&owner);
    scroll->setObjectName(owner.objectName() + QStringLiteral("Scroll"));
    scroll->setAccessibleName(QStringLiteral("Chart list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    QList<TChartView*> views;
    for (const QString& name : names) {
        auto* view = new TChartView(page);
        view->setObjectName(name);
        view->setMinimumHeight(minimumHeight);
        column->addWidget(view, 1);
        views << view;
    }
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return views;
}

} // namespace pl::ui
