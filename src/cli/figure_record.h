#pragma once

#include "core/calc/budget_figures.h"
#include "core/calc/calculations.h"
#include "core/calc/figure_catalog.h"
#include "core/model/currency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pl {
class TActualData;
class TBudgetData;
class TCalculatorData;
} // namespace pl

namespace pl::cli {

// One named value of the figure output: a whole number, an amount (money, rate,
// percentage, ratio, years) or a risk test.
struct TFigureField {
    std::string_view Name;
    TFigureValue Value;
};
using TFigureRecord = std::vector<TFigureField>;

// Every figure of the budget catalogue, in output order: the stored and derived values
// of the budget and the common figures, then the figures of both occupancy variants
// ("...Full", then "...Adj"). Nothing is computed here.
TFigureRecord BudgetFigureRecord(const TBudgetData& budget, const TFigureOptions& options);

// Every figure of the actuals catalogue, in its order, then the year-to-date risk
// figures judged with the rate and loan-to-value ratio of budget, the same property's
// (or the same closed year's) budget: "RiskFreeReturn", "DangerMoneyMultiple",
// "NPPv3I" and "ProfitRiskAssessment".
TFigureRecord ActualFigureRecord(const TActualData& actuals, const TBudgetData& budget, const TFigureOptions& options);

// The journal of actuals as a JSON array, in journal order: {"ID", "Date"
// (dd/mm/yyyy), "ItemType", "Amount", "Description", "Notes"} per item.
std::string JournalJson(const TActualData& actuals);

// The figures of a closed year.
struct TYearFigures {
    std::string ID;
    std::string Title;
    TFigureRecord Budget;
    TFigureRecord Actual;
};

// The figures of one property: its live year and its history in the model's order.
struct TPropertyFigures {
    std::string Key;
    std::string ID;
    std::string Title;
    int64_t PropertyType = 0;
    TFigureRecord Budget;
    TFigureRecord Actual;
    std::vector<TYearFigures> History;
    // The live journal as a JSON array.
    std::string JournalJson;
    // The budget summary's cells as shown, as a JSON object; empty when not asked for.
    std::string DisplayJson;
};

struct TPortfolioFigures {
    std::string ID;
    std::string Title;
    std::vector<TPropertyFigures> Properties;
};

// The figures of a property stored under key.
TPropertyFigures PropertyFigures(
    const std::string& key, const TCalculatorData& property, const TFigureOptions& options);

// The portfolio as JSON: {"portfolio": {"ID", "Title"}, "properties": [...]}, each
// property with "key", "ID", "Title", "PropertyType", "budget", "actual" and
// "history" (each year with "ID", "Title", "budget", "actual"). Amounts are strings
// with exactly four decimals, whole numbers are numbers, and each risk test is
// {"value", "applicable", "pass"} with value "0.0000" and pass null when the test
// does not apply.
std::string FiguresToJson(const TPortfolioFigures& figures);

// The portfolio as CSV (RFC 4180, CRLF line ends): a header row, then one row per
// property and year (the live year first, with empty history columns). The columns
// are "key", "ID", "Title", "PropertyType", "HistoryID", "HistoryTitle", then
// "budget." and "actual." + each figure name; a risk test gives three columns
// NAME.value, NAME.applicable and NAME.pass (pass empty when not applicable).
std::string FiguresToCsv(const TPortfolioFigures& figures);

} // namespace pl::cli
