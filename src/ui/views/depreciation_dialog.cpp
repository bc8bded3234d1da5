#include "ui/views/depreciation_dialog.h"

#include "core/model/calculator_data.h"
#include "core/model/number_input.h"
#include "core/reports/tax_time_report.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/figure_edit.h"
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

enum WorksColumn { wcDescription, wcKind, wcCost, wcStarted, wcCompleted, wcCount };
enum PlantColumn { pcDescription, pcCost, pcAcquired, pcLife, pcMethod, pcPool, pcUsed, pcCount };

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

void setText(QTableWidget& table, int row, int column, const QString& text)
{
    table.setItem(row, column, new QTableWidgetItem(text));
}

// An amount shown in a list: typed in the figure field below it, not in the cell.
void setAmount(QTableWidget& table, int row, int column, Currency amount)
{
    auto* item = new QTableWidgetItem(ScreenPlainNumber(amount));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table.setItem(row, column, item);
}

void setCheck(QTableWidget& table, int row, int column, bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    table.setItem(row, column, item);
}

QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool checked(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

QString dateText(TDate date)
{
    return toQt(dateToText(date));
}

std::optional<TDate> dateOf(const QString& text)
{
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
    , editTaxOwnerShare(new TFigureEdit({ .Maximum = Currency::fromUnits(100) }, this))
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
    , editWorksCost(amountField(
          "editWorksCost", QStringLiteral("Cost of the selected capital works"), {}, lvCapitalWorks,
          [](const TTaxDetails& d, size_t row) { return d.CapitalWorks[row].Cost; },
          [](TTaxDetails& d, size_t row, Currency value) { d.CapitalWorks[row].Cost = value; }))
    , editPlantCost(amountField(
          "editPlantCost", QStringLiteral("Cost of the selected item of plant"), {}, lvPlant,
          [](const TTaxDetails& d, size_t row) { return d.Plant[row].Cost; },
          [](TTaxDetails& d, size_t row, Currency value) { d.Plant[row].Cost = value; }))
    , editPlantLife(amountField(
          "editPlantLife", QStringLiteral("Effective life of the selected item of plant in years"),
          { .Maximum = Currency::fromUnits(100) }, lvPlant,
          [](const TTaxDetails& d, size_t row) { return d.Plant[row].EffectiveLife; },
          [](TTaxDetails& d, size_t row, Currency value) { d.Plant[row].EffectiveLife = value; }))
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
    editTaxOwnerShare->SetKeypad(services.UseKeypad);
    editTaxOwnerShare->SetCheck([](Currency share) -> std::string {
        return share > Currency() ? std::string() : "is not a share: it must be above 0 and up to 100 %.";
    });
    editTaxOwnerShare->Bind([this] { return m_property.TaxDetails().OwnerShare; },
        [this]() -> TFigureEdit::TWriter {
            return [this](Currency share) {
                TTaxDetails details = m_property.TaxDetails();
                details.OwnerShare = share;
                m_property.SetTaxDetails(details);
                editTaxOwnerShare->Refresh();
            };
        });
    for (TFigureEdit* edit : { editWorksCost, editPlantCost, editPlantLife })
        edit->SetKeypad(services.UseKeypad);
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

    using TAmountRow = std::vector<std::pair<QString, TFigureEdit*>>;
    const auto group = [this](const QString& title, QTableWidget* table, const TAmountRow& amounts, QPushButton* add,
                           QPushButton* remove) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(table, 1);
        auto* fields = new QHBoxLayout;
        for (const auto& [text, edit] : amounts) {
            auto* label = new QLabel(text, box);
            label->setBuddy(edit);
            fields->addWidget(label);
            fields->addWidget(edit);
        }
        fields->addStretch(1);
        layout->addLayout(fields);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        return box;
    };
    auto* lists = new QHBoxLayout;
    lists->addWidget(group(QStringLiteral("Capital works"), lvCapitalWorks,
                         { { QStringLiteral("Works &cost"), editWorksCost } }, btnWorksAdd, btnWorksDelete),
        1);
    lists->addWidget(group(QStringLiteral("Plant and equipment"), lvPlant,
                         { { QStringLiteral("Plant cos&t"), editPlantCost },
                             { QStringLiteral("Effective l&ife (years)"), editPlantLife } },
                         btnPlantAdd, btnPlantDelete),
        1);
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

    connect(cbDepreciationFromSchedule, &QCheckBox::toggled, this, [this](bool on) {
        TTaxDetails details = m_property.TaxDetails();
        details.DepreciationFromSchedule = on;
        m_property.SetTaxDetails(details);
    });
    connect(lvCapitalWorks, &QTableWidget::itemChanged, this, [this] { storeLists(); });
    connect(lvPlant, &QTableWidget::itemChanged, this, [this] { storeLists(); });
    connect(lvCapitalWorks, &QTableWidget::currentCellChanged, this, [this] { showAmounts(); });
    connect(lvPlant, &QTableWidget::currentCellChanged, this, [this] { showAmounts(); });
    connect(btnWorksAdd, &QPushButton::clicked, this, [this] { addWorks(); });
    connect(btnPlantAdd, &QPushButton::clicked, this, [this] { addPlant(); });
    connect(btnWorksDelete, &QPushButton::clicked, this, [this] { deleteRow(lvCapitalWorks); });
    connect(btnPlantDelete, &QPushButton::clicked, this, [this] { deleteRow(lvPlant); });
    connect(btnDepreciationClose, &QPushButton::clicked, this, &QDialog::accept);

    editTaxOwnerShare->Refresh();
    cbDepreciationFromSchedule->setChecked(property.TaxDetails().DepreciationFromSchedule);
    showItems();
    refresh();
}

