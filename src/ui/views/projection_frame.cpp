/*
 * Lays out the Projection page and turns a TProjectionReport into its widgets. SetData and
 * ShowData only mark the page stale. refresh, which runs at once when the page is visible or later
 * from showEvent, builds a new report into m_report and fills the assumptions panel, the three
 * grids, the notes label and the chart from it. The assumptions panel reads its settings from
 * m_report through a callback, so the panel's ShowData must run after m_report is replaced. Save
 * and Print each commit pending edits and then build their own report instead of reusing m_report.
 */
#include "ui/views/projection_frame.h"

#include "core/model/calculator_data.h"
#include "core/platform/user_prompts.h"
#include "core/reports/projection_report.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/charts/chart_view.h"
#include "ui/reports/report_printer.h"
#include "ui/views/field_panel.h"
#include "ui/views/history_save.h"
#include "ui/views/projection_assumptions_view.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_grid.h"
#include "ui/widgets/pending_edits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Year, five flows, four balances, LVR, cash invested and three verdicts; balances run
// to millions and get the wider columns, DMM takes the rest.
const QList<double> kYearShares { 0.035, 0.068, 0.068, 0.068, 0.068, 0.068, 0.085, 0.085, 0.085, 0.085, 0.048, 0.085,
    0.047, 0.047 };
// grid() makes one column more than there are shares, so these five shares give the stress grid
// six columns and the last one has no share of its own.
const QList<double> kStressShares { 0.17, 0.12, 0.18, 0.18, 0.1 };
// One share, so the return grid has two columns.
const QList<double> kReturnShares { 0.6 };

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

TFigureGrid* grid(const char* name, const QList<double>& shares, QWidget* parent)
{
    // Starts with a single row; FillReportTable sets the real row and column counts from each
    // report.
    auto* result = new TFigureGrid(1, static_cast<int>(shares.size()) + 1, parent);
    result->setObjectName(QLatin1String(name));
    result->SetColumnShares(shares);
    return result;
}

} // namespace

TProjectionFrame::TProjectionFrame(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_assumptions(new TProjectionAssumptionsView(
          services, [this] { return m_data && m_report ? &m_report->Settings : nullptr; }, this))
    , asgProjectionReturn(grid("asgProjectionReturn", kReturnShares, this))
    , lblProjectionNotes(new QLabel(this))
    , chProjection(new TChartView(this))
    , asgProjectionYears(grid("asgProjectionYears", kYearShares, this))
    , asgProjectionStress(grid("asgProjectionStress", kStressShares, this))
    , btnProjectionSave(button(QStringLiteral("&Save"), "btnProjectionSave", this))
    , btnProjectionPrint(button(QStringLiteral("&Print"), "btnProjectionPrint", this))
{
    setObjectName(QStringLiteral("ProjectionFrame"));
    setProperty("helpContext", help::Projection);
    lblProjectionNotes->setObjectName(QStringLiteral("lblProjectionNotes"));
    lblProjectionNotes->setWordWrap(true);
    lblProjectionNotes->setAccessibleName(QStringLiteral("Projection notes"));
    // Stays hidden until a report has notes.
    lblProjectionNotes->hide();
    chProjection->setObjectName(QStringLiteral("chProjection"));
    chProjection->SetPrompts(services.Prompts);
    chProjection->SetFileChooser(services.Files);
    // As wide as the page, so ten years and their amounts have room.
    chProjection->setMinimumHeight(300);
    // The chart's height does not grow with the page; spare height goes to the stretch at the
    // bottom of the layout.
    chProjection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    asgProjectionReturn->setMinimumWidth(300);

    auto* returns = new QVBoxLayout;
    returns->addWidget(asgProjectionReturn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnProjectionSave);
    buttons->addWidget(btnProjectionPrint);
    buttons->addStretch();
    returns->addLayout(buttons);
    returns->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(m_assumptions);
    top->addLayout(returns);
    top->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(lblProjectionNotes);
    layout->addWidget(asgProjectionYears);
    layout->addWidget(chProjection);
    layout->addWidget(asgProjectionStress);
    // The final stretch keeps the fixed-height grids and the chart packed at the top.
    layout->addStretch();

    connect(btnProjectionSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnProjectionPrint, &QPushButton::clicked, this, [this] { print(); });
}

TProjectionFrame::~TProjectionFrame() = default;

void TProjectionFrame::SetData(pl::TCalculatorData* property)
{
    m_data = property;
    m_assumptions->SetData(property);
    // The old report belongs to the previous property, so it is dropped before ShowData; Chart()
    // returns the empty chart until the next refresh.
    m_report.reset();
    ShowData();
}

void TProjectionFrame::SetCurrencies(const TDisplayCurrencies& currencies)
{
    // Only stored here: the amounts change when ShowData runs next.
    m_currencies = currencies;
}

THistoryDisplay TProjectionFrame::display() const
{
    return ScreenDisplay(m_currencies, m_services, m_data ? m_data->DisplayDivision() : 52);
}

void TProjectionFrame::ShowData()
{
    // A hidden page does no work now; the flag stays set until showEvent refreshes it.
    m_stale = true;
    if (isVisible())
        refresh();
}

void TProjectionFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up only if something changed while the page was hidden; showing it again with no
    // change keeps the widgets as they are.
    if (m_stale)
        refresh();
}

