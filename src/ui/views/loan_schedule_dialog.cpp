/*
 * Builds and runs the Loan Schedule dialog for one property's main or equity loan. The constructor
 * creates and lays out the widgets, wires them, then fills the events and the schedule. refresh
 * rebuilds the whole TLoanScheduleReport from the property, the loan chosen, the first month and
 * the current display, then fills the four grids and the chart from it. Event edits go from the
 * fields through readEvent into a changed copy of the plan, which storePlan writes back into the
 * property before the list and schedule are redrawn. The start date and interest-only years reach
 * the property only through CommitPending, which runs on their edits, and through
 * CommitPendingEdits before a loan switch, close, print or save.
 */
#include "ui/views/loan_schedule_dialog.h"

#include "core/model/calculator_data.h"
#include "core/reports/loan_schedule_report.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/charts/chart_view.h"
#include "ui/reports/report_preview.h"
#include "ui/views/field_panel.h"
#include "ui/views/history_save.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/number_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace pl::ui {

namespace {

// The grid's rows all show: the box around it scrolls, never the grid.
void fitHeight(TFigureGrid& grid)
{
    // Font height plus 6 pixels per row; with a 16-pixel font a 10-row grid with a 1-pixel frame
    // gets 10 * 22 + 2 = 222 pixels. An empty grid still keeps the height of one row.
    const int row = grid.fontMetrics().height() + 6;
    grid.setFixedHeight(std::max(1, grid.rowCount()) * row + 2 * grid.frameWidth());
}

// Starts with one row and two columns. The object name lets the grid be found by name, and spoken
// is what a screen reader announces.
TFigureGrid* grid(const char* name, const QString& spoken, QWidget* parent)
{
    auto* result = new TFigureGrid(1, 2, parent);
    result->setObjectName(QLatin1String(name));
    result->setAccessibleName(spoken);
    return result;
}

QLineEdit* dateEdit(const char* name, const QString& spoken, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(spoken);
    edit->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    // Room for the date and the calendar button.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    return edit;
}

QString dateText(TDate date)
{
    return toQt(dateToText(date));
}

// The date typed: 0 when empty, nullopt when it is not a date.
std::optional<TDate> typedDate(const QLineEdit& edit)
{
    // Trimmed, so a field holding only spaces counts as empty rather than as a bad date.
    const std::string text = fromQt(edit.text().trimmed());
    if (text.empty())
        return TDate(0);
    TDate date = 0;
    // Empty and invalid must stay apart: callers allow 0 for optional dates but refuse nullopt.
    if (!tryParseDateText(text, date))
        return std::nullopt;
    return date;
}

} // namespace

