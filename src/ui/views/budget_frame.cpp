/*
 * Builds the Budget page: a mode panel with the Budget and What If radios and the Reset and Accept
 * buttons sits over the property costs, then the closing costs, the finance and the ongoing costs
 * stand in grid columns with lines between them, and the summary strip's four grids form a row
 * below. SetData hands the property's budget object to all five views, and ShowData updates the
 * mode panel and then rereads each view. A mode click, Reset and Accept each commit pending edits
 * first, then call the property's what-if methods, then reread everything through ShowData. The
 * cost views are Qt children of the frame, while the summary view is held through a unique_ptr and
 * only its grids join the layout.
 */
#include "ui/views/budget_frame.h"

#include "core/model/calculator_data.h"
#include "ui/views/budget_cost_views.h"
#include "ui/views/budget_finance_view.h"
#include "ui/views/budget_property_costs_view.h"
#include "ui/views/budget_summary_view.h"
#include "ui/views/field_panel.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/pending_edits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace {

// The mode panel's colours: green for the budget, light yellow for a what-if.
const QColor kBudgetColour(0xE3, 0xF0, 0xE3);
const QColor kWhatIfColour(0xFF, 0xFF, 0x80);

} // namespace

TBudgetFrame::TBudgetFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , pnlMode(new QFrame(this))
    , rbBudget(new QRadioButton(QStringLiteral("&Budget"), pnlMode))
    , rbWhatIf(new QRadioButton(QStringLiteral("What &If"), pnlMode))
    , sbReset(new QToolButton(pnlMode))
    , sbAccept(new QToolButton(pnlMode))
    , m_propertyCosts(new TBudgetPropertyCostsView(services, this))
    , m_closingCosts(new TBudgetClosingCostsView(services, this))
    , m_finance(new TBudgetFinanceView(services, this))
    , m_ongoingCosts(new TBudgetOngoingCostsView(services, this))
    , m_summary(std::make_unique<TBudgetSummaryView>(services))
    , m_columns(new QGridLayout(this))
{
    setObjectName(QStringLiteral("BudgetFrame"));
    pnlMode->setObjectName(QStringLiteral("pnlMode"));
    pnlMode->setAutoFillBackground(true);
    pnlMode->setFrameShape(QFrame::StyledPanel);
    rbBudget->setObjectName(QStringLiteral("rbBudget"));
    rbWhatIf->setObjectName(QStringLiteral("rbWhatIf"));
    sbReset->setObjectName(QStringLiteral("sbReset"));
    sbAccept->setObjectName(QStringLiteral("sbAccept"));
    sbReset->setText(QStringLiteral("&Reset"));
    sbAccept->setText(QStringLiteral("&Accept"));
    // The page starts in Budget mode with Accept disabled; showMode later sets both from the data.
    rbBudget->setChecked(true);
    sbAccept->setEnabled(false);
    rbBudget->setToolTip(QStringLiteral("Use this mode to insert your expected figures for the period ahead"));
    rbWhatIf->setToolTip(QStringLiteral("Use this mode to see the impact of changing a figure, without actually "
                                        "changing the figure in your budget"));
    sbReset->setToolTip(QStringLiteral("Reset the \"What if\" figures back to the Budget figures"));
    sbAccept->setToolTip(QStringLiteral("Accept the \"What if\" figures into the budget"));

    // The mode above, its two buttons below: the panel is no wider than the property
    // costs under it, so four columns fit a small screen.
    auto* mode = new QGridLayout(pnlMode);
    mode->setContentsMargins(6, 3, 6, 3);
    mode->setVerticalSpacing(2);
    mode->addWidget(new QLabel(QStringLiteral("Mode"), pnlMode), 0, 0);
    mode->addWidget(rbBudget, 0, 1);
    mode->addWidget(rbWhatIf, 0, 2);
    // Column 3 takes the spare width, so the label and the two radios stay packed at the left.
    mode->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sbReset);
    buttons->addWidget(sbAccept);
    // The button row spans all four columns of the second row, and its leading stretch pushes
    // Reset and Accept to the right edge.
    mode->addLayout(buttons, 1, 0, 1, 4);

    auto* left = new QVBoxLayout;
    left->addWidget(pnlMode);
    // The property costs take all spare height in the left column, so the mode panel keeps its
    // natural height.
    left->addWidget(m_propertyCosts, 1);
    // Columns: property costs, closing costs, finance, ongoing costs, with a line
    // between each; the summary strip spans them below.
    m_columns->setContentsMargins(4, 4, 4, 4);
    m_columns->setHorizontalSpacing(4);
    m_columns->addLayout(left, 0, 0);
    m_columns->addWidget(ColumnSeparator(this), 0, 1);
    m_columns->addWidget(m_closingCosts, 0, 2);
    m_columns->addWidget(ColumnSeparator(this), 0, 3);
    m_columns->addWidget(m_finance, 0, 4);
    m_columns->addWidget(ColumnSeparator(this), 0, 5);
    m_columns->addWidget(m_ongoingCosts, 0, 6);
    // Only the four view columns stretch; the separator columns 1, 3 and 5 keep their natural
    // width.
    for (int column : { 0, 2, 4, 6 })
        m_columns->setColumnStretch(column, 1);
    // Only row 0 stretches, so the separator line and the summary grids keep their natural height.
    m_columns->setRowStretch(0, 1);
    // The summary's four grids sit under the four columns, as wide as they are.
    auto* strip = new QFrame(this);
    strip->setFrameShape(QFrame::HLine);
    strip->setFrameShadow(QFrame::Sunken);
    m_columns->addWidget(strip, 1, 0, 1, 7);
    // Grid g goes to column g * 2, which is 0, 2, 4 or 6: for example grid 2 lands in column 4,
    // under the finance view.
    for (int g = 0; g < 4; ++g)
        m_columns->addWidget(m_summary->Grids()[static_cast<size_t>(g)], 2, g * 2);

    // clicked fires on a user click but not on setChecked, so showMode can check a radio without
    // running modeClicked again.
    connect(rbBudget, &QRadioButton::clicked, this, [this] { modeClicked(); });
    connect(rbWhatIf, &QRadioButton::clicked, this, [this] { modeClicked(); });
    connect(sbReset, &QToolButton::clicked, this, [this] {
        // Commits a figure still being typed before the what-if figures are reset, so it does not
        // get written afterwards over the reset values.
        CommitPendingEdits();
        if (m_data)
            m_data->ResetWhatIf();
        // Runs even with no property, so the mode panel and the views are updated in every case.
        ShowData();
    });
    connect(sbAccept, &QToolButton::clicked, this, [this] {
        CommitPendingEdits();
        if (m_data)
            m_data->AcceptWhatIf();
        ShowData();
        rbBudget->setFocus();
    });
}

