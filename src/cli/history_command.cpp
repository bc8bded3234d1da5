// proplens-cli history: the History page of a property, year by year.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/model/enumerations.h"
#include "core/reports/history_performance.h"
#include "core/reports/history_workbook.h"

namespace pl::cli {

const char* const HistoryHelp
    = "Usage: proplens-cli history FILE KEY [--xlsx OUT]\n"
      "\n"
      "Prints, as one JSON object, the History page of the property stored under KEY\n"
      "(\"P000\", ...) in the portfolio file FILE, in the property's own currency and\n"
      "display period: {\"key\", \"title\", \"years\": [...], \"performance\": [...]}.\n"
      "Each year (\"Current\" first, then the closed years newest first) has \"id\",\n"
      "\"title\", \"report\": [{\"row\", \"column\", \"label\", \"actual\", \"budget\"}] (the\n"
      "value pairs of the report) and \"details\": [{\"type\", \"name\", \"count\",\n"
      "\"total\"}] (the journal types shown, in order). Each performance column has\n"
      "\"kind\" (\"Budget\" or \"Actuals\"), \"title\" and \"values\": [{\"row\", \"label\",\n"
      "\"value\"}]. Amounts and percentages are strings with four decimals.\n"
      "\n"
      "Options:\n"
      "  --xlsx OUT   also write the workbook the History page's \"Save\" writes\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read,\n"
      "holds no property KEY or OUT cannot be written.\n";

namespace {

bool isValue(const TReportCell& cell)
{
    return cell.Kind == TReportKind::Money || cell.Kind == TReportKind::Percent;
}

std::vector<TJsonObject> reportCells(const TReportTable& table)
{
    std::vector<TJsonObject> cells;
    for (size_t r = 0; r < table.Rows.size(); ++r)
        for (size_t c = 0; c + 2 < table.Rows[r].size(); c += 3) {
            const TReportRow& row = table.Rows[r];
            if (!isValue(row[c + 1]) && !isValue(row[c + 2]))
                continue;
            cells.push_back(TJsonObject()
                                .number("row", static_cast<int64_t>(r))
                                .number("column", static_cast<int64_t>(c))
                                .text("label", row[c].Text)
                                .amount("actual", row[c + 1].Value)
                                .amount("budget", row[c + 2].Value));
        }
    return cells;
}

} // namespace

TCommandResult RunHistory(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("history", text)); };
    TArgs parsed({}, { "--xlsx" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli history --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(HistoryHelp);
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli history --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];

    const auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData& property = *opened.value().Property;
    THistoryDisplay display;
    display.Summary.PeriodsPerYear = property.DisplayDivision();
    std::vector<TJsonObject> years;
    for (const THistoryEntry& entry : HistoryEntries(property)) {
        std::vector<TJsonObject> details;
        for (const THistorySection& section : HistorySections(*entry.Actuals))
            details.push_back(TJsonObject()
                                  .number("type", section.Type)
                                  .text("name", JournalItemTypeText(section.Type))
                                  .number("count", static_cast<int64_t>(section.Items.size()))
                                  .amount("total", section.Total));
        years.push_back(TJsonObject()
                            .text("id", entry.ID)
                            .text("title", entry.Title)
                            .objects("report", reportCells(HistoryReportTable(property, entry, display)))
                            .objects("details", details));
    }
    const auto labels = PerformanceLabels();
    std::vector<TJsonObject> columns;
    for (const TPerformanceColumn& column : PerformanceColumns(property, true, true, display)) {
        std::vector<TJsonObject> values;
        for (size_t row = 2; row < column.Cells.size(); ++row)
            if (isValue(column.Cells[row]))
                values.push_back(TJsonObject()
                                     .number("row", static_cast<int64_t>(row))
                                     .text("label", labels[row].Text)
                                     .amount("value", column.Cells[row].Value));
        columns.push_back(
            TJsonObject().text("kind", column.Kind).text("title", column.Title).objects("values", values));
    }
    if (const auto out = parsed.value("--xlsx")) {
        const std::string error = SaveHistoryWorkbook(*out, property, display);
        if (!error.empty())
            return fail(error);
    }
    return TCommandResult::ok(TJsonObject()
                                  .text("key", key)
                                  .text("title", property.Title())
                                  .objects("years", years)
                                  .objects("performance", columns)
                                  .str()
        + "\n");
}

} // namespace pl::cli
