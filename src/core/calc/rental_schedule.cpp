#include "core/calc/rental_schedule.h"

#include "core/calc/depreciation.h"
#include "core/model/calculator_data.h"
#include "core/model/journal_item.h"
#include "core/model/model_text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pl {

namespace {

Currency cents(long double value)
{
    return Currency::round4(value).round2();
}

Currency shareOf(Currency amount, Currency share)
{
    return cents(ld(amount) * ld(share) / 100);
}

// The amount with two decimals and ".".
std::string centsText(Currency amount)
{
    const std::string text = amount.round2().toString4();
    return text.substr(0, text.size() - 2);
}

bool sameName(const std::string& a, const std::string& b)
{
    return compareTextNoCase(a, b) == 0;
}

TRentalSchedule emptySchedule(const TTaxSettings& settings, const TTaxYear& year)
{
    TRentalSchedule schedule;
    schedule.Year = year;
    for (const TTaxCategory& category : settings.Categories)
        if (category.Kind == TTaxLineKind::Income || category.Kind == TTaxLineKind::Deduction)
            schedule.Lines.push_back({ category.Name, category.Kind, Currency(), Currency() });
    return schedule;
}

TScheduleLine* lineOf(TRentalSchedule& schedule, const std::string& category)
{
    for (TScheduleLine& line : schedule.Lines)
        if (sameName(line.Category, category))
            return &line;
    return nullptr;
}

// Income, deductions and net of the lines, in full and in the owner's share.
void total(TRentalSchedule& s)
{
    s.Income = s.Deductions = s.OwnerIncome = s.OwnerDeductions = Currency();
    for (const TScheduleLine& line : s.Lines) {
        (line.Kind == TTaxLineKind::Income ? s.Income : s.Deductions) += line.Amount;
        (line.Kind == TTaxLineKind::Income ? s.OwnerIncome : s.OwnerDeductions) += line.OwnerAmount;
    }
    s.Net = s.Income - s.Deductions;
    s.OwnerNet = s.OwnerIncome - s.OwnerDeductions;
}

} // namespace

const TScheduleLine* TRentalSchedule::Line(const std::string& category) const
{
    for (const TScheduleLine& line : Lines)
        if (sameName(line.Category, category))
            return &line;
    return nullptr;
}

std::vector<TBorrowingPart> SpreadBorrowingExpense(Currency amount, TDate date, int years, int startMonth)
{
    std::vector<TBorrowingPart> parts;
    const TDate first = std::floor(date);
    const TDate last = AddMonths(first, 12 * std::max(years, 1)) - 1;
    const long double days = DaysBetween(first, last);
    int counted = 0;
    Currency given;
    for (TTaxYear year = TaxYearHolding(first, startMonth); year.Start <= last; year = year.Next()) {
        counted += DaysBetween(std::max(first, year.Start), std::min(last, year.Last));
        // Each part is the rounded running total less what the earlier parts gave.
        const Currency upTo = cents(ld(amount) * counted / days);
        parts.push_back({ year.FirstYear, upTo - given });
        given = upTo;
    }
    return parts;
}

Currency BorrowingDeduction(
    const std::vector<const TJournalItem*>& items, const TTaxSettings& settings, int loanYears, int firstYear)
{
    const int years = loanYears > 0 ? std::min(loanYears, settings.BorrowingYears) : settings.BorrowingYears;
    std::map<int, std::vector<const TJournalItem*>> byYear;
    for (const TJournalItem* item : items) {
        const TTaxCategory* category = settings.CategoryOfType(item->ItemType());
        if (category && sameName(category->Name, settings.BorrowingCategory) && item->Date() != 0)
            byYear[TaxYearHolding(item->Date(), settings.YearStartMonth).FirstYear].push_back(item);
    }
    Currency deduction;
    for (const auto& [incurredIn, incurred] : byYear) {
        Currency sum;
        for (const TJournalItem* item : incurred)
            sum += item->Amount();
        if (sum <= settings.BorrowingThreshold) {
            if (incurredIn == firstYear)
                deduction += sum;
            continue;
        }
        for (const TJournalItem* item : incurred)
            for (const TBorrowingPart& part :
                SpreadBorrowingExpense(item->Amount(), item->Date(), years, settings.YearStartMonth))
                if (part.FirstYear == firstYear)
                    deduction += part.Amount;
    }
    return deduction;
}

