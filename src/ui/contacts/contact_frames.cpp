/*
 * Builds the contact field frames from form layouts. Each frame hands its edits to a TRecordFields
 * along with a getter and a setter on the bound record, reached through the pointer the frame
 * holds, so SetData only swaps that pointer and refreshes. The name frame adds two fixed lists
 * whose choices are written to the name when the user picks one. The contact frame nests a phone
 * frame bound to the contact's own phone, and handles its full-name line itself: the text is split
 * into the name's parts when edited, and a button opens the name dialog.
 */
#include "ui/contacts/contact_frames.h"

#include "core/model/address.h"
#include "core/model/contact.h"
#include "qtcommon/qt_text.h"
#include "ui/contacts/contact_dialogs.h"
#include "ui/widgets/record_fields.h"
#include "ui/widgets/standard_icons.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// First entry of both the title and suffix lists; choosing it stores an empty string.
constexpr const char* kNone = "[none]";

// A line edit sized to characters, owned by the form's widget and added as a labelled row.
QLineEdit* addLine(QFormLayout& form, const QString& caption, const char* name, int characters = kContactTextCharacters)
{
    auto* edit = new QLineEdit(form.parentWidget());
    edit->setObjectName(QLatin1String(name));
    ShowCharacters(*edit, characters);
    form.addRow(caption, edit);
    return edit;
}

QFormLayout* formOf(QWidget* frame)
{
    auto* form = new QFormLayout(frame);
    // No margins, so a frame lines up with the group box or dialog around it.
    form->setContentsMargins(0, 0, 0, 0);
    return form;
}

QComboBox* listCombo(const char* name, std::initializer_list<const char*> entries, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const char* entry : entries)
        combo->addItem(QLatin1String(entry));
    return combo;
}

