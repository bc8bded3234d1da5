#include "core/model/contact.h"

#include "core/model/enumerations.h"
#include "core/model/model_text.h"

#include <vector>

namespace pl {

// ---- TName

std::string TName::FullName() const
{
    std::string text = m_title;
    for (const std::string* part : { &m_firstName, &m_middleName, &m_lastName, &m_suffix }) {
        if (!part->empty())
            text += " " + *part;
    }
    return trimText(text);
}

void TName::ParseFullName(const std::string& fullName)
{
    std::string text = trimText(fullName);
    TUpdateGuard guard(*this);
    SetTitle("");
    SetFirstName("");
    SetMiddleName("");
    SetLastName("");
    SetSuffix("");
    if (text.empty())
        return;

    // A title counts only at the very start and followed by a blank, so "Mrs Jones" is
    // not taken for "Mr".
    for (const std::string& title : NameTitles) {
        if (asciiLower(text).starts_with(asciiLower(title) + " ")) {
            SetTitle(title);
            text.erase(0, title.size());
        }
    }
    text = trimText(text);

    // A suffix counts only as the last word: its first occurrence (with the blank
    // before it) must start at the last blank and reach the end of the text.
    for (const std::string& suffix : NameSuffixes) {
        const std::string lower = asciiLower(text);
        const std::string key = " " + asciiLower(suffix);
        const size_t at = lower.find(key);
        const size_t lastBlank = lower.rfind(' ');
        if (at != std::string::npos && at == lastBlank && at + key.size() == lower.size()) {
            SetSuffix(suffix);
            text.erase(text.size() - suffix.size());
        }
    }
    text = trimText(text);

    size_t words = 1;
    for (char ch : text)
        words += ch == ' ' ? 1 : 0;

    if (words == 1) {
        SetFirstName(text);
        return;
    }
    size_t blank = text.find(' ');
    SetFirstName(text.substr(0, blank));
    text = trimText(text.substr(blank + 1));
    if (words > 2) {
        blank = text.find(' ');
        if (blank == std::string::npos) {
            SetMiddleName("");
        } else {
            SetMiddleName(text.substr(0, blank));
            text.erase(0, blank + 1);
        }
    }
    SetLastName(trimText(text));
}

void TName::Assign(const TName& source)
{
    if (&source == this)
        return;
    SetTitle(source.Title());
    SetFirstName(source.FirstName());
    SetMiddleName(source.MiddleName());
    SetLastName(source.LastName());
    SetSuffix(source.Suffix());
}

// ---- TPhone

std::string TPhone::Summary() const
{
    std::vector<std::string> lines;
    if (!m_business.empty())
        lines.push_back("Business: " + m_business);
    if (!m_businessFax.empty())
        lines.push_back("Business Fax: " + m_businessFax);
    if (!m_mobile.empty())
        lines.push_back("Mobile: " + m_mobile);
    if (!m_home.empty())
        lines.push_back("Home: " + m_home);
    return joinSummaryLines(lines);
}

void TPhone::Assign(const TPhone& source)
{
    if (&source == this)
        return;
    SetBusiness(source.Business());
    SetBusinessFax(source.BusinessFax());
    SetMobile(source.Mobile());
    SetHome(source.Home());
}

// ---- TContact

TContact::TContact()
{
    adoptChild(m_name);
    adoptChild(m_phone);
}

std::string TContact::Summary() const
{
    std::vector<std::string> lines;
    const std::string fullName = m_name.FullName();
    if (!fullName.empty())
        lines.insert(lines.end(), { "Name", fullName, "" });
    const std::string phone = m_phone.Summary();
    if (!phone.empty())
        lines.insert(lines.end(), { "Phone", phone, "" });
    if (!m_email.empty())
        lines.push_back("E-Mail: " + m_email);
    return joinSummaryLines(lines);
}

void TContact::Assign(const TContact& source)
{
    if (&source == this)
        return;
    m_name.Assign(source.Name());
    m_phone.Assign(source.Phone());
    SetEmail(source.Email());
}

} // namespace pl
