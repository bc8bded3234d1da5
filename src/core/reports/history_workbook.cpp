/*
 * Builds history workbooks from report tables and writes them with WriteWorkbook. For each history
 * entry, a report table and a details table are built, each with a wanted (title, suffix) sheet
 * name, and SheetNames turns these into the sheet names. The performance workbook writes one table
 * as one sheet under the table's own name.
 */
#include "core/reports/history_workbook.h"

#include "core/reports/history_performance.h"
#include "core/reports/workbook_writer.h"

namespace pl {

std::string SaveHistoryWorkbook(
    const std::string& path, const TCalculatorData& property, const THistoryDisplay& display)
{
    std::vector<TReportTable> tables;
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const THistoryEntry& entry : HistoryEntries(property)) {
        tables.push_back(HistoryReportTable(property, entry, display));
        tables.push_back(HistoryDetailsTable(*entry.Actuals, display));
        wanted.emplace_back(entry.Title, "");
        wanted.emplace_back(entry.Title, " - Details");
    }
    // SheetNames gets one pair per table in the same order, so names[i] belongs to tables[i]; the
    // worksheets hold pointers into tables, which must not grow after this point.
    const std::vector<std::string> names = SheetNames(wanted);
    std::vector<TWorksheet> sheets;
    for (size_t i = 0; i < tables.size(); ++i)
        sheets.push_back({ names[i], &tables[i] });
    return WriteWorkbook(path, sheets);
}

std::string SavePerformanceWorkbook(const std::string& path, const TCalculatorData& property, bool showBudget,
    bool showActuals, const THistoryDisplay& display)
{
    const TReportTable table = PerformanceTable(PerformanceColumns(property, showBudget, showActuals, display));
    return WriteWorkbook(path, { { table.Name, &table } });
}

} // namespace pl
