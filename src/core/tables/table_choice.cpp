#include "core/tables/table_choice.h"

#include "core/tables/calc_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pl {

namespace {

bool sameName(const std::string& a, const std::string& b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The text between the first "[" and the first "]" of rest; rest loses everything up
// to and including that "]". Nothing when either bracket is missing.
std::string takeName(std::string& rest)
{
    const size_t open = rest.find('[');
    const size_t close = rest.find(']');
    if (open == std::string::npos || close == std::string::npos) {
        rest.clear();
        return {};
    }
    std::string name = open < close ? rest.substr(open + 1, close - open - 1) : std::string();
    rest.erase(0, close + 1);
    return name;
}

} // namespace

TTableChoice ParseTableChoice(const std::string& text)
{
    std::string rest = text;
    TTableChoice choice;
    choice.Country = takeName(rest);
    choice.Calculator = takeName(rest);
    choice.Region = takeName(rest);
    choice.Type = takeName(rest);
    return choice;
}

std::string FormatTableChoice(const TTableChoice& choice)
{
    return "[" + choice.Country + "][" + choice.Calculator + "][" + choice.Region + "][" + choice.Type + "]";
}

TTableChoice ChoiceOfTable(const TCalcTable& table)
{
    TTableChoice choice;
    choice.Type = table.DisplayName();
    const TBaseTableObject* region = table.Parent();
    const TBaseTableObject* calculator = region ? region->Parent() : nullptr;
    const TBaseTableObject* country = calculator ? calculator->Parent() : nullptr;
    choice.Region = region ? region->DisplayName() : std::string();
    choice.Calculator = calculator ? calculator->DisplayName() : std::string();
    choice.Country = country ? country->DisplayName() : std::string();
    return choice;
}

TCalcTable* ResolveTableChoice(TBaseTableObject& root, const TTableChoice& choice, bool ignoreCase)
{
    TBaseTableObject* level = &root;
    for (const std::string* name : std::array { &choice.Country, &choice.Calculator, &choice.Region, &choice.Type }) {
        const auto& list = level->List();
        const auto found = std::find_if(list.begin(), list.end(),
            [&](const auto& child) { return sameName(child->DisplayName(), *name, ignoreCase); });
        if (found == list.end())
            return nullptr;
        level = found->get();
    }
    return dynamic_cast<TCalcTable*>(level);
}

} // namespace pl