// The initializer list follows the members' declared order, which is the order C++ builds them in.
// Every widget gets this as its parent, so Qt deletes them with the dialog.
TFormLoanSchedule::TFormLoanSchedule(TCalculatorData& property, TScheduleLoan which, int32_t firstMonth,
    std::function<THistoryDisplay()> display, const TViewServices& services, QWidget* parent)
    : QDialog(parent)
    , m_property(property)
    , m_firstMonth(firstMonth)
    , m_display(std::move(display))
    , m_services(services)
    , m_report(std::make_unique<TLoanScheduleReport>())
    , cbLoanScheduleLoan(new QComboBox(this))
    , lblLoanScheduleProblem(new QLabel(this))
    , asgLoanScheduleTotals(grid("asgLoanScheduleTotals", QStringLiteral("Loan totals"), this))
    , asgLoanScheduleSavings(grid("asgLoanScheduleSavings", QStringLiteral("Loan savings"), this))
    , chLoanSchedule(new TChartView(this))
    , pcLoanSchedule(new QTabWidget(this))
    , sbLoanScheduleRepayments(new QScrollArea(this))
    , asgLoanScheduleRepayments(grid("asgLoanScheduleRepayments", QStringLiteral("Loan repayments"), this))
    , sbLoanScheduleBudgetYear(new QScrollArea(this))
    , asgLoanScheduleBudgetYear(
          grid("asgLoanScheduleBudgetYear", QStringLiteral("The budget year beside the schedule"), this))
    , editLoanStartDate(dateEdit("editLoanStartDate", QStringLiteral("Loan start date"), this))
    , seLoanInterestOnlyYears(new QSpinBox(this))
    , lvLoanEvents(new QTableWidget(0, 4, this))
    , cbLoanEventKind(new QComboBox(this))
    , editLoanEventDate(dateEdit("editLoanEventDate", QStringLiteral("Event date"), this))
    , editLoanEventAmount(new TNumberEdit({ .AllowNegative = true }, this))
    , cbLoanEventKeepRepayment(new QCheckBox(QStringLiteral("&Keep the repayment"), this))
    , editLoanEventUntil(dateEdit("editLoanEventUntil", QStringLiteral("Recurring extra paid until"), this))
    , lblLoanEventProblem(new QLabel(this))
    , btnLoanEventAdd(DialogButton("btnLoanEventAdd", "&Add", this))
    , btnLoanEventChange(DialogButton("btnLoanEventChange", "C&hange", this))
    , btnLoanEventDelete(DialogButton("btnLoanEventDelete", "&Delete", this))
    , btnLoanSchedulePrint(DialogButton("btnLoanSchedulePrint", "&Print...", this))
    , btnLoanScheduleSave(DialogButton("btnLoanScheduleSave", "&Save...", this))
    , btnLoanScheduleClose(DialogButton("btnLoanScheduleClose", "Close", this))
{
    setObjectName(QStringLiteral("FormLoanSchedule"));
    setWindowTitle(QStringLiteral("Loan Schedule"));
    SetHelpContext(*this, help::LoanSchedule);

    cbLoanScheduleLoan->setObjectName(QStringLiteral("cbLoanScheduleLoan"));
    cbLoanScheduleLoan->setAccessibleName(QStringLiteral("Loan scheduled"));
    // Index 0 is the main loan and 1 the equity loan. Loan(), SetLoan and the constructor all rely
    // on this order.
    cbLoanScheduleLoan->addItems({ QStringLiteral("Main loan"), QStringLiteral("Equity loan") });
    lblLoanScheduleProblem->setObjectName(QStringLiteral("lblLoanScheduleProblem"));
    lblLoanScheduleProblem->setWordWrap(true);
    lblLoanScheduleProblem->setStyleSheet(QStringLiteral("color: #B00000;"));
    // Stays hidden until refresh finds a problem text in the report.
    lblLoanScheduleProblem->hide();
    chLoanSchedule->setObjectName(QStringLiteral("chLoanSchedule"));
    chLoanSchedule->setAccessibleName(QStringLiteral("Loan balance chart"));
    chLoanSchedule->SetPrompts(services.Prompts);
    chLoanSchedule->SetFileChooser(services.Files);
    // Room for the title, the axes' labels and the legend above a plot that reads.
    chLoanSchedule->setMinimumHeight(260);
    // The repayments run to hundreds of rows: the box scrolls them and takes the keys.
    sbLoanScheduleRepayments->setObjectName(QStringLiteral("sbLoanScheduleRepayments"));
    sbLoanScheduleRepayments->setAccessibleName(QStringLiteral("Loan repayments"));
    // The grid keeps a fixed height from fitHeight, so resizing the box scrolls it vertically
    // instead of squeezing it.
    sbLoanScheduleRepayments->setWidgetResizable(true);
    sbLoanScheduleRepayments->setFocusPolicy(Qt::StrongFocus);
    // Narrower than its amounts need, it scrolls them rather than cut them.
    sbLoanScheduleRepayments->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sbLoanScheduleRepayments->setWidget(asgLoanScheduleRepayments);
    sbLoanScheduleRepayments->setMinimumHeight(200);
    sbLoanScheduleBudgetYear->setObjectName(QStringLiteral("sbLoanScheduleBudgetYear"));
    sbLoanScheduleBudgetYear->setAccessibleName(QStringLiteral("The budget year beside the schedule"));
    sbLoanScheduleBudgetYear->setWidgetResizable(true);
    sbLoanScheduleBudgetYear->setFocusPolicy(Qt::StrongFocus);
    sbLoanScheduleBudgetYear->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    {
        // The comparison keeps its height at the top of its page.
        auto* page = new QWidget(sbLoanScheduleBudgetYear);
        auto* column = new QVBoxLayout(page);
        column->addWidget(asgLoanScheduleBudgetYear);
        // The stretch under the grid takes any spare height, so the grid stays at the top of the
        // page instead of being spread.
        column->addStretch(1);
        sbLoanScheduleBudgetYear->setWidget(page);
    }
    pcLoanSchedule->setObjectName(QStringLiteral("pcLoanSchedule"));
    pcLoanSchedule->setAccessibleName(QStringLiteral("Repayments and budget year"));
    pcLoanSchedule->addTab(sbLoanScheduleRepayments, QStringLiteral("Repa&yments"));
    pcLoanSchedule->addTab(sbLoanScheduleBudgetYear, QStringLiteral("&Budget year"));
    // Tab 1 is the budget year page added just above.
    pcLoanSchedule->setTabToolTip(1, QStringLiteral("The budget's interest and principal beside the schedule's"));

    seLoanInterestOnlyYears->setObjectName(QStringLiteral("seLoanInterestOnlyYears"));
    seLoanInterestOnlyYears->setAccessibleName(QStringLiteral("Interest-only years at the start of the loan"));
    // The years can run from 0 to 100.
    seLoanInterestOnlyYears->setRange(0, 100);
    editLoanStartDate->setToolTip(QStringLiteral("Empty: the purchase settlement date"));
    lvLoanEvents->setObjectName(QStringLiteral("lvLoanEvents"));
    lvLoanEvents->setAccessibleName(QStringLiteral("Loan events"));
    lvLoanEvents->setHorizontalHeaderLabels(
        { QStringLiteral("Event"), QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Note") });
    lvLoanEvents->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvLoanEvents->horizontalHeader()->setStretchLastSection(true);
    lvLoanEvents->verticalHeader()->hide();
    lvLoanEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLoanEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows cannot be edited in place; an event changes only through the fields below and Change.
    lvLoanEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list rather than moving from cell to cell, so keyboard users can reach the
    // fields.
    lvLoanEvents->setTabKeyNavigation(false);
    lvLoanEvents->setMinimumHeight(70);
    cbLoanEventKind->setObjectName(QStringLiteral("cbLoanEventKind"));
    cbLoanEventKind->setAccessibleName(QStringLiteral("Event kind"));
    // The combo index equals the TLoanEventKind value; readEvent and showSelectedEvent cast
    // between the two, so the items must stay in kind order.
    for (uint8_t kind = 0; kind < LoanEventKindCount; ++kind)
        cbLoanEventKind->addItem(toQt(LoanEventKindCaption(static_cast<TLoanEventKind>(kind))));
    editLoanEventAmount->setObjectName(QStringLiteral("editLoanEventAmount"));
    editLoanEventAmount->setAlignment(Qt::AlignRight);
    editLoanEventAmount->SetKeypad(services.UseKeypad);
    cbLoanEventKeepRepayment->setObjectName(QStringLiteral("cbLoanEventKeepRepayment"));
    cbLoanEventKeepRepayment->setAccessibleName(QStringLiteral("Keep the repayment after the rate change"));
    lblLoanEventProblem->setObjectName(QStringLiteral("lblLoanEventProblem"));
    lblLoanEventProblem->setWordWrap(true);
    lblLoanEventProblem->setStyleSheet(QStringLiteral("color: #B00000;"));
    lblLoanEventProblem->hide();
    btnLoanEventAdd->setAccessibleName(QStringLiteral("Add the event"));
    btnLoanEventChange->setAccessibleName(QStringLiteral("Change the selected event"));
    btnLoanEventDelete->setAccessibleName(QStringLiteral("Delete the selected event"));
    btnLoanSchedulePrint->setAccessibleName(QStringLiteral("Print the loan schedule"));
    btnLoanScheduleSave->setAccessibleName(QStringLiteral("Save the loan schedule as a workbook"));
    btnLoanScheduleClose->setAccessibleName(QStringLiteral("Close the loan schedule"));

    // The buddy makes the label's & mnemonic move focus to its field.
    const auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("&Loan"), cbLoanScheduleLoan));
    top->addWidget(cbLoanScheduleLoan);
    top->addStretch(1);
    top->addWidget(btnLoanSchedulePrint);
    top->addWidget(btnLoanScheduleSave);
    top->addWidget(btnLoanScheduleClose);

    auto* plan = new QFormLayout;
    plan->addRow(caption(QStringLiteral("S&tart date"), editLoanStartDate), editLoanStartDate);
    plan->addRow(caption(QStringLiteral("&Interest-only years"), seLoanInterestOnlyYears), seLoanInterestOnlyYears);
    auto* fields = new QFormLayout;
    fields->addRow(caption(QStringLiteral("&Kind"), cbLoanEventKind), cbLoanEventKind);
    fields->addRow(caption(QStringLiteral("Dat&e"), editLoanEventDate), editLoanEventDate);
    // Named so showEventKind can find this label and change it to the rate caption.
    auto* amountCaption = caption(QStringLiteral("A&mount"), editLoanEventAmount);
    amountCaption->setObjectName(QStringLiteral("lblLoanEventAmount"));
    fields->addRow(amountCaption, editLoanEventAmount);
    // The checkbox carries its own text, so its row has no caption.
    fields->addRow(QString(), cbLoanEventKeepRepayment);
    fields->addRow(caption(QStringLiteral("&Until"), editLoanEventUntil), editLoanEventUntil);
    auto* eventButtons = new QHBoxLayout;
    eventButtons->addWidget(btnLoanEventAdd);
    eventButtons->addWidget(btnLoanEventChange);
    eventButtons->addWidget(btnLoanEventDelete);
    eventButtons->addStretch(1);
    auto* events = new QGroupBox(QStringLiteral("Events of the loan"), this);
    events->setObjectName(QStringLiteral("gbLoanEvents"));
    events->setMinimumWidth(360);
    auto* eventsLayout = new QVBoxLayout(events);
    eventsLayout->addLayout(plan);
    eventsLayout->addWidget(caption(QStringLiteral("E&vents"), lvLoanEvents));
    eventsLayout->addWidget(lvLoanEvents, 1);
    eventsLayout->addLayout(fields);
    eventsLayout->addWidget(lblLoanEventProblem);
    eventsLayout->addLayout(eventButtons);

    // The totals over the savings beside the chart above (the savings' sentence beside
    // the totals would make the dialog wider than a small screen); the events beside
    // the repayments.
    auto* figures = new QHBoxLayout;
    auto* numbers = new QVBoxLayout;
    numbers->addWidget(asgLoanScheduleTotals);
    numbers->addWidget(asgLoanScheduleSavings);
    numbers->addStretch(1);
    figures->addLayout(numbers);
    figures->addWidget(chLoanSchedule, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(events);
    body->addWidget(pcLoanSchedule, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblLoanScheduleProblem);
    layout->addLayout(figures);
    layout->addLayout(body, 1);
    // As tall as the screen allows up to 760 pixels: the chart takes what is spare.
    const QScreen* shown = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 700);
    // On a 1366 by 768 screen this is 1000 by 720. On 1920 by 1080 the height caps at 760. On 800
    // by 600 it is 784 by 600, because 600 is the least height allowed.
    resize(std::min(1000, room.width() - 16), std::clamp(room.height() - 48, 600, 760));

    // Refusals are dropped here: a bad start date is simply left unwritten until a full
    // CommitPendingEdits reports it.
    const auto commit = [this] {
        std::vector<TRefusedEdit> refused;
        CommitPending(refused);
    };
    // Only the start date commits after a calendar choice; the event dates are read only when Add
    // or Change is pressed.
    AddDateFieldCalendar(*editLoanStartDate, m_services.Calendar, commit);
    AddDateFieldCalendar(*editLoanEventDate, m_services.Calendar);
    AddDateFieldCalendar(*editLoanEventUntil, m_services.Calendar);

    // Set before any fill, because plan() and refresh read the loan from this combo.
    ShowComboIndex(*cbLoanScheduleLoan, which == slEquity ? 1 : 0);
    // activated fires only on a user choice, so SetLoan's own ShowComboIndex does not run this
    // twice.
    connect(cbLoanScheduleLoan, &QComboBox::activated, this, [this] {
        // Commits typed plan fields into the loan being left, before plan() starts reading the new
        // one.
        CommitPendingEdits();
        showEvents();
        refresh();
    });
    connect(editLoanStartDate, &QLineEdit::editingFinished, this, commit);
    // Each spin step commits, which stores the plan and rebuilds the schedule.
    connect(seLoanInterestOnlyYears, &QSpinBox::valueChanged, this, commit);
    connect(lvLoanEvents, &QTableWidget::itemSelectionChanged, this, [this] { showSelectedEvent(); });
    connect(cbLoanEventKind, &QComboBox::currentIndexChanged, this, [this] { showEventKind(); });
    connect(btnLoanEventAdd, &QPushButton::clicked, this, [this] { addEvent(); });
    connect(btnLoanEventChange, &QPushButton::clicked, this, [this] { changeEvent(); });
    connect(btnLoanEventDelete, &QPushButton::clicked, this, [this] { deleteEvent(); });
    connect(btnLoanSchedulePrint, &QPushButton::clicked, this, [this] { print(); });
    connect(btnLoanScheduleSave, &QPushButton::clicked, this, [this] { save(); });
    // Close goes through accept and so through done, which commits pending edits.
    connect(btnLoanScheduleClose, &QPushButton::clicked, this, &QDialog::accept);

    // The list and fields first, then the kind-dependent captions, then the report.
    showEvents();
    showEventKind();
    refresh();
}

