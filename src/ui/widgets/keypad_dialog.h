#pragma once

#include "core/calc/keypad_calculator.h"
#include "core/model/currency.h"

#include <QDialog>

#include <map>

class QLineEdit;
class QPushButton;

namespace pl::ui {

// The keypad: shows a TKeypadCalculator and passes it the buttons and the keys typed.
// Digits, the decimal point (the locale's or "."), the operators, Backspace and Delete
// ("<") and "C" typed on the keyboard go through the same keys as the buttons; Enter
// is Ok, Escape Cancel.
class TFormKeypad : public QDialog {
public:
    TFormKeypad(bool wholeNumbers, Currency value, QWidget* parent = nullptr);

    // Ok: performs "=" and returns the amount truncated to cents.
    Currency Finish() { return m_calculator.Finish(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QString& key);
    void refresh();
    void selectionChanged();

    TKeypadCalculator m_calculator;
    QLineEdit* m_amount = nullptr;
    std::map<QString, QPushButton*> m_buttons;
    bool m_refreshing = false;
};

// Shows the keypad modally with its top-left corner at the mouse pointer, kept on the
// pointer's monitor (its bottom 25 pixels above the monitor's bottom). Ok returns the
// amount truncated to cents, Cancel value; accepted, when given, says which.
Currency ShowKeypad(bool wholeNumbers, Currency value, QWidget* parent, bool* accepted = nullptr);

// Where the keypad of that size opens for a pointer at cursor on a monitor whose
// available area is screen: at the pointer, moved up to end 25 pixels above the
// bottom, left to stay inside the right edge, and never above or left of the area.
QPoint KeypadPosition(QPoint cursor, QSize size, QRect screen);

} // namespace pl::ui
