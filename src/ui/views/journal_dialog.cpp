/*
 * Edits the journal items of one type inside a TActualData in a modal dialog: a two-column table
 * lists the items, and the fields below edit the selected one. m_items holds the table rows one
 * for one, so every add, delete or relist changes both together. Edits are written into the
 * selected item as they are typed. m_filling keeps the loading of a selection into the fields from
 * writing anything back. The dialog has no cancel: reject goes to accept, which keeps the dialog
 * open while the amount field holds text that is not a number. ShowJournalItems runs the dialog
 * and signals a change on the actuals when it ends.
 */
#include "ui/views/journal_dialog.h"

#include "core/calc/repayment_split.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/calculators/calendar_dialog.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// A day serial in the system's short date format; nothing for an unset date.
QString shortDate(TDate date)
{
    // A day serial of 0 stands for an unset date.
    if (date == 0)
        return QString();
    const CivilDateTime day = decodeDateTime(date);
    return QLocale::system().toString(QDate(day.year, day.month, day.day), QLocale::ShortFormat);
}

// Opens the calendar at date and changes date only when a date is confirmed; otherwise it returns
// false and leaves date unchanged.
bool calendarChoice(QWidget* parent, TDate& date)
{
    TFormCalendar calendar(parent);
    calendar.SetDate(date);
    if (!calendar.Execute())
        return false;
    date = calendar.Date();
    return true;
}

} // namespace

