/*
 * Turns one history display into the cells of the printed reports. The constructor clamps the
 * display's periods per year through ReportPeriods before TShownCells receives it, so every
 * converted flow is divided by a listed count. The instance methods format money, percentages and
 * numbers with units using that display; the static ones build text, captions, titles and dates
 * that need no display. PropertyHeaderTable and Padded assemble those cells into the rows the
 * report builders share.
 */
#include "core/reports/report_cells.h"

#include "core/model/calculator_data.h"
#include "core/model/demographics_data.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"

namespace pl {

namespace {

constexpr std::string_view kWhole = "#,###,###,###,##0";
constexpr std::string_view kPercent = "#,###,###,###,##0.00%";

} // namespace

int32_t ReportPeriods(int32_t periodsPerYear)
{
    // A negative index means the display does not list the count, so 12 stays 12 while 0 or 7
    // becomes 1.
    return DisplayPeriodIndex(periodsPerYear) >= 0 ? periodsPerYear : 1;
}

TReportCells::TReportCells(const THistoryDisplay& display)
    : TShownCells([&display] {
        // The copy is what gets clamped, so the caller's display is left unchanged; the lambda
        // runs before the base class is constructed.
        THistoryDisplay report = display;
        report.Summary.PeriodsPerYear = ReportPeriods(display.Summary.PeriodsPerYear);
        return report;
    }())
{
}

TReportCell TReportCells::converted(Currency yearly, bool perPeriod) const
{
    // When perPeriod is false, the amount is converted but keeps its yearly value.
    return perPeriod ? flow(yearly) : standing(yearly);
}

TReportCell TReportCells::percent(Currency value) const
{
    return TShownCells::percent(value, false, kPercent);
}

TReportCell TReportCells::whole(Currency value, std::string_view unit) const
{
    // The unit as literal text of the format, so the sheet shows what the page shows.
    std::string literal;
    // Quotes are dropped because one would close the quoted literal: " weeks" gives the format
    // #,##0" weeks".
    for (const char c : unit)
        if (c != '"')
            literal += c;
    TReportCell cell = number(value, kWhole, "#,##0\"" + literal + "\"");
    // The number's own text has no unit, so the unit is appended here to match the sheet.
    cell.Text += unit;
    return cell;
}

TReportCell TReportCells::verdict(bool pass)
{
    TReportCell cell = text(pass ? "Pass" : "Fail");
    cell.Verdict = pass ? TVerdict::Pass : TVerdict::Fail;
    cell.Red = !pass;
    cell.Bold = true;
    return cell;
}

TReportCell TReportCells::text(const std::string& value)
{
    TReportCell cell;
    cell.Kind = value.empty() ? TReportKind::Empty : TReportKind::Text;
    // Line breaks as single line feeds, whatever the text was typed with.
    for (size_t i = 0; i < value.size(); ++i) {
        // "\r\n" loses its '\r' and a lone '\r' becomes '\n', so "a\r\nb\rc" becomes "a\nb\nc".
        if (value[i] != '\r')
            cell.Text += value[i];
        else if (i + 1 >= value.size() || value[i + 1] != '\n')
            cell.Text += '\n';
    }
    return cell;
}

TReportCell TReportCells::caption(const std::string& value)
{
    TReportCell cell = text(value);
    cell.Shaded = true;
    return cell;
}

TReportRow TReportCells::title(const std::string& value, int span)
{
    TReportCell cell = text(value);
    cell.Bold = true;
    cell.Shaded = true;
    cell.Span = span;
    // The cells after the first are empty and lie under the span, so the row has span entries.
    return Padded({ cell }, static_cast<size_t>(span));
}

TReportCell TReportCells::date(TDate value)
{
    // A default cell is empty, so unset dates print as blanks.
    if (value <= 0)
        return {};
    TReportCell cell = text(dateToText(value));
    cell.Kind = TReportKind::Date;
    cell.Date = value;
    return cell;
}

TReportTable PropertyHeaderTable(const TCalculatorData& property)
{
    const TPropertyDetails& details = property.DemographicData().PropertyDetails();
    TReportTable table { "Property", {} };
    table.Rows.push_back({ TReportCells::caption("Title"), TReportCells::text(property.Title()) });
    table.Rows.push_back({ TReportCells::caption("Address"), TReportCells::text(details.Address().Summary()) });
    table.Rows.push_back(
        { TReportCells::caption("Purchasing Entity"), TReportCells::text(details.PurchasingEntity()) });
    return table;
}

TReportRow Padded(TReportRow row, size_t columns)
{
    // Padded only lengthens a row; a longer row is left as it is.
    if (row.size() < columns)
        row.resize(columns);
    return row;
}

} // namespace pl
