#include "ui/widgets/figure_edit.h"

#include "qtcommon/qt_text.h"
#include "ui/widgets/number_locale.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>

namespace pl::ui {

TFigureEdit::TFigureEdit(TNumberRules rules, QWidget* parent)
    : TNumberEdit(rules, parent)
{
    setAlignment(Qt::AlignRight);
    // The first keystroke of an edit decides which object the edit belongs to.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_writer && m_writers)
            m_writer = m_writers();
    });
    // A text wider than the usual room asks the layout for more.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (const int room = textRoom(); room != m_textRoom) {
            m_textRoom = room;
            updateGeometry();
        }
    });
}

void TFigureEdit::Bind(TReader reader, TWriterFactory writers)
{
    m_reader = std::move(reader);
    m_writers = std::move(writers);
}

void TFigureEdit::SetLocked(bool locked)
{
    setReadOnly(locked);
    setProperty("locked", locked);
    // A locked field takes the window's colour: the user sees at once it cannot be
    // typed in.
    QPalette colours = QApplication::palette(this);
    if (locked)
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    // A field made read-only loses a refusal of what was typed before: what it shows
    // now is derived.
    markRefusal();
}

void TFigureEdit::AddCalculator(const QIcon& icon, const QString& hint, TCalculator calculator)
{
    m_calculator = std::move(calculator);
    QAction* button = addAction(icon, QLineEdit::TrailingPosition);
    button->setToolTip(hint);
    // The button never takes the focus: the keys reach it from the field.
    const QString keys = hint + QStringLiteral(": F4 or Alt+Down");
    setToolTip(toolTip().isEmpty() ? keys : toolTip() + QStringLiteral("\n") + keys);
    button->setObjectName(objectName() + QStringLiteral("Button"));
    QObject::connect(button, &QAction::triggered, this, [this] { runCalculator(); });
}

int TFigureEdit::textRoom() const
{
    // Room for the amounts a property usually holds, and for whatever the field shows
    // now: a larger amount widens the field, and the page scrolls sideways rather than
    // cutting it.
    const Currency usual = Currency::fromRaw(10000000 * Currency::Scale - Currency::Scale / 100);
    const QString typical = m_money ? ScreenMoney(usual, CurrencySymbol()) : QStringLiteral("9,999.99");
    return std::max(fontMetrics().horizontalAdvance(typical), fontMetrics().horizontalAdvance(text()));
}

QSize TFigureEdit::minimumSizeHint() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // The line keeps two pixels each side of its text; a button inside the field takes
    // a square of the field's height.
    int width = textRoom() + 4 + margins.left() + margins.right();
    if (m_calculator)
        width += QLineEdit::sizeHint().height();
    const QSize content(width, QLineEdit::minimumSizeHint().height());
    return { style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, this).width(), content.height() };
}

QString TFigureEdit::shownText() const
{
    if (!m_reader || (m_unset && m_unset()))
        return QString();
    const Currency value = m_reader();
    if (m_money)
        return ScreenMoney(value, CurrencySymbol());
    return m_pattern.empty() ? ScreenPlainNumber(value) : ScreenNumber(value, m_pattern);
}

void TFigureEdit::Refresh()
{
    if (hasFocus() && isModified())
        return;
    // Nothing typed: the next edit belongs to whatever the field shows now.
    m_writer = TWriter();
    // An untyped field that has the focus stays empty while its figure is 0.
    if (hasFocus() && !isReadOnly() && m_reader && m_reader().isZero() && text().isEmpty())
        return;
    setText(shownText());
}

std::string TFigureEdit::problem(const TNumberInput& input) const
{
    if (input.Refused())
        return input.Problem;
    if (m_check && !input.Empty)
        if (std::string reason = m_check(input.Or(Currency())); !reason.empty())
            return "\"" + fromQt(text().trimmed()) + "\" " + reason;
    return {};
}

bool TFigureEdit::Commit()
{
    std::string refusal;
    return write(refusal);
}

bool TFigureEdit::write(std::string& refusal)
{
    if (!isModified() || isReadOnly())
        return false;
    const TNumberInput input = Input();
    refusal = problem(input);
    if (!refusal.empty()) {
        ShowRefusal(refusal);
        return false;
    }
    setModified(false);
    TWriter writer = m_writer ? std::move(m_writer) : (m_writers ? m_writers() : TWriter());
    m_writer = TWriter();
    if (!writer)
        return false;
    writer(input.Or(Currency()));
    return true;
}

void TFigureEdit::CommitPending(std::vector<TRefusedEdit>& refused)
{
    std::string refusal;
    if (!write(refusal) && !refusal.empty())
        refused.push_back({ fromQt(accessibleName().isEmpty() ? objectName() : accessibleName()), refusal });
}

bool TFigureEdit::refusedChoice(Currency value)
{
    const std::string reason = m_check ? m_check(value) : std::string();
    if (!reason.empty())
        ShowRefusal(fromQt(ScreenPlainNumber(value)) + " " + reason);
    return !reason.empty();
}

bool TFigureEdit::abandonTyping()
{
    if (!isModified() || isReadOnly())
        return false;
    m_writer = TWriter();
    setText(shownText());
    setModified(false);
    return true;
}

void TFigureEdit::focusInEvent(QFocusEvent* event)
{
    if (!isReadOnly() && m_reader && m_reader().isZero()) {
        setText(QString());
        setModified(false);
    }
    TNumberEdit::focusInEvent(event);
}

void TFigureEdit::focusOutEvent(QFocusEvent* event)
{
    TNumberEdit::focusOutEvent(event);
    // A menu or another window taking the focus does not end the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const bool wrote = Commit();
    if (!wrote && !property("refused").toBool())
        setText(shownText());
}

void TFigureEdit::mousePressEvent(QMouseEvent* event)
{
    TNumberEdit::mousePressEvent(event);
    // A click into a lone zero selects it, so one keystroke replaces it. Deferred: the
    // press itself places the cursor and would clear the selection.
    if (text() == QStringLiteral("0"))
        QTimer::singleShot(0, this, [this] {
            if (text() == QStringLiteral("0"))
                selectAll();
        });
}

void TFigureEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape first takes back what was typed; a second Escape reaches the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && abandonTyping()) {
        event->accept();
        return;
    }
    const bool opensCalculator
        = event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (opensCalculator && m_calculator) {
        event->accept();
        runCalculator();
        return;
    }
    TNumberEdit::keyPressEvent(event);
    // Enter commits at once, the field keeps the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Commit() && !property("refused").toBool())
            setText(shownText());
    }
}

Currency TFigureEdit::keypadStart() const
{
    return m_reader ? m_reader() : Currency();
}

void TFigureEdit::keypadChosen(Currency value)
{
    if (isReadOnly() || !m_writers || refusedChoice(value))
        return;
    if (TWriter writer = m_writers())
        writer(value);
}

void TFigureEdit::runCalculator()
{
    Commit();
    if (!m_calculator || !m_reader)
        return;
    const Currency current = m_reader();
    const Currency chosen = m_calculator(current);
    if (chosen != current && !refusedChoice(chosen) && m_writers) {
        if (TWriter writer = m_writers())
            writer(chosen);
    }
    setFocus();
}

} // namespace pl::ui
