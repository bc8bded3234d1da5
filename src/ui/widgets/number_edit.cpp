#include "ui/widgets/number_edit.h"

#include "qtcommon/qt_text.h"
#include "ui/widgets/keypad_dialog.h"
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
    // A read-only field shows a value the program derived, which is never refused
    // (a net sale that is a loss is negative, and rightly so).
    if (isReadOnly()) {
        applyMark(false, {});
        return;
    }
    const TNumberInput input = Input();
    applyMark(input.Refused(), toQt(input.Problem));
}

void TNumberEdit::ShowRefusal(const std::string& problem)
{
    applyMark(!isReadOnly(), toQt(problem));
}

void TNumberEdit::applyMark(bool refused, const QString& problem)
{
    if (refused == property("refused").toBool() && (!refused || toolTip() == problem))
        return;
    if (!property("refused").toBool())
        m_plainToolTip = toolTip();
    setProperty("refused", refused);
    // The text colour stays; only the background turns pink (a style sheet would also
    // reset the field's font to the application's). A read-only field keeps its own
    // colour: only typed input is ever refused.
    QPalette colours = palette();
    if (refused)
        colours.setColor(QPalette::Base, QColor(0xFF, 0xD6, 0xD6));
    else if (!isReadOnly())
        colours.setColor(QPalette::Base, QApplication::palette(this).color(QPalette::Base));
    setPalette(colours);
    setToolTip(refused ? problem : m_plainToolTip);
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
