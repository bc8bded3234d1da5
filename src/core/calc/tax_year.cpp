#include "core/calc/tax_year.h"

#include "core/model/calculator_data.h"
#include "core/model/journal_item.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace pl {

namespace {

TDate dayOf(TDate date)
{
    return std::floor(date);
}

TDate encodeDay(int year, int month, int day)
{
    TDate out = 0;
    (void)tryEncodeDate(year, month, day, out);
    return out;
}

int lastDayOfMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The title the roll-over gives the financial year starting in month of year.
std::string rollOverTitle(int year, int month)
{
    return month == 1 ? std::to_string(year) : std::to_string(year) + "-" + std::to_string(year + 1);
}

} // namespace

bool TTaxYear::Holds(TDate date) const
{
    const TDate day = dayOf(date);
    return day >= Start && day <= Last;
}

TTaxYear TTaxYear::Next() const
{
    return TaxYearStarting(FirstYear + 1, StartMonth);
}

TTaxYear TaxYearStarting(int firstYear, int startMonth)
{
    TTaxYear year;
    year.FirstYear = firstYear;
    year.StartMonth = startMonth >= 1 && startMonth <= 12 ? startMonth : 7;
    year.Start = encodeDay(firstYear, year.StartMonth, 1);
    if (year.StartMonth == 1) {
        year.Last = encodeDay(firstYear, 12, 31);
        year.Title = std::to_string(firstYear);
    } else {
        year.Last = encodeDay(firstYear + 1, year.StartMonth, 1) - 1;
        year.Title = std::to_string(firstYear) + "/" + std::to_string(firstYear + 1);
    }
    return year;
}

TTaxYear TaxYearHolding(TDate date, int startMonth)
{
    const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 7;
    const CivilDateTime dt = decodeDateTime(date);
    return TaxYearStarting(dt.month < month ? dt.year - 1 : dt.year, month);
}

Result<TTaxYear> ParseTaxYear(const std::string& text, int startMonth)
{
    const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 7;
    int first = 0;
    int second = 0;
    char rest = 0;
    if (month == 1) {
        if (std::sscanf(text.c_str(), "%4d%c", &first, &rest) == 1 && first >= 1900 && first <= 9998
            && text.size() == 4)
            return TaxYearStarting(first, month);
        return Result<TTaxYear>::failure("the tax year must be written YYYY, not \"" + text + "\"");
    }
    if (text.size() == 9 && std::sscanf(text.c_str(), "%4d/%4d%c", &first, &second, &rest) == 2 && first >= 1900
        && first <= 9998 && second == first + 1)
        return TaxYearStarting(first, month);
    return Result<TTaxYear>::failure(
        "the tax year must be written YYYY/YYYY with consecutive years (2025/2026), not \"" + text + "\"");
}

TDate AddMonths(TDate date, int months)
{
    const CivilDateTime dt = decodeDateTime(date);
    const int index = dt.year * 12 + (dt.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int day = std::min(dt.day, lastDayOfMonth(year, month));
    return encodeDay(year, month, day);
}

int DaysBetween(TDate first, TDate last)
{
    const TDate days = dayOf(last) - dayOf(first) + 1;
    return days > 0 ? static_cast<int>(days) : 0;
}

TTaxJournal JournalOfTaxYear(const TCalculatorData& property, const TTaxYear& year, TDate today)
{
    TTaxJournal journal;
    const std::string title = rollOverTitle(year.FirstYear, year.StartMonth);
    const auto& years = property.History().HistoryYears();
    for (const auto& history : years) {
        if (dayOf(history->Date()) == year.Last || history->Title() == title) {
            for (const auto& item : history->ActualData().JournalItems())
                journal.Items.push_back(item.get());
            journal.Source = "history " + history->Title();
            return journal;
        }
    }
    bool laterHistory = false;
    for (const auto& history : years)
        laterHistory = laterHistory || dayOf(history->Date()) >= year.Start;
    if (!laterHistory && dayOf(today) >= year.Start) {
        for (const auto& item : property.ActualData().JournalItems())
            journal.Items.push_back(item.get());
        journal.Source = "current year";
        return journal;
    }
    for (const TJournalItem* item : AllJournalItems(property))
        if (year.Holds(item->Date()))
            journal.Items.push_back(item);
    journal.Source = "items dated in the year";
    return journal;
}

std::vector<const TJournalItem*> AllJournalItems(const TCalculatorData& property)
{
    std::vector<const TJournalItem*> items;
    std::set<std::string> seen;
    const auto add = [&](const TActualData& actuals) {
        for (const auto& item : actuals.JournalItems()) {
            if (!item->ID().empty() && !seen.insert(item->ID()).second)
                continue;
            items.push_back(item.get());
        }
    };
    add(property.ActualData());
    for (const auto& history : property.History().HistoryYears())
        add(history->ActualData());
    return items;
}

TDate AcquiredDate(const TCalculatorData& property)
{
    const TPropertyDetails& details = property.DemographicData().PropertyDetails();
    return details.ContractSignedDate() != 0 ? details.ContractSignedDate() : details.PurchaseSettlementDate();
}

TDate HeldFromDate(const TCalculatorData& property)
{
    const TPropertyDetails& details = property.DemographicData().PropertyDetails();
    return details.PurchaseSettlementDate() != 0 ? details.PurchaseSettlementDate() : details.ContractSignedDate();
}

} // namespace pl
