#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pl {
class TAddress;
class TContact;
class TName;
class TPhone;
} // namespace pl

namespace pl::ui {

class TRecordFields;

// The number of characters a contact's field shows whole: a name, a company, an e-mail
// address or a town; a telephone number.
constexpr int kContactTextCharacters = 30;
constexpr int kPhoneCharacters = 20;

// Gives edit the room to show characters average characters of its font beside the
// buttons inside it: the dialog grows to fit its fields rather than cutting them.
void ShowCharacters(QLineEdit& edit, int characters);

// The small frames the contact dialogs are made of, each bound to one record with
// SetData (none unbinds). Leaving a field writes it to the record; Refresh rewrites the
// fields from the record; Commit writes every field, for dialogs accepted while a
// field has the focus.

// "Street Address" (several lines), "City", "Post / Zip Code", "State / Province",
// "Country".
class TContactsAddressFrame : public QWidget {
public:
    explicit TContactsAddressFrame(QWidget* parent = nullptr);
    void SetData(TAddress* address);
    void Refresh();
    void Commit();

private:
    TAddress* m_address = nullptr;
    TRecordFields* m_fields;
};

// "Business", "Business Fax", "Mobile", "Home".
class TContactsPhoneFrame : public QWidget {
public:
    explicit TContactsPhoneFrame(QWidget* parent = nullptr);
    void SetData(TPhone* phone);
    void Refresh();
    void Commit();

private:
    TPhone* m_phone = nullptr;
    TRecordFields* m_fields;
};

// "Title", "First Name", "Middle Name", "Last Name", "Suffix". The title and suffix
// lists select the entry equal to the stored text, or none; "[none]" stores "".
class TContactsNameFrame : public QWidget {
public:
    explicit TContactsNameFrame(QWidget* parent = nullptr);
    void SetData(TName* name);
    void Refresh();
    void Commit();

private:
    TName* m_name = nullptr;
    TRecordFields* m_fields;
    QComboBox* cbTitle;
    QComboBox* cbSuffix;
};

// "Name" (the full name, with a button opening the name dialog), "Phone" and "E-Mail".
// Leaving the name splits the typed text into the name's parts.
class TContactsContactFrame : public QWidget {
public:
    explicit TContactsContactFrame(QWidget* parent = nullptr);
    void SetData(TContact* contact);
    void Refresh();
    void Commit();

private:
    void writeName();
    void openNameDialog();

    TContact* m_contact = nullptr;
    QLineEdit* editName;
    TContactsPhoneFrame* m_phone;
    TRecordFields* m_fields;
};

} // namespace pl::ui
