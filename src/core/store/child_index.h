#pragma once

#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

namespace pl {

// Finds the first element child of a given name without walking all siblings each
// time. Elements with few children are scanned; an element with many children
// ("JournalItem0" … "JournalItem99999") gets a name table, built on the first look-up
// and kept up to date by appended().
//
// The tables hold node handles, so every structural change of the document other
// than appending must be followed by reset(). Children appended behind the index's
// back are noticed (the parent's last child differs) and the table is rebuilt.
class TChildIndex {
public:
    // The first element child of `parent` named `name`, or a null node.
    pugi::xml_node find(pugi::xml_node parent, std::string_view name);
    // Records `child`, just appended as the last child of `parent`.
    void appended(pugi::xml_node parent, pugi::xml_node child);
    // Forgets every table (after removals or a new document).
    void reset() { m_tables.clear(); }

private:
    struct Table {
        std::unordered_map<std::string_view, pugi::xml_node_struct*> first;
        pugi::xml_node_struct* last = nullptr;
    };

    // Parents with up to this many children are scanned.
    static constexpr int kScanLimit = 16;

    Table& build(pugi::xml_node parent);

    std::unordered_map<pugi::xml_node_struct*, Table> m_tables;
};

} // namespace pl
