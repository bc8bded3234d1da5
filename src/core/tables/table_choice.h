#pragma once

#include <string>

namespace pl {

class TBaseTableObject;
class TCalcTable;

// A table remembered by the names of its four levels, kept in settings and portfolio
// headers as "[country][calculator][region][type]".
struct TTableChoice {
    std::string Country;
    std::string Calculator;
    std::string Region;
    std::string Type;

    bool operator==(const TTableChoice&) const = default;
};

// The four names of a remembered text: for each level in turn the text between the
// first "[" and the first "]" of what is left, which is then dropped up to and
// including that "]". A level with no bracketed name left is empty, so "" and a text
// too short for a table name nothing.
TTableChoice ParseTableChoice(const std::string& text);

// The remembered text of a choice.
std::string FormatTableChoice(const TTableChoice& choice);

// The choice naming the levels above a table and the table itself.
TTableChoice ChoiceOfTable(const TCalcTable& table);

// The table a choice names below root: each name is looked up among the children of
// the level above, exactly or ignoring letter case as asked (the first match wins).
// None when a level is missing or the last level is not a table.
TCalcTable* ResolveTableChoice(TBaseTableObject& root, const TTableChoice& choice, bool ignoreCase);

} // namespace pl
