/*
 * Shows one history year of a TCalculatorData at a time. A combo box lists the entries of
 * HistoryEntries, and fill draws the chosen entry into a fixed report grid and an actuals-details
 * table. Each combo item carries its entry's ID as data, and m_shownID keeps that ID across
 * rebuilds: listYears reselects the matching row, or falls back to row 0. Save goes through
 * AskAndSaveWorkbook into SaveTo. Print asks for years with THistoryPrintDialog, then for a
 * printer, and printYears adds one page per chosen year. fitDetails recomputes the details columns
 * after each fill and on every resize of that table.
 */
#include "ui/views/history_selection_view.h"

#include "core/model/calculator_data.h"
#include "core/platform/user_prompts.h"
#include "core/reports/history_workbook.h"
#include "qtcommon/help_viewer.h"
#include "ui/reports/report_printer.h"
#include "ui/views/field_panel.h"
#include "ui/views/history_print_dialog.h"
#include "ui/views/history_save.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/figure_grid.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// The size the report grid is built with; fill also paints this many columns of the separator row.
constexpr int kReportRows = 33;
constexpr int kReportColumns = 9;
const QColor kSeparatorColour(0x84, 0x84, 0xFF);

// Creates a captioned, named button parented to the view, so Qt deletes it with the view.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