TFormJournalItems::TFormJournalItems(
    TActualData& actuals, TJournalItemType code, std::string currencySymbol, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_actuals(actuals)
    , m_code(code)
    , m_symbol(std::move(currencySymbol))
    , asgJournalItems(new QTableWidget(0, 2, this))
    , editDate(new QLineEdit(this))
    , editAmount(new TNumberEdit({ .AllowNegative = true }, this))
    , editDescription(new QLineEdit(this))
    , reditNotes(new QPlainTextEdit(this))
    , btnAdd(new QPushButton(QStringLiteral("&Add"), this))
    , btnDelete(new QPushButton(QStringLiteral("&Delete"), this))
    , btnSplitBySchedule(new QPushButton(QStringLiteral("S&plit by Schedule\u2026"), this))
    , btnOk(new QPushButton(QStringLiteral("&Ok"), this))
    , lblTotal(new QLabel(this))
    , lblProblem(new QLabel(this))
{
    setObjectName(QStringLiteral("FormJournalItems"));
    setWindowTitle(caption);
    SetHelpContext(*this, help::Journal);
    asgJournalItems->setObjectName(QStringLiteral("asgJournalItems"));
    editDate->setObjectName(QStringLiteral("editDate"));
    editAmount->setObjectName(QStringLiteral("editAmount"));
    editDescription->setObjectName(QStringLiteral("editDescription"));
    reditNotes->setObjectName(QStringLiteral("reditNotes"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnSplitBySchedule->setObjectName(QStringLiteral("btnSplitBySchedule"));
    btnSplitBySchedule->setAccessibleName(QStringLiteral("Split repayment by the loan schedule"));
    btnSplitBySchedule->setAccessibleDescription(
        QStringLiteral("Divides the selected repayment into interest and principal as the loan schedule does"));
    btnSplitBySchedule->setToolTip(btnSplitBySchedule->accessibleDescription());
    // Stays hidden unless SetRepaymentSplitting finds a loan for this item type.
    btnSplitBySchedule->hide();
    btnOk->setObjectName(QStringLiteral("btnOk"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet(QStringLiteral("color: #B00000;"));
    // Shown only while amountRefused finds an amount it cannot store.
    lblProblem->hide();
    asgJournalItems->setAccessibleName(QStringLiteral("Items"));

    asgJournalItems->setHorizontalHeaderLabels({ QStringLiteral("Date"), QStringLiteral("Amount") });
    asgJournalItems->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    asgJournalItems->verticalHeader()->hide();
    asgJournalItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgJournalItems->setSelectionMode(QAbstractItemView::SingleSelection);
    asgJournalItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The date can't be typed; it changes only through the calendar button and chooseDate.
    editDate->setReadOnly(true);
    AddCalendarButton(*editDate, [this] { chooseDate(); });
    editAmount->SetCurrencySymbol(m_symbol);
    editAmount->setAlignment(Qt::AlignRight);
    // The filter drives the select-on-"0" behaviour in eventFilter.
    editAmount->installEventFilter(this);
    // Tabs are part of the notes; Enter starts a new line there.
    reditNotes->setTabChangesFocus(false);
    reditNotes->setMaximumHeight(90);
    // Enter anywhere else presses Ok, never Add or Delete.
    btnAdd->setAutoDefault(false);
    btnDelete->setAutoDefault(false);
    btnSplitBySchedule->setAutoDefault(false);
    btnOk->setDefault(true);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized for a wide sample amount, so the label keeps its width as the total changes.
    lblTotal->setMinimumWidth(lblTotal->fontMetrics().horizontalAdvance(QStringLiteral("$-000,000,000.00")));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Da&te"), editDate);
    fields->addRow(QStringLiteral("A&mount"), editAmount);
    fields->addRow(QStringLiteral("Des&cription"), editDescription);
    fields->addRow(QStringLiteral("&Notes"), reditNotes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnSplitBySchedule);
    buttons->addStretch(1);
    auto* totalCaption = new QLabel(QStringLiteral("Total"), this);
    totalCaption->setBuddy(lblTotal);
    lblTotal->setAccessibleName(QStringLiteral("Total"));
    buttons->addWidget(totalCaption);
    buttons->addWidget(lblTotal);
    buttons->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(asgJournalItems, 1);
    layout->addLayout(fields);
    layout->addWidget(lblProblem);
    layout->addLayout(buttons);
    resize(380, 420);
    // On a large screen the dialog grows with the main window, and its rows with it.
    ScaleDialog(*this);
    if (DialogsScaled()) {
        QHeaderView& rows = *asgJournalItems->verticalHeader();
        // The default row height is scaled with the dialog, so rows grow on a large screen.
        rows.setDefaultSectionSize(ScaledByHeight(rows.defaultSectionSize()));
        asgJournalItems->horizontalHeader()->setFont(font());
    }

    connect(asgJournalItems, &QTableWidget::itemSelectionChanged, this, [this] { showSelected(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { addItem(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteItem(); });
    connect(btnSplitBySchedule, &QPushButton::clicked, this, [this] { splitBySchedule(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(editAmount, &QLineEdit::textChanged, this, [this] { amountTyped(); });
    connect(editDescription, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The m_filling check keeps showSelected, as it loads a selection, from writing the
        // description back into that item.
        if (TJournalItem* item = selected(); item && !m_filling)
            item->SetDescritpion(fromQt(text));
    });
    connect(reditNotes, &QPlainTextEdit::textChanged, this, [this] {
        // Same guard as for the description: notes are stored only as they are typed, not while a
        // selection is loaded.
        if (TJournalItem* item = selected(); item && !m_filling)
            item->SetNotes(fromQt(reditNotes->toPlainText()));
    });
    // Fills the table once; afterwards it is kept up to date row by row, except after a repayment
    // split.
    listItems();
}

void TFormJournalItems::SetKeypad(TKeypadSwitch useKeypad)
{
    editAmount->SetKeypad(std::move(useKeypad));
}

void TFormJournalItems::SetRepaymentSplitting(const TCalculatorData& property, TUserPrompts& prompts)
{
    m_property = &property;
    m_prompts = &prompts;
    // The button shows only for an item type with a repayment loan; without this call it stays
    // hidden.
    btnSplitBySchedule->setVisible(RepaymentLoanOfType(m_code).has_value());
}

// Escape and the close button call reject, so they pass through the amount check in accept too.
void TFormJournalItems::reject()
{
    // No cancel: every change made here stays.
    accept();
}

void TFormJournalItems::accept()
{
    // Keeps the dialog open on the refused amount.
    if (amountRefused())
        return;
    QDialog::accept();
}

bool TFormJournalItems::amountRefused()
{
    // An amount that is not a number was never stored: the dialog stays open on it and
    // says why, rather than keeping the item at its old amount without a word.
    const TNumberInput input = editAmount->Input();
    // Nothing is refused when no item is selected, because the fields are then empty and disabled.
    const bool refused = selected() && input.Refused();
    // Shows the input's problem followed by the hint, or clears the message when the amount is
    // accepted.
    lblProblem->setText(
        refused ? toQt(input.Problem) + QStringLiteral(": type a number or delete the item.") : QString());
    lblProblem->setVisible(refused);
    if (refused) {
        editAmount->setFocus();
        editAmount->selectAll();
    }
    return refused;
}

QString TFormJournalItems::amountText(const TJournalItem& item) const
{
    // The symbol goes straight in front of the number, with no space between them.
    return toQt(m_symbol) + ScreenPlainNumber(item.Amount());
}

void TFormJournalItems::listItems()
{
    // The list is rebuilt from the actuals, so it picks up items that another call has added or
    // removed.
    m_items.clear();
    for (TJournalItem* item : m_actuals.ItemsOfType(m_code))
        m_items.push_back(item);
    // setRowCount keeps existing cells, and showRow reuses them and creates only the missing ones.
    asgJournalItems->setRowCount(static_cast<int>(m_items.size()));
    for (int row = 0; row < asgJournalItems->rowCount(); ++row)
        showRow(row);
    asgJournalItems->clearSelection();
    // Called directly because clearSelection emits no selection change when nothing was selected,
    // and the fields still need to be cleared and disabled.
    showSelected();
    showTotal();
}

void TFormJournalItems::showRow(int row)
{
    const TJournalItem& item = *m_items[static_cast<size_t>(row)];
    const QString texts[] = { shortDate(item.Date()), amountText(item) };
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* cell = asgJournalItems->item(row, column);
        // A cell is created once per row and column; later calls only change its text.
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            asgJournalItems->setItem(row, column, cell);
        }
        cell->setText(texts[column]);
    }
}

void TFormJournalItems::showTotal()
{
    // Starts from a default Currency and adds every listed amount.
    Currency total;
    for (const TJournalItem* item : m_items)
        total = total + item->Amount();
    lblTotal->setText(toQt(m_symbol) + ScreenPlainNumber(total));
}

TJournalItem* TFormJournalItems::selected() const
{
    const QList<QTableWidgetItem*> cells = asgJournalItems->selectedItems();
    if (cells.isEmpty())
        return nullptr;
    // Rows are selected whole and one at a time, so the first selected cell gives the row.
    const int row = cells.front()->row();
    return row >= 0 && row < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(row)] : nullptr;
}

void TFormJournalItems::showSelected()
{
    const TJournalItem* item = selected();
    // While this is set, the field signals write nothing into the item being loaded.
    m_filling = true;
    editDate->setText(item ? shortDate(item->Date()) : QString());
    editAmount->setText(item ? ScreenPlainNumber(item->Amount()) : QString());
    editDescription->setText(item ? toQt(item->Descritpion()) : QString());
    reditNotes->setPlainText(item ? toQt(item->Notes()) : QString());
    m_filling = false;
    // With no selection every field is disabled, so nothing can be typed without an item to hold
    // it.
    for (QWidget* field : std::initializer_list<QWidget*> { editDate, editAmount, editDescription, reditNotes })
        field->setEnabled(item != nullptr);
    btnDelete->setEnabled(item != nullptr);
    btnSplitBySchedule->setEnabled(item != nullptr);
}

void TFormJournalItems::amountTyped()
{
    TJournalItem* item = selected();
    if (!item || m_filling)
        return;
    // A text that is not a number stays marked on the field and is not stored.
    const TNumberInput input = editAmount->Input();
    // A refused text leaves the item's amount unchanged and does not clear the problem message.
    if (input.Refused())
        return;
    lblProblem->hide();
    // Empty text is stored as a default Currency.
    item->SetAmount(input.Or(Currency()));
    const int row = asgJournalItems->currentRow();
    if (row >= 0)
        showRow(row);
    showTotal();
}

void TFormJournalItems::addItem()
{
    // A bad amount on the current item blocks adding a new one.
    if (amountRefused())
        return;
    TJournalItem* item = AddJournalEntry(m_actuals, m_code, nowLocal());
    // The pointer is appended to m_items before the row is added, so both stay in step.
    m_items.push_back(item);
    const int row = asgJournalItems->rowCount();
    asgJournalItems->setRowCount(row + 1);
    showRow(row);
    // Selecting the row loads the new item into the fields through itemSelectionChanged, before
    // focus moves to the amount.
    asgJournalItems->selectRow(row);
    showTotal();
    editAmount->setFocus();
    editAmount->selectAll();
}

void TFormJournalItems::deleteItem()
{
    TJournalItem* item = selected();
    if (!item)
        return;
    // Rows are selected whole and one at a time, so the current row is the selected one and serves
    // as the index into m_items; both are removed together.
    const int row = asgJournalItems->currentRow();
    DeleteJournalEntry(m_actuals, item);
    m_items.erase(m_items.begin() + row);
    asgJournalItems->removeRow(row);
    // After the delete nothing is selected, so showSelected clears and disables the fields.
    asgJournalItems->clearSelection();
    showSelected();
    showTotal();
}

void TFormJournalItems::chooseDate()
{
    TJournalItem* item = selected();
    if (!item)
        return;
    TDate date = item->Date();
    // A date chooser set in m_chooseDate replaces the calendar.
    const bool chosen = m_chooseDate ? m_chooseDate(date) : calendarChoice(this, date);
    // If the selection changed while the chooser was open, the chosen date is dropped.
    if (!chosen || selected() != item)
        return;
    item->SetDate(date);
    // Set directly because the date field is read-only and has no change handler.
    editDate->setText(shortDate(date));
    showRow(asgJournalItems->currentRow());
}

void TFormJournalItems::splitBySchedule()
{
    TJournalItem* item = selected();
    const std::optional<TScheduleLoan> loan = RepaymentLoanOfType(m_code);
    // amountRefused comes last, so it shows its message only when a split could otherwise go
    // ahead.
    if (!item || !loan || !m_property || !m_prompts || amountRefused())
        return;
    const std::string caption = "Split by Schedule";
    const Result<TRepaymentSplit> split = SplitRepayment(*m_property, *loan, item->Date(), item->Amount());
    // A failed split is shown as a warning and changes no items.
    if (!split.ok()) {
        m_prompts->inform(caption, split.error(), TUserPrompts::Kind::Warning);
        return;
    }
    const TRepaymentSplit& parts = split.value();
    const std::string text = "The loan schedule's repayment " + std::to_string(parts.Number) + ", due on "
        + fromQt(shortDate(parts.Due)) + ", splits " + fromQt(ScreenMoney(parts.Amount, m_symbol)) + " paid on "
        + fromQt(shortDate(parts.Date)) + " into:\n\n" + JournalItemTypeText(parts.InterestType) + ": "
        + fromQt(ScreenMoney(parts.Interest, m_symbol)) + "\n" + JournalItemTypeText(parts.PrincipalType) + ": "
        + fromQt(ScreenMoney(parts.Principal, m_symbol)) + "\n\nRecord the repayment as these two items?";
    // Nothing is recorded unless the user agrees.
    if (!m_prompts->confirm(caption, text, TUserPrompts::Kind::Question, true))
        return;
    const TRecordedSplit recorded = RecordRepaymentSplit(m_actuals, parts, item);
    // The part of the other type went to its own journal; this one shows its part.
    const TJournalItem* shown = m_code == parts.InterestType ? recorded.Interest : recorded.Principal;
    // The split changed the journal, so the table is rebuilt from the actuals.
    listItems();
    // Selects the row that holds this type's part; if it isn't listed, nothing is selected.
    for (size_t row = 0; row < m_items.size(); ++row)
        if (m_items[row] == shown)
            asgJournalItems->selectRow(static_cast<int>(row));
}

bool TFormJournalItems::eventFilter(QObject* watched, QEvent* event)
{
    // Entering or clicking an amount of exactly "0" selects it, so typing replaces it
    // (deferred: the click itself places the cursor).
    if (watched == editAmount && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        && editAmount->text() == QStringLiteral("0"))
        QTimer::singleShot(0, editAmount, [this] {
            // Checked again because the text may have changed before the deferred call runs.
            if (editAmount->text() == QStringLiteral("0"))
                editAmount->selectAll();
        });
    return QDialog::eventFilter(watched, event);
}

void ShowJournalItems(TActualData& actuals, TJournalItemType code, const std::string& currencySymbol,
    const QString& caption, QWidget* parent, TKeypadSwitch useKeypad, const TCalculatorData* property,
    TUserPrompts* prompts)
{
    // One more change after the dialog, however it ends, so every view rereads the
    // journal.
    struct TRefreshAfter {
        TActualData& Actuals;
        // The destructor signals the change however the function ends, including by an exception.
        ~TRefreshAfter() { Actuals.Changed(); }
    } refresh { actuals };
    // The dialog is parented to the top-level window of parent rather than to parent itself.
    TFormJournalItems dialog(actuals, code, currencySymbol, caption, parent ? parent->window() : nullptr);
    // An empty keypad switch leaves the amount field's own setting as it is.
    if (useKeypad)
        dialog.SetKeypad(std::move(useKeypad));
    // Splitting is set up only when both a property and prompts are given.
    if (property && prompts)
        dialog.SetRepaymentSplitting(*property, *prompts);
    dialog.exec();
}

} // namespace pl::ui
