/*
 * Builds the shared contact dialog and the three single-record dialogs. TContactDialog places the
 * caller's content layout above "Ok" and "Cancel"; its accept runs the commit callback before
 * closing, so a field still being edited reaches its record. Each Show function copies its record,
 * binds a frame to the copy, and assigns the copy back only when exec returns Accepted, so
 * "Cancel" leaves the record as it was.
 */
#include "ui/contacts/contact_dialogs.h"

#include "core/model/address.h"
#include "core/model/company.h"
#include "core/model/contact.h"
#include "core/model/editor_text.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/contacts/contact_frames.h"
#include "ui/widgets/record_fields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

TContactDialog::TContactDialog(const QString& caption, const char* name, QWidget* parent)
    : QDialog(parent)
    , m_content(new QVBoxLayout)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
    // Tags the dialog with the contacts help topic for the help viewer.
    setProperty("helpContext", help::Contacts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_content);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // As the default button, "Ok" is pressed by Enter in single-line fields.
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TContactDialog::accept()
{
    // An empty callback (none set) is skipped.
    if (m_commit)
        m_commit();
    QDialog::accept();
}

bool ShowAddressDetails(TAddress& address, QWidget* parent)
{
    TAddress copy;
    copy.Assign(address);
    TContactDialog dialog(QStringLiteral("Address"), "FormAddressDetails", parent);
    auto* frame = new TContactsAddressFrame(&dialog);
    dialog.Content().addWidget(frame);
    frame->SetData(&copy);
    dialog.SetCommit([frame] { frame->Commit(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    address.Assign(copy);
    return true;
}

bool ShowNameDetails(TName& name, QWidget* parent)
{
    TName copy;
    copy.Assign(name);
    TContactDialog dialog(QStringLiteral("Name"), "FormNameDetails", parent);
    auto* frame = new TContactsNameFrame(&dialog);
    dialog.Content().addWidget(frame);
    frame->SetData(&copy);
    dialog.SetCommit([frame] { frame->Commit(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name.Assign(copy);
    return true;
}

bool ShowTenantDetails(TTenant& tenant, QWidget* parent)
{
    TTenant copy;
    copy.Assign(tenant);
    TContactDialog dialog(QStringLiteral("Tenant"), "FormTenantDetails", parent);
    auto* frame = new TContactsContactFrame(&dialog);
    dialog.Content().addWidget(frame);
    // The frame edits only the copy's contact; the notes are a plain text box outside the frame.
    frame->SetData(&copy.Contact());
    dialog.Content().addWidget(new QLabel(QStringLiteral("Notes"), &dialog));
    auto* notes = new QPlainTextEdit(&dialog);
    notes->setObjectName(QStringLiteral("reNotes"));
    notes->setTabChangesFocus(true);
    notes->setPlainText(toQt(ToEditorText(copy.Notes())));
    dialog.Content().addWidget(notes);
    // Only the frame needs committing: the notes box is read after exec returns.
    dialog.SetCommit([frame] { frame->Commit(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    tenant.Contact().Assign(copy.Contact());
    // FromEditorText is given the stored notes alongside the typed text.
    const std::string typed = FromEditorText(fromQt(notes->toPlainText()), tenant.Notes());
    // The notes are set only when they differ from what is stored.
    if (typed != tenant.Notes())
        tenant.SetNotes(typed);
    return true;
}

} // namespace pl::ui
