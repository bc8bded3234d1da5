#pragma once

#include "core/model/date.h"
#include "core/model/number_input.h"
#include "ui/widgets/number_edit.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pl::ui {

// The pieces the program's dialogs are made of: named buttons, the rows they sit in,
// the F1 key that opens a dialog's help, and the number and result fields of the
// calculators.

// A number field named name with the keypad switch.
TNumberEdit* calculatorInput(QWidget& parent, const char* name, const TKeypadSwitch& useKeypad, TNumberRules rules = {},
    bool keypadWhole = false);
// A read-only result field named name.
QLineEdit* calculatorResult(QWidget& parent, const char* name);
// The period list "Weekly" .. "Annually", "Weekly" chosen.
QComboBox* rentPeriodList(QWidget& parent, const char* name);
// A button with its object name that Enter does not press unless it is made the
// default.
QPushButton* DialogButton(const char* name, const char* caption, QWidget* parent);
// The buttons of a dialog's bottom row: left at the left, right at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right);
// F1 in the dialog opens the help page of that context (see InstallHelpKey); the
// contexts are named in qtcommon/help_viewer.h.
void SetHelpContext(QWidget& dialog, int helpContext);
// A calendar button at the end of a date field, named after the field with "Button":
// a click, F4 or Alt+Down in the field runs open, as a combo box opens its list. The
// button takes no focus; the field's accessible description says which keys open it.
// The button's tip is tip, or says which keys open the calendar when tip is empty.
QAction* AddCalendarButton(QLineEdit& edit, std::function<void()> open, const QString& tip = {});
// The same button on a field that holds its date as text (dd/mm/yyyy): calendar opens
// on the typed date (none when the text is not one); the day chosen is written into
// the field and chosen runs. The button does nothing while calendar is empty.
QAction* AddDateFieldCalendar(QLineEdit& edit, std::function<bool(TDate&)> calendar, std::function<void()> chosen = {});
// "Ok" (the default button) and, with withCancel, "Cancel", on the right of a row;
// "Ok" accepts, "Cancel" rejects.
QHBoxLayout* okCancelRow(QDialog& dialog, bool withCancel);
// The common look of a calculator: caption, no help button, the dialog scaling, and F1
// opening its help context.
void setUpCalculator(QDialog& dialog, const char* objectName, const char* caption, int helpContext);

} // namespace pl::ui