// The entry equal to text, or none.
void showEntry(QComboBox& combo, const std::string& text)
{
    // Signals are blocked so showing the stored value does not emit index-change signals. Empty
    // text shows no entry (-1), and so does text not in the list: "dr" selects nothing, since the
    // match is exact and case-sensitive.
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(text.empty() ? -1 : combo.findText(toQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::string chosenEntry(const QComboBox& combo)
{
    const QString text = combo.currentText();
    // No selection and "[none]" both give an empty string.
    return combo.currentIndex() < 0 || text == QLatin1String(kNone) ? std::string() : fromQt(text);
}

} // namespace

void ShowCharacters(QLineEdit& edit, int characters)
{
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    // The field keeps two pixels on each side of its text; each button inside it takes
    // a square of the field's height.
    const int buttons = static_cast<int>(edit.actions().size()) * edit.sizeHint().height();
    // With, say, an average character width of 7, 30 characters, a frame width of 1 and one
    // 24-pixel button: 210 + 2 + 4 + 24 = 240 pixels.
    edit.setMinimumWidth(edit.fontMetrics().averageCharWidth() * characters + 2 * frame + 4 + buttons);
}

TContactsAddressFrame::TContactsAddressFrame(QWidget* parent)
    : QWidget(parent)
    , m_fields(new TRecordFields([this] { return m_address; }, this))
{
    QFormLayout* form = formOf(this);
    auto* reStreet = new QPlainTextEdit(this);
    reStreet->setObjectName(QStringLiteral("reStreet"));
    // Room for three lines of text plus 12 pixels of frame and padding.
    reStreet->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(QStringLiteral("Street Address"), reStreet);
    m_fields->AddText(
        reStreet, [this] { return m_address->Street(); },
        [this](const std::string& text) { m_address->SetStreet(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("City"), "editCity"), [this] { return m_address->City(); },
        [this](const std::string& text) { m_address->SetCity(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Post / Zip Code"), "editPostCode"), [this] { return m_address->PostalCode(); },
        [this](const std::string& text) { m_address->SetPostalCode(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("State / Province"), "editState"), [this] { return m_address->State(); },
        [this](const std::string& text) { m_address->SetState(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Country"), "editCountry"), [this] { return m_address->Country(); },
        [this](const std::string& text) { m_address->SetCountry(text); });
}

void TContactsAddressFrame::SetData(TAddress* address)
{
    m_address = address;
    // The fields are rewritten from the newly bound address.
    Refresh();
}

void TContactsAddressFrame::Refresh()
{
    m_fields->Refresh();
}

void TContactsAddressFrame::Commit()
{
    m_fields->Commit();
}

TContactsPhoneFrame::TContactsPhoneFrame(QWidget* parent)
    : QWidget(parent)
    , m_fields(new TRecordFields([this] { return m_phone; }, this))
{
    QFormLayout* form = formOf(this);
    // The phone lines are sized for kPhoneCharacters, narrower than the other contact fields.
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Business"), "editBusiness", kPhoneCharacters),
        [this] { return m_phone->Business(); }, [this](const std::string& text) { m_phone->SetBusiness(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Business Fax"), "editBusinessFax", kPhoneCharacters),
        [this] { return m_phone->BusinessFax(); }, [this](const std::string& text) { m_phone->SetBusinessFax(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Mobile"), "editMobile", kPhoneCharacters), [this] { return m_phone->Mobile(); },
        [this](const std::string& text) { m_phone->SetMobile(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Home"), "editHome", kPhoneCharacters), [this] { return m_phone->Home(); },
        [this](const std::string& text) { m_phone->SetHome(text); });
}

void TContactsPhoneFrame::SetData(TPhone* phone)
{
    m_phone = phone;
    Refresh();
}

void TContactsPhoneFrame::Refresh()
{
    m_fields->Refresh();
}

void TContactsPhoneFrame::Commit()
{
    m_fields->Commit();
}

TContactsNameFrame::TContactsNameFrame(QWidget* parent)
    : QWidget(parent)
    , m_fields(new TRecordFields([this] { return m_name; }, this))
    , cbTitle(listCombo("cbTitle", { kNone, "Dr", "Mr", "Mrs", "Ms", "Miss", "Prof" }, this))
    , cbSuffix(listCombo("cbSuffix", { kNone, "I", "II", "III", "Jr", "Sr" }, this))
{
    QFormLayout* form = formOf(this);
    form->addRow(QStringLiteral("Title"), cbTitle);
    m_fields->AddLine(
        addLine(*form, QStringLiteral("First Name"), "editFirstName"), [this] { return m_name->FirstName(); },
        [this](const std::string& text) { m_name->SetFirstName(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Middle Name"), "editMiddleName"), [this] { return m_name->MiddleName(); },
        [this](const std::string& text) { m_name->SetMiddleName(text); });
    m_fields->AddLine(
        addLine(*form, QStringLiteral("Last Name"), "editLastName"), [this] { return m_name->LastName(); },
        [this](const std::string& text) { m_name->SetLastName(text); });
    form->addRow(QStringLiteral("Suffix"), cbSuffix);
    // activated fires only on the user's choice, so Refresh setting the index writes nothing back.
    // An unbound frame ignores the choice.
    connect(cbTitle, &QComboBox::activated, this, [this] {
        if (m_name)
            m_name->SetTitle(chosenEntry(*cbTitle));
    });
    connect(cbSuffix, &QComboBox::activated, this, [this] {
        if (m_name)
            m_name->SetSuffix(chosenEntry(*cbSuffix));
    });
}

void TContactsNameFrame::SetData(TName* name)
{
    m_name = name;
    Refresh();
}

void TContactsNameFrame::Refresh()
{
    m_fields->Refresh();
    // An unbound frame shows both lists with no entry.
    showEntry(*cbTitle, m_name ? m_name->Title() : std::string());
    showEntry(*cbSuffix, m_name ? m_name->Suffix() : std::string());
}

void TContactsNameFrame::Commit()
{
    // Only the line fields need writing: the lists write to the name as soon as a choice is made.
    m_fields->Commit();
}

TContactsContactFrame::TContactsContactFrame(QWidget* parent)
    : QWidget(parent)
    , editName(new QLineEdit(this))
    , m_phone(new TContactsPhoneFrame(this))
    , m_fields(new TRecordFields([this] { return m_contact; }, this))
{
    QFormLayout* form = formOf(this);
    editName->setObjectName(QStringLiteral("editName"));
    QAction* nameButton
        = editName->addAction(StandardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    nameButton->setObjectName(QStringLiteral("sbName"));
    nameButton->setToolTip(QStringLiteral("Name"));
    // Sized after the button is added, so its width counts in the line's minimum.
    ShowCharacters(*editName, kContactTextCharacters);
    form->addRow(QStringLiteral("Name"), editName);
    auto* phone = new QGroupBox(QStringLiteral("Phone"), this);
    auto* phoneLayout = new QVBoxLayout(phone);
    phoneLayout->addWidget(m_phone);
    form->addRow(phone);
    m_fields->AddLine(
        addLine(*form, QStringLiteral("E-Mail"), "editEmail"), [this] { return m_contact->Email(); },
        [this](const std::string& text) { m_contact->SetEmail(text); });
    // The name line is not in TRecordFields: leaving it runs writeName.
    connect(editName, &QLineEdit::editingFinished, this, &TContactsContactFrame::writeName);
    connect(nameButton, &QAction::triggered, this, &TContactsContactFrame::openNameDialog);
}

void TContactsContactFrame::SetData(TContact* contact)
{
    m_contact = contact;
    // The nested phone frame follows the contact's own phone, or unbinds with it.
    m_phone->SetData(contact ? &contact->Phone() : nullptr);
    Refresh();
}

void TContactsContactFrame::Refresh()
{
    // The line shows the name's FullName, which writeName compares against.
    editName->setText(m_contact ? toQt(m_contact->Name().FullName()) : QString());
    m_phone->Refresh();
    m_fields->Refresh();
}

void TContactsContactFrame::Commit()
{
    // The name line is written first, like the fields TRecordFields writes.
    writeName();
    m_phone->Commit();
    m_fields->Commit();
}

void TContactsContactFrame::writeName()
{
    if (!m_contact)
        return;
    const std::string typed = fromQt(editName->text());
    // Unchanged text leaves the name alone, so the stored parts are not re-split from their own
    // full name.
    if (typed == m_contact->Name().FullName())
        return;
    TUpdateGuard guard(*m_contact);
    m_contact->Name().ParseFullName(typed);
}

void TContactsContactFrame::openNameDialog()
{
    if (!m_contact)
        return;
    // The dialog starts from what is typed when it differs from the stored name.
    TName working;
    const std::string typed = fromQt(editName->text());
    // Typed text that differs is parsed into a fresh name, so the dialog opens on what the user
    // sees.
    if (typed != m_contact->Name().FullName())
        working.ParseFullName(typed);
    else
        working.Assign(m_contact->Name());
    // The dialog's result is not checked: working is assigned back either way, and on "Cancel" it
    // still holds what the dialog started from.
    ShowNameDetails(working, this);
    m_contact->Name().Assign(working);
    // The name line is rewritten from the updated name's full name.
    Refresh();
}

} // namespace pl::ui
