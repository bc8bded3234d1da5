/*
 * Small helpers that make named dialog buttons, lay out a dialog's bottom button row, and bind the
 * help key to a help page.
 */
#include "ui/settings/dialog_parts.h"

#include "ui/shell/help_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace pl::ui {

QPushButton* DialogButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, focus on the button does not make Enter press it.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : left)
        row->addWidget(button);
    // The stretch pushes the right group to the far edge.
    row->addStretch(1);
    for (QPushButton* button : right)
        row->addWidget(button);
    return row;
}

void AddHelpKey(QWidget& dialog, int helpContext)
{
    // HelpContents is the platform's help key; the dialog owns the shortcut.
    auto* help = new QShortcut(QKeySequence::HelpContents, &dialog);
    QObject::connect(help, &QShortcut::activated, &dialog, [helpContext] { ShowHelpContext(helpContext); });
}

} // namespace pl::ui
