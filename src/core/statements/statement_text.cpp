/*
 * Turns the raw bytes of a statement file into UTF-8 text and typed values: it reads a file whole,
 * converts or checks its encoding, splits it into lines and trims fields, then parses dates in a
 * given day/month/year order and amounts written with bank-style signs, symbols and separators.
 * FoldDescription gives a normalised form of a description for comparing. The functions share no
 * state, but the string_views returned by StripByteOrderMark, SplitLines and TrimBlanks point into
 * their input, so that text must outlive them.
 */
#include "core/statements/statement_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <system_error>

namespace pl {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The number text holds when it is one to four digits (a year may have four).
bool tryDigits(std::string_view text, size_t maxDigits, int& out)
{
    // maxDigits caps the length, so the int cannot overflow; an empty text is refused. For
    // example, "07" with a cap of 2 gives 7, and "123" with a cap of 2 gives false.
    if (text.empty() || text.size() > maxDigits)
        return false;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

} // namespace

bool tryParseDateOrder(std::string_view text, TDateOrder& out)
{
    if (text == "DMY")
        out = TDateOrder::DMY;
    else if (text == "MDY")
        out = TDateOrder::MDY;
    else if (text == "YMD")
        out = TDateOrder::YMD;
    else
        return false;
    return true;
}

std::string DateOrderText(TDateOrder order)
{
    switch (order) {
    case TDateOrder::MDY:
        return "MDY";
    case TDateOrder::YMD:
        return "YMD";
    case TDateOrder::DMY:
        break;
    }
    // DMY, and any value outside the enum, both end here as "DMY".
    return "DMY";
}

Result<std::string> ReadStatementFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return Result<std::string>::failure("Cannot read " + fileName + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // Only a stream error counts as failure; reaching the end of the file does not.
    if (in.bad())
        return Result<std::string>::failure("Cannot read " + fileName + ": " + std::strerror(errno));
    return text.str();
}

bool SettingsFileExists(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

std::string_view StripByteOrderMark(std::string_view text)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

Result<std::string> ToUtf8(std::string_view text, const std::string& encoding)
{
    const auto lineAt = [&](size_t offset) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    };
    std::string upper = encoding;
    // Only ASCII letters are raised, so "utf-8" matches here; iconv still gets encoding exactly as
    // it was given.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    if (upper.empty() || upper == "UTF-8" || upper == "UTF8") {
        text = StripByteOrderMark(text);
        // Checked by hand: a byte that cannot start or continue a character is refused.
        size_t i = 0;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
            // 11110xxx is 4. A lone continuation byte (10xxxxxx), or a lead of 11111xxx, gives 0.
            // For example, 0xC3 >> 5 is 6, so its length is 2.
            size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            if (length == 0 || i + length > text.size())
                return Result<std::string>::failure("line " + std::to_string(lineAt(i)) + ": the text is not UTF-8");
            // Each following byte must have 10 as its top two bits, which is 2 after >> 6.
            for (size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                    return Result<std::string>::failure(
                        "line " + std::to_string(lineAt(i)) + ": the text is not UTF-8");
            i += length;
        }
        return std::string(text);
    }
    iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return Result<std::string>::failure("Unknown encoding \"" + encoding + "\"");
    // The buffer allows four output bytes for each input byte, and the whole text goes through one
    // iconv call.
    std::string out(text.size() * 4 + 4, '\0');
    // iconv takes char** for its input but only reads through it, so the const_cast is needed to
    // make the call.
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // On failure inLeft counts the bytes not converted, so text.size() - inLeft is the offset of
    // the byte that stopped it.
    if (done == static_cast<size_t>(-1))
        return Result<std::string>::failure(
            "line " + std::to_string(lineAt(text.size() - inLeft)) + ": the text is not " + encoding);
    // outLeft is the unused tail of the buffer, so this keeps only the bytes iconv wrote.
    out.resize(out.size() - outLeft);
    // The mark is checked on the converted text, so a mark that comes out of the conversion is
    // dropped too.
    return std::string(StripByteOrderMark(out));
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A final "\n" opens no extra line: "a\nb\n" gives "a" and "b", while an empty line between
    // two newlines is kept. An empty text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Only one "\r" is removed, which handles "\r\n" line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool tryParseStatementDate(std::string_view text, TDateOrder order, TDate& out)
{
    text = TrimBlanks(text);
    std::string_view parts[3];
    // Eight bare digits are split 4-2-2 when the year comes first and 2-2-4 otherwise, so the year
    // is never in the middle.
    if (text.size() == 8 && std::all_of(text.begin(), text.end(), isDigit)) {
        // Eight digits: the year takes four of them where the order puts it.
        if (order == TDateOrder::YMD) {
            parts[0] = text.substr(0, 4);
            parts[1] = text.substr(4, 2);
            parts[2] = text.substr(6, 2);
        } else {
            parts[0] = text.substr(0, 2);
            parts[1] = text.substr(2, 2);
            parts[2] = text.substr(4, 4);
        }
    } else {
        int count = 0;
        size_t start = 0;
        // i == text.size() closes the last part. A fourth part returns false. Adjacent separators
        // make an empty part, which tryDigits later refuses.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '/' || text[i] == '-' || text[i] == '.' || text[i] == ' ') {
                if (count == 3)
                    return false;
                parts[count++] = text.substr(start, i - start);
                start = i + 1;
            }
        }
        if (count != 3)
            return false;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    // Each order names the position of each field: YMD puts the year first, MDY puts the month
    // first, and DMY puts the day first.
    const std::string_view yearText = order == TDateOrder::YMD ? parts[0] : parts[2];
    const std::string_view monthText = order == TDateOrder::MDY ? parts[0] : parts[1];
    const std::string_view dayText = order == TDateOrder::DMY ? parts[0]
        : order == TDateOrder::MDY                            ? parts[1]
                                                              : parts[2];
    if (!tryDigits(dayText, 2, day) || !tryDigits(monthText, 2, month))
        return false;
    if (yearText.size() == 2) {
        if (!tryDigits(yearText, 2, year))
            return false;
        year += year < 70 ? 2000 : 1900;
    } else if (yearText.size() != 4 || !tryDigits(yearText, 4, year)) {
        return false;
    }
    return tryEncodeDate(year, month, day, out);
}

