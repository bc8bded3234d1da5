/*
 * Shows a property's years as a table of budget and actuals columns chosen by two check boxes, and
 * saves or prints the same columns. ShowData rebuilds the whole table, widens columns to minimum
 * widths, then fitRows spreads the grid's height over the rows. The event filter repeats fitRows
 * on every resize of the grid. Saving runs AskAndSaveWorkbook with SaveTo as the writer. Printing
 * builds a report of the table plus the property charts on a second page, to a chosen printer or a
 * PDF file. SetCurrencies only stores the currencies until the next rebuild, save or print.
 */
#include "ui/views/history_performance_view.h"

#include "core/model/calculator_data.h"
#include "core/platform/user_prompts.h"
#include "core/reports/history_performance.h"
#include "core/reports/history_workbook.h"
#include "core/reports/property_charts.h"
#include "qtcommon/help_viewer.h"
#include "ui/reports/report_printer.h"
#include "ui/views/field_panel.h"
#include "ui/views/history_save.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// The default row height and, in fitRows, the cap on every row.
constexpr int kRowHeight = 35;
constexpr int kValueWidth = 110;
constexpr int kLabelWidth = 170;

} // namespace

THistoryPerformanceView::THistoryPerformanceView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , cbShowBudget(new QCheckBox(QStringLiteral("Show Budget"), this))
    , cbShowActuals(new QCheckBox(QStringLiteral("Show Actuals"), this))
    , btnPrint(new QPushButton(QStringLiteral("&Print"), this))
    , btnSave(new QPushButton(QStringLiteral("&Save"), this))
    , asgHistoryPerformance(new QTableWidget(this))
{
    setObjectName(QStringLiteral("HistoryPerformanceFrame"));
    setProperty("helpContext", help::HistoryPerformance);
    cbShowBudget->setObjectName(QStringLiteral("cbShowBudget"));
    cbShowActuals->setObjectName(QStringLiteral("cbShowActuals"));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnPrint->setAccessibleName(QStringLiteral("Print the performance"));
    btnSave->setAccessibleName(QStringLiteral("Save the performance"));
    cbShowBudget->setChecked(true);
    cbShowActuals->setChecked(true);
    auto* top = new QHBoxLayout;
    top->addWidget(cbShowBudget);
    top->addWidget(cbShowActuals);
    top->addStretch();
    top->addWidget(btnPrint);
    top->addWidget(btnSave);

    auto& grid = *asgHistoryPerformance;
    grid.setObjectName(QStringLiteral("asgHistoryPerformance"));
    // Lets this view see the grid's resize events for fitRows.
    grid.installEventFilter(this);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid.horizontalHeader()->setDefaultSectionSize(kValueWidth);
    // Rows shrink to fit the height instead of scrolling, down to the text height.
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setSelectionMode(QAbstractItemView::NoSelection);
    // The grid only displays: no selection, and Tab skips it.
    grid.setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(asgHistoryPerformance, 1);

    // Each box passes itself first, so boxChanged knows which one changed.
    connect(cbShowBudget, &QCheckBox::toggled, this, [this] { boxChanged(cbShowBudget, cbShowActuals); });
    connect(cbShowActuals, &QCheckBox::toggled, this, [this] { boxChanged(cbShowActuals, cbShowBudget); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { print(); });
}

void THistoryPerformanceView::SetData(pl::TCalculatorData* property)
{
    m_data = property;
    ShowData();
}

void THistoryPerformanceView::SetCurrencies(const TDisplayCurrencies& currencies)
{
    m_currencies = currencies;
}

THistoryDisplay THistoryPerformanceView::display() const
{
    // The table always uses 52 periods per year, unlike the charts, which use the property's
    // display division.
    return ScreenDisplay(m_currencies, m_services, 52);
}

void THistoryPerformanceView::boxChanged(QCheckBox* changed, QCheckBox* other)
{
    if (!changed->isChecked() && !other->isChecked()) {
        // The other box's own change rebuilds the columns.
        QSignalBlocker quiet(other);
        other->setChecked(true);
    }
    // One rebuild here, with at least one box checked.
    ShowData();
}

void THistoryPerformanceView::ShowData()
{
    // The font is set before filling, so the column widths below are measured in it.
    UsePageFont(*this);
    auto& grid = *asgHistoryPerformance;
    // No property empties the table.
    if (!m_data) {
        grid.setRowCount(0);
        grid.setColumnCount(0);
        return;
    }
    FillReportTable(grid,
        PerformanceTable(
            PerformanceColumns(*m_data, cbShowBudget->isChecked(), cbShowActuals->isChecked(), display())));
    // The columns are as wide as their widest text, and no narrower than the widths the
    // page was drawn for.
    grid.resizeColumnsToContents();
    // A value column whose text needs 80 pixels becomes 110; column 0 gets at least 170; wider
    // contents keep their width.
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnWidth(column, std::max(grid.columnWidth(column), column == 0 ? kLabelWidth : kValueWidth));
    fitRows();
}

void THistoryPerformanceView::fitRows()
{
    // The rows share the grid's height as it is now, none lower than the text.
    auto& grid = *asgHistoryPerformance;
    const int height = grid.viewport()->height();
    // A 500-pixel viewport over 20 rows gives 25 each, unless the text needs more. Over 5 rows the
    // 100 is capped at 35 below. max(1, ...) avoids dividing by zero rows.
    const int row = std::max(grid.fontMetrics().height() + 4, height / std::max(1, grid.rowCount()));
    for (int index = 0; index < grid.rowCount(); ++index)
        grid.setRowHeight(index, std::min(row, kRowHeight));
}

bool THistoryPerformanceView::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's height is known only once the page shows, and changes with the window.
    if (watched == asgHistoryPerformance && event->type() == QEvent::Resize)
        fitRows();
    return QWidget::eventFilter(watched, event);
}

