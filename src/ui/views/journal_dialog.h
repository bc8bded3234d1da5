#pragma once

#include "core/model/date.h"
#include "core/model/enumerations.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace pl {
class TActualData;
class TCalculatorData;
class TJournalItem;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

// Chooses a date, starting from the one given; false when cancelled.
using TDateChooser = std::function<bool(TDate& date)>;

// The journal items of one type: a list of dates and amounts, the selected item's
// date, amount, description and notes, Add, Delete and Ok, and the type's total.
// Every edit is written to the item at once (the views behind follow); there is no
// cancel, so Escape and Enter both close with the changes kept. An amount that is not a
// number is marked on the field, not stored, and keeps the dialog open with the reason. Delete removes the selected
// item itself, whatever its ID.
class TFormJournalItems : public QDialog {
public:
    TFormJournalItems(TActualData& actuals, TJournalItemType code, std::string currencySymbol, const QString& caption,
        QWidget* parent = nullptr);

    // How the calendar button picks a date; the calendar dialog without it.
    void SetDateChooser(TDateChooser chooser) { m_chooseDate = std::move(chooser); }
    // Whether double-clicking the amount opens the keypad.
    void SetKeypad(TKeypadSwitch useKeypad);
    // The property whose loan schedule splits a repayment, and where the proposed split
    // is shown for confirming. A loan's interest or principal journal then shows "Split
    // by Schedule...", which turns the selected item, holding the whole repayment, into
    // its interest and principal parts; other journals show nothing more.
    void SetRepaymentSplitting(const TCalculatorData& property, TUserPrompts& prompts);

    // Close the dialog, unless the amount typed is not a number: then it stays open
    // on the amount with the reason under the fields.
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listItems();
    void showRow(int row);
    void showSelected();
    void showTotal();
    void addItem();
    void deleteItem();
    void chooseDate();
    void splitBySchedule();
    void amountTyped();
    // Whether the selected item's amount is refused; says so and focuses it.
    bool amountRefused();
    TJournalItem* selected() const;
    QString amountText(const TJournalItem& item) const;

    TActualData& m_actuals;
    TJournalItemType m_code;
    std::string m_symbol;
    std::vector<TJournalItem*> m_items;
    TDateChooser m_chooseDate;
    bool m_filling = false;
    const TCalculatorData* m_property = nullptr;
    TUserPrompts* m_prompts = nullptr;
    QTableWidget* asgJournalItems;
    QLineEdit* editDate;
    TNumberEdit* editAmount;
    QLineEdit* editDescription;
    QPlainTextEdit* reditNotes;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnSplitBySchedule;
    QPushButton* btnOk;
    QLabel* lblTotal;
    QLabel* lblProblem;
};

// Opens the journal of one type modally over parent; after it closes the actuals
// notify once more, so every view rereads them. With property and prompts a loan's
// journal can split a repayment by the loan's schedule.
void ShowJournalItems(TActualData& actuals, TJournalItemType code, const std::string& currencySymbol,
    const QString& caption, QWidget* parent, TKeypadSwitch useKeypad = {}, const TCalculatorData* property = nullptr,
    TUserPrompts* prompts = nullptr);

} // namespace pl::ui
