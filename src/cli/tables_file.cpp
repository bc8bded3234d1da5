/*
 * Opens a tables file only when it already exists, and reads its whole hierarchy once into a
 * TCalculatorTableManager. Tables are then looked up in that in-memory copy, either by exact path
 * or by a remembered choice text. The TCalcTable pointers returned point into the hierarchy held
 * by m_tables, so they are only usable while the TTablesFile lives.
 */
#include "cli/tables_file.h"

#include "cli/cli_args.h"
#include "core/tables/calc_table.h"
#include "core/tables/table_choice.h"

namespace pl::cli {

Result<std::unique_ptr<TTablesFile>> TTablesFile::Open(const std::string& fileName)
{
    // Opening a store creates a missing file; a command that only reads must not.
    if (auto problem = checkInputFile(fileName))
        return Result<std::unique_ptr<TTablesFile>>::failure(*problem);
    // The constructor is private, so Open is the only way to build one, and it always runs the
    // file check first.
    std::unique_ptr<TTablesFile> file(new TTablesFile(fileName));
    // The store opens in the constructor, so its status has to be checked before the tables are
    // read.
    if (!file->m_store.OpenStatus())
        return Result<std::unique_ptr<TTablesFile>>::failure(file->m_store.OpenStatus().error());
    file->m_tables = std::make_unique<TCalculatorTableManager>(file->m_store.ReadTables(), nullptr);
    return file;
}

Result<TCalcTable*> TTablesFile::TableAt(const std::string& path)
{
    TBaseTableObject* found = m_tables->FindByPath(path);
    if (!found)
        return Result<TCalcTable*>::failure("\"" + m_store.Filename() + "\" has no table at \"" + path + "\"");
    // A path can name a node of the hierarchy that is not a table, such as a country or calculator
    // level. The cast tells the two apart, so each gets its own message.
    auto* table = dynamic_cast<TCalcTable*>(found);
    if (!table)
        return Result<TCalcTable*>::failure("\"" + path + "\" in \"" + m_store.Filename() + "\" is not a table");
    return table;
}

Result<TCalcTable*> TTablesFile::TableChosen(const std::string& choice)
{
    TCalcTable* table = ResolveTableChoice(m_tables->Root(), ParseTableChoice(choice), true);
    // A choice whose levels do not resolve to a table gives one message that quotes the whole
    // choice text.
    if (!table)
        return Result<TCalcTable*>::failure("\"" + m_store.Filename() + "\" has no table \"" + choice + "\"");
    return table;
}

} // namespace pl::cli
