#pragma once

#include "core/model/base_object.h"

#include <string>

namespace pl {

// A person's name in five parts.
class TName : public TBaseObject {
public:
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& value) { setField(m_title, value); }
    const std::string& FirstName() const { return m_firstName; }
    void SetFirstName(const std::string& value) { setField(m_firstName, value); }
    const std::string& MiddleName() const { return m_middleName; }
    void SetMiddleName(const std::string& value) { setField(m_middleName, value); }
    const std::string& LastName() const { return m_lastName; }
    void SetLastName(const std::string& value) { setField(m_lastName, value); }
    const std::string& Suffix() const { return m_suffix; }
    void SetSuffix(const std::string& value) { setField(m_suffix, value); }

    // The non-empty parts joined by single blanks: "Dr John Smith Jr".
    std::string FullName() const;

    // Splits a typed full name into the five parts: a known title at the start
    // (followed by a blank), a known suffix at the end, then first, middle and last
    // name. All parts are cleared first; the object notifies exactly once, also for an
    // empty text.
    void ParseFullName(const std::string& text);

    // Copies Title, FirstName, MiddleName, LastName, Suffix.
    void Assign(const TName& source);

private:
    std::string m_title;
    std::string m_firstName;
    std::string m_middleName;
    std::string m_lastName;
    std::string m_suffix;
};

// Telephone numbers.
class TPhone : public TBaseObject {
public:
    const std::string& Business() const { return m_business; }
    void SetBusiness(const std::string& value) { setField(m_business, value); }
    const std::string& BusinessFax() const { return m_businessFax; }
    void SetBusinessFax(const std::string& value) { setField(m_businessFax, value); }
    const std::string& Mobile() const { return m_mobile; }
    void SetMobile(const std::string& value) { setField(m_mobile, value); }
    const std::string& Home() const { return m_home; }
    void SetHome(const std::string& value) { setField(m_home, value); }

    // One line per non-empty number ("Business: ", "Business Fax: ", "Mobile: ",
    // "Home: "), CR LF between lines, no trailing break; empty when no number is set.
    std::string Summary() const;

    // Copies Business, BusinessFax, Mobile, Home.
    void Assign(const TPhone& source);

private:
    std::string m_business;
    std::string m_businessFax;
    std::string m_mobile;
    std::string m_home;
};

// A person with phone numbers and e-mail address.
class TContact : public TBaseObject {
public:
    TContact();

    TName& Name() { return m_name; }
    const TName& Name() const { return m_name; }
    TPhone& Phone() { return m_phone; }
    const TPhone& Phone() const { return m_phone; }
    const std::string& Email() const { return m_email; }
    void SetEmail(const std::string& value) { setField(m_email, value); }

    // "Name" block, "Phone" block and the "E-Mail: " line, each present only when it
    // has content; CR LF line breaks, trimmed.
    std::string Summary() const;

    // Copies Name, Phone, Email.
    void Assign(const TContact& source);

private:
    TName m_name;
    TPhone m_phone;
    std::string m_email;
};

} // namespace pl
