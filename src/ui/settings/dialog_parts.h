#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pl::ui {

// The pieces every settings dialog is made of: named buttons, the row they sit in
// and the F1 key that opens the dialog's help.

// A button with its object name that Enter does not press unless it is made the
// default.
QPushButton* DialogButton(const char* name, const char* caption, QWidget* parent);
// The buttons of a dialog's bottom row: left at the left, right at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right);
// F1 in the dialog opens the help page of that context.
void AddHelpKey(QWidget& dialog, int helpContext);

} // namespace pl::ui
