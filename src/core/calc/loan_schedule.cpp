#include "core/calc/loan_schedule.h"

#include "core/calc/budget_figures.h"
#include "core/model/calculator_data.h"
#include "core/model/finance.h"
#include "core/model/loan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pl {

namespace {

Currency cents(long double value)
{
    return round4(value).round2();
}

// The date of the repayment `count` periods after start; 0 for a frequency the
// schedule does not know.
TDate repaymentDate(TDate start, TFrequency frequency, int64_t count)
{
    if (frequency == 52 || frequency == 26)
        return start + static_cast<double>(count * (frequency == 52 ? 7 : 14));
    if (frequency == 0 || 12 % frequency != 0)
        return 0;
    const CivilDateTime first = decodeDateTime(start);
    const int64_t months = static_cast<int64_t>(first.month) - 1 + count * (12 / frequency);
    const int year = first.year + static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    TDate date = 0;
    // The start's day, or the last day of a shorter month.
    for (int day = first.day; day >= 28; --day)
        if (tryEncodeDate(year, month, day, date))
            return date;
    return tryEncodeDate(year, month, first.day, date) ? date : 0;
}

bool knownFrequency(TFrequency frequency)
{
    return frequency == 52 || frequency == 26 || frequency == 12 || frequency == 4 || frequency == 2 || frequency == 1;
}

// The loan's terms as the schedule walks them.
struct TScheduleTerms {
    long double Amount = 0.0L;
    Currency Rate;
    TFrequency Frequency = 12;
    int64_t Periods = 0;
    int64_t InterestOnlyPeriods = 0;
    Currency Repayment; // of a principal-and-interest loan from its first period
    TDate Start = 0;
};

// The events of one kind, in date order.
std::vector<TLoanEvent> eventsOf(const std::vector<TLoanEvent>& events, TLoanEventKind kind)
{
    std::vector<TLoanEvent> result;
    for (const TLoanEvent& event : events)
        if (event.Kind == kind && event.Valid())
            result.push_back(event);
    std::stable_sort(
        result.begin(), result.end(), [](const TLoanEvent& a, const TLoanEvent& b) { return a.Date < b.Date; });
    return result;
}

// The latest of date-ordered events dated on or before `date`, from `next` on;
// advances next past them.
const TLoanEvent* inForce(const std::vector<TLoanEvent>& events, size_t& next, TDate date)
{
    const TLoanEvent* latest = nullptr;
    while (next < events.size() && events[next].Date <= date)
        latest = &events[next++];
    return latest;
}

// The sum of the amounts of the events dated in (from, to]; from 0 takes every earlier date.
long double dueIn(const std::vector<TLoanEvent>& events, TDate from, TDate to)
{
    long double sum = 0.0L;
    for (const TLoanEvent& event : events)
        if ((from == 0 || event.Date > from) && event.Date <= to)
            sum += ld(event.Amount);
    return sum;
}

TLoanSchedule walk(const TScheduleTerms& terms, const std::vector<TLoanEvent>& events)
{
    TLoanSchedule schedule;
    schedule.Start = terms.Start;
    schedule.Amount = round4(terms.Amount);
    schedule.InterestOnlyRepayments = static_cast<int32_t>(terms.InterestOnlyPeriods);
    const long double f = static_cast<long double>(terms.Frequency);
    if (terms.Periods <= 0 || terms.Amount <= 0.0L || ld(terms.Rate) / 100.0L / f <= -1.0L)
        return schedule;

    const std::vector<TLoanEvent> rates = eventsOf(events, leRateChange);
    const std::vector<TLoanEvent> offsets = eventsOf(events, leOffsetBalance);
    const std::vector<TLoanEvent> extras = eventsOf(events, leExtraRepayment);
    const std::vector<TLoanEvent> recurring = eventsOf(events, leRecurringExtra);
    const std::vector<TLoanEvent> redraws = eventsOf(events, leRedraw);
    size_t nextRate = 0;
    size_t nextOffset = 0;

    Currency rate = terms.Rate;
    long double offset = 0.0L;
    long double repayment = ld(terms.Repayment);
    bool recompute = false;
    long double balance = terms.Amount; // exactly
    Currency shown = cents(balance); // to the cent
    long double ahead = 0.0L; // paid by extra repayments and not drawn again
    TDate periodStart = terms.Start;
    for (int64_t k = 1; k <= terms.Periods && balance > 0.0L; ++k) {
        const TDate periodEnd = repaymentDate(terms.Start, terms.Frequency, k);
        if (const TLoanEvent* change = inForce(rates, nextRate, periodStart)) {
            rate = change->Amount;
            recompute = !change->KeepRepayment;
        }
        if (const TLoanEvent* change = inForce(offsets, nextOffset, periodStart))
            offset = ld(change->Amount);
        const long double r = ld(rate) / 100.0L / f;
        const bool interestOnly = k <= terms.InterestOnlyPeriods;
        if (!interestOnly && (recompute || k == terms.InterestOnlyPeriods + 1)) {
            if (recompute || terms.InterestOnlyPeriods > 0)
                repayment = ld(TFinance::AnnuityRepayment(balance, r, terms.Periods - k + 1));
            recompute = false;
        }

        TLoanScheduleRow row;
        row.Number = static_cast<int32_t>(k);
        row.Date = periodEnd;
        row.Rate = rate;
        row.Offset = cents(offset);
        const long double interest = std::max(0.0L, balance - offset) * r;
        const long double redraw = std::min(dueIn(redraws, k == 1 ? 0 : periodStart, periodEnd), ahead);
        ahead -= redraw;
        const long double due = balance + redraw + interest;
        long double paid = interestOnly ? interest : repayment;
        long double extra = 0.0L;
        if (k == terms.Periods || due <= paid) {
            paid = due;
            balance = 0.0L;
        } else {
            balance = due - paid;
            for (const TLoanEvent& event : recurring)
                if (event.Date <= periodEnd && (event.Until == 0 || periodEnd <= event.Until))
                    extra += ld(event.Amount);
            extra = std::min(extra + dueIn(extras, k == 1 ? 0 : periodStart, periodEnd), balance);
            balance -= extra;
            ahead += extra;
            // Less than half a cent left is paid with this repayment.
            if (balance < 0.005L) {
                paid += balance;
                balance = 0.0L;
            }
        }
        row.Repayment = cents(paid);
        row.Extra = cents(extra);
        row.Redraw = cents(redraw);
        row.Balance = cents(balance);
        row.Principal = shown + row.Redraw - row.Extra - row.Balance;
        row.Interest = row.Repayment - row.Principal;
        shown = row.Balance;
        schedule.TotalInterest += row.Interest;
        schedule.TotalPaid += row.Repayment + row.Extra;
        schedule.Rows.push_back(row);
        periodStart = periodEnd;
    }
    return schedule;
}

} // namespace

