#pragma once

#include "ui/widgets/number_edit.h"
#include "ui/widgets/pending_edits.h"

#include <QIcon>

#include <functional>
#include <string>
#include <string_view>

namespace pl::ui {

// One figure of a model object on screen: the field every budget and actuals view
// edits money, percentages, rates and periods with.
//
// It shows what its reader gives (money with the currency symbol and the cents as the
// preference says, anything else as a plain number) and writes only what the user typed:
// leaving a field that was not changed writes nothing, so tabbing through never rounds
// away hidden cents. The writer is made at the first keystroke, for the object shown
// then, so a value typed before the view moved on to another property still reaches
// the property it was typed for. Text that is not a number is marked and not written; an
// emptied field writes 0. Entering a field that shows 0 empties it, so typing starts
// from nothing. Escape abandons what was typed and shows the stored value again. A
// read-only field (SetLocked) writes nothing and opens no keypad. A field with a
// calculator opens it with its button, F4 or Alt+Down, as a combo box opens its list.
class TFigureEdit : public TNumberEdit, public TPendingEdit {
public:
    using TReader = std::function<Currency()>;
    using TWriter = std::function<void(Currency)>;
    // Makes the writer for the object the view shows now (an empty writer when none).
    using TWriterFactory = std::function<TWriter()>;
    // A calculator opened by the field's button on its value; returns the new value.
    using TCalculator = std::function<Currency(Currency current)>;
    // Why a typed number cannot be kept (out of the range the figure allows, or what it
    // would make of other figures); empty when it can.
    using TCheck = std::function<std::string(Currency value)>;

    explicit TFigureEdit(TNumberRules rules = {}, QWidget* parent = nullptr);

    void Bind(TReader reader, TWriterFactory writers);
    // Money shows the currency symbol and group separators; other figures plain text.
    void SetMoney(bool money) { m_money = money; }
    // A display pattern ("#0.00") for a figure that is not money; plain text without.
    void SetPattern(std::string_view pattern) { m_pattern = pattern; }
    // A figure the model may leave unset shows an empty text while unset says so (the
    // placeholder can show what applies instead).
    void SetUnset(std::function<bool()> unset) { m_unset = std::move(unset); }
    // A check every typed number passes before it is written: a refused one is not
    // written, the field is marked with the reason and keeps the text.
    void SetCheck(TCheck check) { m_check = std::move(check); }
    // Read-only while the model derives the figure (a deposit from its percentage).
    void SetLocked(bool locked);
    // A button inside the field that commits the typed text, runs the calculator on the
    // figure and writes what it returns. hint names what the button opens; the field's
    // tool tip gains the keys that open it too.
    void AddCalculator(const QIcon& icon, const QString& hint, TCalculator calculator);

    // Wide enough for the amounts a property usually holds (ten million less a cent with
    // the field's currency symbol; "9,999.99" for other figures) and for the text it
    // shows now, plus the calculator button where there is one.
    QSize minimumSizeHint() const override;

    // Shows the model's value, unless the user is typing in the field.
    void Refresh();
    // Writes the typed text when the user changed it. Returns whether it wrote.
    bool Commit();
    // Commit, telling a typed text that is not a number (or out of range) to refused.
    void CommitPending(std::vector<TRefusedEdit>& refused) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    Currency keypadStart() const override;
    void keypadChosen(Currency value) override;

private:
    QString shownText() const;
    // The width the field's text needs: a usual amount's or the shown text's.
    int textRoom() const;
    void runCalculator();
    // Drops the typed text and shows the stored value; false when nothing was typed.
    bool abandonTyping();
    // Why the typed text cannot be written; empty when it can.
    std::string problem(const TNumberInput& input) const;
    // Commit, giving the reason when the typed text was refused.
    bool write(std::string& refusal);
    // Whether a value chosen in the keypad or a calculator fails the check (the field
    // is then marked with the reason).
    bool refusedChoice(Currency value);

    TReader m_reader;
    TWriterFactory m_writers;
    TWriter m_writer;
    TCalculator m_calculator;
    TCheck m_check;
    std::function<bool()> m_unset;
    bool m_money = false;
    int m_textRoom = 0;
    std::string_view m_pattern;
};

} // namespace pl::ui