std::string THistoryPerformanceView::SaveTo(const QString& fileName) const
{
    // Reported as error text, since an empty result means success.
    if (!m_data)
        return "No property is shown";
    return SavePerformanceWorkbook(
        fileName.toStdString(), *m_data, cbShowBudget->isChecked(), cbShowActuals->isChecked(), display());
}

void THistoryPerformanceView::save()
{
    // Without a property, save and print do nothing.
    if (!m_data)
        return;
    // The writer reads the check boxes when it runs, so the file holds the columns as then chosen.
    AskAndSaveWorkbook(
        this, m_services.Prompts, m_services.Files, [this](const QString& fileName) { return SaveTo(fileName); });
}

bool THistoryPerformanceView::printOn(QPrinter& printer) const
{
    if (!m_data)
        return false;
    // The same title names the document and its first page.
    const QString title = QStringLiteral("History Performance - ") + QString::fromStdString(m_data->Title());
    TReportDocument document(title);
    document.AddPage(title);
    document.AddTable(PerformanceTable(
        PerformanceColumns(*m_data, cbShowBudget->isChecked(), cbShowActuals->isChecked(), display())));
    // The charts of the years follow on a page of their own.
    document.AddPage(QStringLiteral("Charts - ") + QString::fromStdString(m_data->Title()));
    // The charts use the property's display division, unlike the table's fixed 52.
    for (const TChartData& chart :
        PropertyCharts(*m_data, ScreenDisplay(m_currencies, m_services, m_data->DisplayDivision())))
        document.AddChart(chart);
    return document.Print(printer);
}

bool THistoryPerformanceView::PrintTo(const QString& fileName) const
{
    // PrintTo writes a PDF to fileName without a dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return printOn(printer);
}

void THistoryPerformanceView::print()
{
    if (!m_data)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // A cancelled dialog prints and reports nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure is reported only when prompts are available; otherwise it passes silently.
    if (!printOn(printer) && m_services.Prompts)
        m_services.Prompts->inform(
            "History Performance", "The history could not be printed.", TUserPrompts::Kind::Error);
}

} // namespace pl::ui
