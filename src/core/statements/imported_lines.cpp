#include "core/statements/imported_lines.h"

#include "core/platform/atomic_file.h"
#include "core/statements/statement_text.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace pl {

namespace {

constexpr const char* kRecordHeader = "Imported statement lines 1";

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool hasControls(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

void removeControls(std::string& text)
{
    for (char& c : text)
        if (isControl(c))
            c = ' ';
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
        if (line.substr(0, 3) != "id " && line.substr(0, 5) != "line ")
            return Result<TImportedLines>::failure("line " + std::to_string(number) + ": not a statement line key");
        record.m_keys.emplace(line);
    }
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
    // How many lines so far share a date, amount and folded description. The description
    // is looked at in the key made for the line (its end), so counting copies no text;
    // a key is always longer than a short string, so its text stays put when it moves.
    struct TShared {
        long long Date;
        Currency Amount;
        std::string_view Folded;
        bool operator==(const TShared&) const = default;
    };
    struct THash {
        size_t operator()(const TShared& shared) const
        {
            size_t hash = std::hash<std::string_view>()(shared.Folded);
            hash ^= std::hash<long long>()(shared.Date) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
            hash ^= std::hash<int64_t>()(shared.Amount.raw()) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
            return hash;
        }
    };
    std::unordered_map<TShared, int, THash> seen;
    seen.reserve(statement.Lines.size());
    // Descriptions holding control characters, which their keys do not: counted by text
    // kept here instead.
    std::deque<std::string> withControls;
    std::string folded;
    for (const TStatementLine& line : statement.Lines) {
        std::string key;
        if (!line.BankID.empty()) {
            key.reserve(4 + line.Account.size() + line.BankID.size());
            key += "id ";
            key += line.Account;
            key += '|';
            key += line.BankID;
            removeControls(key);
            keys.push_back(std::move(key));
            continue;
        }
        FoldDescriptionInto(line.Description, folded);
        const auto date = static_cast<long long>(line.Date);
        auto found = seen.find(TShared { date, line.Amount, folded });
        const int occurrence = found == seen.end() ? 1 : found->second + 1;
        const std::string dateText = std::to_string(date);
        const std::string amountText = line.Amount.toString4();
        const std::string number = std::to_string(occurrence);
        key.reserve(5 + dateText.size() + 1 + amountText.size() + 1 + number.size() + 1 + folded.size());
        key += "line ";
        key += dateText;
        key += ' ';
        key += amountText;
        key += ' ';
        key += number;
        key += ' ';
        key += folded;
        if (found != seen.end()) {
            found->second = occurrence;
        } else if (hasControls(folded)) {
            seen.emplace(TShared { date, line.Amount, withControls.emplace_back(folded) }, 1);
        } else {
            seen.emplace(TShared { date, line.Amount, std::string_view(key).substr(key.size() - folded.size()) }, 1);
        }
        removeControls(key);
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace pl
