/*
 * Builds the Tax Time dialog. The year list and the property list both drive refresh, which builds
 * a rental schedule for each chosen property, totals them into one report table, and fills the
 * grid and the notes label from that table. The table kept in m_table is what print, the workbook
 * save and the CSV export all write, so each writes what refresh last built. The year list holds
 * first-year numbers as item data. In the property list, index 0 means every property and index n
 * means the n-th property. Each button action calls CommitPendingEdits before it uses the table.
 */
#include "ui/views/tax_time_dialog.h"

#include "core/model/calculator_data.h"
#include "core/platform/atomic_file.h"
#include "core/platform/user_prompts.h"
#include "core/reports/report_document.h"
#include "core/reports/tax_time_report.h"
#include "core/reports/workbook_writer.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/reports/report_preview.h"
#include "ui/views/history_save.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/pending_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace {

constexpr int kHelpContext = help::TaxTime;

// The first tax year any property holds: the earliest purchase or journal item.
int firstYearHeld(const std::vector<const TCalculatorData*>& properties, int startMonth, int fallback)
{
    // Starting at fallback means the result never exceeds it, and held or item dates of 0 or less
    // are skipped as unset. For example, fallback 2024 with an item whose tax year starts in 1980
    // gives 1980, which the final clamp raises to 1994.
    int first = fallback;
    for (const TCalculatorData* property : properties) {
        if (const TDate held = HeldFromDate(*property); held > 0)
            first = std::min(first, TaxYearHolding(held, startMonth).FirstYear);
        for (const TJournalItem* item : AllJournalItems(*property))
            if (item->Date() > 0)
                first = std::min(first, TaxYearHolding(item->Date(), startMonth).FirstYear);
    }
    // A stray date decades back would offer years nobody files.
    return std::max(first, fallback - 30);
}

} // namespace

