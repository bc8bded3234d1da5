#include "core/store/child_index.h"

#include <algorithm>

namespace pl {

namespace {

template <typename Entries> auto findName(Entries& entries, std::string_view name)
{
    return std::find_if(entries.begin(), entries.end(), [name](const auto& entry) { return entry.first == name; });
}

} // namespace

pugi::xml_node TChildIndex::find(pugi::xml_node parent, std::string_view name)
{
    if (!parent)
        return {};
    const TNode node = parent.internal_object();
    const TNode last = parent.last_child().internal_object();
    if (node != m_recent.parent || last != m_recent.last) {
        // An element without children (each new one of a rewrite) has no table.
        const auto it = last ? m_tables.find(node) : m_tables.end();
        if (it != m_tables.end() || !list(parent, last)) {
            const Table& table = it != m_tables.end() && it->second.last == last ? it->second : build(parent);
            const auto found = table.first.find(name);
            return found == table.first.end() ? pugi::xml_node() : pugi::xml_node(found->second);
        }
    }
    const auto found = findName(m_recent.first, name);
    return found == m_recent.first.end() ? pugi::xml_node() : pugi::xml_node(found->second);
}

void TChildIndex::appended(pugi::xml_node parent, pugi::xml_node child)
{
    const TNode node = parent.internal_object();
    const TNode previous = child.previous_sibling().internal_object();
    const std::string_view name = child.name();
    if (node == m_recent.parent) {
        // A listed parent has no table (or only an outdated one, which the next
        // look-up notices by its last child).
        if (m_recent.last == previous) {
            if (findName(m_recent.first, name) == m_recent.first.end())
                m_recent.first.emplace_back(name, child.internal_object());
            m_recent.last = child.internal_object();
        } else {
            // The parent changed in a way this list did not see: list it on next use.
            m_recent.parent = nullptr;
        }
        return;
    }
    auto it = m_tables.find(node);
    if (it == m_tables.end())
        return;
    Table& table = it->second;
    if (table.last != previous) {
        m_tables.erase(it);
        return;
    }
    table.first.emplace(name, child.internal_object());
    table.last = child.internal_object();
}

void TChildIndex::reset()
{
    m_recent.parent = nullptr;
    m_recent.first.clear();
    m_tables.clear();
}

bool TChildIndex::list(pugi::xml_node parent, TNode last)
{
    m_recent.parent = nullptr;
    m_recent.first.clear();
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (m_recent.first.size() == kListLimit) {
            m_recent.first.clear();
            return false;
        }
        // The first of several children with the same name is the one found.
        const std::string_view name = child.name();
        if (findName(m_recent.first, name) == m_recent.first.end())
            m_recent.first.emplace_back(name, child.internal_object());
    }
    m_recent.parent = parent.internal_object();
    m_recent.last = last;
    return true;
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