Result<TLoanSchedule> BuildLoanSchedule(
    const TLoan& loan, const TLoanPlan& plan, TDate settlementDate, const std::string& name)
{
    TScheduleTerms terms;
    terms.Start = std::floor(plan.StartDate != 0 ? plan.StartDate : settlementDate);
    terms.Amount = static_cast<long double>(std::llabs(static_cast<long long>(loan.Amount())));
    terms.Rate = loan.Rate();
    terms.Frequency = loan.Frequency();
    const bool scheduled = loan.Amount() != 0 && loan.Period() > 0 && loan.Frequency() > 0;
    if (scheduled && terms.Start <= 0)
        return Result<TLoanSchedule>::failure("The " + name
            + " has no start date: set the property's purchase settlement date or a start date for the loan.");
    if (scheduled && !knownFrequency(terms.Frequency))
        return Result<TLoanSchedule>::failure("The " + name + "'s repayment frequency ("
            + std::to_string(terms.Frequency)
            + " a year) is not weekly, fortnightly, monthly, quarterly, half-yearly or yearly.");
    if (!scheduled)
        return walk(terms, {});

    terms.Periods = static_cast<int64_t>(loan.Period()) * terms.Frequency;
    const int64_t interestOnly = static_cast<int64_t>(plan.InterestOnlyYears) * terms.Frequency;
    terms.InterestOnlyPeriods
        = std::min(terms.Periods, loan.RepaymentType() == rtIO && interestOnly == 0 ? terms.Periods : interestOnly);
    terms.Repayment = loan.RepaymentType() == rtPI && loan.Repayment() > Currency()
        ? loan.Repayment()
        : TFinance::AnnuityRepayment(terms.Amount, ld(terms.Rate) / 100.0L / terms.Frequency, terms.Periods);

    TLoanSchedule schedule = walk(terms, plan.Events);
    std::vector<TLoanEvent> rateChanges;
    for (const TLoanEvent& event : plan.Events)
        if (event.Kind == leRateChange)
            rateChanges.push_back(event);
    const TLoanSchedule without = walk(terms, rateChanges);
    TLoanSavings& savings = schedule.Savings;
    savings.InterestWithout = without.TotalInterest;
    savings.InterestSaved = without.TotalInterest - schedule.TotalInterest;
    savings.RepaymentsWithout = static_cast<int32_t>(without.Rows.size());
    savings.RepaymentsSaved = savings.RepaymentsWithout - static_cast<int32_t>(schedule.Rows.size());
    savings.EndWithout = without.Rows.empty() ? 0 : without.Rows.back().Date;
    savings.EndWith = schedule.Rows.empty() ? 0 : schedule.Rows.back().Date;
    return schedule;
}

