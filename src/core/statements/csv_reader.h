#pragma once

#include "core/platform/result.h"
#include "core/statements/statement_line.h"
#include "core/statements/statement_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// How one bank writes its CSV statements: which column holds what (1-based, 0 for
// none), how dates and amounts are written, how many header rows to pass over and the
// text encoding. Either AmountColumn or both DebitColumn and CreditColumn are set.
struct TCsvMapping {
    std::string Name;
    int DateColumn = 1;
    int DescriptionColumn = 2;
    int AmountColumn = 3;
    int DebitColumn = 0;
    int CreditColumn = 0;
    int BalanceColumn = 0;
    int ReferenceColumn = 0;
    TDateOrder DateOrder = TDateOrder::DMY;
    char DecimalSeparator = '.';
    char FieldSeparator = ',';
    int HeaderRows = 1;
    std::string Encoding = "UTF-8";

    // "" when the mapping can read a file, else what is wrong with it.
    std::string Problem() const;
    bool operator==(const TCsvMapping&) const = default;
};

// The fields of one CSV record: separator-split, "..." quoting with "" for a quote; a
// quoted field may hold the separator and line breaks. Fails with the reason when a
// quote is not closed or text follows a closing quote.
Result<std::vector<std::string>> SplitCsvRecord(std::string_view record, char separator);

// Reads a CSV statement whole by mapping. The text is converted from the mapping's
// encoding (a byte-order mark is dropped); the header rows are passed over; blank
// lines are passed over. A debit is money out whatever its sign; a credit money in.
// Fails with "line N: REASON" (the file line the record starts on) for a record with
// too few fields, a date or amount that does not read, or a debit and a credit both
// set; no lines are given then.
Result<TStatement> ReadCsv(std::string_view text, const TCsvMapping& mapping);

} // namespace pl
