#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

#include <cstdint>
#include <vector>

namespace pl {

// What can happen to a loan after it starts.
enum TLoanEventKind : uint8_t {
    // From Date the annual rate is Amount %.
    leRateChange = 0,
    // An extra repayment of Amount with the repayment on or after Date.
    leExtraRepayment = 1,
    // An extra repayment of Amount with every repayment from Date, up to Until when set.
    leRecurringExtra = 2,
    // From Date the offset account holds Amount.
    leOffsetBalance = 3,
    // Amount drawn back out of what extra repayments paid ahead, on Date.
    leRedraw = 4,
};
constexpr uint8_t LoanEventKindCount = 5;

// One event of a loan. Dates are day serials; an event dated before the loan starts
// takes effect from its start.
struct TLoanEvent {
    TLoanEventKind Kind = leRateChange;
    TDate Date = 0;
    // The rate in percent for a rate change, otherwise an amount of money.
    Currency Amount;
    // A rate change: keep the repayment (the loan then ends earlier or later), or work
    // out the repayment that ends the loan at the end of its term (the default).
    bool KeepRepayment = false;
    // A recurring extra repayment: the last date it is paid; 0 while the loan runs.
    TDate Until = 0;

    // Whether the event can take effect: a date, a rate above -100 % and up to 1000 %
    // for a rate change, a positive amount for extras and redraws, an offset balance
    // that is not negative.
    bool Valid() const;

    bool operator==(const TLoanEvent&) const = default;
};

// What the owner records about one loan beyond the budget's terms.
struct TLoanPlan {
    // The day the loan was drawn; 0: the property's purchase settlement date.
    TDate StartDate = 0;
    // Years of interest-only repayments at the start, after which the repayments
    // repay the loan over the rest of its term. 0 for an interest-only loan keeps it
    // interest-only over its whole term.
    int32_t InterestOnlyYears = 0;
    // In the order they were entered; the schedule orders them by date.
    std::vector<TLoanEvent> Events;

    // Whether nothing is recorded.
    bool Empty() const { return StartDate == 0 && InterestOnlyYears == 0 && Events.empty(); }

    bool operator==(const TLoanPlan&) const = default;
};

// The plans of a property's two loans.
struct TLoanEvents {
    TLoanPlan Main;
    TLoanPlan Equity;

    bool Empty() const { return Main.Empty() && Equity.Empty(); }

    bool operator==(const TLoanEvents&) const = default;
};

} // namespace pl
