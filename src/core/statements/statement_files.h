#pragma once

#include "core/platform/result.h"
#include "core/statements/csv_reader.h"
#include "core/statements/statement_line.h"

#include <string>

namespace pl {

enum class TStatementFormat { Qif, Csv, Ofx };

// The format of a statement file by its extension (".qif", ".csv", ".ofx" or ".qfx",
// any case). Fails with the file name when the extension is none of them.
Result<TStatementFormat> StatementFormatOf(const std::string& fileName);

// Reads a statement file whole in the format of its extension. A CSV file needs
// mapping (a missing one fails with "a CSV statement needs a column mapping"); QIF
// dates are read in qifDateOrder. Fails with "FILE: REASON" (the reason naming the
// line where there is one); no lines are given then.
Result<TStatement> ReadStatement(
    const std::string& fileName, const TCsvMapping* mapping, TDateOrder qifDateOrder = TDateOrder::MDY);

} // namespace pl
