// Typed numbers read with the display locale, and the display patterns.
#include "core/model/number_format.h"
#include "core/model/number_input.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

const TNumberLocale English { ".", ",", "$" };
const TNumberLocale German { ",", ".", "€" };
// A group separator that cannot be typed: a narrow no-break space.
const TNumberLocale French { ",", "\xE2\x80\xAF", "€" };

struct ReadCase {
    const char* text;
    const TNumberLocale* locale;
    TNumberRules rules;
    const char* value; // nullptr: refused
};

TEST(NumberInput, ReadsTheLocalesSeparatorsTheSymbolAndAlwaysThePoint)
{
    const TNumberRules plain;
    const TNumberRules negative { .AllowNegative = true };
    const TNumberRules whole { .WholeNumber = true };
    // clang-format off
    const ReadCase cases[] = {
        { "300000",        &English, plain,    "300000" },
        { "300,000",       &English, plain,    "300000" },
        { " $1,234.50 ",   &English, plain,    "1234.5" },
        { "1234.5$",       &English, plain,    "1234.5" },
        { "-$5",           &English, negative, "-5" },
        { "$-5",           &English, negative, "-5" },
        { ".5",            &English, plain,    "0.5" },
        { "5.",            &English, plain,    "5" },
        { "0.123456",      &English, plain,    "0.1235" },
        { "1.250,50",      &German,  plain,    "1250.5" },
        { "1250,50",       &German,  plain,    "1250.5" },
        { "1250.50",       &German,  plain,    "1250.5" },   // "." is always a decimal point
        { "1.250",         &German,  plain,    "1250" },     // unless it sits between groups
        { "1.250.000",     &German,  plain,    "1250000" },
        { "1.5",           &German,  plain,    "1.5" },
        { "0.250",         &German,  plain,    "0.25" },
        { "€ 1.250,5",     &German,  plain,    "1250.5" },
        { "1 250,5",       &French,  plain,    "1250.5" },   // a blank for the no-break space
        { "1\xE2\x80\xAF" "250,5", &French, plain, "1250.5" },
        { "1250.5",        &French,  plain,    "1250.5" },
        { "1500",          &English, whole,    "1500" },
        // Refused, each for its own reason.
        { "abc",           &English, plain,    nullptr },
        { "1e3",           &English, plain,    nullptr },
        { "$",             &English, plain,    nullptr },
        { "1,5",           &English, plain,    nullptr },    // a group of one: never read as 15
        { "1,2345",        &English, plain,    nullptr },
        { "1234,567",      &English, plain,    nullptr },
        { "1,",            &English, plain,    nullptr },
        { "1..5",          &English, plain,    nullptr },
        { "1,5.5",         &French,  plain,    nullptr },
        { "1,250.5",       &German,  plain,    nullptr },    // point before a comma
        { "-5",            &English, plain,    nullptr },
        { "1500.50",       &English, whole,    nullptr },
        { "99999999999999999",  &English, plain, nullptr },
    };
    // clang-format on
    for (const ReadCase& c : cases) {
        const TNumberInput input = ReadNumberInput(c.text, *c.locale, c.rules);
        EXPECT_FALSE(input.Empty) << c.text;
        if (c.value) {
            ASSERT_TRUE(input.Value.has_value()) << c.text << ": " << input.Problem;
            EXPECT_EQ(input.Value->toString(), c.value) << c.text;
            EXPECT_TRUE(input.Problem.empty());
        } else {
            EXPECT_FALSE(input.Value.has_value()) << c.text << " read as " << input.Value->toString();
            EXPECT_TRUE(input.Refused());
            EXPECT_NE(input.Problem.find(c.text), std::string::npos) << input.Problem;
        }
    }
}

TEST(NumberInput, BlankIsEmptyAndRefusalsSayWhy)
{
    const TNumberInput blank = ReadNumberInput("  \t", English);
    EXPECT_TRUE(blank.Empty);
    EXPECT_FALSE(blank.Refused());
    EXPECT_EQ(blank.Or(Currency::fromUnits(7)), Currency::fromUnits(7));

    EXPECT_EQ(ReadNumberInput("abc", English).Problem, "\"abc\" is not a number");
    EXPECT_EQ(ReadNumberInput("-5", English).Problem, "\"-5\" must not be negative");
    EXPECT_EQ(
        ReadNumberInput("1500.50", English, { .WholeNumber = true }).Problem, "\"1500.50\" must be a whole number");
    EXPECT_EQ(ReadNumberInput("1,5", English).Problem, "\"1,5\" has a group separator out of place");
    EXPECT_EQ(ReadNumberInput("1.2.3", English).Problem, "\"1.2.3\" has more than one decimal point");
    EXPECT_EQ(ReadNumberInput("abc", English).Or(Currency()), Currency());
}

