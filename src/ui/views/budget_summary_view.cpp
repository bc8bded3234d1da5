/*
 * Fills the budget summary strip's grids with the rows that BudgetSummaryGrids builds from the
 * current budget and its display division. Each grid has ten rows and three columns, a label
 * column and two figure columns. Titles span all three columns, header rows are bold and centred,
 * and value rows may merge their two figure cells into one.
 */
#include "ui/views/budget_summary_view.h"

#include "core/model/budget_data.h"
#include "core/reports/budget_summary.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/figure_grid.h"

namespace pl::ui {

namespace {

// Rows per grid; reports with more rows are cut off at this count.
constexpr int kRows = 10;

void showGrid(TFigureGrid& grid, const TSummaryGrid& rows)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < kRows; ++r) {
        // Rows past the end of the report are blanked, so text left over from a longer report is
        // cleared.
        if (r >= static_cast<int>(rows.Rows.size())) {
            for (int c = 0; c < 3; ++c)
                grid.SetCell(r, c, QString());
            continue;
        }
        const TSummaryRow& row = rows.Rows[static_cast<size_t>(r)];
        switch (row.Type) {
        case TSummaryRow::Kind::Title:
            grid.SetTitle(r, 0, 3, toQt(row.Label));
            break;
        case TSummaryRow::Kind::Headers:
            grid.SetCell(r, 0, QString());
            for (int c = 0; c < 2; ++c)
                grid.SetCell(r, c + 1, toQt(row.Cells[c].Text), { .Bold = true, .Align = Qt::AlignCenter });
            break;
        case TSummaryRow::Kind::Values:
            grid.SetCell(r, 0, toQt(row.Label), { .Bold = row.Bold, .Italic = row.Italic });
            grid.SetHint(r, 0, toQt(row.Hint));
            // A spanning row writes one cell and merges columns 1 and 2; the span is set only when
            // it is not already 2.
            for (int c = 0; c < (row.Spanning ? 1 : 2); ++c) {
                const TReportCell& cell = row.Cells[static_cast<size_t>(c)];
                grid.SetCell(r, c + 1, toQt(cell.Text),
                    { .Bold = row.Bold,
                        .Italic = row.Italic,
                        .Red = cell.Red,
                        .Verdict = cell.Verdict,
                        .Align = cell.Verdict == TVerdict::None ? right : Qt::AlignCenter });
            }
            if (row.Spanning && grid.columnSpan(r, 1) != 2)
                grid.setSpan(r, 1, 1, 2);
            break;
        }
    }
}

} // namespace

TBudgetSummaryView::TBudgetSummaryView(const TViewServices& services)
    : TSummaryStrip(services, kRows, 3, 0.45, 0.4)
{
}

void TBudgetSummaryView::ShowData()
{
    if (!m_data)
        return;
    const auto grids = BudgetSummaryGrids(*m_data, Display(m_data->DisplayDivision()));
    // Grid g is filled from report grid g, in the order the core returns them.
    for (size_t g = 0; g < grids.size(); ++g)
        showGrid(*Grids()[g], grids[g]);
}

} // namespace pl::ui
