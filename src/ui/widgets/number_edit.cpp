#include "ui/widgets/number_edit.h"

#include "qtcommon/qt_text.h"
#include "ui/calculators/keypad_dialog.h"
#include "ui/widgets/number_locale.h"

#include <QApplication>

namespace pl::ui {

TNumberEdit::TNumberEdit(TNumberRules rules, QWidget* parent)
    : QLineEdit(parent)
    , m_rules(rules)
    , m_keypadWhole(rules.WholeNumber)
{
    connect(this, &QLineEdit::textChanged, this, &TNumberEdit::markRefusal);
}

TNumberInput TNumberEdit::Input() const
{
    return ReadNumberInput(fromQt(text()), ScreenNumberLocale(m_currencySymbol), m_rules);
}

void TNumberEdit::SetValue(Currency value)
{
    setText(ScreenPlainNumber(value));
}

void TNumberEdit::SetCurrencySymbol(const std::string& symbol)
{
    m_currencySymbol = symbol;
    markRefusal();
}

void TNumberEdit::markRefusal()
{
    const TNumberInput input = Input();
    const bool refused = input.Refused();
    if (refused == property("refused").toBool() && (!refused || toolTip() == toQt(input.Problem)))
        return;
    if (!property("refused").toBool())
        m_plainToolTip = toolTip();
    setProperty("refused", refused);
    // The text colour stays; only the background turns pink (a style sheet would also
    // reset the field's font to the application's).
    QPalette colours = palette();
    colours.setColor(
        QPalette::Base, refused ? QColor(0xFF, 0xD6, 0xD6) : QApplication::palette(this).color(QPalette::Base));
    setPalette(colours);
    setToolTip(refused ? toQt(input.Problem) : m_plainToolTip);
}

void TNumberEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_useKeypad || !m_useKeypad() || isReadOnly()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // A field that is not a number opens the keypad on 0; Cancel leaves its text.
    bool accepted = false;
    const Currency chosen = ShowKeypad(m_keypadWhole, keypadStart(), this, &accepted);
    if (accepted)
        keypadChosen(chosen);
}

} // namespace pl::ui