// m_services is held by reference, so the services must outlive the view.
THistorySelectionView::THistorySelectionView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , cbHistorySelection(new QComboBox(this))
    , btnSave(button(QStringLiteral("Sa&ve"), "btnSave", this))
    , btnPrint(button(QStringLiteral("P&rint"), "btnPrint", this))
    , pcHistorySelection(new QTabWidget(this))
    , asgHistoryReport(new TFigureGrid(kReportRows, kReportColumns, pcHistorySelection))
    , asgHistoryReportActualsDetails(new QTableWidget(pcHistorySelection))
{
    btnSave->setAccessibleName(QStringLiteral("Save the history report"));
    btnPrint->setAccessibleName(QStringLiteral("Print the history report"));
    setObjectName(QStringLiteral("HistorySelectionFrame"));
    setProperty("helpContext", help::HistorySelection);
    cbHistorySelection->setObjectName(QStringLiteral("cbHistorySelection"));
    cbHistorySelection->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbHistorySelection->setMinimumWidth(160);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Year"), this);
    caption->setBuddy(cbHistorySelection);
    cbHistorySelection->setAccessibleName(QStringLiteral("Year"));
    top->addWidget(caption);
    top->addWidget(cbHistorySelection);
    top->addWidget(btnSave);
    top->addWidget(btnPrint);
    top->addStretch();

    pcHistorySelection->setObjectName(QStringLiteral("pcHistorySelection"));
    pcHistorySelection->setTabPosition(QTabWidget::South);
    asgHistoryReport->setObjectName(QStringLiteral("asgHistoryReport"));
    // Label columns 1.3 parts of nine, value columns 0.85: together the grid's width.
    asgHistoryReport->SetColumnShares({ 1.3 / 9, 0.85 / 9, 0.85 / 9, 1.3 / 9, 0.85 / 9, 0.85 / 9, 1.3 / 9, 0.85 / 9 });
    asgHistoryReportActualsDetails->setObjectName(QStringLiteral("asgHistoryReportActualsDetails"));
    // Lets eventFilter refit the details columns each time that table is resized.
    asgHistoryReportActualsDetails->installEventFilter(this);
    asgHistoryReportActualsDetails->setColumnCount(4);
    asgHistoryReportActualsDetails->horizontalHeader()->hide();
    asgHistoryReportActualsDetails->verticalHeader()->hide();
    asgHistoryReportActualsDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar always shown, the viewport width does not change as rows overflow, so
    // the quarter computed in fitDetails stays stable.
    asgHistoryReportActualsDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    asgHistoryReportActualsDetails->setWordWrap(true);
    asgHistoryReportActualsDetails->setSelectionMode(QAbstractItemView::NoSelection);
    asgHistoryReportActualsDetails->setFocusPolicy(Qt::NoFocus);
    asgHistoryReportActualsDetails->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The notes column takes whatever width is left after fitDetails sets columns 0 to 2.
    asgHistoryReportActualsDetails->horizontalHeader()->setStretchLastSection(true);
    pcHistorySelection->addTab(asgHistoryReport, QStringLiteral("Report"));
    pcHistorySelection->addTab(asgHistoryReportActualsDetails, QStringLiteral("Actuals Details"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(pcHistorySelection, 1);

    // activated fires only on a user choice, so the programmatic setCurrentIndex in listYears does
    // not store an ID or refill from here.
    connect(cbHistorySelection, &QComboBox::activated, this, [this](int index) {
        m_shownID = cbHistorySelection->itemData(index).toString().toStdString();
        fill();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { print(); });
}

void THistorySelectionView::SetData(pl::TCalculatorData* property)
{
    m_data = property;
    // Clearing the ID makes a newly set property open on its first entry.
    m_shownID.clear();
    ShowData();
}

void THistorySelectionView::SetCurrencies(const TDisplayCurrencies& currencies)
{
    m_currencies = currencies;
}

THistoryDisplay THistorySelectionView::display() const
{
    // Without a property, 52 is passed as the division.
    return ScreenDisplay(m_currencies, m_services, m_data ? m_data->DisplayDivision() : 52);
}

void THistorySelectionView::ShowData()
{
    UsePageFont(*this);
    listYears();
    fill();
}

void THistorySelectionView::listYears()
{
    // Keeps the clear and refill from emitting the combo's signals to any listener.
    QSignalBlocker quiet(cbHistorySelection);
    cbHistorySelection->clear();
    if (!m_data)
        return;
    int shown = 0;
    for (const THistoryEntry& entry : HistoryEntries(*m_data)) {
        // An empty ID never counts as a match, even though m_shownID is empty after SetData.
        if (!entry.ID.empty() && entry.ID == m_shownID)
            shown = cbHistorySelection->count();
        cbHistorySelection->addItem(QString::fromStdString(entry.Title), QString::fromStdString(entry.ID));
    }
    // A year that has gone leaves the current year shown.
    if (shown == 0)
        m_shownID.clear();
    // On an empty combo the index stays at -1, and fill then returns without drawing.
    cbHistorySelection->setCurrentIndex(shown);
}

void THistorySelectionView::fill()
{
    if (!m_data)
        return;
    // The combo row indexes this fresh list, so it relies on HistoryEntries giving the same order
    // as when listYears filled the combo.
    const std::vector<THistoryEntry> entries = HistoryEntries(*m_data);
    const int index = cbHistorySelection->currentIndex();
    // Covers an empty combo (-1) and a combo with more rows than the current entries.
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const THistoryDisplay shown = display();
    const THistoryEntry& entry = entries[static_cast<size_t>(index)];
    FillReportTable(*asgHistoryReport, HistoryReportTable(*m_data, entry, shown));
    // Cells that don't exist on the separator row are skipped rather than created.
    for (int column = 0; column < kReportColumns; ++column)
        if (QTableWidgetItem* line = asgHistoryReport->item(kHistorySeparatorRow, column))
            line->setBackground(kSeparatorColour);
    FillReportTable(*asgHistoryReportActualsDetails, HistoryDetailsTable(*entry.Actuals, shown));
    fitDetails();
}

void THistorySelectionView::fitDetails()
{
    // The date and amount columns as wide as their texts, the description a quarter of
    // the table as it is now (never narrower than its longest word), the notes the rest.
    auto& details = *asgHistoryReportActualsDetails;
    // Column 2 is sized below, so a table with fewer columns is left as it is.
    if (details.columnCount() < 3)
        return;
    // For example, an 800 px viewport gives 800 / 4 - 6 = 194.
    const int quarter = details.viewport()->width() / 4 - 6;
    for (const int column : { 0, 1 }) {
        details.resizeColumnToContents(column);
        // Dates and amounts get at least 100 px even when their contents are narrower.
        details.setColumnWidth(column, std::max(details.columnWidth(column), 100));
    }
    int longestWord = 0;
    for (int row = 0; row < details.rowCount(); ++row)
        if (const QTableWidgetItem* cell = details.item(row, 2))
            for (const QString& word : cell->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                longestWord = std::max(
                    longestWord, QFontMetrics(cell->font().resolve(details.font())).horizontalAdvance(word) + 8);
    // A 194 px quarter with a longest word of 230 px gives 230; a 300 px table gives a quarter of
    // 69 and so gets the 120 px floor.
    details.setColumnWidth(2, std::max({ quarter, 120, longestWord }));
    // Row heights must follow the widths, because wrapped text in column 2 grows taller as the
    // column gets narrower.
    details.resizeRowsToContents();
}

bool THistorySelectionView::eventFilter(QObject* watched, QEvent* event)
{
    // The table's width is known only once the tab shows, and changes with the window.
    if (watched == asgHistoryReportActualsDetails && event->type() == QEvent::Resize)
        fitDetails();
    // The event is passed on, so the resize itself still takes place.
    return QWidget::eventFilter(watched, event);
}

std::string THistorySelectionView::SaveTo(const QString& fileName) const
{
    if (!m_data)
        return "No property is shown";
    return SaveHistoryWorkbook(fileName.toStdString(), *m_data, display());
}

void THistorySelectionView::save()
{
    if (!m_data)
        return;
    // Without a property the function returns before any file chooser appears.
    AskAndSaveWorkbook(
        this, m_services.Prompts, m_services.Files, [this](const QString& fileName) { return SaveTo(fileName); });
}

bool THistorySelectionView::PrintTo(const QString& fileName, const QList<int>& entries) const
{
    // Writes to a PDF file without showing a print dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return printYears(printer, entries);
}

bool THistorySelectionView::printYears(QPrinter& printer, const QList<int>& entries) const
{
    if (!m_data)
        return false;
    const THistoryDisplay shown = display();
    const QString title = QString::fromStdString(m_data->Title());
    TReportDocument document(QStringLiteral("History Selection - ") + title);
    const std::vector<THistoryEntry> years = HistoryEntries(*m_data);
    // Pages follow the list order of the years, whatever the order of entries. A repeated index
    // prints once, and an index outside the list is ignored.
    for (size_t index = 0; index < years.size(); ++index) {
        if (!entries.contains(static_cast<int>(index)))
            continue;
        const THistoryEntry& entry = years[index];
        document.AddPage(title + QStringLiteral(" - ") + QString::fromStdString(entry.Title));
        document.AddTable(HistoryReportTable(*m_data, entry, shown));
        document.AddTable(HistoryDetailsTable(*entry.Actuals, shown));
    }
    // A false result makes print report a failure.
    return document.Print(printer);
}

void THistorySelectionView::print()
{
    if (!m_data)
        return;
    QStringList titles;
    // The titles come from the combo, so the dialog's indexes match the combo rows that printYears
    // uses.
    for (int index = 0; index < cbHistorySelection->count(); ++index)
        titles << cbHistorySelection->itemText(index);
    THistoryPrintDialog chooser(titles, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QList<int> chosen = chooser.Checked();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure is reported only when the services provide prompts.
    if (!printYears(printer, chosen) && m_services.Prompts)
        m_services.Prompts->inform("History Selection", "The history could not be printed.", TUserPrompts::Kind::Error);
}

} // namespace pl::ui
