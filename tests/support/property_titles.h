#pragma once

#include "core/manage/property_manager.h"

#include <string>
#include <vector>

namespace pl::test {

// The titles of a manager's properties, in list order.
inline std::vector<std::string> titlesOf(const TPropertyManager& manager)
{
    std::vector<std::string> titles;
    for (const auto& property : manager.PropertyList())
        titles.push_back(property->Title());
    return titles;
}

} // namespace pl::test
