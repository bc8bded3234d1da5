/*
 * Fills the Actual summary strip. ShowData asks the core for summary grids built from the
 * property's actual data, its budget and the journal's display division, then copies each grid's
 * rows into the matching figure grid. The strip is built with ten rows of two columns, a label and
 * a value. Rows past those the core supplies are blanked, so text from an earlier property does
 * not linger. Nothing is shown until SetData has supplied a property.
 */
#include "ui/views/actual_summary_view.h"

#include "core/model/calculator_data.h"
#include "core/reports/actual_summary.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/figure_grid.h"

namespace pl::ui {

namespace {

// The rows each grid holds; rows the core returns past the tenth are not shown.
constexpr int kRows = 10;

void showGrid(TFigureGrid& grid, const TSummaryGrid& rows)
{
    for (int r = 0; r < kRows; ++r) {
        // A row the core did not fill has both cells emptied.
        if (r >= static_cast<int>(rows.Rows.size())) {
            grid.SetCell(r, 0, QString());
            grid.SetCell(r, 1, QString());
            continue;
        }
        const TSummaryRow& row = rows.Rows[static_cast<size_t>(r)];
        // Only the first cell is read: headers and values take their text from it, while titles
        // use the row's label.
        const TReportCell& cell = row.Cells[0];
        switch (row.Type) {
        case TSummaryRow::Kind::Title:
            grid.SetTitle(r, 0, 2, toQt(row.Label));
            break;
        case TSummaryRow::Kind::Headers:
            grid.SetCell(r, 0, toQt(cell.Text), { .Bold = true });
            // The span is set only when it is not already two columns, so repeated refreshes leave
            // an existing span alone.
            if (grid.columnSpan(r, 0) != 2)
                grid.setSpan(r, 0, 1, 2);
            break;
        case TSummaryRow::Kind::Values: {
            grid.SetCell(r, 0, toQt(row.Label), { .Bold = row.Bold, .Italic = row.Italic });
            grid.SetHint(r, 0, toQt(row.Hint));
            // A verdict cell is centred and a plain amount is right-aligned.
            grid.SetCell(r, 1, toQt(cell.Text),
                { .Bold = row.Bold,
                    .Italic = row.Italic,
                    .Red = cell.Red,
                    .Verdict = cell.Verdict,
                    .Align = cell.Verdict == TVerdict::None ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter });
            break;
        }
        }
    }
}

} // namespace

TActualSummaryView::TActualSummaryView(const TViewServices& services)
    : TSummaryStrip(services, kRows, 2, 0.45, 0.4)
{
}

void TActualSummaryView::ShowData()
{
    if (!m_data)
        return;
    // The property's own budget: its rate and loan-to-value ratio judge the year.
    const auto grids = ActualSummaryGrids(
        m_data->ActualData(), m_data->BudgetData(), Display(m_data->ActualData().DisplayDivision()));
    // Grid g of the core's result is written to the strip's grid g.
    for (size_t g = 0; g < grids.size(); ++g)
        showGrid(*Grids()[g], grids[g]);
}

} // namespace pl::ui
