// proplens-cli duty: the duty or tax of one table of a tables file for an amount.
#include "cli/commands.h"
#include "cli/tables_file.h"
#include "core/model/currency.h"
#include "core/model/number_format.h"
#include "core/tables/calc_table.h"

namespace pl::cli {

// Returned unchanged as the command's whole output when help is asked for; its usage line names
// the three positional arguments that RunDuty checks.
const char* const DutyHelp = "Usage: proplens-cli duty TABLES_FILE PATH AMOUNT\n"
                             "\n"
                             "Prints the duty or tax that the table at PATH of the tables file gives for\n"
                             "AMOUNT, with two decimals. PATH names the table from the top of the hierarchy:\n"
                             "  /Calculators/COUNTRY/CALCULATOR/REGION/TYPE\n"
                             "(names as the tables file spells them, letter case included). AMOUNT is a\n"
                             "number with \".\" or \",\" as the decimal separator.\n"
                             "\n"
                             "The tables file is only read.\n"
                             "\n"
                             "Exit status: 0 on success; 2 when the arguments are wrong, the file cannot be\n"
                             "read, no table is at PATH, AMOUNT is not a number or the table's formula fails.\n";

// Checks every argument before the tables file is touched, then looks up one table, runs its
// formula on the amount and prints the result. Each failure becomes a bad-input result whose text
// starts with the command name.
TCommandResult RunDuty(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("duty", text)); };
    // No flags and no valued options are declared for this command.
    TArgs parsed({}, {});
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli duty --help)");
    // Help is honoured only after the arguments have parsed without a problem.
    if (parsed.helpRequested())
        return TCommandResult::ok(DutyHelp);
    const auto& pos = parsed.positional();
    if (pos.size() != 3)
        return fail("expected TABLES_FILE PATH AMOUNT (see proplens-cli duty --help)");
    const std::string& fileName = pos[0];
    const std::string& path = pos[1];

    Currency amount;
    // AMOUNT is parsed before the file is opened, so a bad number is reported without reading the
    // tables file.
    if (!Currency::tryParse(pos[2], amount))
        return fail("AMOUNT \"" + pos[2] + "\" is not a number");
    auto file = TTablesFile::Open(fileName);
    if (!file)
        return fail(file.error());
    // The lookup's own error text is passed on unchanged when no table matches PATH.
    const Result<TCalcTable*> table = file.value()->TableAt(path);
    if (!table)
        return fail(table.error());

    // A failing formula is reported with the path, the file and the parsed amount, followed by the
    // table's own message.
    const Result<Currency> duty = table.value()->Calculate(amount);
    if (!duty)
        return fail(
            "the table \"" + path + "\" in \"" + fileName + "\" failed for " + amount.toString() + ": " + duty.error());
    // The duty is truncated to whole cents, so the pattern rounds nothing.
    return TCommandResult::ok(FormatFloat(duty.value().trunc2(), patterns::TwoDecimals) + "\n");
}

} // namespace pl::cli
