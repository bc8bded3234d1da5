#include "core/model/number_input.h"

#include <vector>

namespace pl {

namespace {

bool isBlank(std::string_view s, size_t i, size_t& length)
{
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n') {
        length = 1;
        return true;
    }
    // A no-break space (U+00A0) and a narrow one (U+202F) come with pasted amounts.
    if (s.substr(i, 2) == "\xC2\xA0") {
        length = 2;
        return true;
    }
    if (s.substr(i, 3) == "\xE2\x80\xAF") {
        length = 3;
        return true;
    }
    return false;
}

std::string_view trimBlanks(std::string_view s)
{
    size_t length = 0;
    while (!s.empty() && isBlank(s, 0, length))
        s.remove_prefix(length);
    // Trailing blanks: the one- to three-byte forms above.
    for (bool trimmed = true; trimmed && !s.empty();) {
        trimmed = false;
        for (size_t width = 1; width <= 3 && width <= s.size(); ++width) {
            if (isBlank(s, s.size() - width, length) && length == width) {
                s.remove_suffix(width);
                trimmed = true;
                break;
            }
        }
    }
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix)
{
    return !suffix.empty() && s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A piece of the digits part: a run of digits, a decimal point, a group separator, or a
// "." that is both the locale's group separator and the always accepted decimal point.
enum class TPiece { Digits, Point, Group, Dot };

struct TToken {
    TPiece Piece;
    std::string_view Text;
};

// Splits the digits part; false when it holds anything else.
bool tokenize(std::string_view s, const TNumberLocale& locale, std::vector<TToken>& tokens)
{
    const bool dotIsPoint = locale.DecimalPoint == "." || locale.DecimalPoint.empty();
    const bool dotIsGroup = locale.GroupSeparator == ".";
    size_t blankLength = 0;
    const bool blankGroups = !locale.GroupSeparator.empty() && isBlank(locale.GroupSeparator, 0, blankLength)
        && blankLength == locale.GroupSeparator.size();
    for (size_t i = 0; i < s.size();) {
        if (s[i] >= '0' && s[i] <= '9') {
            size_t end = i;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9')
                ++end;
            tokens.push_back({ TPiece::Digits, s.substr(i, end - i) });
            i = end;
        } else if (s[i] == '.') {
            tokens.push_back({ dotIsPoint ? TPiece::Point : dotIsGroup ? TPiece::Dot : TPiece::Point, s.substr(i, 1) });
            ++i;
        } else if (!dotIsPoint && startsWith(s.substr(i), locale.DecimalPoint)) {
            tokens.push_back({ TPiece::Point, s.substr(i, locale.DecimalPoint.size()) });
            i += locale.DecimalPoint.size();
        } else if (startsWith(s.substr(i), locale.GroupSeparator)) {
            tokens.push_back({ TPiece::Group, s.substr(i, locale.GroupSeparator.size()) });
            i += locale.GroupSeparator.size();
        } else if (blankGroups && isBlank(s, i, blankLength)) {
            // A group separator that is a no-break space cannot be typed; a blank stands in.
            tokens.push_back({ TPiece::Group, s.substr(i, blankLength) });
            i += blankLength;
        } else {
            return false;
        }
    }
    return true;
}

enum class TShape { Ok, NotANumber, TwoPoints, GroupOutOfPlace };

// Checks the pieces once every "." is settled, and collects the digits as "123.45".
TShape assemble(const std::vector<TToken>& tokens, std::string& plain)
{
    plain.clear();
    bool seenPoint = false;
    bool seenGroup = false;
    bool seenDigit = false;
    size_t groupRuns = 0;
    std::string_view firstRun;
    TPiece previous = TPiece::Point;
    bool first = true;
    for (const TToken& token : tokens) {
        switch (token.Piece) {
        case TPiece::Digits:
            seenDigit = true;
            if (!seenPoint) {
                if (groupRuns == 0)
                    firstRun = token.Text;
                else if (token.Text.size() != 3)
                    return TShape::GroupOutOfPlace;
                ++groupRuns;
            }
            plain += token.Text;
            break;
        case TPiece::Point:
            if (seenPoint)
                return TShape::TwoPoints;
            seenPoint = true;
            plain += '.';
            break;
        case TPiece::Group:
        case TPiece::Dot:
            // Between digit runs of the whole part only.
            if (seenPoint || first || previous != TPiece::Digits)
                return TShape::GroupOutOfPlace;
            seenGroup = true;
            break;
        }
        // A group separator must be followed by digits.
        if (!first && (previous == TPiece::Group || previous == TPiece::Dot) && token.Piece != TPiece::Digits)
            return TShape::GroupOutOfPlace;
        previous = token.Piece;
        first = false;
    }
    if (previous == TPiece::Group || previous == TPiece::Dot)
        return TShape::GroupOutOfPlace;
    if (!seenDigit)
        return TShape::NotANumber;
    if (seenGroup && (firstRun.empty() || firstRun.size() > 3))
        return TShape::GroupOutOfPlace;
    return TShape::Ok;
}

TNumberInput refuse(std::string_view text, const std::string& reason)
{
    TNumberInput input;
    input.Empty = false;
    input.Problem = "\"" + std::string(text) + "\" " + reason;
    return input;
}

} // namespace

TNumberInput ReadNumberInput(std::string_view text, const TNumberLocale& locale, TNumberRules rules)
{
    std::string_view s = trimBlanks(text);
    if (s.empty())
        return {};
    const std::string_view shown = s;

    // The sign comes first or right after a leading symbol; the symbol leads or trails.
    bool negative = false;
    const auto takeSign = [&] {
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
            s = trimBlanks(s);
            return true;
        }
        return false;
    };
    const bool signFirst = takeSign();
    if (startsWith(s, locale.CurrencySymbol)) {
        s = trimBlanks(s.substr(locale.CurrencySymbol.size()));
        if (!signFirst)
            takeSign();
    } else if (endsWith(s, locale.CurrencySymbol)) {
        s = trimBlanks(s.substr(0, s.size() - locale.CurrencySymbol.size()));
    }