// The members are initialised in their declared order, so the body can use m_settings and
// m_properties. Every widget is parented to the dialog, which deletes them.
TFormTaxTime::TFormTaxTime(std::vector<const TCalculatorData*> properties, TTaxSettings settings, TDate today,
    const TViewServices& services, QWidget* parent)
    : QDialog(parent)
    , m_properties(std::move(properties))
    , m_settings(std::move(settings))
    , m_today(today)
    , m_services(services)
    , cbTaxYear(new QComboBox(this))
    , cbTaxProperty(new QComboBox(this))
    , asgTaxSchedule(ScrollingReportGrid(this))
    , lblTaxNotes(new QLabel(this))
    , btnTaxPrint(DialogButton("btnTaxPrint", "&Print...", this))
    , btnTaxSave(DialogButton("btnTaxSave", "&Save...", this))
    , btnTaxExport(DialogButton("btnTaxExport", "&Export CSV...", this))
    , btnTaxClose(DialogButton("btnTaxClose", "Close", this))
{
    setObjectName(QStringLiteral("FormTaxTime"));
    setWindowTitle(QStringLiteral("Tax Time"));
    SetHelpContext(*this, kHelpContext);

    cbTaxYear->setObjectName(QStringLiteral("cbTaxYear"));
    cbTaxYear->setAccessibleName(QStringLiteral("Tax year"));
    // Offers the current tax year down to the earliest held one, newest first, and stores each
    // year's first year as item data for SetYear and refresh. For example, current 2024 and first
    // 2021 give four items: 2024, 2023, 2022 and 2021.
    const int current = TaxYearHolding(today, m_settings.YearStartMonth).FirstYear;
    const int first = firstYearHeld(m_properties, m_settings.YearStartMonth, current);
    for (int year = current; year >= first; --year)
        cbTaxYear->addItem(toQt(TaxYearStarting(year, m_settings.YearStartMonth).Title), year);
    cbTaxProperty->setObjectName(QStringLiteral("cbTaxProperty"));
    cbTaxProperty->setAccessibleName(QStringLiteral("Properties on the schedule"));
    // A long property title widens the list it opens, never the dialog; the chosen
    // title reads whole in the tip.
    cbTaxProperty->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // This size policy sizes the box to 32 characters rather than to the longest title. ElideNone
    // on the popup view shows every title whole in the opened list.
    cbTaxProperty->setMinimumContentsLength(32);
    cbTaxProperty->view()->setTextElideMode(Qt::ElideNone);
    connect(cbTaxProperty, &QComboBox::currentTextChanged, cbTaxProperty,
        [this](const QString& text) { cbTaxProperty->setToolTip(text); });
    // Property i sits at index i + 1, an offset that refresh relies on.
    cbTaxProperty->addItem(QStringLiteral("All properties"));
    for (const TCalculatorData* property : m_properties)
        cbTaxProperty->addItem(toQt(property->Title()));
    asgTaxSchedule->setObjectName(QStringLiteral("asgTaxSchedule"));
    asgTaxSchedule->setAccessibleName(QStringLiteral("Rental schedule"));
    lblTaxNotes->setObjectName(QStringLiteral("lblTaxNotes"));
    lblTaxNotes->setWordWrap(true);
    btnTaxPrint->setAccessibleName(QStringLiteral("Print the rental schedule"));
    btnTaxSave->setAccessibleName(QStringLiteral("Save the rental schedule as a workbook"));
    btnTaxExport->setAccessibleName(QStringLiteral("Export the rental schedule as comma-separated values"));
    btnTaxClose->setAccessibleName(QStringLiteral("Close Tax Time"));

    const auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("Tax &year"), cbTaxYear));
    top->addWidget(cbTaxYear);
    top->addWidget(caption(QStringLiteral("P&roperties"), cbTaxProperty));
    top->addWidget(cbTaxProperty, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(asgTaxSchedule, 1);
    layout->addWidget(lblTaxNotes);
    layout->addLayout(ButtonRow({ btnTaxPrint, btnTaxSave, btnTaxExport }, { btnTaxClose }));
    resize(900, 640);

    // The addItem calls above fired before these connections existed, so the refresh at the end of
    // the constructor builds the first table.
    connect(cbTaxYear, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(cbTaxProperty, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(btnTaxPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(btnTaxSave, &QPushButton::clicked, this, [this] { saveWorkbook(); });
    connect(btnTaxExport, &QPushButton::clicked, this, [this] { saveCsv(); });
    connect(btnTaxClose, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

TFormTaxTime::~TFormTaxTime() = default;

// A first year that is not offered is ignored and the shown year stays. Choosing a different index
// runs refresh through the connection.
void TFormTaxTime::SetYear(int firstYear)
{
    const int index = cbTaxYear->findData(firstYear);
    if (index >= 0)
        cbTaxYear->setCurrentIndex(index);
}

void TFormTaxTime::refresh()
{
    // Falls back to the current tax year when the year list has no current item.
    const int firstYear = cbTaxYear->currentData().isValid()
        ? cbTaxYear->currentData().toInt()
        : TaxYearHolding(m_today, m_settings.YearStartMonth).FirstYear;
    m_year = TaxYearStarting(firstYear, m_settings.YearStartMonth);
    const int chosen = cbTaxProperty->currentIndex();
    std::vector<TRentalSchedule> schedules;
    std::vector<std::string> notes;
    for (size_t i = 0; i < m_properties.size(); ++i) {
        // chosen 0 keeps every property, and chosen n keeps only property n - 1. For example,
        // index 2 builds only the second property's schedule.
        if (chosen > 0 && static_cast<size_t>(chosen - 1) != i)
            continue;
        schedules.push_back(BuildRentalSchedule(*m_properties[i], m_settings, m_year, m_today));
        // Each note is prefixed with its schedule's title, so notes gathered from several
        // properties still name their property.
        for (const std::string& note : schedules.back().Notes)
            notes.push_back(schedules.back().Title + ": " + note);
    }
    // The totals cover exactly the schedules built above, so with one property chosen the total is
    // that property's alone.
    m_table = RentalScheduleTable(schedules, TotalRentalSchedules(schedules, m_settings, m_year));
    FillReportTable(*asgTaxSchedule, m_table);
    // Every text whole: the grid scrolls rather than cut an amount.
    FitReportColumns(*asgTaxSchedule);
    asgTaxSchedule->resizeRowsToContents();
    // Joins the notes with newlines, and the label is hidden when there are none.
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n") + note;
    lblTaxNotes->setText(toQt(text));
    lblTaxNotes->setVisible(!text.empty());
}

std::string TFormTaxTime::SaveWorkbook(const QString& fileName) const
{
    // The sheet is named from the table's name through SheetNames: one entry is passed in and its
    // single result is used.
    const std::string sheet = SheetNames({ { m_table.Name, "" } })[0];
    return WriteWorkbook(fromQt(fileName), { { sheet, &m_table } });
}

std::string TFormTaxTime::SaveCsv(const QString& fileName) const
{
    // Writes through writeFileAtomic and returns the Status's error text on failure, or an empty
    // string on success.
    const Status written = writeFileAtomic(fromQt(fileName), ReportTableCsv(m_table));
    return written ? std::string() : written.error();
}

void TFormTaxTime::print()
{
    (void)CommitPendingEdits();
    TReportPage page;
    page.Title = "Rental schedule " + m_year.Title;
    // Prints landscape when the table is empty or its first row has more than four cells. For
    // example, a five-column table prints landscape and a four-column one prints portrait.
    page.Landscape = m_table.Rows.empty() || m_table.Rows.front().size() > 4;
    page.Tables = { m_table };
    ShowReport(this, { "Proplens: Tax Time", { page } }, m_services.Prompts, m_services.Files);
}

void TFormTaxTime::saveWorkbook()
{
    (void)CommitPendingEdits();
    AskAndSaveWorkbook(this, m_services.Prompts, m_services.Files,
        [this](const QString& fileName) { return SaveWorkbook(fileName); },
        { "Save your rental schedule", "The rental schedule could not be saved." });
}

void TFormTaxTime::saveCsv()
{
    (void)CommitPendingEdits();
    // Without a file chooser the export asks nothing and writes nothing.
    if (!m_services.Files)
        return;
    TFileRequest request;
    request.Caption = QStringLiteral("Export your rental schedule");
    request.Filter = QStringLiteral("Comma-separated values (*.csv)");
    request.DefaultSuffix = QStringLiteral("csv");
    request.Kind = QStringLiteral("report");
    request.ObjectName = QStringLiteral("TaxTimeExportDialog");
    QString fileName = m_services.Files->save(this, request);
    // An empty name means the chooser was cancelled.
    if (fileName.isEmpty())
        return;
    // A name without the suffix gets .csv appended. The case-insensitive check keeps report.CSV
    // from becoming report.CSV.csv.
    if (!fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".csv");
    const std::string error = SaveCsv(fileName);
    // A failure is shown only when prompts exist, with the reason following the message after a
    // carriage return.
    if (!error.empty() && m_services.Prompts)
        m_services.Prompts->inform(
            "Tax Time", "The rental schedule could not be exported.\r" + error, TUserPrompts::Kind::Error);
}

} // namespace pl::ui
