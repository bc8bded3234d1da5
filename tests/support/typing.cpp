/*
 * Drives line edits, focus and tab bars with QTest's simulated keys and mouse clicks, so a field's
 * own edit and focus handlers run as they do for a user. Each typing function works through one of
 * two helpers, then either pumps events once or leaves with Tab, which also pumps events.
 */
#include "support/typing.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

namespace pl::test {

namespace {

void focusAndType(QLineEdit& field, const QString& text, TClearFirst clear)
{
    // The Tab reason gives the field the same focus-in as a user tabbing to it, and pumping events
    // lets that focus-in be handled before the text is selected.
    field.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    field.selectAll();
    // With OnlyToEmpty and non-empty text there is no Backspace: the first key typed replaces the
    // selection, so the field is never empty in between.
    if (clear == TClearFirst::Always || (clear == TClearFirst::OnlyToEmpty && text.isEmpty()))
        QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

void clickInAndType(QLineEdit& field, const QString& text)
{
    // Every enclosing scroll area, not only the nearest, scrolls the field into view, so the click
    // at its centre lands on it.
    for (QWidget* up = field.parentWidget(); up; up = up->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(up))
            box->ensureWidgetVisible(&field);
    QApplication::processEvents();
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.rect().center());
    // Unlike focusAndType there is no Backspace, so the first typed key replaces the selection.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

} // namespace

void typeInto(QLineEdit& field, const QString& text, TClearFirst clear)
{
    focusAndType(field, text, clear);
    QApplication::processEvents();
}

void typeAndLeave(QLineEdit& field, const QString& text, TClearFirst clear)
{
    focusAndType(field, text, clear);
    leave(field);
}

void clickAndType(QLineEdit& field, const QString& text)
{
    clickInAndType(field, text);
    QApplication::processEvents();
}

void clickTypeAndLeave(QLineEdit& field, const QString& text)
{
    clickInAndType(field, text);
    leave(field);
}

void leave(QWidget& widget)
{
    // The Tab press moves focus on, and pumping events delivers the focus-out before the caller
    // checks the result.
    QTest::keyClick(&widget, Qt::Key_Tab);
    QApplication::processEvents();
}

void clickTab(QTabBar& tabs, int index)
{
    // tabRect gives a null rectangle for a hidden or out-of-range index, so index must be a shown
    // tab.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    QApplication::processEvents();
}

} // namespace pl::test