TEST(NumberInput, ARangeRefusesWhatLiesOutsideItAndKeepsItsEnds)
{
    const TNumberRules percent { .Maximum = Currency::fromUnits(100) };
    const TNumberRules years { .AllowNegative = true, .Minimum = Currency::fromUnits(1) };
    struct Case {
        const char* Text;
        TNumberRules Rules;
        const char* Problem;
    };
    const Case cases[] = {
        { "100", percent, "" },
        { "100.0001", percent, "\"100.0001\" must not be more than 100" },
        { "150", percent, "\"150\" must not be more than 100" },
        { "1", years, "" },
        { "0.5", years, "\"0.5\" must not be less than 1" },
        { "-3", years, "\"-3\" must not be less than 1" },
    };
    for (const Case& c : cases) {
        const TNumberInput input = ReadNumberInput(c.Text, English, c.Rules);
        EXPECT_EQ(input.Problem, c.Problem) << c.Text;
        EXPECT_EQ(input.Refused(), *c.Problem != '\0') << c.Text;
    }
    // The bound is written in the user's locale.
    EXPECT_EQ(ReadNumberInput("2,5", German, { .Maximum = Currency::fromRaw(15000) }).Problem,
        "\"2,5\" must not be more than 1,5");
}

TEST(NumberInput, PlainTextUsesTheLocalesPointAndNoGroups)
{
    EXPECT_EQ(PlainNumberText(Currency::fromRaw(12505000), German), "1250,5");
    EXPECT_EQ(PlainNumberText(Currency::fromUnits(-300000), English), "-300000");
    EXPECT_EQ(PlainNumberText(Currency::fromRaw(1), English), "0.0001");
    // The plain text reads back as the same value in its own locale.
    for (const TNumberLocale* locale : { &English, &German, &French }) {
        const Currency value = Currency::fromRaw(-123456789);
        EXPECT_EQ(ReadNumberInput(PlainNumberText(value, *locale), *locale, { .AllowNegative = true }).Value, value);
    }
}

struct FormatCase {
    Currency value;
    std::string_view pattern;
    const TNumberLocale* locale;
    const char* text;
};

TEST(NumberFormat, PatternsRoundHalfAwayFromZeroAndPutTheMinusFirst)
{
    const TNumberLocale files;
    // clang-format off
    const FormatCase cases[] = {
        { Currency::fromRaw(157500000),  patterns::TwoDecimals,    &files,   "15750.00" },
        { Currency(),                    patterns::TwoDecimals,    &files,   "0.00" },
        { Currency::fromRaw(3461538),    patterns::Whole,          &files,   "346" },
        { Currency::fromRaw(3465000),    patterns::Whole,          &files,   "347" },     // half away from zero
        { Currency::fromRaw(-3465000),   patterns::Whole,          &files,   "-347" },
        { Currency::fromRaw(25000),      patterns::Whole,          &files,   "3" },
        { Currency::fromUnits(200000),   patterns::OptionalWhole,  &files,   "200000" },
        { Currency(),                    patterns::OptionalWhole,  &files,   "" },        // "#" shows nothing for 0
        { Currency::fromUnits(80),       patterns::LeadingPercent, &files,   "%80.00" },
        { Currency::fromRaw(5000),       patterns::LeadingPercent, &files,   "%.50" },
        { Currency::fromRaw(-50000),     patterns::LeadingPercent, &files,   "-%5.00" },
        { Currency::fromRaw(123456),     patterns::Percent,        &files,   "12.35%" },
        { Currency::fromRaw(-123450),    patterns::Percent,        &files,   "-12.35%" },
        { Currency::fromRaw(-40),        patterns::TwoDecimals,    &files,   "0.00" },    // no minus for a zero shown
        { Currency::fromUnits(12),       patterns::Weeks,          &files,   "12 wks" },
        { Currency::fromRaw(12345678),   "#,##0.00",               &files,   "1,234.57" },
        { Currency::fromRaw(12345678),   "#,##0.00",               &German,  "1.234,57" },
        { Currency::fromUnits(1234567),  "0.0#",                   &files,   "1234567.0" },
        { Currency::fromRaw(15),         "0.000000",               &files,   "0.001500" },
        { Currency::fromUnits(5),        "'#'0 \"items\"",         &files,   "#5 items" },
    };
    // clang-format on
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.value, c.pattern, *c.locale), c.text) << c.pattern << " " << c.value.toString();
}

TEST(NumberFormat, MoneyShowsTheSymbolAfterTheMinusWithCentsOrWithout)
{
    // clang-format off
    const struct { Currency value; bool cents; const TNumberLocale* locale; const char* text; } cases[] = {
        { Currency::fromRaw(12345050),         true,  &English, "$1,234.51" },
        { Currency::fromRaw(12345050),         false, &English, "$1,235" },
        { Currency::fromRaw(-12345000),        false, &English, "-$1,235" },
        { Currency::fromRaw(-12345000),        true,  &English, "-$1,234.50" },
        { Currency(),                          true,  &English, "$0.00" },
        { Currency::fromUnits(1234567890123),  true,  &English, "$1,234,567,890,123.00" },
        { Currency::fromRaw(12505000),         true,  &German,  "€1.250,50" },
        { Currency::fromRaw(-4999),            false, &English, "$0" },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(c.value, c.locale->CurrencySymbol, c.cents, *c.locale), c.text) << c.value.toString();
    EXPECT_EQ(MoneyPattern(true), "#,###,###,###,##0.00");
    EXPECT_EQ(MoneyPattern(false), "#,###,###,###,##0");
    // The extremes of the range format without overflow.
    EXPECT_EQ(FormatMoney(Currency::fromRaw(Currency::MinRaw), "$", true), "-$922,337,203,685,477.58");
}

} // namespace
} // namespace pl
