#pragma once

#include "core/model/projection_assumptions.h"

#include <pugixml.hpp>

namespace pl {

class TCustomDAO;

// The group "Projection" of a property element: the projection assumptions that are
// set, each as an element of its own ("HoldYears", "RentGrowth", "CostGrowth",
// "CapitalGrowth", "SellingCosts", "DiscountRate"). The group comes after every group
// the property format has always had, and readers that do not know it skip it; a
// property without set assumptions has no group at all, so its file stays as it was.
constexpr const char* ProjectionElement = "Projection";

// The assumptions stored below property. A missing group, a missing element, an
// unreadable value or one the projection cannot use leaves that assumption empty.
TProjectionAssumptions ReadProjection(const TCustomDAO& dao, pugi::xml_node property);

// Writes the set assumptions below property and removes the elements of the empty
// ones; removes the whole group when nothing is set. Changes the document only.
void WriteProjection(TCustomDAO& dao, pugi::xml_node property, const TProjectionAssumptions& source);

} // namespace pl
