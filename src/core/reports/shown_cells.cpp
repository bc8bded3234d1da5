/*
 * Builds report cells from one stored display. The value-making methods pass amounts through
 * DisplayAmount where they convert, format them with FormatMoney or FormatFloat in the display's
 * locale, and hand them to valueCell, which keeps the value and kind beside the text. The static
 * helpers need no display and work on any cell.
 */
#include "core/reports/shown_cells.h"

#include "core/calc/currency_conversion.h"

#include <utility>

namespace pl {

namespace {

// Every value cell is right-aligned, and red comes only from the caller's flag.
TReportCell valueCell(TReportKind kind, std::string text, Currency value, bool red)
{
    TReportCell cell;
    cell.Kind = kind;
    cell.Text = std::move(text);
    cell.Value = value;
    cell.Right = true;
    cell.Red = red;
    return cell;
}

} // namespace

// The base symbol is kept apart from the display, for base() and basePerPeriod().
TShownCells::TShownCells(TSummaryDisplay display, std::string baseSymbol)
    : m_display(std::move(display))
    , m_baseSymbol(std::move(baseSymbol))
{
}

TShownCells::TShownCells(const THistoryDisplay& display)
    : TShownCells(display.Summary, display.BaseSymbol)
{
}

TReportCell TShownCells::money(Currency amount, const std::string& symbol) const
{
    // Money is never marked red here; flow and standing set red afterwards from their own flag.
    return valueCell(
        TReportKind::Money, FormatMoney(amount, symbol, m_display.ShowCents, m_display.Locale), amount, false);
}

TReportCell TShownCells::flow(Currency yearly, bool red) const
{
    // Conversion and division by PeriodsPerYear happen in one call, so the amount is rounded once.
    TReportCell cell = money(
        DisplayAmount(yearly, m_display.BaseRate, m_display.DisplayRate, m_display.PeriodsPerYear), m_display.Symbol);
    cell.Red = red;
    return cell;
}

TReportCell TShownCells::standing(Currency amount, bool red) const
{
    // Passing one period converts the amount without dividing it.
    TReportCell cell = money(DisplayAmount(amount, m_display.BaseRate, m_display.DisplayRate, 1), m_display.Symbol);
    cell.Red = red;
    return cell;
}

TReportCell TShownCells::base(Currency amount) const
{
    return money(amount, m_baseSymbol);
}

TReportCell TShownCells::basePerPeriod(Currency yearly) const
{
    // The same one-unit rate is passed as base and display rate, so the amount stays in the base
    // currency while it is divided into the display periods.
    const Currency one = Currency::fromUnits(1);
    return base(DisplayAmount(yearly, one, one, m_display.PeriodsPerYear));
}

TReportCell TShownCells::percent(Currency value, bool red, std::string_view pattern) const
{
    return valueCell(TReportKind::Percent, FormatFloat(value, pattern, m_display.Locale), value, red);
}

TReportCell TShownCells::multiple(Currency value) const
{
    // A ratio keeps its two decimals whatever the cents preference: how near it is to
    // its threshold is the point.
    TReportCell cell
        = valueCell(TReportKind::Number, FormatFloat(value, MoneyPattern(true), m_display.Locale), value, false);
    // The sheet pattern matches the two decimals of the shown text.
    cell.Pattern = "#,##0.00";
    return cell;
}

TReportCell TShownCells::number(Currency value, std::string_view pattern, std::string sheetPattern, bool red) const
{
    TReportCell cell = valueCell(TReportKind::Number, FormatFloat(value, pattern, m_display.Locale), value, red);
    cell.Pattern = std::move(sheetPattern);
    return cell;
}

TReportCell TShownCells::verdict(const TRiskTest& test)
{
    // An inapplicable test gives an Empty cell, which the workbook writer leaves blank.
    if (!test.Applicable)
        return {};
    TReportCell cell = label(test.Pass ? "PASS" : "FAIL");
    cell.Verdict = test.Pass ? TVerdict::Pass : TVerdict::Fail;
    cell.Centred = true;
    return cell;
}

TReportCell TShownCells::label(std::string text, bool bold)
{
    TReportCell cell;
    cell.Kind = TReportKind::Text;
    cell.Text = std::move(text);
    cell.Bold = bold;
    return cell;
}

TReportCell TShownCells::RedBelowZero(TReportCell cell)
{
    // Red is overwritten either way: a cell marked red by its caller loses the mark when its value
    // is zero or more.
    cell.Red = cell.Value < Currency();
    return cell;
}

TReportCell TShownCells::Bold(TReportCell cell)
{
    cell.Bold = true;
    return cell;
}

} // namespace pl
