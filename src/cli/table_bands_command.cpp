// proplens-cli table-bands: the rows of the bands editor, with the base amounts worked out.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/tables_file.h"
#include "core/tables/calc_table.h"
#include "core/tables/table_bands.h"

namespace pl::cli {

// Printed as the whole output of --help with status 0. Its description of the rows must match the
// keys written at the end of RunTableBands.
const char* const TableBandsHelp
    = "Usage: proplens-cli table-bands TABLES_FILE PATH [--calculate-base [--band N]]\n"
      "\n"
      "Lists the bands of the table at PATH of the tables file as the tables editor\n"
      "shows them. PATH names the table from the top of the hierarchy:\n"
      "  /Calculators/COUNTRY/CALCULATOR/REGION/TYPE\n"
      "\n"
      "With --calculate-base, the base amounts are first worked out as the editor's\n"
      "\"Calculate All Base Amt's\" does (each band's base amount becomes the table's\n"
      "value at the bound before it, in whole units); with --band N only band N\n"
      "(counting from 1), as \"Calculate Base Amt\" does. Nothing is written.\n"
      "\n"
      "Output: {\"path\", \"rows\": [{\"from\", \"to\", \"base\", \"percent\", \"step\",\n"
      "\"formula\", \"openTop\"}]}: from and to as the editor shows them (\"MAX\" for the\n"
      "open top), the amounts as four-decimal strings; step is the band's rounding step\n"
      "(its base rounded up to whole steps before the rate), 0 for none.\n"
      "\n"
      "In a table that has base amounts, a band without one that follows a band with a\n"
      "rate charges its rate on the whole amount; --calculate-base without --band leaves\n"
      "such a band as it is, so it keeps that meaning.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, the file cannot be\n"
      "read, no table is at PATH, N names no band or a band's formula fails.\n";

TCommandResult RunTableBands(const std::vector<std::string>& args)
{
    const auto fail
        = [](const std::string& text) { return TCommandResult::badInput(commandError("table-bands", text)); };
    // --calculate-base is a switch without a value, and --band takes a value.
    TArgs parsed({ "--calculate-base" }, { "--band" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli table-bands --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(TableBandsHelp);
    const auto& pos = parsed.positional();
    if (pos.size() != 2)
        return fail("expected TABLES_FILE PATH (see proplens-cli table-bands --help)");
    // --band on its own is refused, because it only picks which band --calculate-base works on.
    if (parsed.value("--band") && !parsed.has("--calculate-base"))
        return fail("--band goes with --calculate-base");

    auto file = TTablesFile::Open(pos[0]);
    if (!file)
        return fail(file.error());
    const Result<TCalcTable*> found = file.value()->TableAt(pos[1]);
    if (!found)
        return fail(found.error());
    // The table lives inside the opened file's hierarchy. Any base amounts calculated below change
    // only this in-memory copy, and nothing in this command writes the file back.
    TCalcTable& table = *found.value();

    if (parsed.has("--calculate-base")) {
        Status done;
        if (const auto band = parsed.value("--band")) {
            size_t number = 0;
            try {
                // stoul throws on text that does not start with a number or is out of range. The
                // catch leaves 0, which the range check below rejects.
                number = std::stoul(*band);
            } catch (const std::exception&) {
                number = 0;
            }
            // The digit test also rejects text that stoul reads only in part. For example, "2x"
            // gives 2 from stoul but holds a non-digit, and "-1" or " 3" are refused for the same
            // reason.
            if (number < 1 || number > table.Items().size()
                || band->find_first_not_of("0123456789") != std::string::npos)
                return fail("--band \"" + *band + "\" names no band of \"" + pos[1] + "\"");
            // Bands are numbered from 1 on the command line but indexed from 0 in the table.
            done = CalculateBaseAmount(table, number - 1);
        } else {
            done = CalculateAllBaseAmounts(table);
        }
        // A band whose formula fails stops the command with that band's error, and no rows are
        // printed.
        if (!done)
            return fail("the table \"" + pos[1] + "\" failed: " + done.error());
    }

    std::vector<TJsonObject> rows;
    for (const TBandRow& row : BandRows(table)) {
        rows.push_back(TJsonObject()
                           .text("from", BandBoundText(row.From, false))
                           .text("to", BandBoundText(row.To, row.OpenTop))
                           .amount("base", row.Base)
                           .amount("percent", row.Percent)
                           .amount("step", row.Step)
                           .text("formula", row.Formula)
                           .boolean("openTop", row.OpenTop));
    }
    return TCommandResult::ok(TJsonObject().text("path", pos[1]).objects("rows", rows).str() + "\n");
}

} // namespace pl::cli
