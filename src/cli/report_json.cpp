#include "cli/report_json.h"

#include "cli/json_text.h"
#include "cli/rollover_args.h"

#include <filesystem>

namespace pl::cli {

namespace {

const char* kindName(TReportKind kind)
{
    switch (kind) {
    case TReportKind::Text:
        return "text";
    case TReportKind::Money:
        return "money";
    case TReportKind::Percent:
        return "percent";
    case TReportKind::Number:
        return "number";
    case TReportKind::Date:
        return "date";
    case TReportKind::Empty:
        break;
    }
    return "empty";
}

TJsonObject cellJson(const TReportCell& cell)
{
    TJsonObject out;
    out.text("text", cell.Text).text("kind", kindName(cell.Kind));
    if (cell.Kind == TReportKind::Money || cell.Kind == TReportKind::Percent || cell.Kind == TReportKind::Number)
        out.amount("value", cell.Value);
    // "2007-07-01": a script reads it without guessing the order of day and month.
    if (cell.Kind == TReportKind::Date)
        out.text("value", isoDateTime(cell.Date, false));
    if (cell.Span > 1)
        out.number("span", cell.Span);
    if (cell.Red)
        out.boolean("red", true);
    return out;
}

TJsonObject tableJson(const TReportTable& table)
{
    std::vector<TJsonObject> rows;
    for (const TReportRow& row : table.Rows) {
        std::vector<TJsonObject> cells;
        for (const TReportCell& cell : row)
            cells.push_back(cellJson(cell));
        rows.push_back(TJsonObject().objects("cells", cells));
    }
    return TJsonObject().text("name", table.Name).objects("rows", rows);
}

} // namespace

std::string ReportJson(const TReport& report)
{
    std::vector<TJsonObject> pages;
    for (const TReportPage& page : report.Pages) {
        std::vector<TJsonObject> tables;
        for (const TReportTable& table : page.Tables)
            tables.push_back(tableJson(table));
        std::vector<std::string> pictures;
        for (const std::string& picture : page.Pictures)
            pictures.push_back(std::filesystem::path(picture).filename().string());
        pages.push_back(TJsonObject()
                            .text("title", page.Title)
                            .boolean("landscape", page.Landscape)
                            .objects("tables", tables)
                            .texts("pictures", pictures));
    }
    return TJsonObject().text("title", report.Title).objects("pages", pages).str() + "\n";
}

} // namespace pl::cli
