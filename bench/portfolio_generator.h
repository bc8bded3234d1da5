#pragma once

#include "core/platform/result.h"
#include "core/store/portfolio_file.h"

#include <cstdint>
#include <string>

namespace pl::bench {

// The shape of a generated portfolio.
struct TPortfolioShape {
    int Properties = 10;
    // Closed years per property.
    int HistoryYears = 5;
    // Journal items of the live year and of each closed year.
    int JournalItemsPerYear = 50;
};

// Typical: 10 properties with 5 closed years of 50 journal items each.
constexpr TPortfolioShape TypicalShape { 10, 5, 50 };
// Large: 100 properties with 10 closed years of 100 journal items each (about
// 110,000 items, about 50 MB).
constexpr TPortfolioShape LargeShape { 100, 10, 100 };
// Thousand: 1,000 properties, each with a budget, a year of journal (50 items) and three
// closed years of 50 items.
constexpr TPortfolioShape ThousandShape { 1000, 3, 50 };

// A portfolio of the given shape with plausible budgets, journals and particulars. The
// same seed always gives the same portfolio, IDs included.
TPortfolioContents GeneratePortfolio(const TPortfolioShape& shape, uint64_t seed);

// Generates a portfolio and writes it with the program's full save.
Status WriteGeneratedPortfolio(const std::string& fileName, const TPortfolioShape& shape, uint64_t seed);

} // namespace pl::bench
