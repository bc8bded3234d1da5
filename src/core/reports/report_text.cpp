#include "core/reports/report_text.h"

#include "core/reports/report_cells.h"
#include "core/reports/workbook_writer.h"

#include <algorithm>
#include <filesystem>

namespace pl {

namespace {

// The width of a text as printed: UTF-8 continuation bytes take no column.
size_t columns(const std::string& text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A cell's text on one line: line breaks become ", ".
std::string oneLine(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string(", ") : std::string(1, c);
    return out;
}

bool rightAligned(const TReportCell& cell)
{
    return cell.Right || cell.Kind == TReportKind::Money || cell.Kind == TReportKind::Percent;
}

void writeTable(std::string& out, const TReportTable& table)
{
    std::vector<size_t> widths;
    for (const TReportRow& row : table.Rows)
        for (size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths.resize(c + 1);
            if (row[c].Span <= 1)
                widths[c] = std::max(widths[c], columns(oneLine(row[c].Text)));
        }
    // A spanning cell wider than its columns widens the last of them.
    for (const TReportRow& row : table.Rows)
        for (size_t c = 0; c < row.size(); ++c) {
            const size_t span = static_cast<size_t>(std::max(row[c].Span, 1));
            if (span < 2 || c + span > widths.size())
                continue;
            size_t width = 2 * (span - 1);
            for (size_t s = c; s < c + span; ++s)
                width += widths[s];
            const size_t wanted = columns(oneLine(row[c].Text));
            if (wanted > width)
                widths[c + span - 1] += wanted - width;
        }
    for (const TReportRow& row : table.Rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const TReportCell& cell = row[c];
            const std::string text = oneLine(cell.Text);
            if (cell.Span > 1) {
                // A spanning cell takes its columns and the gaps between them.
                size_t width = 0;
                for (size_t s = c; s < std::min(widths.size(), c + static_cast<size_t>(cell.Span)); ++s)
                    width += widths[s] + 2;
                line += text + std::string(width > columns(text) ? width - columns(text) : 2, ' ');
                c += static_cast<size_t>(cell.Span) - 1;
                continue;
            }
            const size_t pad = widths[c] - columns(text);
            line += rightAligned(cell) ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
            line += "  ";
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
}

// The wanted sheet name of a page: a year's page is named after the year ("Budget
// Year - 2007" gives "2007"), a journal after its year ("Journal - 2007" gives "2007 -
// Journal"), any other page after its title.
std::pair<std::string, std::string> sheetName(const std::string& title)
{
    const size_t dash = title.find(" - ");
    if (dash == std::string::npos)
        return { title, "" };
    const std::string first = title.substr(0, dash);
    const std::string rest = title.substr(dash + 3);
    if (first == "Budget Year" || first == "Actuals Year")
        return { rest, "" };
    if (first == "Journal")
        return { rest, " - Journal" };
    return { title, "" };
}

TReportCell textCell(const std::string& text, bool bold = false)
{
    TReportCell cell = TReportCells::text(text);
    cell.Bold = bold;
    return cell;
}

// A chart's series as rows a spreadsheet can draw again: the title beside the value
// axis's caption, a header of the category axis and the series names, then one row per
// category with each series' value as drawn. A chart with nothing to draw gives its
// title and the sentence shown in its place.
TReportTable chartTable(const TChartData& chart)
{
    TReportTable table { chart.Title, {} };
    if (!chart.HasData()) {
        table.Rows.push_back({ textCell(chart.Title, true), textCell(chart.Empty) });
        return table;
    }
    table.Rows.push_back({ textCell(chart.Title, true), textCell(chart.ValueAxis) });
    TReportRow header { textCell(chart.CategoryAxis, true) };
    for (const TChartSeries& series : chart.Series)
        header.push_back(textCell(series.Name, true));
    table.Rows.push_back(std::move(header));
    for (size_t c = 0; c < chart.Categories.size(); ++c) {
        TReportRow row { textCell(chart.Categories[c]) };
        for (const TChartSeries& series : chart.Series) {
            TReportCell value;
            if (c < series.Values.size()) {
                value.Kind = TReportKind::Money;
                value.Value = series.Values[c];
                value.Text = c < series.Texts.size() ? series.Texts[c] : std::string();
                value.Right = true;
            }
            row.push_back(value);
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

std::string ReportText(const TReport& report)
{
    std::string out;
    for (size_t p = 0; p < report.Pages.size(); ++p) {
        const TReportPage& page = report.Pages[p];
        if (p > 0)
            out += "\f\n";
        out += report.Title + "\n" + page.Title + "\n\n";
        for (const TReportTable& table : page.Tables) {
            writeTable(out, table);
            out += "\n";
        }
        for (const std::string& picture : page.Pictures)
            out += "[Picture: " + std::filesystem::path(picture).filename().string() + "]\n";
        for (const TChartData& chart : page.Charts)
            out += "[Chart: " + chart.Title + "]\n";
    }
    return out;
}

std::vector<std::pair<std::string, TReportTable>> ReportSheets(const TReport& report)
{
    // A page of pictures only has no rows to give a sheet; a chart gives its series.
    std::vector<const TReportPage*> pages;
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const TReportPage& page : report.Pages) {
        if (page.Tables.empty() && page.Charts.empty())
            continue;
        pages.push_back(&page);
        wanted.push_back(sheetName(page.Title));
    }
    const std::vector<std::string> names = SheetNames(wanted);
    std::vector<std::pair<std::string, TReportTable>> sheets;
    for (size_t p = 0; p < pages.size(); ++p) {
        TReportTable joined { names[p], {} };
        std::vector<TReportTable> tables = pages[p]->Tables;
        for (const TChartData& chart : pages[p]->Charts)
            tables.push_back(chartTable(chart));
        for (const TReportTable& table : tables) {
            if (!joined.Rows.empty())
                joined.Rows.emplace_back();
            joined.Rows.insert(joined.Rows.end(), table.Rows.begin(), table.Rows.end());
        }
        sheets.emplace_back(names[p], std::move(joined));
    }
    return sheets;
}

std::string SaveReportWorkbook(const std::string& path, const TReport& report)
{
    const auto sheets = ReportSheets(report);
    std::vector<TWorksheet> worksheets;
    for (const auto& [name, table] : sheets)
        worksheets.push_back({ name, &table });
    return WriteWorkbook(path, worksheets);
}

void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

} // namespace pl