TBudgetFrame::~TBudgetFrame() = default;

void TBudgetFrame::SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol)
{
    // Only the summary strip converts to the display currency; the cost views show base-currency
    // figures, which SetCurrencySymbol labels.
    m_summary->SetDisplayCurrency(baseRate, displayRate, symbol);
}

void TBudgetFrame::SetData(TCalculatorData* property)
{
    m_data = property;
    // A null property gives every view a null budget.
    TBudgetData* budget = property ? &property->BudgetData() : nullptr;
    m_propertyCosts->SetData(budget);
    m_closingCosts->SetData(budget);
    m_finance->SetData(budget);
    m_ongoingCosts->SetData(budget);
    m_summary->SetData(budget);
}

void TBudgetFrame::SetCurrencySymbol(const std::string& symbol)
{
    // Every figure of the page is typed in the base currency.
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->SetCurrencySymbol(symbol);
    // findChildren searches recursively, so the loop already reaches the edits inside the column
    // views; the ongoing costs view also receives the symbol through its own method.
    m_ongoingCosts->SetCurrencySymbol(symbol);
}

void TBudgetFrame::showEvent(QShowEvent* event)
{
    // The page font is applied on each show, before Qt's own show handling runs.
    UsePageFont(*this);
    QWidget::showEvent(event);
}

void TBudgetFrame::modeClicked()
{
    // Commits a pending edit while the property is still in the mode being left.
    CommitPendingEdits();
    // With no property the radio keeps the user's click and nothing is reread.
    if (!m_data)
        return;
    // What If is passed as 1 and Budget as 0, the same values showMode compares against.
    m_data->ChangeWhatIfMode(rbWhatIf->isChecked() ? 1 : 0);
    ShowData();
}

void TBudgetFrame::showMode()
{
    // With no property the panel shows Budget mode.
    const bool whatIf = m_data && m_data->WhatIfMode() == 1;
    QRadioButton* checked = whatIf ? rbWhatIf : rbBudget;
    // The test is true only when the data's mode differs from the radio that is checked now; focus
    // then moves to the new radio, and only while the page is visible.
    const bool changed = !checked->isChecked();
    checked->setChecked(true);
    if (changed && isVisible())
        checked->setFocus();
    // Checking a radio in code runs no click handler: colour and Accept follow here.
    QPalette palette = pnlMode->palette();
    palette.setColor(QPalette::Window, whatIf ? kWhatIfColour : kBudgetColour);
    pnlMode->setPalette(palette);
    // Accept is usable only in What If mode.
    sbAccept->setEnabled(whatIf);
}

void TBudgetFrame::ShowData()
{
    // The mode comes first, so the panel's colour and the Accept button already match the figures
    // the views are about to reread.
    showMode();
    m_propertyCosts->ShowData();
    m_closingCosts->ShowData();
    m_finance->ShowData();
    m_ongoingCosts->ShowData();
    m_summary->ShowData();
}

} // namespace pl::ui
