// Bank statements and the statement settings are outside input. Any bytes must read
// whole or be refused with a reason; what is read must hold together.
// Built four times: fuzz_qif (PL_FUZZ_QIF), fuzz_statement_csv (PL_FUZZ_CSV),
// fuzz_ofx (PL_FUZZ_OFX) and fuzz_statement_settings (the rules, mappings and record).
#include "core/statements/csv_mappings.h"
#include "core/statements/imported_lines.h"
#include "core/statements/ofx_reader.h"
#include "core/statements/qif_reader.h"
#include "core/statements/statement_rules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"

namespace {

// Every line read has a date, and split parts add up to their line.
void checkLines(const pl::Result<pl::TStatement>& read)
{
    if (!read) {
        if (read.error().empty())
            std::abort();
        return;
    }
    for (const pl::TStatementLine& line : read.value().Lines) {
        if (line.Date == 0)
            std::abort();
        if (!line.Parts.empty()) {
            pl::Currency sum;
            for (const pl::TStatementPart& part : line.Parts)
                sum = sum + part.Amount;
            if (sum != line.Amount)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
#if defined(PL_FUZZ_QIF)
    checkLines(pl::ReadQif(text, pl::TDateOrder::MDY));
    checkLines(pl::ReadQif(text, pl::TDateOrder::DMY));
#elif defined(PL_FUZZ_CSV)
    // The first bytes choose the mapping, the rest is the file.
    if (size < 4)
        return 0;
    pl::TCsvMapping mapping;
    mapping.FieldSeparator = ",;\t|"[data[0] & 3];
    mapping.DecimalSeparator = (data[0] & 4) ? ',' : '.';
    mapping.DateOrder = static_cast<pl::TDateOrder>(data[0] % 3);
    mapping.HeaderRows = data[1] & 3;
    if (data[2] & 1) {
        mapping.AmountColumn = 0;
        mapping.DebitColumn = 3;
        mapping.CreditColumn = 4;
    }
    mapping.ReferenceColumn = (data[2] & 2) ? 5 : 0;
    mapping.Encoding = (data[3] & 1) ? "WINDOWS-1252" : "UTF-8";
    checkLines(pl::ReadCsv(text.substr(4), mapping));
#elif defined(PL_FUZZ_OFX)
    const auto scanned = pl::ScanOfx(text);
    if (scanned) {
        const std::string path = pl::fuzz::scratchPath("statement.ofx");
        pl::fuzz::writeInput(path, data, size);
        checkLines(pl::ReadOfx(path));
    }
#else
    // Whatever a settings file gives, saved and read back, is the same.
    const std::string path = pl::fuzz::scratchPath("settings.xml");
    if (const auto rules = pl::ParseStatementRules(text)) {
        if (!pl::SaveStatementRules(path, rules.value()))
            std::abort();
        const auto back = pl::LoadStatementRules(path);
        if (!back || back.value() != rules.value())
            std::abort();
    }
    if (const auto mappings = pl::ParseCsvMappings(text)) {
        if (!pl::SaveCsvMappings(path, mappings.value()))
            std::abort();
        const auto back = pl::LoadCsvMappings(path);
        if (!back || back.value() != mappings.value())
            std::abort();
    }
    if (const auto record = pl::TImportedLines::Parse(text)) {
        if (!record.value().Save(path))
            std::abort();
        const auto back = pl::TImportedLines::Load(path);
        if (!back || back.value().Count() != record.value().Count())
            std::abort();
    }
#endif
    return 0;
}
