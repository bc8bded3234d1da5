#pragma once

#include "core/model/currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace pl {

// The separators and the currency symbol of the user's display locale, as UTF-8 text.
// The default is the form files use: "." for the decimal point, "," between groups.
struct TNumberLocale {
    std::string DecimalPoint = ".";
    std::string GroupSeparator = ",";
    // The symbol a typed amount may carry ("$", "€"); empty when none is expected.
    std::string CurrencySymbol;
};

// What a field accepts besides a plain non-negative number.
struct TNumberRules {
    // A leading minus is kept (capital appreciation, other income, journal amounts);
    // elsewhere it is refused.
    bool AllowNegative = false;
    // Only whole numbers ("1500"); a value with a fraction is refused.
    bool WholeNumber = false;
    // The range the figure can take (a percentage of a price up to 100, a loan term up
    // to 100 years, an amount the model can hold); a value outside is refused.
    std::optional<Currency> Minimum = std::nullopt;
    std::optional<Currency> Maximum = std::nullopt;
};

// A typed number as read: empty (nothing but blanks), a number, or refused with the
// reason to show beside the field.
struct TNumberInput {
    bool Empty = true;
    std::optional<Currency> Value;
    std::string Problem;

    bool Refused() const { return !Empty && !Value; }
    // The number, or fallback when the field is empty or refused.
    Currency Or(Currency fallback) const { return Value.value_or(fallback); }
};

// Reads a number as the user typed it: blanks around it; an optional leading "-" or "+"
// (before or after the currency symbol); the currency symbol before or after the digits;
// the locale's group separator between groups of three digits (a blank too where the
// separator is a no-break space); the locale's decimal point or "." (one of them, once).
// Where "." is also the locale's group separator, a single "." followed by exactly three
// digits and preceded by a non-zero group is read as a group separator ("1.250" is
// 1250 in a German locale), any other single "." as the decimal point ("1250.50").
// More than four decimals round to four, ties to even.
//
// Anything else (letters, an exponent, a group separator out of place, two decimal
// points, a value beyond the Currency range) is refused with a reason naming the text,
// and so is a minus where rules do not allow one, a fraction where a whole number is
// asked for and a value outside the rules' range. A refused text never reads as 0: the caller decides what stands in.
TNumberInput ReadNumberInput(std::string_view text, const TNumberLocale& locale, TNumberRules rules = {});

// The plain numeric text of a value: the locale's decimal point, no group separators,
// no symbol, the fewest decimals that keep the value ("1250,5", "-3", "0.0001").
std::string PlainNumberText(Currency value, const TNumberLocale& locale);

} // namespace pl