TRentalSchedule BuildRentalSchedule(
    const TCalculatorData& property, const TTaxSettings& settings, const TTaxYear& year, TDate today)
{
    TRentalSchedule schedule = emptySchedule(settings, year);
    schedule.Title = property.Title();
    schedule.OwnerShare = property.TaxDetails().OwnerShare;
    const TTaxJournal journal = JournalOfTaxYear(property, year, today);
    schedule.Source = journal.Source;

    const TTaxDetails& details = property.TaxDetails();
    schedule.DepreciationFromSchedule = !details.CapitalWorks.empty() || !details.Plant.empty();
    for (const TJournalItem* item : journal.Items) {
        const TTaxCategory* category = settings.CategoryOfType(item->ItemType());
        if (!category || (category->Kind != TTaxLineKind::Income && category->Kind != TTaxLineKind::Deduction))
            continue;
        if (sameName(category->Name, settings.BorrowingCategory)) {
            // What the year deducts comes from every journal below; here only what
            // was incurred within the year is noted.
            if (year.Holds(item->Date()))
                schedule.BorrowingIncurred += item->Amount();
            continue;
        }
        const bool depreciation = sameName(category->Name, settings.PlantCategory)
            || sameName(category->Name, settings.CapitalWorksCategory);
        if (depreciation && schedule.DepreciationFromSchedule)
            continue;
        if (TScheduleLine* line = lineOf(schedule, category->Name))
            line->Amount += item->Amount();
    }

    const std::vector<const TJournalItem*> all = AllJournalItems(property);
    const Currency borrowing = BorrowingDeduction(all, settings, property.BudgetData().Loan().Period(), year.FirstYear);
    schedule.BorrowingSpread = schedule.BorrowingIncurred > settings.BorrowingThreshold;
    if (TScheduleLine* line = lineOf(schedule, settings.BorrowingCategory))
        line->Amount += borrowing;
    if (schedule.BorrowingSpread)
        schedule.Notes.push_back("Borrowing expenses of " + centsText(schedule.BorrowingIncurred)
            + " incurred in the year are above " + centsText(settings.BorrowingThreshold)
            + ": they are spread over the loan's first years.");

    if (schedule.DepreciationFromSchedule) {
        const TDepreciationYear depreciation = DepreciationOfYear(property, settings, year.FirstYear);
        if (TScheduleLine* line = lineOf(schedule, settings.PlantCategory))
            line->Amount += depreciation.Plant;
        if (TScheduleLine* line = lineOf(schedule, settings.CapitalWorksCategory))
            line->Amount += depreciation.CapitalWorks;
        schedule.Notes.push_back("Capital allowances and capital works come from the depreciation schedule.");
    }
    for (TScheduleLine& line : schedule.Lines)
        line.OwnerAmount = shareOf(line.Amount, schedule.OwnerShare);
    total(schedule);
    return schedule;
}

TRentalSchedule TotalRentalSchedules(
    const std::vector<TRentalSchedule>& schedules, const TTaxSettings& settings, const TTaxYear& year)
{
    TRentalSchedule sum = emptySchedule(settings, year);
    sum.Title = "All properties";
    for (const TRentalSchedule& schedule : schedules) {
        for (const TScheduleLine& line : schedule.Lines) {
            if (TScheduleLine* into = lineOf(sum, line.Category)) {
                into->Amount += line.Amount;
                into->OwnerAmount += line.OwnerAmount;
            }
        }
        sum.BorrowingIncurred += schedule.BorrowingIncurred;
    }
    total(sum);
    return sum;
}

} // namespace pl
