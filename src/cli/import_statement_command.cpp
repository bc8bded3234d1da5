// proplens-cli import-statement: a bank statement proposed for, and added to, the
// actuals journals of a portfolio file.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/model/calculator_data.h"
#include "core/statements/csv_mappings.h"
#include "core/statements/statement_files.h"
#include "core/statements/statement_import.h"

#include <filesystem>

namespace pl::cli {

const char* const ImportStatementHelp
    = "Usage: proplens-cli import-statement STATEMENT --data DATAFILE [--rules RULES] [--mapping NAME] [--apply]\n"
      "\n"
      "Reads the bank statement STATEMENT (.ofx, .qfx, .qif or .csv) whole and proposes\n"
      "each of its lines for a property of the portfolio file DATAFILE and a journal type\n"
      "by the rules file RULES (by default conf/StatementRules.xml of the program folder\n"
      "DATAFILE's data folder is in). A CSV statement is read by the column mapping NAME\n"
      "of conf/StatementMappings.xml. QIF dates are read month first.\n"
      "\n"
      "Prints one JSON object: {\"statement\", \"lines\", \"items\": [{\"line\", \"date\",\n"
      "\"description\", \"property\", \"type\", \"name\", \"amount\", \"rule\"}, ...],\n"
      "\"unmatched\": [...], \"duplicates\": [...], \"totals\": [{\"property\", \"type\",\n"
      "\"name\", \"amount\", \"items\"}, ...], \"applied\"}. An item's amount is the journal\n"
      "amount (a cost paid is positive); an unmatched or duplicate line shows the\n"
      "statement's own amount. A line is a duplicate when it was imported into DATAFILE\n"
      "before (recorded in DATAFILE.imported); unmatched when no rule matches it or its\n"
      "rule names a property DATAFILE does not hold.\n"
      "\n"
      "With --apply the items are added to the properties' current-year journals, the\n"
      "portfolio file is saved and the lines are recorded as imported.\n"
      "\n"
      "Exit status: 0 on success; 1 when writing DATAFILE or its record fails; 2 when the\n"
      "arguments are wrong or a file cannot be read (with the line at fault).\n";

namespace {

TJsonObject lineObject(const TReviewLine& line)
{
    return TJsonObject()
        .number("line", line.Line.SourceLine)
        .text("date", dateToText(line.Line.Date))
        .text("description", line.Line.Description)
        .amount("amount", line.Line.Amount);
}

// The program folder DATAFILE belongs to: the folder above its data folder; empty when
// the file is not in a folder named "data".
std::string programFolderOf(const std::string& dataFile)
{
    const std::filesystem::path folder = std::filesystem::absolute(dataFile).parent_path();
    if (folder.filename() != "data")
        return {};
    return folder.parent_path().string();
}

} // namespace

TCommandResult RunImportStatement(const std::vector<std::string>& args)
{
    const auto fail
        = [](const std::string& text) { return TCommandResult::badInput(commandError("import-statement", text)); };
    TArgs parsed({ "--apply" }, { "--data", "--rules", "--mapping" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli import-statement --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(ImportStatementHelp);
    const auto dataFile = parsed.value("--data");
    if (parsed.positional().size() != 1 || !dataFile)
        return fail("expected STATEMENT --data DATAFILE (see proplens-cli import-statement --help)");
    const std::string& statementFile = parsed.positional()[0];
    if (auto problem = checkInputFile(statementFile))
        return fail(*problem);
    const std::string appFolder = programFolderOf(*dataFile);

    const auto format = StatementFormatOf(statementFile);
    if (!format)
        return fail(format.error());
    std::vector<TCsvMapping> mappings;
    const TCsvMapping* mapping = nullptr;
    if (const auto name = parsed.value("--mapping")) {
        if (appFolder.empty())
            return fail("--mapping needs DATAFILE in the data folder of a program folder");
        auto loaded = LoadCsvMappings(CsvMappingsFile(appFolder));
        if (!loaded)
            return fail(loaded.error());
        mappings = std::move(loaded.value());
        mapping = FindCsvMapping(mappings, *name);
        if (!mapping)
            return fail("there is no column mapping \"" + *name + "\" in " + CsvMappingsFile(appFolder));
    } else if (format.value() == TStatementFormat::Csv) {
        return fail("a CSV statement needs --mapping NAME");
    }

    std::string rulesFile = parsed.value("--rules").value_or("");
    if (!rulesFile.empty()) {
        if (auto problem = checkInputFile(rulesFile))
            return fail(*problem);
    } else if (!appFolder.empty()) {
        rulesFile = StatementRulesFile(appFolder);
    }
    std::vector<TStatementRule> ruleList;
    if (!rulesFile.empty()) {
        auto loaded = LoadStatementRules(rulesFile);
        if (!loaded)
            return fail(loaded.error());
        ruleList = std::move(loaded.value());
    }
    auto rules = TStatementRules::Make(ruleList);
    if (!rules)
        return fail(rulesFile + ": " + rules.error());

    const auto statement = ReadStatement(statementFile, mapping);
    if (!statement)
        return fail(statement.error());
    auto opened = TPortfolioSession::Open(*dataFile);
    if (!opened)
        return fail(opened.error());
    TPortfolioSession& session = *opened.value();
    const std::string recordFile = TImportedLines::FileFor(session.FileName());
    auto record = TImportedLines::Load(recordFile);
    if (!record)
        return fail(record.error());

    std::vector<TCalculatorData*> properties;
    for (const auto& property : session.Properties())
        properties.push_back(property.get());
    const auto held = [&](const std::string& title) {
        for (const TCalculatorData* property : properties)
            if (property->Title() == title)
                return true;
        return false;
    };

    std::vector<TReviewLine> review = ReviewStatement(statement.value(), rules.value(), record.value());
    std::vector<TJsonObject> items;
    std::vector<TJsonObject> unmatched;
    std::vector<TJsonObject> duplicates;
    for (TReviewLine& line : review) {
        if (line.Duplicate) {
            duplicates.push_back(lineObject(line));
            continue;
        }
        bool placed = line.Chosen;
        for (const TLineAssignment& item : line.Items)
            placed = placed && held(item.Property);
        if (!placed) {
            line.Chosen = false;
            unmatched.push_back(lineObject(line));
            continue;
        }
        for (const TLineAssignment& item : line.Items)
            items.push_back(TJsonObject()
                                .number("line", line.Line.SourceLine)
                                .text("date", dateToText(line.Line.Date))
                                .text("description", line.Line.Description)
                                .text("property", item.Property)
                                .number("type", item.Type)
                                .text("name", JournalItemTypeText(item.Type))
                                .amount("amount", JournalAmount(item.Type, item.Amount))
                                .number("rule", item.Rule + 1));
    }
    std::vector<TJsonObject> totals;
    for (const TImportTotal& total : ImportTotals(review))
        totals.push_back(TJsonObject()
                             .text("property", total.Property)
                             .number("type", total.Type)
                             .text("name", JournalItemTypeText(total.Type))
                             .amount("amount", total.Amount)
                             .number("items", total.Items));

    const bool apply = parsed.has("--apply");
    if (apply) {
        const auto applied = ApplyStatementLines(review, properties, record.value());
        if (!applied)
            return fail(applied.error());
        if (const Status saved = session.Save(); !saved)
            return TCommandResult::failed(commandError("import-statement", saved.error()));
        if (const Status kept = record.value().Save(recordFile); !kept)
            return TCommandResult::failed(commandError("import-statement", kept.error()));
    }
    return TCommandResult::ok(TJsonObject()
                                  .text("statement", statementFile)
                                  .number("lines", static_cast<int64_t>(review.size()))
                                  .objects("items", items)
                                  .objects("unmatched", unmatched)
                                  .objects("duplicates", duplicates)
                                  .objects("totals", totals)
                                  .boolean("applied", apply)
                                  .str()
        + "\n");
}

} // namespace pl::cli
