#pragma once

#include "core/platform/result.h"
#include "core/statements/statement_line.h"
#include "core/statements/statement_text.h"

#include <string_view>

namespace pl {

// Reads a QIF statement (UTF-8, a byte-order mark allowed) whole. Transactions of the
// bank, cash, card and other-asset/liability sections become lines; investment,
// category, class and memorised sections are passed over. "!Account" blocks name the
// account of the lines that follow. Dates are read in dateOrder ("'" may separate a
// year after 2000); amounts use "." as decimal point.
//
// Strict: a field letter the format does not have, a transaction without a date or an
// amount, a date or amount that does not read, splits that do not add up to the
// transaction or a file that ends inside a transaction fail with "line N: REASON"; no
// lines are given then.
Result<TStatement> ReadQif(std::string_view text, TDateOrder dateOrder = TDateOrder::MDY);

} // namespace pl
