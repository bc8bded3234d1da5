#pragma once

#include "core/calc/budget_figures.h"
#include "core/calc/calculations.h"
#include "core/model/currency.h"
#include "core/model/number_format.h"
#include "core/model/number_input.h"
#include "core/reports/report_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pl {

// How the strip shows its amounts: the rates of the portfolio's base and display
// currencies, the display currency's symbol, the display period (periods per year),
// cents on or off, the separators, and the figure options (cash on cash with equity,
// the investor's experience).
struct TSummaryDisplay {
    Currency BaseRate = Currency::fromUnits(1);
    Currency DisplayRate = Currency::fromUnits(1);
    std::string Symbol;
    int32_t PeriodsPerYear = 52;
    bool ShowCents = true;
    TNumberLocale Locale;
    TFigureOptions Options;
};

// How the history report shows its amounts: the summary display (display currency,
// period, cents, separators, figure options) and the base currency's symbol.
struct THistoryDisplay {
    TSummaryDisplay Summary;
    std::string BaseSymbol;
};

// Makes the shown cells of every summary, grid, page and sheet with one display: each
// value cell keeps its kind and value beside its text, so a screen grid, a printed page
// and a worksheet show the same figure. Money converted into the display currency is
// rounded once (conversion and division together). Red marks are the caller's: a row's
// rule, or RedBelowZero.
class TShownCells {
public:
    explicit TShownCells(TSummaryDisplay display, std::string baseSymbol = {});
    explicit TShownCells(const THistoryDisplay& display);

    const TSummaryDisplay& Display() const { return m_display; }

    // A flow of the year: converted into the display currency and divided into its
    // periods, with the display symbol.
    TReportCell flow(Currency yearly, bool red = false) const;
    // An amount the property holds or a sum over years: converted, never divided.
    TReportCell standing(Currency amount, bool red = false) const;
    // An amount as entered, with the base symbol.
    TReportCell base(Currency amount) const;
    // A yearly amount as entered, divided into the display periods, with the base symbol.
    TReportCell basePerPeriod(Currency yearly) const;
    // A percentage in pattern ("12.50%").
    TReportCell percent(Currency value, bool red = false, std::string_view pattern = patterns::Percent) const;
    // A multiple ("6.55"): two decimals whatever the cents setting, no symbol, kept as a
    // number.
    TReportCell multiple(Currency value) const;
    // A number shown in pattern ("#0 yrs"), kept for a sheet with sheetPattern.
    TReportCell number(Currency value, std::string_view pattern, std::string sheetPattern = {}, bool red = false) const;

    // "PASS" or "FAIL" with the test's verdict, centred; nothing while the test does not
    // apply.
    static TReportCell verdict(const TRiskTest& test);
    // A text cell, kept as text even when empty.
    static TReportCell label(std::string text, bool bold = false);
    // The cell, red when its value is below zero.
    static TReportCell RedBelowZero(TReportCell cell);
    // The cell in bold (a total, a subtotal).
    static TReportCell Bold(TReportCell cell);

private:
    TReportCell money(Currency amount, const std::string& symbol) const;

    TSummaryDisplay m_display;
    std::string m_baseSymbol;
};

} // namespace pl