TProjectionReport TProjectionFrame::build() const
{
    // With no property the report is empty, so the grids and the chart clear.
    if (!m_data)
        return TProjectionReport();
    // Without a SaleTax service the report is built with no tax context; with one, the context is
    // fetched again for each build and passed by address for that call only.
    if (!m_services.SaleTax)
        return ProjectionReport(*m_data, display().Summary);
    const TProjectionTaxContext tax = m_services.SaleTax();
    return ProjectionReport(*m_data, display().Summary, &tax);
}

void TProjectionFrame::refresh()
{
    m_stale = false;
    UsePageFont(*this);
    // The report is kept so that Chart() and the panel's settings callback read the same figures
    // the page shows.
    m_report = std::make_unique<TProjectionReport>(build());
    // Must follow the reset of m_report, because the panel's placeholders come from
    // m_report->Settings.
    m_assumptions->ShowData();
    FillReportTable(*asgProjectionReturn, m_report->Return);
    FillReportTable(*asgProjectionYears, m_report->Years);
    FillReportTable(*asgProjectionStress, m_report->Stress);
    QStringList notes;
    for (const std::string& note : m_report->Notes)
        notes << toQt(note);
    lblProjectionNotes->setText(notes.join(QLatin1Char('\n')));
    // The label takes no room when there are no notes.
    lblProjectionNotes->setVisible(!notes.isEmpty());
    chProjection->SetChart(m_report->Chart);
    // Heights are fitted after filling, since fitHeight uses the new row counts.
    for (TFigureGrid* shown : { asgProjectionReturn, asgProjectionYears, asgProjectionStress })
        fitHeight(*shown);
    // Save and Print are enabled only while a property is shown; save() and print() check m_data
    // again themselves.
    for (QPushButton* command : { btnProjectionSave, btnProjectionPrint })
        command->setEnabled(m_data != nullptr);
}

void TProjectionFrame::fitHeight(TFigureGrid& shown) const
{
    // Every row shows: the page scrolls, never the grid.
    const int row = shown.fontMetrics().height() + 6;
    // Example: with a 16-pixel font height, 3 rows and a 1-pixel frame, each row is 22 and the
    // grid is 3*22+2 = 68 pixels high; an empty grid still keeps room for one row.
    shown.setFixedHeight(std::max(1, shown.rowCount()) * row + 2 * shown.frameWidth());
}

const TChartData& TProjectionFrame::Chart() const
{
    // Returned when no report has been built, so the result is always a valid reference.
    static const TChartData none;
    return m_report ? m_report->Chart : none;
}

std::string TProjectionFrame::SaveTo(const QString& fileName) const
{
    if (!m_data)
        return "No property is shown";
    // Builds a new report instead of using m_report, so the workbook follows the current data even
    // while the page is stale.
    return SaveProjectionWorkbook(fileName.toStdString(), build());
}

void TProjectionFrame::save()
{
    if (!m_data)
        return;
    // Pending edits are committed first, so a value still in a field is in the report that is
    // saved.
    CommitPendingEdits();
    AskAndSaveWorkbook(this, m_services.Prompts, m_services.Files,
        [this](const QString& fileName) { return SaveTo(fileName); },
        { "Save your projection", "The projection could not be saved." });
}

bool TProjectionFrame::PrintTo(const QString& fileName) const
{
    // Prints at high resolution into a PDF at fileName, with no dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return printPage(printer);
}

bool TProjectionFrame::printPage(QPrinter& printer) const
{
    if (!m_data)
        return false;
    // The tables come from ProjectionPrintTables rather than from the grids on screen; the chart
    // is added only when it has data.
    const TProjectionReport report = build();
    const QString title = QString::fromStdString(m_data->Title());
    TReportDocument document(QStringLiteral("Projection - ") + title);
    document.AddPage(title + QStringLiteral(" - Projection"));
    for (const TReportTable& table : ProjectionPrintTables(report))
        document.AddTable(table);
    if (report.Chart.HasData())
        document.AddChart(report.Chart);
    return document.Print(printer);
}

void TProjectionFrame::print()
{
    if (!m_data)
        return;
    CommitPendingEdits();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Cancelling the dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure is reported only when a prompts service exists; otherwise nothing is shown.
    if (!printPage(printer) && m_services.Prompts)
        m_services.Prompts->inform("Projection", "The projection could not be printed.", TUserPrompts::Kind::Error);
}

} // namespace pl::ui
