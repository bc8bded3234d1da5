/*
 * Copies a TReportTable into a QTableWidget cell by cell, and sets up the read-only grids and
 * column fitting used with it. FillReportTable first clears the old spans and items. It then sizes
 * the grid to the table's row count and to its longest row, styles each cell from its flags, and
 * applies column spans cut to fit the grid.
 */
#include "ui/views/report_table_fill.h"

#include "core/reports/history_report.h"

#include <QHeaderView>
#include <QTableWidget>

namespace pl::ui {

namespace {

const QColor kLabelColour(0xEC, 0xE9, 0xD8);

} // namespace

void FillReportTable(QTableWidget& grid, const pl::TReportTable& table)
{
    // The spans and items of the previous fill are dropped first, or an old span could cover a new
    // cell.
    grid.clearSpans();
    grid.clearContents();
    int columns = 0;
    for (const TReportRow& row : table.Rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    grid.setRowCount(static_cast<int>(table.Rows.size()));
    grid.setColumnCount(columns);
    for (int r = 0; r < grid.rowCount(); ++r) {
        const TReportRow& row = table.Rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const TReportCell& cell = row[static_cast<size_t>(c)];
            auto* item = new QTableWidgetItem(QString::fromStdString(cell.Text));
            // Enabled only, so a cell can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            // The cell's own weight and slant; size and family follow the grid's font.
            QFont font;
            font.setBold(cell.Bold);
            font.setItalic(cell.Italic);
            item->setFont(font);
            if (cell.Shaded)
                item->setBackground(kLabelColour);
            if (cell.Red)
                item->setForeground(QColor(Qt::red));
            // Centred wins when both Centred and Right are set.
            item->setTextAlignment((cell.Centred        ? Qt::AlignHCenter
                                           : cell.Right ? Qt::AlignRight
                                                        : Qt::AlignLeft)
                | Qt::AlignVCenter);
            if (!cell.Hint.empty())
                item->setToolTip(QString::fromStdString(cell.Hint));
            grid.setItem(r, c, item);
            if (cell.Span > 1)
                grid.setSpan(r, c, 1, std::min(cell.Span, columns - c));
        }
    }
}

QTableWidget* ScrollingReportGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    // Headers hidden, and no editing, selection, grid lines or tab stops, so the grid is a plain
    // read-only table.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setShowGrid(false);
    grid->setTabKeyNavigation(false);
    return grid;
}

void FitReportColumns(QTableWidget& grid)
{
    grid.resizeColumnsToContents();
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnWidth(column, grid.columnWidth(column) + 1);
}

} // namespace pl::ui
