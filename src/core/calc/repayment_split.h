#pragma once

#include "core/calc/loan_schedule.h"
#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"
#include "core/platform/result.h"

#include <cstdint>
#include <optional>

namespace pl {

class TCalculatorData;

// A repayment actually paid, divided as the loan's schedule divides the repayment due
// on or before its date, with the journal types each part is recorded under.
struct TRepaymentSplit {
    TScheduleLoan Loan = slMain;
    TDate Date = 0; // the date the repayment was paid
    TDate Due = 0; // the date of the schedule's repayment it was matched to
    int32_t Number = 0; // that repayment's number, 1 for the first
    Currency Amount; // paid: Interest + Principal exactly
    Currency Interest;
    Currency Principal;
    TJournalItemType InterestType = 0; // 802 or 812
    TJournalItemType PrincipalType = 0; // 803 or 813
};

// The loan whose interest or principal the journal type records: the main loan for 802
// and 803, the equity loan for 812 and 813, nothing for any other type.
std::optional<TScheduleLoan> RepaymentLoanOfType(TJournalItemType code);

// amount, paid on date towards the property's main or equity loan, split as the
// schedule splits the repayment due on date or, failing one, the nearest before it:
// the interest is that period's scheduled interest, but never more than amount; the
// principal is the rest, so the two add up to amount exactly (an amount above the
// scheduled repayment pays the extra off the principal).
//
// Fails with the text to show when amount is not above 0, when the loan has no
// schedule (no start date, no amount, term or frequency) or when date falls before
// its first repayment.
Result<TRepaymentSplit> SplitRepayment(
    const TCalculatorData& property, TScheduleLoan which, TDate date, Currency amount);

} // namespace pl