TFormDepreciation::~TFormDepreciation()
{
    // The figures go first, while the dialog they write through is whole: losing the
    // focus as the window goes must not reach a dialog half gone.
    for (TFigureEdit* edit : { editTaxOwnerShare, editWorksCost, editPlantCost, editPlantLife })
        delete edit;
}

TFigureEdit* TFormDepreciation::amountField(
    const char* name, const QString& spoken, TNumberRules rules, QTableWidget* list, TItemRead read, TItemWrite write)
{
    auto* edit = new TFigureEdit(rules, this);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(spoken);
    const auto selected = [list]() -> std::optional<size_t> {
        const int row = list->currentRow();
        return row < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(row));
    };
    edit->Bind(
        [this, selected, read, list] {
            const std::optional<size_t> row = selected();
            const TTaxDetails& details = m_property.TaxDetails();
            const size_t count = list == lvPlant ? details.Plant.size() : details.CapitalWorks.size();
            return row && *row < count ? read(details, *row) : Currency();
        },
        [this, selected, write, list]() -> TFigureEdit::TWriter {
            const std::optional<size_t> row = selected();
            if (!row)
                return {};
            return [this, row = *row, write, list](Currency value) {
                TTaxDetails details = m_property.TaxDetails();
                const size_t count = list == lvPlant ? details.Plant.size() : details.CapitalWorks.size();
                if (row >= count)
                    return;
                write(details, row, value);
                m_property.SetTaxDetails(details);
                showItems();
                refresh();
            };
        });
    return edit;
}

void TFormDepreciation::showAmounts()
{
    editWorksCost->setEnabled(lvCapitalWorks->currentRow() >= 0);
    for (TFigureEdit* edit : { editPlantCost, editPlantLife })
        edit->setEnabled(lvPlant->currentRow() >= 0);
    for (TFigureEdit* edit : { editWorksCost, editPlantCost, editPlantLife })
        edit->Refresh();
}

void TFormDepreciation::showItems()
{
    m_showing = true;
    const TTaxDetails& details = m_property.TaxDetails();
    lvCapitalWorks->setRowCount(static_cast<int>(details.CapitalWorks.size()));
    for (int row = 0; row < lvCapitalWorks->rowCount(); ++row) {
        const TCapitalWorksItem& item = details.CapitalWorks[static_cast<size_t>(row)];
        setText(*lvCapitalWorks, row, wcDescription, toQt(item.Description));
        setText(*lvCapitalWorks, row, wcKind, toQt(item.Kind));
        setAmount(*lvCapitalWorks, row, wcCost, item.Cost);
        setText(*lvCapitalWorks, row, wcStarted, dateText(item.Started));
        setText(*lvCapitalWorks, row, wcCompleted, dateText(item.Completed));
    }
    lvPlant->setRowCount(static_cast<int>(details.Plant.size()));
    for (int row = 0; row < lvPlant->rowCount(); ++row) {
        const TPlantItem& item = details.Plant[static_cast<size_t>(row)];
        setText(*lvPlant, row, pcDescription, toQt(item.Description));
        setAmount(*lvPlant, row, pcCost, item.Cost);
        setText(*lvPlant, row, pcAcquired, dateText(item.Acquired));
        setAmount(*lvPlant, row, pcLife, item.EffectiveLife);
        setText(*lvPlant, row, pcMethod,
            item.Decline == TDeclineMethod::PrimeCost ? QStringLiteral("PC") : QStringLiteral("DV"));
        setCheck(*lvPlant, row, pcPool, item.LowValuePool);
        setCheck(*lvPlant, row, pcUsed, item.PreviouslyUsed);
    }
    // The amount fields work on the selected row: a list with rows has one.
    for (QTableWidget* table : { lvCapitalWorks, lvPlant })
        if (table->currentRow() < 0 && table->rowCount() > 0)
            table->setCurrentCell(0, 0);
    m_showing = false;
    showAmounts();
}

