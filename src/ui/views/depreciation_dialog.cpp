/*
 * Builds and runs the depreciation schedule dialog of one property. The constructor lays out the
 * owner's share, the schedule switch, the capital works and plant lists and the report grid, wires
 * their signals, then fills the lists from the property's tax details with showItems and draws the
 * first schedule with refresh. Each edit is written back at once: a cell change runs storeLists,
 * which rebuilds both item lists from the tables, stores them and redraws, and the share runs
 * storeShare when its editing finishes. m_showing keeps the table fills made by showItems from
 * looping back into storeLists. Closing commits any open cell editor and typed share first.
 */
#include "ui/views/depreciation_dialog.h"

#include "core/model/calculator_data.h"
#include "core/model/number_input.h"
#include "core/reports/tax_time_report.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_edit.h"
#include "ui/widgets/number_locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

constexpr int kHelpContext = help::DepreciationSchedule;

// Column positions of the two lists; they must follow the order of the headings given to list() in
// the constructor, since cells are read and written by these indexes.
enum WorksColumn { wcDescription, wcKind, wcCost, wcStarted, wcCompleted, wcCount };
enum PlantColumn { pcDescription, pcCost, pcAcquired, pcLife, pcMethod, pcPool, pcUsed, pcCount };

// Makes an empty table with one column per heading, one whole row selectable at a time. The last
// column stretches and the others fit their text. Tab key navigation is off, so Tab leaves the
// table instead of walking its cells.
QTableWidget* list(const char* name, const QString& spoken, const QStringList& headings, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(spoken);
    table->setHorizontalHeaderLabels(headings);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setMinimumHeight(90);
    return table;
}

// Each call hands the table a new item, which replaces whatever item the cell held.
void setText(QTableWidget& table, int row, int column, const QString& text)
{
    table.setItem(row, column, new QTableWidgetItem(text));
}

// A check box cell: enabled, selectable and checkable but without ItemIsEditable, so it is
// toggled, never typed into.
void setCheck(QTableWidget& table, int row, int column, bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    table.setItem(row, column, item);
}

// A cell with no item reads as empty; surrounding spaces are dropped so a padded entry parses like
// a bare one.
QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

// A cell with no item counts as unchecked.
bool checked(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

QString dateText(TDate date)
{
    return toQt(dateToText(date));
}

// The amount typed in a cell; nullopt when it is not a number.
std::optional<Currency> amountOf(const QString& text)
{
    // Parses with the screen's number format. An empty cell reads as a zero amount, not as a
    // problem, so clearing a cost stores 0; otherwise the parsed value is returned, which is empty
    // when the text is not a number.
    const TNumberInput input = ReadNumberInput(fromQt(text), ScreenNumberLocale());
    if (input.Empty)
        return Currency();
    return input.Value;
}

std::optional<TDate> dateOf(const QString& text)
{
    // An empty cell means no date and is accepted as 0; text that does not parse as a date gives
    // nullopt, which storeLists reports as a problem.
    if (text.isEmpty())
        return TDate(0);
    TDate date = 0;
    if (!tryParseDateText(fromQt(text), date))
        return std::nullopt;
    return date;
}

} // namespace

