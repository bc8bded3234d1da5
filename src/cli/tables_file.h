#pragma once

#include "core/platform/result.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/tables_dao.h"

#include <memory>
#include <string>

namespace pl {
class TCalcTable;
}

namespace pl::cli {

// A tables file opened for reading only, and its tables found by path or by the
// remembered "[country][calculator][region][type]" text.
class TTablesFile {
public:
    // A missing file is reported, never created.
    static Result<std::unique_ptr<TTablesFile>> Open(const std::string& fileName);

    // The table at path (exact, letter case included), or why there is none.
    Result<TCalcTable*> TableAt(const std::string& path);
    // The table a remembered text names, levels matched ignoring letter case as the
    // estimator matches them.
    Result<TCalcTable*> TableChosen(const std::string& choice);
    // The hierarchy read from the file.
    TCalculatorTableManager& Manager() { return *m_tables; }

private:
    explicit TTablesFile(const std::string& fileName)
        : m_store(fileName)
    {
    }

    TTablesDAO m_store;
    std::unique_ptr<TCalculatorTableManager> m_tables;
};

} // namespace pl::cli
