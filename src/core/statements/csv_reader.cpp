/*
 * Checks a TCsvMapping and reads CSV text into statement lines with it. ReadCsv refuses a mapping
 * that Problem() reports and converts the text to UTF-8. It then cuts the text into records at
 * line breaks outside quotes, passes over header and blank records, and splits each remaining
 * record with SplitCsvRecord. The mapped fields become a date, a description, a signed amount, an
 * optional balance and a reference, and one bad record fails the whole read with the file line it
 * starts on.
 */
#include "core/statements/csv_reader.h"

#include <algorithm>

namespace pl {

// Checks run in order and only the first problem is reported. The range check accepts 0 (column
// not used) even though its message names 1, because the earlier checks have already required the
// date, description and amount sources to be 1 or above.
std::string TCsvMapping::Problem() const
{
    if (DateColumn < 1)
        return "The mapping has no date column.";
    if (DescriptionColumn < 1)
        return "The mapping has no description column.";
    // AmountColumn 0 with DebitColumn 4 and CreditColumn 0 is refused, because a lone debit column
    // gives no way to read money in.
    if (AmountColumn < 1 && (DebitColumn < 1 || CreditColumn < 1))
        return "The mapping needs an amount column, or both a debit and a credit column.";
    if (DecimalSeparator != '.' && DecimalSeparator != ',')
        return "The decimal separator must be \".\" or \",\".";
    if (FieldSeparator == '"' || FieldSeparator == '\n' || FieldSeparator == '\r' || FieldSeparator == '\0')
        return "The field separator cannot be a quote or a line break.";
    if (HeaderRows < 0)
        return "The number of header rows cannot be below 0.";
    for (int column :
        { DateColumn, DescriptionColumn, AmountColumn, DebitColumn, CreditColumn, BalanceColumn, ReferenceColumn })
        if (column < 0 || column > 1000)
            return "A column number must be between 1 and 1000.";
    return {};
}

Result<std::vector<std::string>> SplitCsvRecord(std::string_view record, char separator)
{
    // Starts with one empty field, so an empty record gives one empty field and "a,,b" gives three
    // fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    bool closed = false;
    for (size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        // Inside quotes every character is field text, the separator and line breaks included; a
        // doubled quote is one literal quote, so "say ""hi""" gives say "hi".
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < record.size() && record[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                // closed records that the quoted part has ended; only blanks and a carriage return
                // may follow it before the next separator.
                quoted = false;
                closed = true;
            }
        } else if (c == separator) {
            fields.emplace_back();
            closed = false;
        } else if (closed) {
            if (c != ' ' && c != '\r')
                return Result<std::vector<std::string>>::failure("text follows a closing quote");
        } else if (c == '"' && TrimBlanks(fields.back()).empty()) {
            fields.back().clear();
            quoted = true;
        } else {
            fields.back() += c;
        }
    }
    if (quoted)
        return Result<std::vector<std::string>>::failure("a quote is not closed");
    return fields;
}

