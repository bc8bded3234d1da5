#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/reports/history_report.h"
#include "core/reports/shown_cells.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

class TActualData;
class TCalculatorData;

// The periods per year a report divides flows into: the display's period when it is
// one of the six (52, 26, 12, 4, 2, 1), else 1, so a damaged setting shows yearly
// figures rather than zeros.
int32_t ReportPeriods(int32_t periodsPerYear);

// Makes the cells of the printed reports with one display: money as entered in the
// base currency, money converted into the display currency (and divided into its
// periods), percentages always with two decimals and thousands separators, whole
// numbers with a unit, dates, verdicts, captions and section titles.
class TReportCells : public TShownCells {
public:
    explicit TReportCells(const THistoryDisplay& display);

    int32_t Periods() const { return Display().PeriodsPerYear; }

    // An amount converted into the display currency and divided into periods when
    // perPeriod, with the display symbol.
    TReportCell converted(Currency yearly, bool perPeriod = true) const;
    // "12.50%", two decimals whatever the cents setting.
    TReportCell percent(Currency value) const;
    // A whole number followed by unit ("-1 years", "48 weeks"), kept as a number whose
    // spreadsheet format adds the unit.
    TReportCell whole(Currency value, std::string_view unit) const;
    // "Pass" or "Fail" (red).
    static TReportCell verdict(bool pass);

    // Text as typed, its line breaks as single line feeds; an empty text is an empty
    // cell.
    static TReportCell text(const std::string& value);
    // A caption as it stands, leading blanks and signs kept.
    static TReportCell caption(const std::string& value);
    // A section title over span columns: bold and shaded.
    static TReportRow title(const std::string& value, int span);
    // "dd/mm/yyyy" kept as a date; an empty cell for a date of 0 (or before it).
    static TReportCell date(TDate value);
};

// The property block that heads the budget, actuals and performance pages: "Title",
// "Address" and "Purchasing Entity" with their values.
TReportTable PropertyHeaderTable(const TCalculatorData& property);

// Pads row to columns cells.
TReportRow Padded(TReportRow row, size_t columns);

// The text of an investor-experience level; a level outside 0..2 reads as the first.
std::string ExperienceLevelText(int32_t level);

// The first line of a year's page: its title and "Calculation Mode: " + the period.
TReportTable ReportYearLine(const std::string& title, int32_t periods);

// The pictures of a folder (".jpg", ".jpeg", ".png", ".bmp", ".gif" in any letter
// case), as paths sorted by name; none when the folder is empty or cannot be read.
std::vector<std::string> ReportPictures(const std::filesystem::path& folder);

// A year's journal for the actuals report: every item type in pick-list order with
// "Total: " and its total, then, when the items add up to other than 0, a "Date",
// "Amount", "Description", "Notes" header and one row per item.
TReportTable ActualsJournalTable(const TActualData& actuals, const THistoryDisplay& display);

} // namespace pl
