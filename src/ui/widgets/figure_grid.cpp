#include "ui/widgets/figure_grid.h"

#include <QHeaderView>

namespace pl::ui {

const QColor TFigureGrid::PassColour(0x00, 0xFF, 0x00);
const QColor TFigureGrid::FailColour(0xFF, 0x00, 0x00);
const QColor TFigureGrid::NegativeColour(0xFF, 0x00, 0x00);

TFigureGrid::TFigureGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    verticalHeader()->setMinimumSectionSize(12);
}

void TFigureGrid::SetTitle(int row, int column, int span, const QString& text)
{
    if (span > 1 && columnSpan(row, column) != span)
        setSpan(row, column, 1, span);
    SetCell(row, column, text, { .Bold = true, .Align = Qt::AlignCenter });
}

void TFigureGrid::SetCell(int row, int column, const QString& text, const TCellLook& look)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    QFont font = this->font();
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    cell->setFont(font);
    cell->setTextAlignment(look.Align);
    cell->setForeground(look.Red ? QBrush(NegativeColour) : QBrush());
    switch (look.Verdict) {
    case TCellVerdict::Pass:
        cell->setBackground(PassColour);
        break;
    case TCellVerdict::Fail:
        cell->setBackground(FailColour);
        break;
    case TCellVerdict::None:
        cell->setBackground(QBrush());
        break;
    }
}

void TFigureGrid::SetHint(int row, int column, const QString& hint)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setToolTip(hint);
}

QString TFigureGrid::CellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TFigureGrid::SetColumnShares(const QList<double>& shares)
{
    m_shares = shares;
    fitColumns();
}

void TFigureGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
    fitRows();
}

void TFigureGrid::fitColumns()
{
    const int width = viewport()->width();
    int used = 0;
    for (int column = 0; column < columnCount(); ++column) {
        const bool last = column == columnCount() - 1;
        const double share = column < m_shares.size() ? m_shares[column] : 1.0 / columnCount();
        const int size = last ? width - used : static_cast<int>(width * share);
        setColumnWidth(column, std::max(size, 0));
        used += size;
    }
}

void TFigureGrid::fitRows()
{
    // The rows share the height exactly: the first ones take the pixels left over.
    if (rowCount() == 0)
        return;
    const int height = viewport()->height();
    const int each = height / rowCount();
    const int extra = height - each * rowCount();
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, each + (row < extra ? 1 : 0));
}

} // namespace pl::ui
