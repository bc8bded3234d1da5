#include "core/manage/contact_book.h"

#include <algorithm>

namespace pl {

namespace {

bool nameTakenByOther(
    const TContactsManager& contacts, TContactBook book, const TCompany* company, const std::string& name)
{
    if (name == kNewContactEntry)
        return true;
    const auto& list = contacts.Book(book);
    return std::any_of(list.begin(), list.end(),
        [&](const auto& entry) { return entry.get() != company && entry->CompanyName() == name; });
}

} // namespace

std::string NewCompanyNameRefusal(const TContactsManager& contacts, TContactBook book, const std::string& name)
{
    if (name.empty())
        return "You must enter a company name";
    if (nameTakenByOther(contacts, book, nullptr, name))
        return "This company name is already in use\rPlease rename this comapny before adding it to the contacts list";
    return {};
}

std::string UpdatedCompanyNameRefusal(
    const TContactsManager& contacts, TContactBook book, const TCompany* company, const std::string& name)
{
    if (nameTakenByOther(contacts, book, company, name))
        return "This company name is already in use\rCannot update this contact";
    return {};
}

Status RemoveCompany(TContactsManager& contacts, TContactBook book, const TCompany* company)
{
    auto& list = contacts.Book(book);
    const auto found
        = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == company; });
    if (found == list.end())
        return {};
    list.erase(found);
    return contacts.SaveBook(book);
}

Status UpdateCompany(TContactsManager& contacts, TContactBook book, TCompany* company, const TCompany& values)
{
    const std::string refusal = UpdatedCompanyNameRefusal(contacts, book, company, values.CompanyName());
    if (!refusal.empty())
        return Status::failure(refusal);
    company->SetCompanyName(values.CompanyName());
    company->Contact().Assign(values.Contact());
    company->Address().Assign(values.Address());
    company->Phone().Assign(values.Phone());
    return contacts.SaveBook(book);
}

} // namespace pl
