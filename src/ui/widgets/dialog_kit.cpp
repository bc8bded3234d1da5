/*
 * Builds the shared pieces of the program's dialogs: named buttons and the rows they sit in,
 * number and result fields, a rent-period list, and calendar buttons on date fields. It also
 * stores a dialog's help context. Each widget factory creates its widget under the given parent,
 * so the parent owns it, and sets the object name passed in. The returned layouts have no parent
 * until the caller adds them. A calendar button pairs a trailing action on the line edit with a
 * TOpenKeys event filter, so a click, F4 and Alt+Down all run the same open function.
 */
#include "ui/widgets/dialog_kit.h"

#include "core/model/enumerations.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/screen_fitting.h"
#include "ui/widgets/standard_icons.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace pl::ui {

TNumberEdit* calculatorInput(
    QWidget& parent, const char* name, const TKeypadSwitch& useKeypad, TNumberRules rules, bool keypadWhole)
{
    auto* edit = new TNumberEdit(rules, &parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->SetKeypad(useKeypad, keypadWhole);
    return edit;
}

QLineEdit* calculatorResult(QWidget& parent, const char* name)
{
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    // A result looks like what it is: not a field to type into.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

QComboBox* rentPeriodList(QWidget& parent, const char* name)
{
    auto* list = new QComboBox(&parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const TDisplayPeriod& period : DisplayPeriods)
        list->addItem(QString::fromLatin1(period.Caption), static_cast<int>(period.PeriodsPerYear));
    list->setCurrentIndex(0);
    return list;
}

QPushButton* DialogButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Enter does not press a button just because it has the focus; only a
    // button made the default answers Enter.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : left)
        row->addWidget(button);
    // The stretch between the two groups pushes the right group to the far edge, and either group
    // may be empty.
    row->addStretch(1);
    for (QPushButton* button : right)
        row->addWidget(button);
    return row;
}

void SetHelpContext(QWidget& dialog, int helpContext)
{
    // Stores the context as the dynamic property "helpContext" on the widget, under that exact
    // name.
    dialog.setProperty("helpContext", helpContext);
}

namespace {

// F4 or Alt+Down in a field runs open, as in a combo box.
class TOpenKeys : public QObject {
public:
    TOpenKeys(QObject* parent, std::function<void()> open)
        : QObject(parent)
        , m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Alt must be the only modifier, so Ctrl+Alt+Down passes through. Returning true stops
            // the field from handling the key as well.
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
                m_open();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

QAction* AddCalendarButton(QLineEdit& edit, std::function<void()> open, const QString& tip)
{
    QAction* button = edit.addAction(StandardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    // The name is taken from the field's object name when this call runs, so the field must be
    // named first.
    button->setObjectName(edit.objectName() + QStringLiteral("Button"));
    button->setToolTip(tip.isEmpty() ? QStringLiteral("Calendar (F4 or Alt+Down)") : tip);
    // open is copied into this connection and then moved into the filter, so each holds its own
    // copy.
    QObject::connect(button, &QAction::triggered, &edit, open);
    // The filter is parented to the edit and is deleted with it.
    edit.installEventFilter(new TOpenKeys(&edit, std::move(open)));
    const QString said = edit.accessibleDescription();
    // Appends to any existing description, separated by a space, rather than replacing it.
    edit.setAccessibleDescription((said.isEmpty() ? QString() : said + QStringLiteral(" "))
        + QStringLiteral("(F4 or Alt+Down opens the calendar)"));
    return button;
}

QAction* AddDateFieldCalendar(QLineEdit& edit, std::function<bool(TDate&)> calendar, std::function<void()> chosen)
{
    return AddCalendarButton(edit, [&edit, calendar = std::move(calendar), chosen = std::move(chosen)] {
        if (!calendar)
            return;
        TDate date = 0;
        // A failed parse resets date to 0, whatever tryParseDateText may have left in it.
        if (!tryParseDateText(fromQt(edit.text().trimmed()), date))
            date = 0;
        // When the calendar is cancelled, the text is left unchanged and chosen does not run.
        if (!calendar(date))
            return;
        edit.setText(toQt(dateToText(date)));
        if (chosen)
            chosen();
    });
}

QHBoxLayout* okCancelRow(QDialog& dialog, bool withCancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Ok is the default button so that Enter accepts, while Cancel comes from DialogButton and is
    // not auto-default.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    if (withCancel) {
        QPushButton* cancel = DialogButton("btnCancel", "Cancel", &dialog);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        row->addWidget(cancel);
    }
    return row;
}

void setUpCalculator(QDialog& dialog, const char* objectName, const char* caption, int helpContext)
{
    SetHelpContext(dialog, helpContext);
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    // Clears only the context-help hint and keeps the other window flags.
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

} // namespace pl::ui
