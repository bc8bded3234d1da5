#pragma once

#include "core/model/tax_details.h"

#include <pugixml.hpp>

namespace pl {

class TCustomDAO;

// The group "TaxDetails" of a property element: "OwnerShare" (percent) and
// "DepreciationFromSchedule" when they differ from a property held alone without the
// option, then "CapitalWorks" with "Works0", "Works1", ... ("Description", "Kind",
// "Cost", "Started", "Completed") and "Plant" with "Item0", "Item1", ...
// ("Description", "Cost", "Acquired", "EffectiveLife", "Method" 0 diminishing value or
// 1 prime cost, "LowValuePool", "PreviouslyUsed"). The group comes after every group
// the property format has always had, and readers that do not know it skip it; a
// property without tax records has no group, so its file stays as it was.
constexpr const char* TaxDetailsElement = "TaxDetails";

// The tax details stored below property. A missing group reads as a property held
// alone without a schedule; a share outside 0 (excluded) to 100 reads as 100; an item
// without a cost above 0 is left out, as is plant without an effective life above 0;
// an unknown method reads as diminishing value.
TTaxDetails ReadTaxDetails(const TCustomDAO& dao, pugi::xml_node property);

// Writes the group below property anew, or removes it when nothing is recorded.
// Changes the document only.
void WriteTaxDetails(TCustomDAO& dao, pugi::xml_node property, const TTaxDetails& source);

} // namespace pl
