#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/reports/report_table.h"
#include "core/reports/shown_cells.h"

#include <string>
#include <vector>

namespace pl {

class TActualData;
class TBudgetData;
class TCalculatorData;
class TJournalItem;

// One year of a property as the report shows it: the title, and the budget and actual
// data of the current year or of a closed one.
struct THistoryEntry {
    std::string ID; // empty for the current year
    std::string Title;
    const TBudgetData* Budget = nullptr;
    const TActualData* Actuals = nullptr;
};

// The years of a property in the order the year selector lists them: "Current", then
// the closed years from the last to the first.
std::vector<THistoryEntry> HistoryEntries(const TCalculatorData& property);

// The budget/actual report of one year: 33 rows of 9 columns in three groups of label,
// "Actual" and "Budget". The upper band (rows 0-20) shows the base currency's amounts,
// the receipts, finance and ongoing blocks divided into display periods; row 21 is the
// separator; the lower band (rows 22-32) converts to the display currency. The "Other"
// block always shows the property's own dates and agent.
TReportTable HistoryReportTable(
    const TCalculatorData& property, const THistoryEntry& entry, const THistoryDisplay& display);

// The items of one journal type whose amounts add up to other than 0.
struct THistorySection {
    uint16_t Type = 0;
    std::vector<const TJournalItem*> Items;
    Currency Total;
};

// The sections of a year's journal in type order: 0, 301-309, 321-323, 701-711,
// 801-804, 811-814, 821, 901-912; a type without items or adding up to 0 is left out.
std::vector<THistorySection> HistorySections(const TActualData& actuals);

// The journal of one year by type, in type order: a header row, then for each type
// whose items add up to other than 0 a section row, one row per item (date, amount in
// the base currency, description, notes) and a "Total" row; an empty row closes the
// table when any section was written.
TReportTable HistoryDetailsTable(const TActualData& actuals, const THistoryDisplay& display);

// The row separating the two bands of the report.
inline constexpr int kHistorySeparatorRow = 21;

} // namespace pl