TFormLoanSchedule::~TFormLoanSchedule() = default;

TScheduleLoan TFormLoanSchedule::Loan() const
{
    // Any index other than 1, including -1 for no choice, means the main loan.
    return cbLoanScheduleLoan->currentIndex() == 1 ? slEquity : slMain;
}

void TFormLoanSchedule::SetLoan(TScheduleLoan which)
{
    // Commits into the loan shown now, before the combo switches.
    CommitPendingEdits();
    ShowComboIndex(*cbLoanScheduleLoan, which == slEquity ? 1 : 0);
    showEvents();
    refresh();
}

const TLoanPlan& TFormLoanSchedule::plan() const
{
    // Callers copy this plan before editing it and then hand the copy to storePlan.
    return Loan() == slEquity ? m_property.LoanEvents().Equity : m_property.LoanEvents().Main;
}

void TFormLoanSchedule::storePlan(const TLoanPlan& plan)
{
    // Copies both loans' plans and replaces only the shown one, so the other loan's events survive
    // the SetLoanEvents write.
    TLoanEvents events = m_property.LoanEvents();
    (Loan() == slEquity ? events.Equity : events.Main) = plan;
    m_property.SetLoanEvents(events);
    // Redraws the list from the stored plan, then rebuilds the schedule from it.
    showEvents();
    refresh();
}

