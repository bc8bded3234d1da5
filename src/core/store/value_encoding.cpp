#include "core/store/value_encoding.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace pl {

namespace {

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Checks that the text is a decimal number ([sign] digits [sep digits] [e [sign] digits],
// sep "." or ",") without converting it, so no locale and no range are involved.
// isZero tells whether every digit of the mantissa is 0.
bool scanNumber(std::string_view s, bool& isZero)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    isZero = true;
    auto mantissaDigits = [&] {
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
            if (s[i] != '0')
                isZero = false;
            ++i;
        }
    };
    mantissaDigits();
    if (i < s.size() && (s[i] == '.' || s[i] == ','))
        ++i, mantissaDigits();
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == start)
            return false;
    }
    return i == s.size();
}

} // namespace

std::string encodeInteger(int64_t value)
{
    return std::to_string(value);
}

bool tryDecodeInteger(std::string_view text, int32_t& out)
{
    std::string_view s = trimBlanks(text);
    const bool plus = !s.empty() && s.front() == '+';
    if (plus)
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || (plus && s.front() == '-'))
        return false;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return false;
    out = value;
    return true;
}

std::string encodeCurrency(Currency value)
{
    return value.toString();
}

bool tryDecodeCurrency(std::string_view text, Currency& out)
{
    return Currency::tryParse(text, out);
}

std::string encodeBoolean(bool value)
{
    return value ? "-1" : "0";
}

bool tryDecodeBoolean(std::string_view text, bool& out)
{
    text = trimBlanks(text);
    if (equalsNoCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsNoCase(text, "false")) {
        out = false;
        return true;
    }
    bool isZero = true;
    if (!scanNumber(text, isZero))
        return false;
    out = !isZero;
    return true;
}

std::string encodeDate(TDate value)
{
    return encodeCurrency(Currency::round4(value));
}

bool tryDecodeDate(std::string_view text, TDate& out)
{
    Currency amount;
    if (!tryDecodeCurrency(text, amount))
        return false;
    out = amount.toDouble();
    return true;
}

} // namespace pl
