#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// Where a journal type goes at tax time: a line of the rental schedule, the cost base
// of the property, the costs of its sale, or nowhere.
enum class TTaxLineKind : uint8_t { Income, Deduction, CostBase, SaleCost };

// A line of the rental schedule, or one of the capital lines of a sale.
struct TTaxCategory {
    std::string Name;
    TTaxLineKind Kind = TTaxLineKind::Deduction;

    bool operator==(const TTaxCategory&) const = default;
};

// A journal type and the category its items are counted in.
struct TTaxMapping {
    TJournalItemType Type = 0;
    std::string Category;

    bool operator==(const TTaxMapping&) const = default;
};

// The capital works rate of a kind of building whose construction started within a
// period (either end may be open: 0).
struct TCapitalWorksRate {
    std::string Kind;
    TDate From = 0;
    TDate To = 0;
    Currency Percent;

    bool operator==(const TCapitalWorksRate&) const = default;
};

// The rules of tax time that can change: the rental schedule's categories and the
// journal types mapped to them, the thresholds and rates of borrowing expenses,
// depreciation and capital gains, and where the income tax tables are. Read from the
// tax settings file; DefaultTaxSettings gives the rules shipped with the program.
struct TTaxSettings {
    // The month (1 to 12) in which the tax year starts.
    int32_t YearStartMonth = 7;
    // In the order the schedule lists them.
    std::vector<TTaxCategory> Categories;
    std::vector<TTaxMapping> Mapping;
    // The category of the journal's depreciation and of the plant in the depreciation
    // schedule, and the one of capital works and of borrowing expenses.
    std::string PlantCategory = "Capital allowances";
    std::string CapitalWorksCategory = "Capital works deductions";
    std::string BorrowingCategory = "Borrowing expenses";
    // Borrowing expenses of a year up to the threshold are deducted in that year;
    // above it they are spread over the years (or the loan's term when shorter).
    Currency BorrowingThreshold = Currency::fromUnits(100);
    int32_t BorrowingYears = 5;
    // Plant cheaper than the limit may go into the low-value pool, which deducts the
    // first-year rate of its cost in the year it is added and the pool rate of its
    // opening value afterwards.
    Currency LowValueLimit = Currency::fromUnits(1000);
    Currency LowValuePoolFirstRate;
    Currency LowValuePoolRate;
    // The diminishing value rate as a percentage of the prime cost rate (200 %).
    Currency DiminishingValuePercent;
    // Plant used before, in a residential property acquired after this moment, gives
    // no decline in value deduction; 0 when the rule does not apply.
    TDate UsedPlantCutoff = 0;
    std::vector<TCapitalWorksRate> CapitalWorksRates;
    // The discount of a capital gain on an asset held more than the months.
    Currency CgtDiscountPercent;
    int32_t CgtDiscountMonths = 12;
    // The level of the tax tables whose tables hold the income tax of each year; a
    // table for a year has "YYYY-YY" in its name (2025-26).
    std::string IncomeTaxTables = "/Calculators/Australia/Income Tax/National";

    // The category of that name; nullptr when there is none.
    const TTaxCategory* Category(const std::string& name) const;
    // The category a journal type is mapped to; nullptr when it is not mapped.
    const TTaxCategory* CategoryOfType(TJournalItemType type) const;
    // The capital works rate for a building of the kind whose construction started on
    // date: the first rate of the kind (letter case ignored) whose period holds the
    // date; 0 when none does.
    Currency CapitalWorksPercent(const std::string& kind, TDate date) const;
    // The kinds of building the rates know, in the order first met.
    std::vector<std::string> BuildingKinds() const;

    bool operator==(const TTaxSettings&) const = default;
};

// The rules shipped with the program: the categories of the published rental property
// schedule, the journal types mapped to them, and the Australian thresholds and rates.
TTaxSettings DefaultTaxSettings();

} // namespace pl