Result<TLoanSchedule> ScheduleLoan(const TCalculatorData& property, TScheduleLoan which)
{
    const TBudgetData& budget = property.BudgetData();
    const TDate settlement = property.DemographicData().PropertyDetails().PurchaseSettlementDate();
    if (which == slEquity)
        return BuildLoanSchedule(budget.Equity(), property.LoanEvents().Equity, settlement, "equity loan");
    return BuildLoanSchedule(budget.Loan(), property.LoanEvents().Main, settlement, "main loan");
}

std::vector<TLoanScheduleYear> ScheduleYears(std::span<const TLoanScheduleRow> rows, int32_t firstMonth)
{
    if (firstMonth < 1 || firstMonth > 12)
        firstMonth = 1;
    std::vector<TLoanScheduleYear> years;
    for (const TLoanScheduleRow& row : rows) {
        const CivilDateTime date = decodeDateTime(row.Date);
        const int32_t year = date.month >= firstMonth ? date.year : date.year - 1;
        if (years.empty() || years.back().Year != year) {
            years.emplace_back();
            years.back().Year = year;
            years.back().First = row.Date;
        }
        TLoanScheduleYear& total = years.back();
        total.Last = row.Date;
        ++total.Repayments;
        total.Repayment += row.Repayment;
        total.Interest += row.Interest;
        total.Principal += row.Principal;
        total.Extra += row.Extra;
        total.Redraw += row.Redraw;
        total.Balance = row.Balance;
    }
    return years;
}

TBudgetYearComparison CompareBudgetYear(
    const TCalculatorData& property, TScheduleLoan which, const TLoanSchedule& schedule)
{
    const TBudgetData& budget = property.BudgetData();
    const TBudgetFigures figures(budget);
    const TLoan& loan = which == slEquity ? budget.Equity() : budget.Loan();
    const TLoanPlan& plan = which == slEquity ? property.LoanEvents().Equity : property.LoanEvents().Main;
    TBudgetYearComparison c;
    c.BudgetYear = budget.BudgetYear();
    const int64_t first = static_cast<int64_t>(loan.Frequency()) * c.BudgetYear + 1;
    c.FirstNumber = static_cast<int32_t>(std::clamp<int64_t>(first, 0, INT32_MAX));
    c.LastNumber = static_cast<int32_t>(std::clamp<int64_t>(first + loan.Frequency() - 1, 0, INT32_MAX));
    c.BudgetInterest = which == slEquity ? figures.EquityInterestForYear() : figures.LoanInterestForYear();
    c.BudgetPrincipal = which == slEquity ? figures.EquityPrincipalForYear() : figures.LoanPrincipalForYear();

    long double interest = 0.0L;
    long double principal = 0.0L;
    long double extra = 0.0L;
    long double redraw = 0.0L;
    TDate yearEnd = 0;
    for (const TLoanScheduleRow& row : schedule.Rows) {
        if (row.Number > c.LastNumber)
            break;
        extra += ld(row.Extra);
        redraw += ld(row.Redraw);
        yearEnd = row.Date;
        if (row.Number < c.FirstNumber)
            continue;
        ++c.ScheduleRepayments;
        interest += ld(row.Interest);
        principal += ld(row.Principal);
    }
    c.ScheduleInterest = round4(interest);
    c.SchedulePrincipal = round4(principal);
    c.ExtraByYearEnd = round4(extra);
    c.RedrawByYearEnd = round4(redraw);
    c.PaidOffEarly = !schedule.Rows.empty() && schedule.Rows.back().Number < c.LastNumber
        && schedule.Rows.back().Number < static_cast<int64_t>(loan.Period()) * loan.Frequency();
    for (const TLoanEvent& e : eventsOf(plan.Events, leRateChange))
        if (e.Date <= yearEnd)
            c.RateChanges.push_back(e);
    for (const TLoanEvent& e : eventsOf(plan.Events, leOffsetBalance))
        if (e.Date <= yearEnd)
            c.OffsetBalances.push_back(e);
    if (loan.RepaymentType() != rtIO)
        c.InterestOnlyYears = plan.InterestOnlyYears;
    return c;
}

} // namespace pl
