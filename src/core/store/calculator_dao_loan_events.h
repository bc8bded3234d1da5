#pragma once

#include "core/model/loan_events.h"

#include <pugixml.hpp>

namespace pl {

class TCustomDAO;

// The group "LoanEvents" of a property element: the plan of the main loan ("Main") and
// of the equity loan ("Equity"), each with its "StartDate" and "InterestOnlyYears" when
// set and its events "Event0", "Event1", ... in order, each holding "Kind", "Date",
// "Amount", "KeepRepayment" and "Until". The group comes after every group the property
// format has always had, and readers that do not know it skip it; a property whose
// loans have nothing recorded has no group at all, so its file stays as it was.
constexpr const char* LoanEventsElement = "LoanEvents";

// The loan events stored below property. A missing group reads as empty; an event of
// an unknown kind, without a date or with an amount it cannot take is left out; a
// negative or unreadable start date or interest-only years read as 0.
TLoanEvents ReadLoanEvents(const TCustomDAO& dao, pugi::xml_node property);

// Writes the group below property anew, or removes it when nothing is recorded.
// Changes the document only.
void WriteLoanEvents(TCustomDAO& dao, pugi::xml_node property, const TLoanEvents& source);

} // namespace pl
