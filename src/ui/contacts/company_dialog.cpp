// The company dialog: a company's details and the address book it is picked from.
#include "core/manage/contact_book.h"
#include "core/model/company.h"
#include "core/platform/user_prompts.h"
#include "qtcommon/qt_text.h"
#include "ui/contacts/contact_dialogs.h"
#include "ui/contacts/contact_frames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Caption of every error and question prompt this editor shows.
constexpr const char* kCaption = "Company Info";

// The company dialog's fields over a working company, and the address book list
// beside them. List entries carry their company; row 0 is the new-contact entry.
class TCompanyEditor : public QObject {
public:
    // The editor is a child of the dialog, so it is destroyed with it. All widgets are parented to
    // the dialog and are only placed in layouts later, which the constructor does after naming
    // them.
    TCompanyEditor(TContactDialog& dialog, TContactBook book, TContactsManager& contacts, TUserPrompts& prompts)
        : QObject(&dialog)
        , m_book(book)
        , m_contacts(contacts)
        , m_prompts(prompts)
        , editCompanyName(new QLineEdit(&dialog))
        , m_address(new TContactsAddressFrame(&dialog))
        , m_phone(new TContactsPhoneFrame(&dialog))
        , m_contact(new TContactsContactFrame(&dialog))
        , lbContacts(new QListWidget(&dialog))
        , btnAdd(new QPushButton(QStringLiteral("Add"), &dialog))
        , btnDelete(new QPushButton(QStringLiteral("Delete"), &dialog))
        , btnUpdate(new QPushButton(QStringLiteral("Update"), &dialog))
    {
        editCompanyName->setObjectName(QStringLiteral("editCompanyName"));
        ShowCharacters(*editCompanyName, kContactTextCharacters);
        lbContacts->setObjectName(QStringLiteral("lbContacts"));
        btnAdd->setObjectName(QStringLiteral("btnAdd"));
        btnDelete->setObjectName(QStringLiteral("btnDelete"));
        btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
        // These buttons are not auto-default, so Enter in the dialog still presses the dialog's
        // default "Ok" instead of whichever of them last had the focus.
        for (QPushButton* button : { btnAdd, btnDelete, btnUpdate })
            button->setAutoDefault(false);

        auto* columns = new QHBoxLayout;
        auto* fields = new QGridLayout;
        // The company's name reads across the address and the contact's details.
        fields->addWidget(new QLabel(QStringLiteral("Company Name"), &dialog), 0, 0);
        fields->addWidget(editCompanyName, 0, 1, 1, 2);
        fields->addWidget(group(QStringLiteral("Address"), m_address, dialog), 1, 0, 1, 2);
        fields->addWidget(group(QStringLiteral("Business Phone"), m_phone, dialog), 2, 0, 1, 2);
        // Address and phone fill columns 0-1 of rows 1 and 2, and the contact details take column
        // 2 across both rows. The name line above spans columns 1-2.
        fields->addWidget(group(QStringLiteral("Contact Details"), m_contact, dialog), 1, 2, 2, 1);
        // The fields take the spare width (stretch 1); the address book column keeps its own size,
        // with the list growing in height.
        columns->addLayout(fields, 1);
        auto* bookColumn = new QVBoxLayout;
        bookColumn->addWidget(lbContacts, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnAdd);
        buttons->addWidget(btnDelete);
        buttons->addWidget(btnUpdate);
        bookColumn->addLayout(buttons);
        columns->addLayout(bookColumn);
        dialog.Content().addLayout(columns);

        connect(lbContacts, &QListWidget::currentRowChanged, this, &TCompanyEditor::showButtons);
        // A double-click copies that entry's company into the fields; row 0 clears them.
        connect(lbContacts, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { load(item); });
        connect(btnAdd, &QPushButton::clicked, this, &TCompanyEditor::add);
        connect(btnDelete, &QPushButton::clicked, this, &TCompanyEditor::remove);
        connect(btnUpdate, &QPushButton::clicked, this, &TCompanyEditor::update);
    }

    // Fills the fields from a copy of company and rebuilds the list: the new-contact entry first,
    // then one entry per name the manager lists for m_book, each carrying its company pointer.
    void Open(const TCompany& company)
    {
        m_working.Assign(company);
        bindFields();
        lbContacts->clear();
        lbContacts->addItem(QLatin1String(kNewContactEntry));
        TContactsManager::TCompanyNames names;
        m_contacts.FillNames(m_book, names);
        for (const auto& [name, entry] : names)
            addEntry(name, entry);
        lbContacts->setCurrentRow(0);
        // Called directly as well, so Delete and Update start disabled with row 0 current.
        showButtons();
    }

    // The fields' company, every pending field written.
    const TCompany& Working()
    {
        // Written first so a field still holding the focus when "Ok" closed the dialog is not
        // lost.
        commit();
        return m_working;
    }

private:
    // Wraps content in a titled box owned by the dialog.
    static QGroupBox* group(const QString& caption, QWidget* content, QWidget& dialog)
    {
        auto* box = new QGroupBox(caption, &dialog);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(content);
        return box;
    }

    void commit()
    {
        m_working.SetCompanyName(fromQt(editCompanyName->text()));
        m_address->Commit();
        m_phone->Commit();
        m_contact->Commit();
    }

