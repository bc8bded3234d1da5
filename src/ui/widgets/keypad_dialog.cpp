/*
 * Builds the keypad dialog from a key table and passes each button press or typed key to a
 * TKeypadCalculator as the same one-character key. After every press, refresh copies the
 * calculator's text into a read-only line edit, swapping "." for the locale's point, and mirrors
 * its "all selected" state as the field's selection. A user's own selection is reported back to
 * the calculator through selectionChanged. ShowKeypad builds the dialog, places it at the pointer
 * with KeypadPosition and runs it modally; on Ok it returns Finish, otherwise the starting value.
 */
#include "ui/widgets/keypad_dialog.h"

#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace pl::ui {

namespace {

// The buttons: caption, object name, row and column of the grid.
struct TKey {
    const char* Caption;
    const char* Name;
    int Row;
    int Column;
};
// Row 0 of the grid holds the amount field, so the keys fill rows 1 to 5. Each Caption is also the
// key passed to the calculator and the key of m_buttons.
constexpr TKey kKeys[] = {
    { "C", "btnClear", 1, 0 },
    { "<", "btnBack", 1, 1 },
    { "/", "btnDivide", 1, 2 },
    { "*", "btnMultiply", 1, 3 },
    { "7", "btn7", 2, 0 },
    { "8", "btn8", 2, 1 },
    { "9", "btn9", 2, 2 },
    { "-", "btnSubtract", 2, 3 },
    { "4", "btn4", 3, 0 },
    { "5", "btn5", 3, 1 },
    { "6", "btn6", 3, 2 },
    { "+", "btnAdd", 3, 3 },
    { "1", "btn1", 4, 0 },
    { "2", "btn2", 4, 1 },
    { "3", "btn3", 4, 2 },
    { "=", "btnEquals", 4, 3 },
    { "0", "btn0", 5, 0 },
    { "00", "btn00", 5, 1 },
    { "000", "btn000", 5, 2 },
    { ".", "btnPoint", 5, 3 },
};

} // namespace

