#pragma once

#include <QLineEdit>
#include <QString>
#include <QTabBar>
#include <QWidget>

namespace pl::test {

// Whether typing over a field's selected text first deletes it with Backspace. A field
// that checks each edit sees it empty in between; without it the first key typed
// replaces the selection.
enum class TClearFirst {
    Always,
    OnlyToEmpty, // only when text is empty, to leave the field empty
};

// Focuses field as Tab does, selects what it shows and types text over it, as the user
// does; the focus stays in it.
void typeInto(QLineEdit& field, const QString& text, TClearFirst clear = TClearFirst::Always);
// typeInto, then leaves the field with Tab.
void typeAndLeave(QLineEdit& field, const QString& text, TClearFirst clear = TClearFirst::Always);

// Scrolls field into view, clicks into it, selects what it shows with Ctrl+A and types
// text over it; the focus stays in it.
void clickAndType(QLineEdit& field, const QString& text);
// clickAndType, then leaves the field with Tab.
void clickTypeAndLeave(QLineEdit& field, const QString& text);

// Leaves the focused widget with Tab, as the user does.
void leave(QWidget& widget);

// A user's click on tab index of a tab bar.
void clickTab(QTabBar& tabs, int index);

} // namespace pl::test