    // Each frame is bound to a part of m_working itself, so what a frame writes lands in the
    // working company.
    void bindFields()
    {
        editCompanyName->setText(toQt(m_working.CompanyName()));
        m_address->SetData(&m_working.Address());
        m_phone->SetData(&m_working.Phone());
        m_contact->SetData(&m_working.Contact());
    }

    void addEntry(const std::string& name, TCompany* company)
    {
        auto* item = new QListWidgetItem(toQt(name), lbContacts);
        // The company pointer is stored untyped under Qt::UserRole and read back by companyOf.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(company)));
    }

    static TCompany* companyOf(const QListWidgetItem* item)
    {
        // A null item gives nullptr.
        return item ? static_cast<TCompany*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
    }

    // Only rows above 0 carry a company: row 0 (the new-contact entry) and no selection (-1) both
    // give nullptr.
    TCompany* selected() const { return lbContacts->currentRow() > 0 ? companyOf(lbContacts->currentItem()) : nullptr; }

    void showButtons()
    {
        const bool entry = selected() != nullptr;
        btnDelete->setEnabled(entry);
        btnUpdate->setEnabled(entry);
    }

    void load(QListWidgetItem* item)
    {
        // The new-contact row or an entry without a company loads a default TCompany, so every
        // field is cleared.
        const TCompany* company = lbContacts->row(item) > 0 ? companyOf(item) : nullptr;
        TCompany blank;
        const TCompany& source = company ? *company : blank;
        m_working.SetCompanyName(source.CompanyName());
        m_working.Contact().Assign(source.Contact());
        m_working.Address().Assign(source.Address());
        m_working.Phone().Assign(source.Phone());
        bindFields();
    }

    void refuse(const std::string& text) { m_prompts.inform(kCaption, text, TUserPrompts::Kind::Error); }

    void add()
    {
        // Written first so the name being checked is the one typed.
        commit();
        // A non-empty refusal stops the add and is shown as an error.
        if (const std::string refusal = NewCompanyNameRefusal(m_contacts, m_book, m_working.CompanyName());
            !refusal.empty())
            return refuse(refusal);
        auto company = std::make_unique<TCompany>();
        company->SetCompanyName(m_working.CompanyName());
        company->Contact().Assign(m_working.Contact());
        company->Address().Assign(m_working.Address());
        company->Phone().Assign(m_working.Phone());
        // The raw pointer is kept before ownership moves into the manager, so the new list entry
        // can carry it.
        TCompany* added = company.get();
        const Status saved = m_contacts.AddCompany(m_book, std::move(company));
        // The entry is added before any save error is shown.
        addEntry(added->CompanyName(), added);
        if (!saved)
            refuse(saved.error());
    }

    void remove()
    {
        TCompany* company = selected();
        if (!company
            || !m_prompts.confirm(
                kCaption, "Do you want to delete the selected contact?", TUserPrompts::Kind::Question))
            return;
        // The entry goes before the company it points at.
        delete lbContacts->takeItem(lbContacts->currentRow());
        // showButtons then runs against the row that became current after the removal.
        const Status saved = RemoveCompany(m_contacts, m_book, company);
        showButtons();
        if (!saved)
            refuse(saved.error());
    }

    void update()
    {
        TCompany* company = selected();
        if (!company
            || !m_prompts.confirm(
                kCaption, "Do you want to update the selected contact?", TUserPrompts::Kind::Question))
            return;
        // Written after the question, so the fields' current text is what UpdateCompany receives
        // as the new details.
        commit();
        const Status saved = UpdateCompany(m_contacts, m_book, company, m_working);
        // The entry's text is set only when the company now bears the working name.
        if (company->CompanyName() == m_working.CompanyName())
            lbContacts->currentItem()->setText(toQt(company->CompanyName()));
        if (!saved)
            refuse(saved.error());
    }

    // Held by value and passed to each manager call.
    TContactBook m_book;
    TContactsManager& m_contacts;
    TUserPrompts& m_prompts;
    // The company the fields edit; the caller's company is only touched on "Ok".
    TCompany m_working;
    QLineEdit* editCompanyName;
    TContactsAddressFrame* m_address;
    TContactsPhoneFrame* m_phone;
    TContactsContactFrame* m_contact;
    QListWidget* lbContacts;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnUpdate;
};

} // namespace

bool ShowCompanyDetails(const std::string& caption, TCompany& company, TContactBook book, TContactsManager& contacts,
    TUserPrompts& prompts, QWidget* parent)
{
    // The dialog lives on the stack, and the editor it owns goes with it.
    TContactDialog dialog(toQt(caption), "FormCompanyDetails", parent);
    auto* editor = new TCompanyEditor(dialog, book, contacts, prompts);
    editor->Open(company);
    // Cancelling leaves company unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TCompany& working = editor->Working();
    // The four parts are copied into the caller's company under one TUpdateGuard.
    TUpdateGuard guard(company);
    company.SetCompanyName(working.CompanyName());
    company.Contact().Assign(working.Contact());
    company.Address().Assign(working.Address());
    company.Phone().Assign(working.Phone());
    return true;
}

} // namespace pl::ui
