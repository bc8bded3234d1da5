#pragma once

#include "core/manage/contacts_manager.h"
#include "core/platform/result.h"

#include <string>

namespace pl {

// The edits the company dialog makes to an address book. The pick list shows the
// entry "[NEW CONTACT]" before the book's companies; a company may not take that
// name either, so that every entry of the list names one thing.

inline constexpr const char* kNewContactEntry = "[NEW CONTACT]";

// Why name cannot be added to book ("You must enter a company name" or the name is
// in use, compared exactly), or empty when it can.
std::string NewCompanyNameRefusal(const TContactsManager& contacts, TContactBook book, const std::string& name);

// Why company (of book) cannot be renamed to name: another entry has it. Empty when
// it can; an unchanged name is always accepted.
std::string UpdatedCompanyNameRefusal(
    const TContactsManager& contacts, TContactBook book, const TCompany* company, const std::string& name);

// Takes company out of book (freeing it) and saves the book. A company not in the
// book changes nothing.
Status RemoveCompany(TContactsManager& contacts, TContactBook book, const TCompany* company);

// Gives company (of book) the name, contact, address and phone of values, after
// UpdatedCompanyNameRefusal, and saves the book; the book keeps its order.
Status UpdateCompany(TContactsManager& contacts, TContactBook book, TCompany* company, const TCompany& values);

} // namespace pl