TFormDepreciation::TFormDepreciation(
    TCalculatorData& property, TTaxSettings settings, TDate today, const TViewServices& services, QWidget* parent)
    : QDialog(parent)
    , m_property(property)
    , m_settings(std::move(settings))
    , m_today(today)
    , editTaxOwnerShare(new TNumberEdit({}, this))
    , cbDepreciationFromSchedule(
          new QCheckBox(QStringLiteral("Take the budget's and the actuals' &Depreciation from this schedule"), this))
    , lvCapitalWorks(list("lvCapitalWorks", QStringLiteral("Capital works"),
          { QStringLiteral("Description"), QStringLiteral("Kind"), QStringLiteral("Cost"),
              QStringLiteral("Construction started"), QStringLiteral("Completed") },
          this))
    , lvPlant(list("lvPlant", QStringLiteral("Plant and equipment"),
          { QStringLiteral("Description"), QStringLiteral("Cost"), QStringLiteral("First used"),
              QStringLiteral("Effective life (years)"), QStringLiteral("Method (DV or PC)"),
              QStringLiteral("Low-value pool"), QStringLiteral("Previously used") },
          this))
    , btnWorksAdd(DialogButton("btnWorksAdd", "Add &works", this))
    , btnWorksDelete(DialogButton("btnWorksDelete", "Delete w&orks", this))
    , btnPlantAdd(DialogButton("btnPlantAdd", "Add &plant", this))
    , btnPlantDelete(DialogButton("btnPlantDelete", "Delete p&lant", this))
    , lblDepreciationProblem(new QLabel(this))
    , asgDepreciation(ScrollingReportGrid(this))
    , lblDepreciationNotes(new QLabel(this))
    , btnDepreciationClose(DialogButton("btnDepreciationClose", "Close", this))
{
    setObjectName(QStringLiteral("FormDepreciation"));
    setWindowTitle(QStringLiteral("Depreciation Schedule - ") + toQt(property.Title()));
    SetHelpContext(*this, kHelpContext);

    editTaxOwnerShare->setObjectName(QStringLiteral("editTaxOwnerShare"));
    editTaxOwnerShare->setAccessibleName(QStringLiteral("Owner's share of the property in percent"));
    editTaxOwnerShare->setAlignment(Qt::AlignRight);
    editTaxOwnerShare->SetKeypad(services.UseKeypad);
    cbDepreciationFromSchedule->setObjectName(QStringLiteral("cbDepreciationFromSchedule"));
    cbDepreciationFromSchedule->setAccessibleName(QStringLiteral("Take Depreciation from the schedule"));
    btnWorksAdd->setAccessibleName(QStringLiteral("Add capital works"));
    btnWorksDelete->setAccessibleName(QStringLiteral("Delete the selected capital works"));
    btnPlantAdd->setAccessibleName(QStringLiteral("Add an item of plant"));
    btnPlantDelete->setAccessibleName(QStringLiteral("Delete the selected item of plant"));
    btnDepreciationClose->setAccessibleName(QStringLiteral("Close the depreciation schedule"));
    lblDepreciationProblem->setObjectName(QStringLiteral("lblDepreciationProblem"));
    lblDepreciationProblem->setWordWrap(true);
    lblDepreciationProblem->setStyleSheet(QStringLiteral("color: #B00000;"));
    // The problem line stays hidden until storeLists finds a cell it cannot read.
    lblDepreciationProblem->hide();
    asgDepreciation->setObjectName(QStringLiteral("asgDepreciation"));
    asgDepreciation->setAccessibleName(QStringLiteral("Depreciation schedule"));
    lblDepreciationNotes->setObjectName(QStringLiteral("lblDepreciationNotes"));
    lblDepreciationNotes->setWordWrap(true);

    auto* shareCaption = new QLabel(QStringLiteral("Owner's &share (%)"), this);
    shareCaption->setBuddy(editTaxOwnerShare);
    auto* top = new QHBoxLayout;
    top->addWidget(shareCaption);
    top->addWidget(editTaxOwnerShare);
    top->addSpacing(16);
    top->addWidget(cbDepreciationFromSchedule);
    top->addStretch(1);

    // Each list sits in a titled box with its Add and Delete buttons in a row below; the table
    // takes the box's spare height.
    const auto group = [this](const QString& title, QTableWidget* table, QPushButton* add, QPushButton* remove) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(table, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        return box;
    };
    auto* lists = new QHBoxLayout;
    lists->addWidget(group(QStringLiteral("Capital works"), lvCapitalWorks, btnWorksAdd, btnWorksDelete), 1);
    lists->addWidget(group(QStringLiteral("Plant and equipment"), lvPlant, btnPlantAdd, btnPlantDelete), 1);
    auto* scheduleCaption = new QLabel(QStringLiteral("Sc&hedule"), this);
    scheduleCaption->setBuddy(asgDepreciation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addWidget(lblDepreciationProblem);
    layout->addWidget(scheduleCaption);
    layout->addWidget(asgDepreciation, 1);
    layout->addWidget(lblDepreciationNotes);
    layout->addLayout(ButtonRow({}, { btnDepreciationClose }));
    resize(1000, 680);

    // The share is stored when editing finishes (Enter or focus leaving), not on each keystroke,
    // so storeShare's range check sees the whole number.
    connect(editTaxOwnerShare, &QLineEdit::editingFinished, this, [this] { storeShare(); });
    connect(cbDepreciationFromSchedule, &QCheckBox::toggled, this, [this](bool on) {
        TTaxDetails details = m_property.TaxDetails();
        details.DepreciationFromSchedule = on;
        m_property.SetTaxDetails(details);
    });
    // Any cell change, typed or a check box toggled, rereads both lists in full; m_showing stops
    // this while showItems fills the tables.
    connect(lvCapitalWorks, &QTableWidget::itemChanged, this, [this] { storeLists(); });
    connect(lvPlant, &QTableWidget::itemChanged, this, [this] { storeLists(); });
    connect(btnWorksAdd, &QPushButton::clicked, this, [this] { addWorks(); });
    connect(btnPlantAdd, &QPushButton::clicked, this, [this] { addPlant(); });
    connect(btnWorksDelete, &QPushButton::clicked, this, [this] { deleteRow(lvCapitalWorks); });
    connect(btnPlantDelete, &QPushButton::clicked, this, [this] { deleteRow(lvPlant); });
    connect(btnDepreciationClose, &QPushButton::clicked, this, &QDialog::accept);

    // Filled only after the connections: the itemChanged signals raised by showItems are ignored
    // through m_showing, and refresh draws the first schedule.
    editTaxOwnerShare->SetValue(property.TaxDetails().OwnerShare);
    cbDepreciationFromSchedule->setChecked(property.TaxDetails().DepreciationFromSchedule);
    showItems();
    refresh();
}

TFormDepreciation::~TFormDepreciation() = default;

// Rebuilds both tables from the stored tax details, one row per item in the same order, so a row's
// index is its item's index. m_showing is set throughout so the itemChanged signal of each new
// item does not run storeLists and write half-filled tables back.
void TFormDepreciation::showItems()
{
    m_showing = true;
    const TTaxDetails& details = m_property.TaxDetails();
    lvCapitalWorks->setRowCount(static_cast<int>(details.CapitalWorks.size()));
    for (int row = 0; row < lvCapitalWorks->rowCount(); ++row) {
        const TCapitalWorksItem& item = details.CapitalWorks[static_cast<size_t>(row)];
        setText(*lvCapitalWorks, row, wcDescription, toQt(item.Description));
        setText(*lvCapitalWorks, row, wcKind, toQt(item.Kind));
        setText(*lvCapitalWorks, row, wcCost, ScreenPlainNumber(item.Cost));
        setText(*lvCapitalWorks, row, wcStarted, dateText(item.Started));
        setText(*lvCapitalWorks, row, wcCompleted, dateText(item.Completed));
    }
    lvPlant->setRowCount(static_cast<int>(details.Plant.size()));
    for (int row = 0; row < lvPlant->rowCount(); ++row) {
        const TPlantItem& item = details.Plant[static_cast<size_t>(row)];
        setText(*lvPlant, row, pcDescription, toQt(item.Description));
        setText(*lvPlant, row, pcCost, ScreenPlainNumber(item.Cost));
        setText(*lvPlant, row, pcAcquired, dateText(item.Acquired));
        setText(*lvPlant, row, pcLife, ScreenPlainNumber(item.EffectiveLife));
        // The method column shows PC for prime cost and DV for any other method; storeLists reads
        // PC back in any case and anything else as diminishing value.
        setText(*lvPlant, row, pcMethod,
            item.Decline == TDeclineMethod::PrimeCost ? QStringLiteral("PC") : QStringLiteral("DV"));
        setCheck(*lvPlant, row, pcPool, item.LowValuePool);
        setCheck(*lvPlant, row, pcUsed, item.PreviouslyUsed);
    }
    m_showing = false;
}

void TFormDepreciation::refresh()
{
    // The schedule runs through the tax year that holds today, taken as that year's FirstYear,
    // with years starting in the settings' start month.
    const int through = TaxYearHolding(m_today, m_settings.YearStartMonth).FirstYear;
    // Kept in m_schedule, which Schedule() hands out, so the caller can read the last schedule
    // after the dialog closes.
    m_schedule = BuildDepreciationSchedule(m_property, m_settings, through);
    FillReportTable(*asgDepreciation, DepreciationTable(m_schedule, m_property.Title()));
    // Every text whole: the grid scrolls rather than cut an amount.
    FitReportColumns(*asgDepreciation);
    asgDepreciation->resizeRowsToContents();
    // Notes are joined one per line; with none the label hides and takes no room.
    std::string notes;
    for (const std::string& note : m_schedule.Notes)
        notes += (notes.empty() ? "" : "\n") + note;
    lblDepreciationNotes->setText(toQt(notes));
    lblDepreciationNotes->setVisible(!notes.empty());
}

// Rows match items by position, so resizing each list to its row count drops the items of removed
// rows. Each item starts from its stored values, so a cell that fails to parse leaves that one
// field as it was while the other fields of the row are still taken.
void TFormDepreciation::storeLists()
{
    if (m_showing)
        return;
    TTaxDetails details = m_property.TaxDetails();
    std::vector<std::string> problems;
    // Adds one line per unreadable cell, with the row counted from 1 as the user sees it: a bad
    // cost at Plant row index 2 reads "Plant row 3: the cost cannot be read; the stored value
    // stays."
    const auto problem = [&](const QString& list, int row, const QString& column) {
        problems.push_back(fromQt(list + QStringLiteral(" row %1: ").arg(row + 1) + column
            + QStringLiteral(" cannot be read; the stored value stays.")));
    };
    details.CapitalWorks.resize(static_cast<size_t>(lvCapitalWorks->rowCount()));
    for (int row = 0; row < lvCapitalWorks->rowCount(); ++row) {
        TCapitalWorksItem& item = details.CapitalWorks[static_cast<size_t>(row)];
        item.Description = fromQt(cellText(*lvCapitalWorks, row, wcDescription));
        const QString kind = cellText(*lvCapitalWorks, row, wcKind);
        // An empty kind is stored as Residential, so a stored kind is never empty.
        item.Kind = kind.isEmpty() ? "Residential" : fromQt(kind);
        if (const auto cost = amountOf(cellText(*lvCapitalWorks, row, wcCost)))
            item.Cost = *cost;
        else
            problem(QStringLiteral("Capital works"), row, QStringLiteral("the cost"));
        if (const auto started = dateOf(cellText(*lvCapitalWorks, row, wcStarted)))
            item.Started = *started;
        else
            problem(QStringLiteral("Capital works"), row, QStringLiteral("the start"));
        if (const auto completed = dateOf(cellText(*lvCapitalWorks, row, wcCompleted)))
            item.Completed = *completed;
        else
            problem(QStringLiteral("Capital works"), row, QStringLiteral("the completion"));
    }
    details.Plant.resize(static_cast<size_t>(lvPlant->rowCount()));
    for (int row = 0; row < lvPlant->rowCount(); ++row) {
        TPlantItem& item = details.Plant[static_cast<size_t>(row)];
        item.Description = fromQt(cellText(*lvPlant, row, pcDescription));
        if (const auto cost = amountOf(cellText(*lvPlant, row, pcCost)))
            item.Cost = *cost;
        else
            problem(QStringLiteral("Plant"), row, QStringLiteral("the cost"));
        if (const auto acquired = dateOf(cellText(*lvPlant, row, pcAcquired)))
            item.Acquired = *acquired;
        else
            problem(QStringLiteral("Plant"), row, QStringLiteral("the date"));
        // The effective life is read with the same number rules as a cost, so an empty cell stores
        // 0.
        if (const auto life = amountOf(cellText(*lvPlant, row, pcLife)))
            item.EffectiveLife = *life;
        else
            problem(QStringLiteral("Plant"), row, QStringLiteral("the effective life"));
        // Only PC, in any letter case, chooses prime cost; an empty or unknown entry falls back to
        // diminishing value without a problem line.
        item.Decline = cellText(*lvPlant, row, pcMethod).compare(QStringLiteral("PC"), Qt::CaseInsensitive) == 0
            ? TDeclineMethod::PrimeCost
            : TDeclineMethod::DiminishingValue;
        item.LowValuePool = checked(*lvPlant, row, pcPool);
        item.PreviouslyUsed = checked(*lvPlant, row, pcUsed);
    }
    // Problems are joined one per line; with none the line hides again, so fixing the last bad
    // cell clears it.
    std::string text;
    for (const std::string& line : problems)
        text += (text.empty() ? "" : "\n") + line;
    lblDepreciationProblem->setText(toQt(text));
    lblDepreciationProblem->setVisible(!text.empty());
    // The details are stored even when some cells were refused, so the readable changes of the
    // same edit are kept; the schedule is then redrawn from what was stored.
    m_property.SetTaxDetails(details);
    refresh();
}

// Accepts only a share above 0 and at most 100 percent: 0, -5 or 100.5 are refused with a message
// at the edit and the stored share stays, and so are an empty edit and text that is not a number.
void TFormDepreciation::storeShare()
{
    const TNumberInput input = editTaxOwnerShare->Input();
    if (input.Empty || !input.Value || *input.Value <= Currency() || *input.Value > Currency::fromUnits(100)) {
        editTaxOwnerShare->ShowRefusal("The owner's share must be above 0 and up to 100 %.");
        return;
    }
    TTaxDetails details = m_property.TaxDetails();
    details.OwnerShare = *input.Value;
    m_property.SetTaxDetails(details);
}

// Adds a works item started and completed today, stores it, rebuilds the tables and schedule from
// the property, then puts the current cell on the new last row's cost.
void TFormDepreciation::addWorks()
{
    TTaxDetails details = m_property.TaxDetails();
    TCapitalWorksItem item;
    item.Description = "New works";
    item.Completed = m_today;
    item.Started = m_today;
    details.CapitalWorks.push_back(item);
    m_property.SetTaxDetails(details);
    showItems();
    refresh();
    lvCapitalWorks->setCurrentCell(lvCapitalWorks->rowCount() - 1, wcCost);
}

// Adds an item first used today with an effective life of 10, stores it, rebuilds the tables and
// schedule, then puts the current cell on the new last row's cost.
void TFormDepreciation::addPlant()
{
    TTaxDetails details = m_property.TaxDetails();
    TPlantItem item;
    item.Description = "New item";
    item.Acquired = m_today;
    item.EffectiveLife = Currency::fromUnits(10);
    details.Plant.push_back(item);
    m_property.SetTaxDetails(details);
    showItems();
    refresh();
    lvPlant->setCurrentCell(lvPlant->rowCount() - 1, pcCost);
}

// Does nothing when no row is current. Removing a row raises no itemChanged, so storeLists is
// called directly; it shrinks the stored list to the row count, and the items after the removed
// one move up by one.
void TFormDepreciation::deleteRow(QTableWidget* table)
{
    const int row = table->currentRow();
    if (row < 0)
        return;
    table->removeRow(row);
    storeLists();
}

void TFormDepreciation::CommitPending(std::vector<TRefusedEdit>&)
{
    // Moving the current cell closes an open editor, which writes its text.
    const QWidget* focus = QApplication::focusWidget();
    // Only a table whose viewport holds the focus can have an open editor, so a list that is
    // merely selected keeps its current cell.
    for (QTableWidget* table : { lvCapitalWorks, lvPlant })
        if (focus && table->viewport()->isAncestorOf(focus))
            table->setCurrentCell(-1, -1);
    // A share edit with changed text is run through storeShare, whose range check still applies;
    // an out-of-range share is refused at the edit and not stored.
    if (editTaxOwnerShare->isModified())
        storeShare();
}

// Every way of closing (the Close button, Escape, the window's close box) ends in done, so the
// pending edits are committed before the dialog returns and the caller reads the property; the
// commit's result is not used.
void TFormDepreciation::done(int result)
{
    (void)CommitPendingEdits();
    QDialog::done(result);
}

} // namespace pl::ui
