/*
 * Reads QIF text line by line as a small state machine: "!" headers set the current section,
 * "!Account" blocks gather a name that becomes the account of later transactions once their "^" is
 * read, and in a transaction section each field line fills the open transaction until "^" checks
 * it and appends it. Payee and memo are kept aside and joined into the description only at "^".
 * Any fault returns at once, so no partial statement is given.
 */
#include "core/statements/qif_reader.h"

#include <string>

namespace pl {

namespace {

// Transactions collects lines, Skipped ignores every field line, Account reads an account block,
// and None means no valid "!Type:" has been seen yet.
enum class TSection { None, Transactions, Skipped, Account };

// Compares ASCII letters case-insensitively by shifting A-Z by 32; other bytes must match exactly,
// so "!TYPE:" matches "!Type:".
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        char b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

// The section a "!Type:" header opens; Skipped for the lists that hold no transactions,
// None for a type the format does not have.
TSection sectionOfType(std::string_view type)
{
    type = TrimBlanks(type);
    // The type is trimmed first and the length test makes the match whole: " Bank " is accepted,
    // "Bank2" is not.
    for (std::string_view name : { "Bank", "Cash", "CCard", "Oth A", "Oth L" })
        if (startsWithNoCase(type, name) && type.size() == name.size())
            return TSection::Transactions;
    for (std::string_view name : { "Invst", "Cat", "Class", "Memorized", "Prices", "Security" })
        if (startsWithNoCase(type, name) && type.size() == name.size())
            return TSection::Skipped;
    return TSection::None;
}

bool tryParseQifDate(std::string_view text, TDateOrder order, TDate& out)
{
    // Drops every space and turns an apostrophe into a slash, so "1/ 5'24" reaches
    // tryParseStatementDate as "1/5/24".
    std::string plain;
    for (char c : TrimBlanks(text)) {
        if (c == ' ')
            continue;
        plain += c == '\'' ? '/' : c;
    }
    return tryParseStatementDate(plain, order, out);
}

} // namespace

Result<TStatement> ReadQif(std::string_view text, TDateOrder dateOrder)
{
    const auto fail = [](int line, const std::string& reason) {
        return Result<TStatement>::failure("line " + std::to_string(line) + ": " + reason);
    };
    TStatement statement;
    TSection section = TSection::None;
    std::string account;
    std::string accountName;
    TStatementLine current;
    bool open = false;
    bool hasDate = false;
    bool hasAmount = false;
    std::string payee;
    std::string memo;
    // Counts every line SplitLines yields, blank ones included, so reasons name the file's own
    // line numbers.
    int lineNumber = 0;
    for (std::string_view line : SplitLines(StripByteOrderMark(text))) {
        ++lineNumber;
        if (TrimBlanks(line).empty())
            continue;
        // A header must start at the first character of the raw line; front() is valid here
        // because a line that trims to something is not empty.
        if (line.front() == '!') {
            if (open)
                return fail(lineNumber, "a new section starts inside a transaction");
            if (startsWithNoCase(line, "!Type:")) {
                // 6 is the length of "!Type:"; the rest names the section.
                section = sectionOfType(line.substr(6));
                if (section == TSection::None)
                    return fail(lineNumber, "unknown section \"" + std::string(line) + "\"");
            } else if (startsWithNoCase(line, "!Account")) {
                section = TSection::Account;
                accountName.clear();
            } else if (!startsWithNoCase(line, "!Option:") && !startsWithNoCase(line, "!Clear:")) {
                return fail(lineNumber, "unknown header \"" + std::string(line) + "\"");
            }
            continue;
        }
        if (section == TSection::None)
            return fail(lineNumber, "the file does not start with a \"!Type:\" header");
        const char field = line.front();
        const std::string_view value = TrimBlanks(line.substr(1));
        // Skipped sections are passed over without checking their field letters.
        if (section == TSection::Skipped)
            continue;
        // Only "N" and "^" matter here: the name takes effect at "^" and stays the account of
        // every later transaction until another account block ends.
        if (section == TSection::Account) {
            if (field == 'N')
                accountName = std::string(value);
            else if (field == '^')
                account = accountName;
            continue;
        }
        // The first field after "^" or after a header starts a new transaction and resets all its
        // state; its line becomes SourceLine. A lone "^" therefore opens one and fails for lack of
        // a date.
        if (!open) {
            current = TStatementLine();
            current.Account = account;
            current.SourceLine = lineNumber;
            hasDate = hasAmount = false;
            payee.clear();
            memo.clear();
            open = true;
        }
        switch (field) {
        case 'D':
            if (!tryParseQifDate(value, dateOrder, current.Date))
                return fail(lineNumber, "\"" + std::string(value) + "\" is not a date");
            hasDate = true;
            break;
        case 'T':
        case 'U': {
            Currency amount;
            if (!tryParseStatementAmount(value, '.', amount))
                return fail(lineNumber, "\"" + std::string(value) + "\" is not an amount");
            // T and U may both be given, but only with the same value.
            if (hasAmount && amount != current.Amount)
                return fail(lineNumber, "the T and U amounts differ");
            current.Amount = amount;
            hasAmount = true;
            break;
        }
        case 'P':
            payee = std::string(value);
            break;
        case 'M':
            memo = std::string(value);
            break;
        case 'S':
            current.Parts.push_back({ std::string(value), {}, {} });
            break;
        case 'E':
        case '$':
        // A "%" line is accepted but not read; a split without a "$" line keeps a zero amount.
        case '%':
            if (current.Parts.empty())
                return fail(lineNumber, std::string("a split field \"") + field + "\" comes before its \"S\" line");
            if (field == 'E') {
                current.Parts.back().Memo = std::string(value);
            } else if (field == '$') {
                if (!tryParseStatementAmount(value, '.', current.Parts.back().Amount))
                    return fail(lineNumber, "\"" + std::string(value) + "\" is not an amount");
            }
            break;
        case 'N':
        case 'L':
        case 'C':
        case 'A':
        case 'I':
        case 'Q':
        case 'Y':
        case 'O':
        case 'F':
        case 'X':
            break;
        case '^': {
            // Faults found at "^" are reported at the transaction's first line, not at the "^".
            if (!hasDate)
                return fail(current.SourceLine, "the transaction has no date");
            if (!hasAmount)
                return fail(current.SourceLine, "the transaction has no amount");
            if (!current.Parts.empty()) {
                Currency sum;
                for (const TStatementPart& part : current.Parts)
                    sum = sum + part.Amount;
                if (sum != current.Amount)
                    return fail(current.SourceLine,
                        "the splits add up to " + sum.toString4() + ", not " + current.Amount.toString4());
            }
            // Payee "Shop" with memo "food" gives "Shop (food)"; either alone is used as it is,
            // and both empty give an empty description.
            current.Description = payee.empty() ? memo : memo.empty() ? payee : payee + " (" + memo + ")";
            statement.Lines.push_back(std::move(current));
            open = false;
            break;
        }
        default:
            return fail(lineNumber, std::string("unknown field \"") + field + "\"");
        }
    }
    if (open)
        return fail(current.SourceLine, "the transaction does not end with \"^\"");
    return statement;
}

} // namespace pl
