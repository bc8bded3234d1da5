#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// What a report cell holds: nothing, text, money, a percentage, another number (a
// multiple, a count of years or weeks) or a date. Every kind but text keeps its value so
// a spreadsheet gets a number or a date it can sort and add, not the shown text.
enum class TReportKind : uint8_t { Empty, Text, Money, Percent, Number, Date };

// The verdict a risk-test cell shows: none while the test does not apply.
enum class TVerdict : uint8_t { None, Pass, Fail };

// One cell of a report table as shown: its text and value, its look (bold, italic, red,
// on the label colour, centred or right-aligned), how many columns it spans and the hint
// shown when the mouse rests on it. Money, Percent and Number keep their value in Value,
// a Number its spreadsheet number format in Pattern ("0.00", "#,##0\" years\""), a Date
// its day serial in Date. A risk test's cell also keeps its verdict.
struct TReportCell {
    TReportKind Kind = TReportKind::Empty;
    std::string Text;
    Currency Value;
    std::string Pattern;
    TDate Date = 0;
    bool Bold = false;
    bool Italic = false;
    bool Red = false;
    bool Shaded = false;
    bool Centred = false;
    bool Right = false;
    int Span = 1;
    std::string Hint;
    TVerdict Verdict = TVerdict::None;
};

using TReportRow = std::vector<TReportCell>;

// A named table of rows, the unit a screen grid, a printed page and a worksheet share.
struct TReportTable {
    std::string Name;
    std::vector<TReportRow> Rows;
};

} // namespace pl
