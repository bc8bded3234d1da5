#pragma once

#include "core/model/currency.h"
#include "core/model/number_input.h"

#include <QLineEdit>

#include <functional>
#include <string>

namespace pl::ui {

// Whether double-clicking a number field opens the keypad: asked at each double-click,
// so a change of the preference "UseKeypad" counts at once.
using TKeypadSwitch = std::function<bool()>;

// A field for a typed number, read with the display locale (ScreenNumberLocale) and the
// field's rules. Text that is not a number is marked on the field (the property
// "refused" is set, the background turns pink and the tool tip says why) and never
// read as 0 silently: Input() tells it apart from a number and from an empty field.
// Double-clicking opens the keypad on the field's value when the keypad switch says
// so; the keypad's Ok writes its value back as plain text, which counts as typing.
// Like the calculator dialogs it declares no signals, so it needs no Q_OBJECT (moc
// cannot read the core's C++20 headers).
class TNumberEdit : public QLineEdit {
public:
    explicit TNumberEdit(TNumberRules rules = {}, QWidget* parent = nullptr);

    // The text as read now.
    TNumberInput Input() const;
    // The number, or fallback for an empty or refused text.
    Currency Value(Currency fallback = Currency()) const { return Input().Or(fallback); }
    // Shows value as plain text.
    void SetValue(Currency value);
    // The currency symbol the field accepts besides the digits.
    void SetCurrencySymbol(const std::string& symbol);
    const std::string& CurrencySymbol() const { return m_currencySymbol; }
    // The keypad opens in whole-numbers mode where the field asks for whole numbers,
    // or where wholeNumbers says so (a term that is rounded rather than refused).
    void SetKeypad(TKeypadSwitch useKeypad, bool wholeNumbers = false)
    {
        m_useKeypad = std::move(useKeypad);
        m_keypadWhole = wholeNumbers || m_rules.WholeNumber;
    }

    // Marks the field as refused with problem (a value that reads as a number but
    // cannot be kept), as a text that is not a number is marked; the mark goes with the
    // next change of the text.
    void ShowRefusal(const std::string& problem);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The value the keypad opens on: the number typed, 0 for anything else.
    virtual Currency keypadStart() const { return Value(); }
    // What the keypad's Ok does with its value: shows it as typed text.
    virtual void keypadChosen(Currency value) { SetValue(value); }
    // Marks the text as refused, or clears the mark, as the text reads now; a read-only
    // field is never marked.
    void markRefusal();

private:
    void applyMark(bool refused, const QString& problem);

    TNumberRules m_rules;
    std::string m_currencySymbol;
    TKeypadSwitch m_useKeypad;
    bool m_keypadWhole = false;
    QString m_plainToolTip;
};

} // namespace pl::ui
