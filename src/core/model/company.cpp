#include "core/model/company.h"

#include "core/model/model_text.h"

#include <vector>

namespace pl {

namespace {

// The tail shared by the company and tenant summaries: the contact block, then the
// notes block.
void appendContactAndNotes(std::vector<std::string>& lines, const TContact& contact, const std::string& notes)
{
    const std::string summary = contact.Summary();
    if (!summary.empty())
        lines.insert(lines.end(), { summary, "" });
    if (!notes.empty())
        lines.insert(lines.end(), { "Notes", notes });
}

} // namespace

// ---- TCompany

TCompany::TCompany()
{
    adoptChild(m_contact);
    adoptChild(m_address);
    adoptChild(m_phone);
}

std::string TCompany::Summary() const
{
    std::vector<std::string> lines;
    if (!m_companyName.empty())
        lines.insert(lines.end(), { "Company Name", m_companyName, "" });
    const std::string address = m_address.Summary();
    if (!address.empty())
        lines.insert(lines.end(), { "Address", address, "" });
    const std::string phone = m_phone.Summary();
    if (!phone.empty())
        lines.insert(lines.end(), { "Phone", phone, "" });
    appendContactAndNotes(lines, m_contact, m_notes);
    return joinSummaryLines(lines);
}

void TCompany::Assign(const TCompany& source)
{
    if (&source == this)
        return;
    SetCompanyName(source.CompanyName());
    m_contact.Assign(source.Contact());
    m_address.Assign(source.Address());
    m_phone.Assign(source.Phone());
    SetNotes(source.Notes());
}

// ---- TTenant

TTenant::TTenant()
{
    adoptChild(m_contact);
}

std::string TTenant::Summary() const
{
    std::vector<std::string> lines;
    appendContactAndNotes(lines, m_contact, m_notes);
    return joinSummaryLines(lines);
}

void TTenant::Assign(const TTenant& source)
{
    if (&source == this)
        return;
    m_contact.Assign(source.Contact());
    SetNotes(source.Notes());
}

} // namespace pl
