#include "ui/widgets/figure_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>

#include <algorithm>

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
    // However the cells are filled, the columns follow their texts.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { fitSoon(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { fitSoon(); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { fitSoon(); });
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
    // Only the weight and slant are the cell's own: the size and family follow the
    // grid's font, whenever the page sets it.
    QFont font;
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    cell->setFont(font);
    cell->setTextAlignment(look.Align);
    cell->setForeground(look.Red ? QBrush(NegativeColour) : QBrush());
    switch (look.Verdict) {
    case TVerdict::Pass:
        cell->setBackground(PassColour);
        break;
    case TVerdict::Fail:
        cell->setBackground(FailColour);
        break;
    case TVerdict::None:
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

void TFigureGrid::fitSoon()
{
    // A fill sets many cells; the columns are fitted once, after it.
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            fitColumns();
        },
        Qt::QueuedConnection);
}

QSize TFigureGrid::minimumSizeHint() const
{
    const QList<int> needed = neededWidths();
    int width = 2 * frameWidth();
    for (const int column : needed)
        width += column;
    return { width, QTableWidget::minimumSizeHint().height() };
}

void TFigureGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
    fitRows();
}

void TFigureGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        fitColumns();
    }
}

QList<int> TFigureGrid::neededWidths() const
{
    // The room of a cell's text: the view draws it inside a focus margin on each side,
    // and a pixel more, since the advance is rounded and a text that runs a fraction of
    // a pixel beyond its room is elided.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    QList<int> needed(columnCount(), 0);
    const auto textWidth = [&](const QTableWidgetItem& cell) {
        const QFontMetrics metrics(cell.font().resolve(font()));
        return metrics.horizontalAdvance(cell.text()) + margin;
    };
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const QTableWidgetItem* cell = item(row, column);
            if (!cell || cell->text().isEmpty() || columnSpan(row, column) > 1)
                continue;
            needed[column] = std::max(needed[column], textWidth(*cell));
        }
    }
    // A text spanning columns reads across them: what it needs beyond their widths
    // goes to the last of them.
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const int span = columnSpan(row, column);
            const QTableWidgetItem* cell = item(row, column);
            if (span <= 1 || !cell || cell->text().isEmpty())
                continue;
            const int last = std::min(column + span, static_cast<int>(columnCount())) - 1;
            int across = 0;
            for (int c = column; c <= last; ++c)
                across += needed[c];
            needed[last] += std::max(textWidth(*cell) - across, 0);
        }
    }
    return needed;
}

void TFigureGrid::fitColumns()
{
    // Each column gets its share of the width, and never less than its widest text:
    // what a column needs beyond its share comes from the columns with room to spare.
    // When the texts need more than the whole width, the grid asks for that width as
    // its minimum, so the page around it scrolls rather than cutting.
    const QList<int> needed = neededWidths();
    const int width = viewport()->width();
    QList<int> sizes(columnCount(), 0);
    int used = 0;
    for (int column = 0; column < columnCount(); ++column) {
        const bool last = column == columnCount() - 1;
        const double share = column < m_shares.size() ? m_shares[column] : 1.0 / columnCount();
        sizes[column] = std::max(last ? width - used : static_cast<int>(width * share), 0);
        used += sizes[column];
    }
    int lacking = 0;
    int spare = 0;
    for (int column = 0; column < columnCount(); ++column) {
        lacking += std::max(needed[column] - sizes[column], 0);
        spare += std::max(sizes[column] - needed[column], 0);
    }
    for (int column = 0; column < columnCount(); ++column) {
        const int room = sizes[column] - needed[column];
        if (room < 0)
            sizes[column] = needed[column];
        else if (lacking > 0 && spare > 0)
            sizes[column] -= static_cast<int>(static_cast<long long>(room) * std::min(lacking, spare) / spare);
    }
    // The shares are taken in whole pixels, rounded down: the pixels that still run past
    // the width come from the last columns with room to spare.
    int total = 0;
    for (const int size : sizes)
        total += size;
    for (int column = columnCount() - 1; column >= 0 && total > width; --column) {
        const int cut = std::min(total - width, std::max(sizes[column] - needed[column], 0));
        sizes[column] -= cut;
        total -= cut;
    }
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, sizes[column]);
    if (minimumSizeHint().width() != m_hintedWidth) {
        m_hintedWidth = minimumSizeHint().width();
        updateGeometry();
        // The page lays its columns out again now, not at a later turn of the event
        // loop: a page filled as it first shows would otherwise be painted once with
        // this grid narrower than its texts.
        if (QWidget* page = parentWidget(); page && page->layout() && page->isVisible())
            page->layout()->activate();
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
