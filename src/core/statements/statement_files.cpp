/*
 * Picks a statement reader by file extension and puts the file name in front of any reader's
 * reason.
 */
#include "core/statements/statement_files.h"

#include "core/statements/ofx_reader.h"
#include "core/statements/qif_reader.h"

#include <algorithm>
#include <filesystem>

namespace pl {

Result<TStatementFormat> StatementFormatOf(const std::string& fileName)
{
    // extension() gives the last dot part with its dot, so "May.Stmt.QFX" yields ".qfx" after the
    // ASCII lower-casing, and a name without one yields an empty string, which fails.
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (extension == ".qif")
        return TStatementFormat::Qif;
    if (extension == ".csv")
        return TStatementFormat::Csv;
    if (extension == ".ofx" || extension == ".qfx")
        return TStatementFormat::Ofx;
    return Result<TStatementFormat>::failure(
        fileName + ": not a statement file (the name must end in .ofx, .qfx, .qif or .csv)");
}

Result<TStatement> ReadStatement(const std::string& fileName, const TCsvMapping* mapping, TDateOrder qifDateOrder)
{
    const auto format = StatementFormatOf(fileName);
    if (!format)
        return Result<TStatement>::failure(format.error());
    // A placeholder; every branch that reaches the check below replaces it.
    Result<TStatement> read = Result<TStatement>::failure("");
    if (format.value() == TStatementFormat::Ofx) {
        // OFX is read by name, since ReadOfx takes the file name; the other formats are read into
        // text first.
        read = ReadOfx(fileName);
    } else {
        const Result<std::string> text = ReadStatementFile(fileName);
        if (!text)
            return Result<TStatement>::failure(text.error());
        if (format.value() == TStatementFormat::Qif)
            read = ReadQif(text.value(), qifDateOrder);
        else if (!mapping)
            return Result<TStatement>::failure(fileName + ": a CSV statement needs a column mapping");
        else
            read = ReadCsv(text.value(), *mapping);
    }
    if (!read)
        return Result<TStatement>::failure(fileName + ": " + read.error());
    return read;
}

} // namespace pl
