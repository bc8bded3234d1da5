/*
 * Keeps, reads and writes the set of keys of statement lines already imported. The file is a fixed
 * header line followed by one key per line. Parse refuses any other line, Save writes the keys
 * sorted, and StatementLineKeys builds the keys that a statement's lines are checked against and
 * added under.
 */
#include "core/statements/imported_lines.h"

#include "core/platform/atomic_file.h"
#include "core/statements/statement_text.h"

#include <algorithm>
#include <unordered_map>

namespace pl {

namespace {

constexpr const char* kRecordHeader = "Imported statement lines 1";

// Bytes below 0x20 and 0x7F become spaces, so a description holding a line break cannot split a
// key over two lines of the record file.
std::string withoutControls(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

} // namespace

std::string TImportedLines::FileFor(const std::string& portfolioFile)
{
    return portfolioFile + ".imported";
}

Result<TImportedLines> TImportedLines::Parse(const std::string& text)
{
    TImportedLines record;
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        ++number;
        if (number == 1) {
            if (line != kRecordHeader)
                return Result<TImportedLines>::failure("line 1: the file is not a record of imported lines");
            continue;
        }
        if (line.empty())
            continue;
        // Each key must begin the way StatementLineKeys writes it; duplicate keys collapse into
        // one entry of the set.
        if (line.substr(0, 3) != "id " && line.substr(0, 5) != "line ")
            return Result<TImportedLines>::failure("line " + std::to_string(number) + ": not a statement line key");
        record.m_keys.emplace(line);
    }
    // Text with no lines at all, and so no header, is an error rather than an empty record.
    if (number == 0)
        return Result<TImportedLines>::failure("line 1: the file is empty");
    return record;
}

Result<TImportedLines> TImportedLines::Load(const std::string& fileName)
{
    return LoadSettingsFile<TImportedLines>(fileName, Parse);
}

Status TImportedLines::Save(const std::string& fileName) const
{
    // Written in order, so the same record always gives the same file.
    std::vector<const std::string*> ordered;
    ordered.reserve(m_keys.size());
    for (const std::string& key : m_keys)
        ordered.push_back(&key);
    std::sort(ordered.begin(), ordered.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::string text = std::string(kRecordHeader) + "\n";
    for (const std::string* key : ordered)
        text += *key + "\n";
    return writeFileAtomic(fileName, text);
}

std::vector<std::string> StatementLineKeys(const TStatement& statement)
{
    std::vector<std::string> keys;
    keys.reserve(statement.Lines.size());
    std::unordered_map<std::string, int> seen;
    seen.reserve(statement.Lines.size());
    for (const TStatementLine& line : statement.Lines) {
        if (!line.BankID.empty()) {
            keys.push_back(withoutControls("id " + line.Account + "|" + line.BankID));
            continue;
        }
        // The occurrence counter is keyed on date, amount and folded description together. Two
        // identical fees on one day get numbers 1 and 2, while a line that differs only in
        // description starts again at 1.
        const std::string base = std::to_string(static_cast<long long>(line.Date)) + " " + line.Amount.toString4();
        const std::string folded = FoldDescription(line.Description);
        const int occurrence = ++seen[base + " " + folded];
        keys.push_back(withoutControls("line " + base + " " + std::to_string(occurrence) + " " + folded));
    }
    return keys;
}

} // namespace pl
