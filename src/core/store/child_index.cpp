#include "core/store/child_index.h"

namespace pl {

pugi::xml_node TChildIndex::find(pugi::xml_node parent, std::string_view name)
{
    if (!parent)
        return {};
    auto it = m_tables.find(parent.internal_object());
    Table* table = nullptr;
    if (it != m_tables.end()) {
        table = &it->second;
        if (table->last != parent.last_child().internal_object())
            table = &build(parent);
    } else {
        int scanned = 0;
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && name == child.name())
                return child;
            if (++scanned > kScanLimit) {
                table = &build(parent);
                break;
            }
        }
        if (!table)
            return {};
    }
    const auto found = table->first.find(name);
    return found == table->first.end() ? pugi::xml_node() : pugi::xml_node(found->second);
}

void TChildIndex::appended(pugi::xml_node parent, pugi::xml_node child)
{
    auto it = m_tables.find(parent.internal_object());
    if (it == m_tables.end())
        return;
    Table& table = it->second;
    if (table.last != child.previous_sibling().internal_object()) {
        // The parent changed in a way this table did not see: rebuild on next use.
        m_tables.erase(it);
        return;
    }
    table.first.emplace(std::string_view(child.name()), child.internal_object());
    table.last = child.internal_object();
}

TChildIndex::Table& TChildIndex::build(pugi::xml_node parent)
{
    Table& table = m_tables[parent.internal_object()];
    table.first.clear();
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // emplace keeps the first of several children with the same name.
        if (child.type() == pugi::node_element)
            table.first.emplace(std::string_view(child.name()), child.internal_object());
    }
    table.last = parent.last_child().internal_object();
    return table;
}

} // namespace pl
