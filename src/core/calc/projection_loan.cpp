/*
 * Builds one loan's yearly projection schedule. The constructor derives the periodic rate, the
 * number of periods and whether the loan can be scheduled at all. It also records notes about odd
 * stored values and works out what is owed at the start of year 1. Next hands out the budget's own
 * year on the first call and projected years afterwards, moving the year forward by one each time.
 * The budget year sets the exact balance and the cent balance, which the projected years then run
 * down period by period.
 */
#include "core/calc/projection_loan.h"

#include "core/model/finance.h"
#include "core/model/loan.h"
#include "core/model/number_format.h"

#include <cstdlib>
#include <utility>

namespace pl {

namespace {

std::string money(Currency value)
{
    return FormatFloat(value, MoneyPattern(true));
}

Currency cents(long double value)
{
    // Rounds to four decimals first, then to whole cents.
    return round4(value).round2();
}

} // namespace

TProjectionLoanSchedule::TProjectionLoanSchedule(
    const TLoan& loan, std::string name, int32_t budgetYear, Currency budgetInterest, Currency budgetPrincipal)
    : m_loan(loan)
    , m_name(std::move(name))
    , m_budgetYear(budgetYear)
    , m_budgetInterest(budgetInterest)
    , m_budgetPrincipal(budgetPrincipal)
    , m_year(budgetYear)
{
    const uint8_t f = loan.Frequency();
    // Takes the absolute value, so a negative stored amount is scheduled as a positive loan.
    m_amount = static_cast<long double>(std::llabs(static_cast<long long>(loan.Amount())));
    // Example: 6% a year paid monthly gives 6 / 100 / 12 = 0.005 per period; a frequency of 0
    // gives 0.
    m_rate = f == 0 ? 0.0L : ld(loan.Rate()) / 100.0L / static_cast<long double>(f);
    // Term in years times payments per year, e.g. 30 × 12 = 360.
    m_periods = static_cast<int64_t>(loan.Period()) * f;
    // A rate above −1 keeps a period's balance plus interest positive.
    m_scheduled = m_periods > 0 && loan.Amount() != 0 && m_rate > -1.0L;

    if (loan.Amount() < 0)
        note("The " + m_name + "'s stored amount is negative (" + money(round4(static_cast<long double>(loan.Amount())))
            + "); as the budget does, the projection repays it as a loan of " + money(round4(m_amount)) + ".");
    // budgetYear is zero-based, so a 25-year term counts as past in budget year 25.
    const bool pastTerm = m_scheduled && budgetYear >= loan.Period();
    if (!loan.AnnualRepayment().isZero() && (!m_scheduled || pastTerm))
        note("The " + m_name
            + (pastTerm ? "'s term ended before the budget's year" : " has no amount, term or frequency")
            + ", yet the budget counts repayments of " + money(loan.AnnualRepayment())
            + " a year: year 1 counts them as the budget does, later years nothing.");
    if (!m_scheduled || pastTerm)
        return;

    // An interest-only loan, or a budget in its first year, still owes the whole amount.
    if (loan.RepaymentType() == rtIO || budgetYear <= 0) {
        m_opening = round4(m_amount);
        return;
    }
    // The principal the budget would have counted over periods 1 to f × budgetYear, e.g. 1 to 36
    // for monthly payments in budget year 3; the result is clamped at zero below.
    const Currency repaid = TFinance::PrincipalForPeriods(
        1, f * budgetYear, loan.Rate(), loan.Period(), loan.Amount(), f, loan.Repayment());
    m_opening = round4(m_amount - ld(repaid));
    if (m_opening < Currency())
        m_opening = Currency();
}

TProjectionLoanYear TProjectionLoanSchedule::Next()
{
    // The first call takes the budget year because m_year starts at it.
    TProjectionLoanYear result = m_year == m_budgetYear ? budgetYear() : projectedYear();
    ++m_year;
    return result;
}

TProjectionLoanYear TProjectionLoanSchedule::budgetYear()
{
    TProjectionLoanYear result;
    result.Interest = m_budgetInterest;
    result.Principal = m_budgetPrincipal;
    result.Repayments = m_loan.AnnualRepayment();
    // When unscheduled or past the term, m_owed stays zero, so every later projected year comes
    // back empty.
    if (!m_scheduled || m_year >= m_loan.Period())
        return result;

    Currency owed = round4(ld(m_opening) - ld(m_budgetPrincipal));
    if (owed < Currency()) {
        note("The budget's year repays " + money(m_budgetPrincipal) + " of the " + m_name + " where " + money(m_opening)
            + " was owed; year 1 counts it as the budget does, later years nothing.");
        owed = Currency();
    }
    // An interest-only loan is expected to reach this point with its whole amount owed, so only
    // other loans get a note.
    if (m_year == m_loan.Period() - 1 && owed > Currency()) {
        // The term ends in the budget's year: what is still owed goes with its last repayment.
        if (m_loan.RepaymentType() != rtIO)
            note("The " + m_name + "'s term ends in year 1 with " + money(owed)
                + " still owed after the budget's repayments; it is paid with the last repayment.");
        result.Principal = round4(ld(result.Principal) + ld(owed));
        result.Repayments = round4(ld(result.Repayments) + ld(owed));
        owed = Currency();
    }
    // Both balances are set here so that projectedYear can continue from them.
    m_owed = owed;
    m_balance = ld(owed);
    result.Balance = owed;
    return result;
}

TProjectionLoanYear TProjectionLoanSchedule::projectedYear()
{
    TProjectionLoanYear result;
    if (!m_scheduled || m_year >= m_loan.Period() || m_owed <= Currency())
        return result;
    const bool lastYear = m_year == m_loan.Period() - 1;
    const uint8_t f = m_loan.Frequency();

    // For interest-only loans the balance never falls until the last year, which repays it in
    // full.
    if (m_loan.RepaymentType() == rtIO) {
        // As the budget counts it: every period pays the first period's interest.
        const Currency period = TFinance::InterestForPeriods(
            1, 1, m_loan.Period(), m_loan.Rate(), m_loan.Amount(), f, m_loan.Repayment());
        result.Interest = round4(ld(period) * static_cast<long double>(f));
        result.Repayments = m_loan.AnnualRepayment();
        result.Balance = m_owed;
        if (lastYear) {
            result.Principal = m_owed;
            result.Repayments = round4(ld(result.Repayments) + ld(m_owed));
            result.Balance = Currency();
            m_owed = Currency();
        }
        return result;
    }

    const long double repayment = ld(m_loan.Repayment());
    // Periods are numbered from 1 across the whole term, so year index 2 with monthly payments
    // covers periods 25 to 36.
    const int64_t first = static_cast<int64_t>(f) * m_year + 1;
    long double balance = m_balance;
    long double paid = 0.0L;
    for (int64_t k = first; k < first + f && balance > 0.0L; ++k) {
        const long double interest = balance * m_rate;
        const long double due = balance + interest;
        // The final period of the term pays everything still owed, even when that exceeds the
        // repayment.
        if (due <= repayment || k == m_periods) {
            paid += due;
            balance = 0.0L;
            break;
        }
        // Noted once per schedule, however many periods fall short.
        if (repayment < interest && !m_shortfallNoted) {
            m_shortfallNoted = true;
            note("The " + m_name + "'s repayment of " + money(m_loan.Repayment())
                + " does not cover its interest: what is owed grows until the last repayment of its term pays it.");
        }
        paid += repayment;
        balance = due - repayment;
    }
    // Whole cents: the balance, the principal as the fall of the balance, the interest as
    // the rest of the cash, so that interest + principal = cash exactly.
    const Currency owed = cents(balance);
    result.Repayments = cents(paid);
    // Principal comes from the cent balances, while m_balance keeps the exact figure so rounding
    // does not build up from year to year. Example: owed 100,000.00 falling to 98,000.00 with
    // 12,000.00 paid gives principal 2,000.00 and interest 10,000.00.
    result.Principal = round4(ld(m_owed) - ld(owed));
    result.Interest = round4(ld(result.Repayments) - ld(result.Principal));
    result.Balance = owed;
    m_owed = owed;
    m_balance = balance;
    return result;
}

void TProjectionLoanSchedule::note(const std::string& text)
{
    m_notes.push_back(text);
}

} // namespace pl
