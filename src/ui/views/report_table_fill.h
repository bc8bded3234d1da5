#pragma once

class QTableWidget;

namespace pl {
struct TReportTable;
}

namespace pl::ui {

// Shows a report table in a grid: one item per cell with its text, font, colour,
// alignment, span and hint. The grid takes the table's size.
void FillReportTable(QTableWidget& grid, const pl::TReportTable& table);

} // namespace pl::ui
