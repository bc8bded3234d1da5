#pragma once

#include "core/model/currency.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pl {

class TLoan;

// One loan in one year of the projection.
struct TProjectionLoanYear {
    Currency Interest;
    Currency Principal;
    Currency Repayments; // the cash paid: interest and principal, the last balance included
    Currency Balance; // owed at the end of the year
};

// The year-by-year schedule of one loan over a projection, year 1 being the budget's
// year of ownership.
//
// Year 1 is the budget as it stands: the interest and principal the budget counts for
// its year and the loan's annual repayment as the cash paid. What is owed before it is
// the amount less the principal the budget would have counted in the years before.
//
// From year 2 on, every repayment period charges interest at the periodic rate on what
// is owed at its start; the repayment pays that interest and the rest repays principal.
// The period in which the repayment would pay more than is owed pays only what is owed
// (its interest and the last principal), and the loan ends: later periods pay nothing.
// An interest-only loan pays the same interest every period and owes its whole amount
// throughout.
//
// Whatever is still owed after the last repayment of the term (an interest-only loan's
// amount, or what a repayment below the one the term needs leaves) is paid with that
// last repayment, so it is part of that year's principal and cash.
//
// The loan mathematics take a negative amount by its absolute value, as the budget does;
// a loan without an amount, a term or a frequency, or past its term, owes nothing.
// Stored values that do not make sense over several years are described in notes.
class TProjectionLoanSchedule {
public:
    // loan: the budget's loan; name: how the notes call it ("main loan");
    // budgetYear: the budget's zero-based year of ownership; budgetInterest and
    // budgetPrincipal: what the budget counts for the loan in its year.
    TProjectionLoanSchedule(
        const TLoan& loan, std::string name, int32_t budgetYear, Currency budgetInterest, Currency budgetPrincipal);

    // What is owed at the start of year 1.
    Currency Opening() const { return m_opening; }

    // The next year of the schedule: year 1 on the first call.
    TProjectionLoanYear Next();

    // Sentences for the page about stored values the schedule had to read its own way;
    // empty when there are none.
    const std::vector<std::string>& Notes() const { return m_notes; }

private:
    TProjectionLoanYear budgetYear();
    TProjectionLoanYear projectedYear();
    void note(const std::string& text);

    const TLoan& m_loan;
    std::string m_name;
    int32_t m_budgetYear;
    Currency m_budgetInterest;
    Currency m_budgetPrincipal;
    int32_t m_year = 0; // zero-based year of ownership of the next call
    bool m_scheduled = false; // an amount, a term and a frequency the mathematics accept
    int64_t m_periods = 0; // of the whole term
    long double m_rate = 0.0L; // per period
    long double m_amount = 0.0L; // the absolute amount
    Currency m_opening;
    long double m_balance = 0.0L; // owed now, exactly
    Currency m_owed; // owed now, to the cent
    bool m_shortfallNoted = false;
    std::vector<std::string> m_notes;
};

} // namespace pl
