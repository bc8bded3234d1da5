#pragma once

#include "core/platform/result.h"
#include "core/statements/statement_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// Where one bank or card transaction of an OFX file starts, and the date it was posted
// (as the file writes it, so no time zone moves it to another day).
struct TOfxTransactionMark {
    int Line = 0;
    TDate Date = 0;
};

// Checks the structure of an OFX or QFX text (SGML 1.x or XML 2.x) strictly: every
// aggregate that is opened is closed in order, a closing tag closes an open aggregate,
// and each bank or card transaction (a STMTTRN under STMTRS or CCSTMTRS) has a posted
// date and an amount that read. Investment statements are passed over. Returns the
// transactions in file order; fails with "line N: REASON" at the first fault.
Result<std::vector<TOfxTransactionMark>> ScanOfx(std::string_view text);

// Reads the bank and card transactions of an OFX or QFX file whole: ScanOfx checks the
// file first, then the OFX library reads it; the FITID becomes the line's bank ID and
// the account ID its account, the name (and memo, in brackets) its description.
// Investment transactions are left out. Fails with ScanOfx's reason, or with "the file
// could not be read as OFX" when the library does not give every transaction the scan
// found; no lines are given then.
Result<TStatement> ReadOfx(const std::string& fileName);

} // namespace pl