TFormKeypad::TFormKeypad(bool wholeNumbers, Currency value, QWidget* parent)
    : QDialog(parent)
    , m_calculator(value, wholeNumbers)
{
    setObjectName(QStringLiteral("FormKeypad"));
    setProperty("helpContext", help::Keypad);
    setWindowTitle(QStringLiteral("Keypad"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout(this);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("editAmount"));
    m_amount->setReadOnly(true);
    m_amount->setAlignment(Qt::AlignRight);
    m_amount->installEventFilter(this);
    grid->addWidget(m_amount, 0, 0, 1, 4);
    connect(m_amount, &QLineEdit::selectionChanged, this, &TFormKeypad::selectionChanged);

    const QString point = ScreenDecimalPoint();
    for (const TKey& key : kKeys) {
        const QString caption = QString::fromLatin1(key.Caption);
        // Only the shown caption takes the locale's point; the key kept for press and m_buttons
        // stays ".", which is what the calculator expects.
        auto* button = new QPushButton(caption == "." ? point : caption, this);
        button->setObjectName(QString::fromLatin1(key.Name));
        // Enter is Ok wherever the focus is, never the focused digit.
        button->setAutoDefault(false);
        button->setMinimumSize(44, 34);
        grid->addWidget(button, key.Row, key.Column);
        connect(button, &QPushButton::clicked, this, [this, caption] { press(caption); });
        m_buttons.emplace(caption, button);
    }
    // keyPressEvent checks this button's enabled state, so a typed point is dropped in
    // whole-number mode just as the disabled button is.
    m_buttons[QStringLiteral(".")]->setEnabled(!wholeNumbers);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    grid->addWidget(ok, 6, 0, 1, 2);
    grid->addWidget(cancel, 6, 2, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Filled before ScaleDialog so the field already holds the starting value when the dialog is
    // sized.
    refresh();
    ScaleDialog(*this);
}

void TFormKeypad::press(const QString& key)
{
    m_calculator.Press(fromQt(key));
    refresh();
}

void TFormKeypad::refresh()
{
    // The calculator holds "." as its point; the field shows the locale's.
    QString text = toQt(m_calculator.Text());
    const QString point = ScreenDecimalPoint();
    text.replace(QLatin1Char('.'), point);
    // setText and selectAll emit selectionChanged; without the flag those transient selections
    // would overwrite the calculator's selected state, e.g. setText clearing the selection would
    // turn it off.
    m_refreshing = true;
    m_amount->setText(text);
    if (m_calculator.AllSelected())
        m_amount->selectAll();
    else
        m_amount->setCursorPosition(static_cast<int>(text.size()));
    m_refreshing = false;
}

void TFormKeypad::selectionChanged()
{
    if (m_refreshing)
        return;
    // An empty field never counts as selected; selecting the whole text by hand tells the
    // calculator that the next key replaces it.
    m_calculator.SetAllSelected(!m_amount->text().isEmpty() && m_amount->selectedText() == m_amount->text());
}

void TFormKeypad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the window is active the whole amount is selected, ready to be typed over.
    QTimer::singleShot(0, this, [this] {
        m_calculator.SetAllSelected(true);
        m_amount->setFocus();
        refresh();
    });
}

bool TFormKeypad::eventFilter(QObject* watched, QEvent* event)
{
    // The amount field is read-only; its keys go to the calculator like the buttons.
    if (watched == m_amount && event->type() == QEvent::KeyPress) {
        // Unmapped keys fall through to QDialog::keyPressEvent; returning the accepted flag lets
        // any key the dialog ignores reach the line edit.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormKeypad::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const QString point = ScreenDecimalPoint();
    QString key;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        key = QStringLiteral("<");
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        // Mapping by the typed text rather than by key code lets keypad keys and shifted
        // characters, such as "*", work alike.
        if (text.size() == 1 && text[0].isDigit())
            key = text;
        else if (text == QStringLiteral(".") || text == point)
            key = QStringLiteral(".");
        else if (text == QStringLiteral("c") || text == QStringLiteral("C"))
            key = QStringLiteral("C");
        else if (QStringLiteral("/*+-=").contains(text) && text.size() == 1)
            key = text;
        break;
    }
    if (key.isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // Accepted even when dropped, so the disabled point never reaches the dialog.
    if (key == QStringLiteral(".") && !m_buttons[key]->isEnabled())
        return;
    press(key);
}

QPoint KeypadPosition(QPoint cursor, QSize size, QRect screen)
{
    int left = cursor.x();
    int top = cursor.y();
    // Example: on a screen whose bottom is 1079, a 300-pixel-high keypad at y 900 would end at
    // 1200, past 1055, so top becomes 755.
    if (top + size.height() > screen.bottom() + 1 - 25)
        top = screen.bottom() + 1 - 25 - size.height();
    if (left + size.width() > screen.right() + 1)
        left = screen.right() + 1 - size.width();
    // On a small monitor, or one to the left of or above another, the keypad still
    // opens where it can be seen.
    left = std::max(left, screen.left());
    // The clamps come last, so a keypad larger than the area keeps its top-left corner visible.
    top = std::max(top, screen.top());
    return { left, top };
}

Currency ShowKeypad(bool wholeNumbers, Currency value, QWidget* parent, bool* accepted)
{
    TFormKeypad keypad(wholeNumbers, value, parent);
    // Laid out first so that frameGeometry gives the size actually used for placing it.
    keypad.adjustSize();
    const QPoint cursor = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        keypad.move(KeypadPosition(cursor, keypad.frameGeometry().size(), screen->availableGeometry()));
    const bool ok = keypad.exec() == QDialog::Accepted;
    if (accepted)
        *accepted = ok;
    return ok ? keypad.Finish() : value;
}

} // namespace pl::ui