void TFormLoanSchedule::refresh()
{
    *m_report = LoanScheduleReport(m_property, Loan(), m_firstMonth, m_display());
    lblLoanScheduleProblem->setText(toQt(m_report->Problem));
    lblLoanScheduleProblem->setVisible(!m_report->Problem.empty());
    FillReportTable(*asgLoanScheduleTotals, m_report->Totals);
    FillReportTable(*asgLoanScheduleSavings, m_report->Savings);
    FillReportTable(*asgLoanScheduleRepayments, m_report->Repayments);
    FillReportTable(*asgLoanScheduleBudgetYear, m_report->BudgetYear);
    // First fit, which shows sensible sizes before the queued pass below.
    fitGrids();
    // Again once the fill's columns are fitted and the dialog's font is in place.
    QMetaObject::invokeMethod(
        this, [this] { fitGrids(); }, Qt::QueuedConnection);
    // The chart comes last, from the same report as the grids.
    chLoanSchedule->SetChart(m_report->Chart);
}

void TFormLoanSchedule::fitGrids()
{
    for (TFigureGrid* shown :
        { asgLoanScheduleTotals, asgLoanScheduleSavings, asgLoanScheduleRepayments, asgLoanScheduleBudgetYear })
        fitHeight(*shown);
    // The totals, savings and budget year as wide as their texts; the repayments at
    // least so wide, their box scrolling sideways when it is narrower.
    for (TFigureGrid* shown : { asgLoanScheduleTotals, asgLoanScheduleSavings, asgLoanScheduleBudgetYear })
        shown->setFixedWidth(shown->minimumSizeHint().width());
    // Only a minimum width here, so the resizable scroll box may widen the repayments grid but
    // never narrow it below its text.
    asgLoanScheduleRepayments->setMinimumWidth(asgLoanScheduleRepayments->minimumSizeHint().width());
}

