#include "core/store/contacts_dao.h"

#include "core/store/connection.h"

namespace pl {

std::string TContactsDAO::ContactsFileName(const std::string& appFolder)
{
    return confFolder(appFolder) + "Contacts.xml";
}

void TContactsDAO::readGroup(const char* group, TCompanyList& list) const
{
    for (pugi::xml_node element = FindRootChild(group).first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        auto company = std::make_unique<TCompany>();
        ReadCompanyElement(element, *company);
        list.push_back(std::move(company));
    }
}

Status TContactsDAO::writeGroup(const char* group, const char* item, const TCompanyList& list)
{
    const pugi::xml_node element = GetRootChild(group, true);
    RemoveChildren(element);
    std::string name = item;
    const size_t prefix = name.size();
    int i = 0;
    for (const auto& company : list) {
        name.resize(prefix);
        name += std::to_string(i++);
        WriteCompanyElement(GetChild(element, name, true), *company);
    }
    return Save();
}

} // namespace pl
