#pragma once

#include "core/model/address.h"
#include "core/model/base_object.h"
#include "core/model/contact.h"

#include <string>

namespace pl {

// A company or professional the investor deals with (agents, solicitor, financiers).
class TCompany : public TBaseObject {
public:
    TCompany();

    const std::string& CompanyName() const { return m_companyName; }
    void SetCompanyName(const std::string& value) { setField(m_companyName, value); }
    TContact& Contact() { return m_contact; }
    const TContact& Contact() const { return m_contact; }
    TAddress& Address() { return m_address; }
    const TAddress& Address() const { return m_address; }
    TPhone& Phone() { return m_phone; }
    const TPhone& Phone() const { return m_phone; }
    const std::string& Notes() const { return m_notes; }
    void SetNotes(const std::string& value) { setField(m_notes, value); }

    // "Company Name", "Address" and "Phone" blocks, the contact summary and the
    // "Notes" block, each present only when it has content; CR LF breaks, trimmed.
    std::string Summary() const;

    // Copies CompanyName, Contact, Address, Phone, Notes.
    void Assign(const TCompany& source);

private:
    std::string m_companyName;
    TContact m_contact;
    TAddress m_address;
    TPhone m_phone;
    std::string m_notes;
};

// The tenant of a property.
class TTenant : public TBaseObject {
public:
    TTenant();

    TContact& Contact() { return m_contact; }
    const TContact& Contact() const { return m_contact; }
    const std::string& Notes() const { return m_notes; }
    void SetNotes(const std::string& value) { setField(m_notes, value); }

    // The contact summary and the "Notes" block, each when it has content.
    std::string Summary() const;

    // Copies Contact, Notes.
    void Assign(const TTenant& source);

private:
    TContact m_contact;
    std::string m_notes;
};

} // namespace pl
