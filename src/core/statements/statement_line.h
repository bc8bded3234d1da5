#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

#include <string>
#include <vector>

namespace pl {

// One part of a split statement line (a QIF split): its own category, memo and amount.
struct TStatementPart {
    std::string Category;
    std::string Memo;
    Currency Amount;
};

// One transaction of a bank statement, whatever the file format: the amount is signed
// as the bank sees it (money in above 0, money out below 0).
struct TStatementLine {
    TDate Date = 0;
    Currency Amount;
    std::string Description;
    // The bank's own transaction ID (OFX FITID, a CSV reference column); empty when the
    // format has none.
    std::string BankID;
    // The account the line belongs to (OFX account ID, QIF account name); may be empty.
    std::string Account;
    // The line of the file the transaction starts on (1-based).
    int SourceLine = 0;
    // The split parts, when the file splits the line; their amounts add up to Amount.
    std::vector<TStatementPart> Parts;
    // The running balance after the line when the file gives one.
    bool HasBalance = false;
    Currency Balance;
};

// What a statement reader gives: every transaction in file order.
struct TStatement {
    std::vector<TStatementLine> Lines;
};

} // namespace pl