Result<TStatement> ReadCsv(std::string_view text, const TCsvMapping& mapping)
{
    const auto fail = [](int line, const std::string& reason) {
        return Result<TStatement>::failure("line " + std::to_string(line) + ": " + reason);
    };
    // Checked before anything else, so the field lookups below can rely on the date, description
    // and amount (or debit and credit) columns being 1 or more.
    if (const std::string problem = mapping.Problem(); !problem.empty())
        return Result<TStatement>::failure(problem);
    const Result<std::string> utf8 = ToUtf8(text, mapping.Encoding);
    if (!utf8)
        return Result<TStatement>::failure(utf8.error());
    const std::string_view body = utf8.value();
    // The highest column used; every record must have at least that many fields, so field() never
    // indexes past the end.
    const int needed = std::max({ mapping.DateColumn, mapping.DescriptionColumn, mapping.AmountColumn,
        mapping.DebitColumn, mapping.CreditColumn, mapping.BalanceColumn, mapping.ReferenceColumn });

    TStatement statement;
    int line = 1;
    int record = 0;
    size_t start = 0;
    while (start < body.size()) {
        // A record ends at a line break outside quotes.
        size_t end = start;
        bool quoted = false;
        int breaks = 0;
        while (end < body.size() && (quoted || body[end] != '\n')) {
            if (body[end] == '"')
                quoted = !quoted;
            else if (body[end] == '\n')
                ++breaks;
            ++end;
        }
        const std::string_view recordText = body.substr(start, end - start);
        const int first = line;
        line += breaks + 1;
        start = end + 1;
        // record++ counts every record, blank ones included, so blank lines at the top use up
        // header rows.
        if (record++ < mapping.HeaderRows || TrimBlanks(recordText).empty())
            continue;
        const auto split = SplitCsvRecord(recordText, mapping.FieldSeparator);
        if (!split)
            return fail(first, split.error());
        const std::vector<std::string>& fields = split.value();
        if (static_cast<int>(fields.size()) < needed)
            return fail(first,
                "the record has " + std::to_string(fields.size()) + " fields, the mapping reads "
                    + std::to_string(needed));
        // column is 1-based, and callers pass only columns already known to be 1 or more.
        const auto field = [&](int column) { return TrimBlanks(fields[static_cast<size_t>(column - 1)]); };
        const auto amountOf = [&](int column, Currency& out) {
            const std::string_view value = field(column);
            if (tryParseStatementAmount(value, mapping.DecimalSeparator, out))
                return true;
            return false;
        };
        TStatementLine parsed;
        parsed.SourceLine = first;
        if (!tryParseStatementDate(field(mapping.DateColumn), mapping.DateOrder, parsed.Date))
            return fail(first, "\"" + std::string(field(mapping.DateColumn)) + "\" is not a date");
        parsed.Description = std::string(field(mapping.DescriptionColumn));
        if (mapping.AmountColumn > 0) {
            if (!amountOf(mapping.AmountColumn, parsed.Amount))
                return fail(first, "\"" + std::string(field(mapping.AmountColumn)) + "\" is not an amount");
        } else {
            Currency debit;
            Currency credit;
            const bool hasDebit = !field(mapping.DebitColumn).empty();
            const bool hasCredit = !field(mapping.CreditColumn).empty();
            if (hasDebit && !amountOf(mapping.DebitColumn, debit))
                return fail(first, "\"" + std::string(field(mapping.DebitColumn)) + "\" is not an amount");
            if (hasCredit && !amountOf(mapping.CreditColumn, credit))
                return fail(first, "\"" + std::string(field(mapping.CreditColumn)) + "\" is not an amount");
            // A zero on one side is allowed, so a record with 0.00 in the unused column still
            // reads.
            if (hasDebit && hasCredit && debit != Currency() && credit != Currency())
                return fail(first, "the record has both a debit and a credit");
            if (!hasDebit && !hasCredit)
                return fail(first, "the record has neither a debit nor a credit");
            // Signs are dropped and the amount is credit minus debit: a debit of "-12.50" with an
            // empty credit gives -12.50, and a credit of "30" gives 30.
            const Currency out = debit < Currency() ? -debit : debit;
            const Currency in = credit < Currency() ? -credit : credit;
            parsed.Amount = in - out;
        }
        // An empty balance cell is allowed and leaves HasBalance false.
        if (mapping.BalanceColumn > 0 && !field(mapping.BalanceColumn).empty()) {
            if (!amountOf(mapping.BalanceColumn, parsed.Balance))
                return fail(first, "\"" + std::string(field(mapping.BalanceColumn)) + "\" is not an amount");
            parsed.HasBalance = true;
        }
        if (mapping.ReferenceColumn > 0)
            parsed.BankID = std::string(field(mapping.ReferenceColumn));
        statement.Lines.push_back(std::move(parsed));
    }
    return statement;
}

} // namespace pl