bool tryParseStatementAmount(std::string_view text, char decimalSeparator, Currency& out)
{
    text = TrimBlanks(text);
    bool negative = false;
    // Parentheses set the sign, and a leading "-" or trailing "-" then flips it with exclusive or;
    // a leading "+" keeps it.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = TrimBlanks(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = negative != (text.front() == '-');
        text = TrimBlanks(text.substr(1));
    } else if (!text.empty() && text.back() == '-') {
        negative = !negative;
        text = TrimBlanks(text.substr(0, text.size() - 1));
    }
    // Each symbol is removed at most once, as a prefix or a suffix, with the blanks beside it.
    for (std::string_view symbol : { "$", "\xE2\x82\xAC", "\xC2\xA3" }) {
        if (text.substr(0, symbol.size()) == symbol)
            text = TrimBlanks(text.substr(symbol.size()));
        else if (text.size() >= symbol.size() && text.substr(text.size() - symbol.size()) == symbol)
            text = TrimBlanks(text.substr(0, text.size() - symbol.size()));
    }
    // A sign after the symbol is used only when no sign so far made the amount negative.
    if (!text.empty() && (text.front() == '-' || text.front() == '+') && !negative) {
        // "$-12.00": the sign after the symbol.
        negative = text.front() == '-';
        text = text.substr(1);
    }
    const char thousands = decimalSeparator == ',' ? '.' : ',';
    std::string plain;
    bool seenDecimal = false;
    bool seenDigit = false;
    // Digits since the last thousands separator: a group after one has exactly three.
    int group = 0;
    bool grouped = false;
    for (char c : text) {
        if (isDigit(c)) {
            plain += c;
            seenDigit = true;
            ++group;
        } else if (c == decimalSeparator && !seenDecimal) {
            if (grouped && group != 3)
                return false;
            seenDecimal = true;
            plain += '.';
        } else if ((c == thousands || c == ' ' || c == '\'') && seenDigit && !seenDecimal) {
            if ((grouped && group != 3) || group == 0 || (!grouped && group > 3))
                return false;
            grouped = true;
            group = 0;
        } else {
            // Letters, a second decimal separator, and a separator before any digit or after the
            // decimal point all end here.
            return false;
        }
    }
    // This refuses text with no digit, a trailing decimal point ("12."), more than 19 characters,
    // and a last group that is not three digits when there is no decimal part ("1,23").
    if (!seenDigit || plain.back() == '.' || plain.size() > 19 || (grouped && !seenDecimal && group != 3))
        return false;
    Currency value;
    if (!Currency::tryParse(plain, value))
        return false;
    // The sign is applied after parsing, so Currency::tryParse only ever sees unsigned digits.
    out = negative ? -value : value;
    return true;
}

std::string FoldDescription(std::string_view text)
{
    std::string folded;
    bool blank = false;
    // The text is trimmed first, and a space is added only before the next non-blank, so " A\t\tB
    // " becomes "a b".
    for (char c : TrimBlanks(text)) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            folded += ' ';
        blank = false;
        // Only ASCII A to Z are lowered; the bytes of multibyte UTF-8 characters pass through
        // unchanged.
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return folded;
}

} // namespace pl