void TFormLoanSchedule::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fits again once the dialog is shown, since sizes measured before that can differ.
    fitGrids();
}

void TFormLoanSchedule::showEvents()
{
    const TLoanPlan& shown = plan();
    // Without the blocker, setValue would fire valueChanged, commit, store and call showEvents
    // again from inside itself.
    const QSignalBlocker quietYears(seLoanInterestOnlyYears);
    editLoanStartDate->setText(dateText(shown.StartDate));
    seLoanInterestOnlyYears->setValue(shown.InterestOnlyYears);
    // The selected row is remembered by position and restored by position after the rebuild.
    const int selected = selectedEvent();
    // Blocks itemSelectionChanged during the rebuild, so showSelectedEvent does not overwrite
    // fields the user is typing in.
    const QSignalBlocker quietList(lvLoanEvents);
    const TReportTable rows = LoanEventsTable(shown, m_display());
    lvLoanEvents->setRowCount(static_cast<int>(rows.Rows.size()));
    for (int r = 0; r < lvLoanEvents->rowCount(); ++r) {
        const TReportRow& row = rows.Rows[static_cast<size_t>(r)];
        // Cells beyond the list's four columns are dropped.
        for (int c = 0; c < static_cast<int>(row.size()) && c < lvLoanEvents->columnCount(); ++c) {
            const TReportCell& cell = row[static_cast<size_t>(c)];
            auto* item = new QTableWidgetItem(toQt(cell.Text));
            item->setTextAlignment((cell.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (cell.Red)
                item->setForeground(QColor(Qt::red));
            lvLoanEvents->setItem(r, c, item);
        }
    }
    // The reselection happens under the blocker, so the fields keep what they hold.
    if (selected >= 0 && selected < lvLoanEvents->rowCount())
        lvLoanEvents->selectRow(selected);
    else
        lvLoanEvents->clearSelection();
    btnLoanEventChange->setEnabled(selectedEvent() >= 0);
    btnLoanEventDelete->setEnabled(selectedEvent() >= 0);
}

int TFormLoanSchedule::selectedEvent() const
{
    const QList<QTableWidgetSelectionRange> ranges = lvLoanEvents->selectedRanges();
    // Single selection means at most one range; -1 when nothing is selected.
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void TFormLoanSchedule::showSelectedEvent()
{
    const int index = selectedEvent();
    btnLoanEventChange->setEnabled(index >= 0);
    btnLoanEventDelete->setEnabled(index >= 0);
    lblLoanEventProblem->hide();
    // The list row may not match an event of the plan; the fields are then left as they are.
    if (index < 0 || static_cast<size_t>(index) >= plan().Events.size())
        return;
    const TLoanEvent& e = plan().Events[static_cast<size_t>(index)];
    // Setting the kind fires currentIndexChanged, so showEventKind relabels the amount field
    // before its value is set.
    cbLoanEventKind->setCurrentIndex(e.Kind);
    editLoanEventDate->setText(dateText(e.Date));
    editLoanEventAmount->SetValue(e.Amount);
    cbLoanEventKeepRepayment->setChecked(e.KeepRepayment);
    editLoanEventUntil->setText(dateText(e.Until));
}

void TFormLoanSchedule::showEventKind()
{
    const auto kind = static_cast<TLoanEventKind>(cbLoanEventKind->currentIndex());
    auto* amountCaption = findChild<QLabel*>(QStringLiteral("lblLoanEventAmount"));
    const bool rate = kind == leRateChange;
    // The label is looked up by the name the constructor gave it, and nothing changes if it is not
    // found.
    if (amountCaption)
        amountCaption->setText(rate ? QStringLiteral("&Rate (%)") : QStringLiteral("A&mount"));
    editLoanEventAmount->setAccessibleName(
        rate ? QStringLiteral("Event rate in percent") : QStringLiteral("Event amount"));
    // A rate has no currency symbol; other kinds show the display's base symbol.
    editLoanEventAmount->SetCurrencySymbol(rate ? std::string() : m_display().BaseSymbol);
    cbLoanEventKeepRepayment->setEnabled(rate);
    // Until applies only to a recurring extra, and Keep the repayment only to a rate change.
    editLoanEventUntil->setEnabled(kind == leRecurringExtra);
}

bool TFormLoanSchedule::readEvent(TLoanEvent& event)
{
    // Shows the reason, focuses the field and returns false, so only the first failing field is
    // reported.
    const auto refuse = [this](const QString& why, QWidget* field) {
        lblLoanEventProblem->setText(why);
        lblLoanEventProblem->show();
        field->setFocus();
        return false;
    };
    const auto date = typedDate(*editLoanEventDate);
    // The event date is required: an empty field (0) is refused just as a bad date is.
    if (!date || *date == 0)
        return refuse(QStringLiteral("The event needs a date, as dd/mm/yyyy."), editLoanEventDate);
    const TNumberInput amount = editLoanEventAmount->Input();
    // Value is empty when the text is not a number.
    if (!amount.Value)
        return refuse(QStringLiteral("The amount must be a number."), editLoanEventAmount);
    const auto until = typedDate(*editLoanEventUntil);
    // Until may be empty (0) but not a bad date.
    if (!until)
        return refuse(QStringLiteral("The last date must be a date, as dd/mm/yyyy, or empty."), editLoanEventUntil);
    event.Kind = static_cast<TLoanEventKind>(cbLoanEventKind->currentIndex());
    event.Date = *date;
    event.Amount = amount.Or(Currency());
    // Fields that do not apply to the kind are cleared, so leftovers from an earlier event are not
    // stored.
    event.KeepRepayment = event.Kind == leRateChange && cbLoanEventKeepRepayment->isChecked();
    event.Until = event.Kind == leRecurringExtra ? *until : 0;
    // Valid checks the amount's range for each kind; the message follows the kind, with any kind
    // other than a rate change or offset balance told its amount must be above nothing.
    if (!event.Valid())
        return refuse(event.Kind == leRateChange ? QStringLiteral("The rate must be above -100 % and at most 1000 %.")
                : event.Kind == leOffsetBalance  ? QStringLiteral("The offset balance cannot be below nothing.")
                                                 : QStringLiteral("The amount must be more than nothing."),
            editLoanEventAmount);
    lblLoanEventProblem->hide();
    return true;
}

void TFormLoanSchedule::addEvent()
{
    TLoanEvent event;
    if (!readEvent(event))
        return;
    TLoanPlan changed = plan();
    changed.Events.push_back(event);
    storePlan(changed);
    // After storePlan's rebuild the new event is the last row. Selecting it here, with no blocker,
    // fires showSelectedEvent and reloads the fields from it.
    lvLoanEvents->selectRow(lvLoanEvents->rowCount() - 1);
}

void TFormLoanSchedule::changeEvent()
{
    const int index = selectedEvent();
    TLoanEvent event;
    // The index is checked before readEvent, so an out-of-range row shows no refusal.
    if (index < 0 || static_cast<size_t>(index) >= plan().Events.size() || !readEvent(event))
        return;
    TLoanPlan changed = plan();
    changed.Events[static_cast<size_t>(index)] = event;
    storePlan(changed);
}

void TFormLoanSchedule::deleteEvent()
{
    const int index = selectedEvent();
    if (index < 0 || static_cast<size_t>(index) >= plan().Events.size())
        return;
    TLoanPlan changed = plan();
    changed.Events.erase(changed.Events.begin() + index);
    // Clears the selection first, so showEvents does not select the same position, which now holds
    // the next event.
    lvLoanEvents->clearSelection();
    storePlan(changed);
}

void TFormLoanSchedule::CommitPending(std::vector<TRefusedEdit>& refused)
{
    TLoanPlan changed = plan();
    const auto start = typedDate(*editLoanStartDate);
    // An empty field stores 0. A bad date keeps the old start date and adds a refusal, while the
    // years are still written.
    if (start)
        changed.StartDate = *start;
    else
        refused.push_back({ "Loan start date",
            "\"" + fromQt(editLoanStartDate->text()) + "\" is not a date: type it as dd/mm/yyyy." });
    changed.InterestOnlyYears = seLoanInterestOnlyYears->value();
    // Stores only on a real change, so commits with nothing new do not rebuild the schedule.
    if (changed != plan())
        storePlan(changed);
}

void TFormLoanSchedule::done(int result)
{
    (void)CommitPendingEdits();
    // Closes whatever CommitPendingEdits returned; a refused start date is not kept.
    QDialog::done(result);
}

std::string TFormLoanSchedule::SaveTo(const QString& fileName) const
{
    // Writes m_report, the schedule as last refreshed, which is why save commits first.
    return SaveLoanScheduleWorkbook(fileName.toStdString(), *m_report);
}

void TFormLoanSchedule::save()
{
    (void)CommitPendingEdits();
    // SaveTo's empty result means success; otherwise its text is the reason for the failure.
    AskAndSaveWorkbook(this, m_services.Prompts, m_services.Files,
        [this](const QString& fileName) { return SaveTo(fileName); },
        { "Save your loan schedule", "The loan schedule could not be saved." });
}

void TFormLoanSchedule::print()
{
    (void)CommitPendingEdits();
    // The print report is built from the property, the loan shown and the report as last
    // refreshed.
    ShowReport(this, LoanSchedulePrintReport(m_property, Loan(), *m_report), m_services.Prompts, m_services.Files);
}

} // namespace pl::ui
