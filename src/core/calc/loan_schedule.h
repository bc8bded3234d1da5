#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/loan_events.h"
#include "core/platform/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TLoan;

// Which of a property's loans a schedule is for.
enum TScheduleLoan : uint8_t { slMain = 0, slEquity = 1 };

// One repayment of a loan. Amounts are whole cents: the balance is what is owed
// exactly, to the cent; the principal is the fall of the balance that the repayment
// pays (the balance before, plus the redraw, less the extra repayment, less the
// balance after), and the interest the rest of the repayment, so that
// Interest + Principal = Repayment exactly and the balances follow from the rows.
struct TLoanScheduleRow {
    int32_t Number = 0; // 1 for the first repayment
    TDate Date = 0;
    Currency Rate; // annual percent charged in the period
    Currency Repayment;
    Currency Interest;
    Currency Principal;
    Currency Extra; // paid with the repayment
    Currency Redraw; // drawn in the period
    Currency Offset; // the offset balance the period's interest was charged against
    Currency Balance; // owed after the repayment
};

// The rows of one year added up.
struct TLoanScheduleYear {
    // The calendar year in which the year starts (a financial year from July 2024 to
    // June 2025 is 2024).
    int32_t Year = 0;
    TDate First = 0; // the dates of its first and last repayment
    TDate Last = 0;
    int32_t Repayments = 0; // how many
    Currency Repayment;
    Currency Interest;
    Currency Principal;
    Currency Extra;
    Currency Redraw;
    Currency Balance; // owed after its last repayment
};

// What the loan's extra repayments, offset and redraws change against the same loan
// with the same rate changes and nothing else.
struct TLoanSavings {
    Currency InterestWithout; // the interest of the loan without them
    Currency InterestSaved; // that less the interest with them (negative when they cost)
    int32_t RepaymentsWithout = 0;
    int32_t RepaymentsSaved = 0; // fewer repayments (negative when more)
    TDate EndWithout = 0; // the date of each one's last repayment
    TDate EndWith = 0;
};

// The repayments of one loan from its start to its end.
struct TLoanSchedule {
    TDate Start = 0;
    Currency Amount; // borrowed
    int32_t InterestOnlyRepayments = 0; // how many repayments at the start pay interest only
    std::vector<TLoanScheduleRow> Rows;
    Currency TotalInterest;
    Currency TotalPaid; // repayments and extra repayments
    TLoanSavings Savings;
};

// The schedule of loan, drawn on plan.StartDate or else on settlementDate, with the
// events of plan. Every period charges interest at the periodic rate (the annual rate
// divided by the repayments a year) on what is owed less the offset balance, never
// below nothing; repayments fall at the end of each period, weekly and fortnightly
// every 7 and 14 days, the others every 1, 3, 6 or 12 months on the start's day of the
// month (the month's last day where it has fewer days).
//
// The repayment is the loan's own (the computed principal-and-interest repayment when
// that is 0). Interest-only repayments pay the period's interest: over the whole term
// for an interest-only loan without interest-only years, else over the interest-only
// years, after which the repayment is worked out to repay the balance over the rest of
// the term. A rate change takes effect from the first period that begins on or after
// its date; the repayment is then worked out anew over the rest of the term, unless
// the change keeps it. An offset balance counts from the first period that begins on
// or after its date. Extra repayments are paid with the repayment, one-off ones with
// the first repayment on or after their date; a redraw adds to the balance in the
// period holding its date, up to what extra repayments have paid ahead and not been
// drawn yet. The repayment that would pay more than is owed pays only what is owed,
// as does the last repayment of the term, which also pays whatever a repayment below
// the interest let grow; the loan then ends.
//
// The amount is taken by its absolute value. A loan without an amount, a term or a
// frequency, or at a rate of -100 % or less, has no rows. Fails with the text to show
// when there is no start date or the frequency is not 52, 26, 12, 4, 2 or 1 a year.
// name is how the text calls the loan ("main loan").
Result<TLoanSchedule> BuildLoanSchedule(
    const TLoan& loan, const TLoanPlan& plan, TDate settlementDate, const std::string& name = "loan");

// The schedule of the property's main or equity loan, with its loan events and its
// purchase settlement date, as BuildLoanSchedule gives it.
Result<TLoanSchedule> ScheduleLoan(const TCalculatorData& property, TScheduleLoan which);

// rows added up by the year their dates fall in: years starting on the 1st of
// firstMonth (1 January for calendar years; a month outside 1 to 12 reads as 1), in
// the order of the rows, which is the order of their dates.
std::vector<TLoanScheduleYear> ScheduleYears(std::span<const TLoanScheduleRow> rows, int32_t firstMonth);

// The budget's year of a loan beside the same repayments of its schedule, and what
// makes them differ.
struct TBudgetYearComparison {
    int32_t BudgetYear = 0; // the budget's year of the loan, 0 for its first
    int32_t FirstNumber = 0; // the numbers of the year's first and last repayment
    int32_t LastNumber = 0;
    Currency BudgetInterest; // as the budget pages show them
    Currency BudgetPrincipal;
    int32_t ScheduleRepayments = 0; // the schedule's rows numbered in the year
    Currency ScheduleInterest;
    Currency SchedulePrincipal;
    // What the schedule pays or draws by the end of the year beyond the loan's terms.
    Currency ExtraByYearEnd;
    Currency RedrawByYearEnd;
    // The rate changes and offset balances in force by the end of the year (taking
    // effect on or before the year's last repayment), in date order.
    std::vector<TLoanEvent> RateChanges;
    std::vector<TLoanEvent> OffsetBalances;
    // Interest-only years of a principal-and-interest loan, which the budget does not know.
    int32_t InterestOnlyYears = 0;
    // The schedule ends before the year's last repayment.
    bool PaidOffEarly = false;

    Currency InterestDifference() const { return round4(ld(ScheduleInterest) - ld(BudgetInterest)); }
    Currency PrincipalDifference() const { return round4(ld(SchedulePrincipal) - ld(BudgetPrincipal)); }
    // Whether anything of the loan's plan explains a difference.
    bool HasEvents() const
    {
        return ExtraByYearEnd != Currency() || RedrawByYearEnd != Currency() || !RateChanges.empty()
            || !OffsetBalances.empty() || InterestOnlyYears > 0 || PaidOffEarly;
    }
};

// The budget year of the property's main or equity loan: the budget's interest and
// principal for it (as the budget pages work them out, over the repayments numbered
// in the year) beside the schedule's rows with the same numbers, and the loan's events
// that reach into the year. schedule is that loan's schedule.
TBudgetYearComparison CompareBudgetYear(
    const TCalculatorData& property, TScheduleLoan which, const TLoanSchedule& schedule);

} // namespace pl
