#include "core/tables/income_tax_table.h"

#include "core/tables/calc_table.h"
#include "core/tables/calculator_table_manager.h"

#include <cctype>

namespace pl {

namespace {

// The first year of a "YYYY-YY" in the name whose second part follows the first; 0
// when the name has none.
int yearInName(const std::string& name)
{
    const auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
    for (size_t i = 0; i + 7 <= name.size(); ++i) {
        if (!(digit(i) && digit(i + 1) && digit(i + 2) && digit(i + 3) && name[i + 4] == '-' && digit(i + 5)
                && digit(i + 6)))
            continue;
        const int first = std::stoi(name.substr(i, 4));
        const int second = std::stoi(name.substr(i + 5, 2));
        if ((first + 1) % 100 == second)
            return first;
    }
    return 0;
}

} // namespace

Result<const TCalcTable*> IncomeTaxTableForYear(
    TCalculatorTableManager& tables, const std::string& levelPath, int firstYear)
{
    using R = Result<const TCalcTable*>;
    const TBaseTableObject* level = tables.FindByPath(levelPath);
    if (!level)
        return R::failure("The tax tables have no income tax tables at \"" + levelPath + "\".");
    const TCalcTable* before = nullptr;
    int beforeYear = 0;
    const TCalcTable* after = nullptr;
    int afterYear = 0;
    for (const auto& child : level->List()) {
        const auto* table = dynamic_cast<const TCalcTable*>(child.get());
        const int year = table ? yearInName(table->DisplayName()) : 0;
        if (year == 0)
            continue;
        if (year == firstYear)
            return table;
        if (year < firstYear && year > beforeYear) {
            before = table;
            beforeYear = year;
        }
        if (year > firstYear && (afterYear == 0 || year < afterYear)) {
            after = table;
            afterYear = year;
        }
    }
    if (before)
        return before;
    if (after)
        return after;
    return R::failure("No income tax table at \"" + levelPath + "\" names its year (YYYY-YY).");
}

} // namespace pl
