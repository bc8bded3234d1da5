/*
 * Builds a property's Actual page: four column views of journal totals side by side, a coloured
 * strip, the summary view's four grids lined up under the columns, and a Sell now button. SetData
 * hands the same property to every column (its actual data plus the property itself) and to the
 * summary. ShowData then refreshes the columns before the summary, while ShowSummary refreshes the
 * summary alone. The frame owns the summary object through a unique_ptr, and the column views are
 * Qt children of the frame.
 */
#include "ui/views/actual_frame.h"

#include "core/model/calculator_data.h"
#include "ui/views/actual_summary_view.h"
#include "ui/views/actual_views.h"
#include "ui/views/field_panel.h"
#include "ui/views/sell_now_dialog.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_grid.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

namespace pl::ui {

namespace {

// The strip between the columns and the summary.
const QColor kStripColour(0x84, 0x84, 0xFF);
// Height in pixels; it is fixed so the strip never takes a share of extra window height.
constexpr int kStripHeight = 6;

} // namespace

TActualsFrame::TActualsFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_summary(std::make_unique<TActualSummaryView>(services))
{
    setObjectName(QStringLiteral("ActualsFrame"));
    // The array order is the left-to-right order on screen, and SetData, SetCurrencySymbol and
    // ShowData walk it in that order.
    m_columns = {
        new TActualColumnView(services, "ActualPropertyCostsFrame", ActualPropertyCostsPanels(), this),
        new TActualColumnView(services, "ActualClosingCostsFrame", ActualClosingCostsPanels(), this),
        new TActualColumnView(services, "ActualFinancialFrame", ActualFinancePanels(), this),
        new TActualColumnView(services, "ActualOngoingCostsFrame", ActualOngoingCostsPanels(), this),
    };
    // One grid holds the columns, a line between each, and under them the summary's
    // grids, so each grid is as wide as its column.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // Column c goes to grid column 2c, with its separator just before it at 2c-1. For c = 3 the
    // separator lands in grid column 5 and the view in column 6, so the grid has seven columns, 0
    // to 6. Only the view columns stretch, so the separators stay narrow.
    for (int c = 0; c < 4; ++c) {
        if (c > 0)
            grid->addWidget(ColumnSeparator(this), 0, c * 2 - 1);
        grid->addWidget(m_columns[static_cast<size_t>(c)], 0, c * 2);
        grid->setColumnStretch(c * 2, 1);
    }
    // Only row 0 stretches, so extra height goes to the columns rather than to the strip, the
    // summary or the button.
    grid->setRowStretch(0, 1);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("pnlStrip"));
    strip->setFixedHeight(kStripHeight);
    strip->setAutoFillBackground(true);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, kStripColour);
    strip->setPalette(colours);
    // The strip spans all seven grid columns, separators included.
    grid->addWidget(strip, 1, 0, 1, 7);
    // Summary grid g goes to grid column 2g, under column view g, so each summary grid takes its
    // column's width.
    for (int g = 0; g < 4; ++g)
        grid->addWidget(m_summary->Grids()[static_cast<size_t>(g)], 2, g * 2);
    auto* sell = new QPushButton(QStringLiteral("Sell no&w..."), this);
    sell->setObjectName(QStringLiteral("btnSellNow"));
    sell->setAccessibleName(QStringLiteral("Sell now: the capital gain and its tax of a sale today"));
    // The button appears only when the SaleTax service is set, the same test SellNow makes before
    // opening anything.
    sell->setVisible(static_cast<bool>(services.SaleTax));
    connect(sell, &QPushButton::clicked, this, [this] { SellNow(); });
    grid->addWidget(sell, 3, 0, Qt::AlignLeft);
}

void TActualsFrame::SellNow()
{
    if (!m_data || !m_services.SaleTax)
        return;
    // SaleTax is called each time, so the dialog gets its current value together with today's
    // local date.
    TFormSellNow dialog(*m_data, m_services.SaleTax(), todayLocal(), m_services, this);
    dialog.exec();
}

TActualsFrame::~TActualsFrame() = default;

// A null property clears every column and the summary, so they stop reading the previous
// property's data.
void TActualsFrame::SetData(TCalculatorData* property)
{
    m_data = property;
    for (TActualColumnView* column : m_columns)
        column->SetData(property ? &property->ActualData() : nullptr, property);
    m_summary->SetData(property);
}

void TActualsFrame::SetCurrencySymbol(const std::string& symbol)
{
    for (TActualColumnView* column : m_columns)
        column->SetCurrencySymbol(symbol);
}

void TActualsFrame::SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol)
{
    m_summary->SetDisplayCurrency(baseRate, displayRate, symbol);
}

void TActualsFrame::ShowData()
{
    for (TActualColumnView* column : m_columns)
        column->ShowData();
    m_summary->ShowData();
}

void TActualsFrame::ShowSummary()
{
    m_summary->ShowData();
}

void TActualsFrame::showEvent(QShowEvent* event)
{
    // The page font is applied on every show, before the base class handles the event.
    UsePageFont(*this);
    QWidget::showEvent(event);
}

} // namespace pl::ui