void TFormDepreciation::refresh()
{
    const int through = TaxYearHolding(m_today, m_settings.YearStartMonth).FirstYear;
    m_schedule = BuildDepreciationSchedule(m_property, m_settings, through);
    FillReportTable(*asgDepreciation, DepreciationTable(m_schedule, m_property.Title()));
    // Every text whole: the grid scrolls rather than cut an amount.
    FitReportColumns(*asgDepreciation);
    asgDepreciation->resizeRowsToContents();
    std::string notes;
    for (const std::string& note : m_schedule.Notes)
        notes += (notes.empty() ? "" : "\n") + note;
    lblDepreciationNotes->setText(toQt(notes));
    lblDepreciationNotes->setVisible(!notes.empty());
}

void TFormDepreciation::storeLists()
{
    if (m_showing)
        return;
    TTaxDetails details = m_property.TaxDetails();
    std::vector<std::string> problems;
    const auto problem = [&](const QString& list, int row, const QString& column) {
        problems.push_back(fromQt(list + QStringLiteral(" row %1: ").arg(row + 1) + column
            + QStringLiteral(" cannot be read; the stored value stays.")));
    };
    details.CapitalWorks.resize(static_cast<size_t>(lvCapitalWorks->rowCount()));
    for (int row = 0; row < lvCapitalWorks->rowCount(); ++row) {
        TCapitalWorksItem& item = details.CapitalWorks[static_cast<size_t>(row)];
        item.Description = fromQt(cellText(*lvCapitalWorks, row, wcDescription));
        const QString kind = cellText(*lvCapitalWorks, row, wcKind);
        item.Kind = kind.isEmpty() ? "Residential" : fromQt(kind);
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
        if (const auto acquired = dateOf(cellText(*lvPlant, row, pcAcquired)))
            item.Acquired = *acquired;
        else
            problem(QStringLiteral("Plant"), row, QStringLiteral("the date"));
        item.Decline = cellText(*lvPlant, row, pcMethod).compare(QStringLiteral("PC"), Qt::CaseInsensitive) == 0
            ? TDeclineMethod::PrimeCost
            : TDeclineMethod::DiminishingValue;
        item.LowValuePool = checked(*lvPlant, row, pcPool);
        item.PreviouslyUsed = checked(*lvPlant, row, pcUsed);
    }
    std::string text;
    for (const std::string& line : problems)
        text += (text.empty() ? "" : "\n") + line;
    lblDepreciationProblem->setText(toQt(text));
    lblDepreciationProblem->setVisible(!text.empty());
    m_property.SetTaxDetails(details);
    refresh();
}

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

void TFormDepreciation::deleteRow(QTableWidget* table)
{
    const int row = table->currentRow();
    if (row < 0)
        return;
    TTaxDetails details = m_property.TaxDetails();
    const auto at = static_cast<size_t>(row);
    if (table == lvPlant && at < details.Plant.size())
        details.Plant.erase(details.Plant.begin() + row);
    else if (table == lvCapitalWorks && at < details.CapitalWorks.size())
        details.CapitalWorks.erase(details.CapitalWorks.begin() + row);
    m_property.SetTaxDetails(details);
    showItems();
    refresh();
}

void TFormDepreciation::CommitPending(std::vector<TRefusedEdit>&)
{
    // Moving the current cell closes an open editor, which writes its text.
    const QWidget* focus = QApplication::focusWidget();
    for (QTableWidget* table : { lvCapitalWorks, lvPlant })
        if (focus && table->viewport()->isAncestorOf(focus))
            table->setCurrentCell(-1, -1);
    // The figure fields write themselves (they are pending edits of their own).
}

void TFormDepreciation::done(int result)
{
    (void)CommitPendingEdits();
    QDialog::done(result);
}

} // namespace pl::ui
