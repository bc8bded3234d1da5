#include "ui/views/budget_summary_view.h"

#include "core/manage/budget_summary.h"
#include "core/model/budget_data.h"
#include "qtcommon/qt_text.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/number_locale.h"

namespace pl::ui {

namespace {

constexpr const char* kGridNames[] = { "asgSummary", "asgCashFlow", "asgReturn", "asgBreakEven" };
constexpr int kRows = 10;

TCellVerdict verdictOf(TVerdict verdict)
{
    switch (verdict) {
    case TVerdict::Pass:
        return TCellVerdict::Pass;
    case TVerdict::Fail:
        return TCellVerdict::Fail;
    case TVerdict::None:
        break;
    }
    return TCellVerdict::None;
}

void showGrid(TFigureGrid& grid, const TSummaryGrid& rows)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < kRows; ++r) {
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
            for (int c = 0; c < (row.Spanning ? 1 : 2); ++c) {
                const TSummaryCell& cell = row.Cells[static_cast<size_t>(c)];
                grid.SetCell(r, c + 1, toQt(cell.Text),
                    { .Bold = row.Bold,
                        .Italic = row.Italic,
                        .Red = cell.Red,
                        .Verdict = verdictOf(cell.Verdict),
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
    : m_services(services)
{
    for (size_t g = 0; g < m_grids.size(); ++g) {
        auto* grid = new TFigureGrid(kRows, 3);
        grid->setObjectName(QString::fromLatin1(kGridNames[g]));
        // The risk grid gives its labels more room.
        grid->SetColumnShares(g == 0 ? QList<double> { 0.45, 0.275 } : QList<double> { 0.4, 0.3 });
        grid->setMinimumHeight(kRows * 17);
        m_grids[g] = grid;
    }
}

void TBudgetSummaryView::SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol)
{
    m_baseRate = baseRate;
    m_displayRate = displayRate;
    m_symbol = symbol;
}

void TBudgetSummaryView::ShowData()
{
    if (!m_data)
        return;
    TSummaryDisplay display;
    display.BaseRate = m_baseRate;
    display.DisplayRate = m_displayRate;
    display.Symbol = m_symbol;
    display.PeriodsPerYear = m_data->DisplayDivision();
    display.ShowCents = ShowCents();
    display.Locale = ScreenNumberLocale();
    if (m_services.FigureOptions)
        display.Options = m_services.FigureOptions();
    const auto grids = BudgetSummaryGrids(*m_data, display);
    for (size_t g = 0; g < grids.size(); ++g)
        showGrid(*m_grids[g], grids[g]);
}

} // namespace pl::ui
