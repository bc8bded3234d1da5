#pragma once

class QTableWidget;
class QWidget;

namespace pl {
struct TReportTable;
}

namespace pl::ui {

// Shows a report table in a grid: one item per cell with its text, font, colour,
// alignment, span and hint. The grid takes the table's size.
void FillReportTable(QTableWidget& grid, const pl::TReportTable& table);

// A read-only grid without headers for a report table of many rows, which scrolls
// rather than share its height out among them.
QTableWidget* ScrollingReportGrid(QWidget* parent);
// Each column of grid as wide as its widest text and a pixel more: the advance is
// rounded and a text a fraction of a pixel wider than its room is elided.
void FitReportColumns(QTableWidget& grid);

} // namespace pl::ui
