#pragma once

#include "core/platform/result.h"
#include "core/statements/statement_line.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace pl {

// The record of the statement lines already imported into one portfolio, kept beside
// the portfolio file, so that a line is never imported twice across files and runs.
// A line is known by its key (StatementLineKeys).
class TImportedLines {
public:
    // The record file of a portfolio file: its name + ".imported".
    static std::string FileFor(const std::string& portfolioFile);

    // Reads a record file. A missing file gives an empty record; a file that is not a
    // record fails with the file name, the line and the reason (and must not be written
    // over).
    static Result<TImportedLines> Load(const std::string& fileName);
    // Parses the text of a record file (the part of Load that reads).
    static Result<TImportedLines> Parse(const std::string& text);

    // Writes the record to fileName atomically.
    Status Save(const std::string& fileName) const;

    bool Contains(const std::string& key) const { return m_keys.count(key) > 0; }
    void Add(const std::string& key) { m_keys.insert(key); }
    size_t Count() const { return m_keys.size(); }

private:
    std::unordered_set<std::string> m_keys;
};

// The key of each line of a statement, in line order. A line with a bank ID is
// "id ACCOUNT|BANKID"; one without is known by its date, amount and folded description
// and by how many lines of the statement before it share them ("line DATE AMOUNT N
// DESCRIPTION"), so two equal fees on one day are two lines in every statement that
// holds both. Control characters become blanks; keys never hold a line break.
std::vector<std::string> StatementLineKeys(const TStatement& statement);

} // namespace pl