    std::vector<TToken> tokens;
    if (s.empty() || !tokenize(s, locale, tokens))
        return refuse(shown, "is not a number");

    // Settle each "." that could be a group separator or the decimal point.
    size_t points = 0;
    std::vector<size_t> dots;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Piece == TPiece::Point)
            ++points;
        else if (tokens[i].Piece == TPiece::Dot)
            dots.push_back(i);
    }
    std::string plain;
    TShape shape = TShape::Ok;
    if (dots.size() == 1 && points == 0) {
        // "1.250" groups, "1250.50", "1.5" and "0.250" have a decimal point.
        tokens[dots[0]].Piece = TPiece::Group;
        const TShape grouped = assemble(tokens, plain);
        const bool zeroLead = tokens.front().Piece == TPiece::Digits && tokens.front().Text.front() == '0';
        if (grouped != TShape::Ok || zeroLead) {
            tokens[dots[0]].Piece = TPiece::Point;
            shape = assemble(tokens, plain);
        }
    } else {
        shape = assemble(tokens, plain);
    }
    switch (shape) {
    case TShape::Ok:
        break;
    case TShape::NotANumber:
        return refuse(shown, "is not a number");
    case TShape::TwoPoints:
        return refuse(shown, "has more than one decimal point");
    case TShape::GroupOutOfPlace:
        return refuse(shown, "has a group separator out of place");
    }

    Currency value;
    if (!Currency::tryParse(plain, value))
        return refuse(shown, "is too large");
    if (negative)
        value = -value;
    if (value.raw() < 0 && !rules.AllowNegative)
        return refuse(shown, "must not be negative");
    if (rules.WholeNumber && value.raw() % Currency::Scale != 0)
        return refuse(shown, "must be a whole number");
    if (rules.Minimum && value < *rules.Minimum)
        return refuse(shown, ("must not be less than " + PlainNumberText(*rules.Minimum, locale)));
    if (rules.Maximum && value > *rules.Maximum)
        return refuse(shown, ("must not be more than " + PlainNumberText(*rules.Maximum, locale)));
    TNumberInput input;
    input.Empty = false;
    input.Value = value;
    return input;
}

std::string PlainNumberText(Currency value, const TNumberLocale& locale)
{
    std::string text = value.toString();
    const size_t point = text.find('.');
    if (point != std::string::npos && !locale.DecimalPoint.empty())
        text.replace(point, 1, locale.DecimalPoint);
    return text;
}

} // namespace pl
