#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/platform/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The order of day, month and year in a written date.
enum class TDateOrder { DMY, MDY, YMD };

// "DMY", "MDY" or "YMD"; anything else gives false.
bool tryParseDateOrder(std::string_view text, TDateOrder& out);
std::string DateOrderText(TDateOrder order);

// Reads the whole file. Fails with "Cannot read FILE: REASON".
Result<std::string> ReadStatementFile(const std::string& fileName);

// Whether fileName names something that exists.
bool SettingsFileExists(const std::string& fileName);

// Drops a UTF-8 byte-order mark at the start of text.
std::string_view StripByteOrderMark(std::string_view text);

// text (whose encoding is named by encoding: "UTF-8", "ISO-8859-1", "WINDOWS-1252",
// anything iconv knows) as UTF-8. A UTF-8 byte-order mark is dropped. Fails with the
// line number of the first byte that is not valid in the encoding.
Result<std::string> ToUtf8(std::string_view text, const std::string& encoding);

// The lines of text, split at "\n" with a trailing "\r" removed.
std::vector<std::string_view> SplitLines(std::string_view text);

// text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// A date written with day, month and year in order, separated by "/", "-", "." or " ",
// or written as eight digits without separators. A two-digit year is 2000 + year
// below 70, else 1900 + year. Returns false for anything else or an impossible date.
bool tryParseStatementDate(std::string_view text, TDateOrder order, TDate& out);

// An amount as banks write it: an optional sign (leading "-" or "+", trailing "-", or
// parentheses), an optional currency symbol ("$", "€", "£"), digits with thousands
// separators (the other of "." and ","; also blanks and "'"), and at most one
// decimalSeparator followed by digits. Returns false for anything else.
bool tryParseStatementAmount(std::string_view text, char decimalSeparator, Currency& out);

// The description folded for comparing: lower case (ASCII), runs of blanks as one
// space, no blanks at the ends.
std::string FoldDescription(std::string_view text);

// Reads a settings file of the user's through parse. A missing file gives an empty
// value; a file that cannot be read, or that parse refuses, fails with the file name
// and the reason.
template <typename T, typename Parse> Result<T> LoadSettingsFile(const std::string& fileName, Parse parse)
{
    if (!SettingsFileExists(fileName))
        return T();
    const Result<std::string> text = ReadStatementFile(fileName);
    if (!text)
        return Result<T>::failure(text.error());
    Result<T> parsed = parse(text.value());
    if (!parsed)
        return Result<T>::failure(fileName + ": " + parsed.error());
    return parsed;
}

} // namespace pl
