#pragma once

#include "core/calc/tax_year.h"
#include "core/model/currency.h"
#include "core/model/tax_settings.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TJournalItem;

// One line of the rental schedule: a category and its amount for the year, in full
// and as the owner's share.
struct TScheduleLine {
    std::string Category;
    TTaxLineKind Kind = TTaxLineKind::Deduction;
    Currency Amount;
    Currency OwnerAmount;
};

// A property's rental schedule for one tax year.
struct TRentalSchedule {
    std::string Title;
    TTaxYear Year;
    // Where the journal came from (see JournalOfTaxYear).
    std::string Source;
    // Every income and deduction category of the settings, in their order, zeros
    // included.
    std::vector<TScheduleLine> Lines;
    Currency Income;
    Currency Deductions;
    // Income - deductions: a loss is negative.
    Currency Net;
    Currency OwnerShare = Currency::fromUnits(100);
    Currency OwnerIncome;
    Currency OwnerDeductions;
    Currency OwnerNet;
    // Borrowing expenses of the year's journal dated within the year, and whether
    // they are above the threshold (and so spread).
    Currency BorrowingIncurred;
    bool BorrowingSpread = false;
    // Whether depreciation came from the property's schedule.
    bool DepreciationFromSchedule = false;
    std::vector<std::string> Notes;

    // The line of that category; nullptr when there is none.
    const TScheduleLine* Line(const std::string& category) const;
};

// One borrowing expense and the part of it deducted in each tax year.
struct TBorrowingPart {
    int FirstYear = 0;
    Currency Amount;
};

// Spreads amount, incurred on date, over years years (at least one) from that day, by
// days: each tax year gets the amount times its days within the period over the
// period's days, rounded to cents so that the parts add up to the amount.
std::vector<TBorrowingPart> SpreadBorrowingExpense(Currency amount, TDate date, int years, int startMonth);

// The borrowing expenses deducted in the tax year from the property's items of the
// borrowing category in every journal: the expenses of a year whose total is up to the
// threshold are deducted in the year they were incurred; above it each is spread over
// the settings' years, or the main loan's term when that is shorter.
Currency BorrowingDeduction(
    const std::vector<const TJournalItem*>& items, const TTaxSettings& settings, int loanYears, int firstYear);

// The property's rental schedule for the year: the journal of the year (see
// JournalOfTaxYear) summed into the categories its types are mapped to, the
// borrowing expenses by BorrowingDeduction, and, when the property has a depreciation
// schedule, its plant and capital works deductions in place of the journal's items of
// those two categories. The owner's amounts are the property's times the owner's
// share, rounded to cents.
TRentalSchedule BuildRentalSchedule(
    const TCalculatorData& property, const TTaxSettings& settings, const TTaxYear& year, TDate today);

// The schedules of several properties added up, line by line, in the owner's share;
// the full amounts add up the properties' full amounts.
TRentalSchedule TotalRentalSchedules(
    const std::vector<TRentalSchedule>& schedules, const TTaxSettings& settings, const TTaxYear& year);

} // namespace pl
