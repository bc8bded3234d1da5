// proplens-cli cgt: the capital gain of selling a property and its tax.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "cli/tables_file.h"
#include "cli/tax_time_support.h"
#include "cli/typed_number.h"
#include "core/tables/calc_table.h"
#include "core/tables/income_tax_table.h"

namespace pl::cli {

// Printed for --help; the exit-status lines list every reason RunCgt returns 2.
const char* const CgtHelp = "Usage: proplens-cli cgt FILE KEY --sale-date DATE --sale-price P --other-income I\n"
                            "           [--sale-costs C] [--tables FILE] [--tax-settings FILE]\n"
                            "\n"
                            "The capital gain of selling the property stored under KEY in the portfolio file\n"
                            "FILE on DATE (yyyy-mm-dd) for P: the cost base (the journal's purchase price,\n"
                            "the closing costs and capital improvements the tax settings count in it, and the\n"
                            "costs of sale: C, else the journal's), less the capital works deductions claimed\n"
                            "up to the sale; the gain; the owner's share; the discount when the property was\n"
                            "held more than the settings' months (from the contract date, else the\n"
                            "settlement date); and the tax on it at the owner's marginal rates: the income tax\n"
                            "of I with the taxable gain less that of I alone, from the income tax table of the\n"
                            "tax year of the sale (the table whose name holds \"YYYY-YY\", else the nearest).\n"
                            "A loss is not taxed.\n"
                            "\n"
                            "  --tables FILE        the tax tables (default: conf/Tables.xml of the program\n"
                            "                       folder holding FILE)\n"
                            "  --tax-settings FILE  the tax settings (default: conf/TaxTime.xml beside the\n"
                            "                       tables, else the shipped settings)\n"
                            "\n"
                            "Output: {\"key\", \"title\", \"table\", \"acquired\", \"saleDate\", \"monthsHeld\",\n"
                            "\"discounted\", \"costBaseLines\": [{\"label\", \"amount\"}], \"costBase\",\n"
                            "\"capitalWorksClaimed\", \"reducedCostBase\", \"salePrice\", \"saleCosts\", \"gain\",\n"
                            "\"ownerShare\", \"ownerGain\", \"capitalLoss\", \"discount\", \"taxableGain\",\n"
                            "\"otherIncome\", \"taxBefore\", \"taxAfter\", \"tax\", \"marginalRate\",\n"
                            "\"afterTaxProceeds\", \"notes\"}; amounts as four-decimal strings. Nothing is\n"
                            "written.\n"
                            "\n"
                            "Exit status: 0 on success; 2 when the arguments are wrong, a date or amount cannot\n"
                            "be read, a file cannot be read or holds no property KEY, the property has no\n"
                            "purchase date or is sold before it, or there is no income tax table.\n";

TCommandResult RunCgt(const std::vector<std::string>& args)
{
    // Every failure in this command is bad input (exit 2), with the message prefixed "proplens-cli
    // cgt: " and ended by a newline.
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("cgt", text)); };
    // No flags besides --help; all six options take a value.
    TArgs parsed({}, { "--sale-date", "--sale-price", "--other-income", "--sale-costs", "--tables", "--tax-settings" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli cgt --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(CgtHelp);
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli cgt --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];
    // The three required options are checked before any is read, so the dereferences of their
    // values below never meet an empty optional.
    for (const char* option : { "--sale-date", "--sale-price", "--other-income" })
        if (!parsed.value(option))
            return fail(std::string(option) + " is required");
    TSaleInput input;
    const auto date = parseIsoDate(*parsed.value("--sale-date"));
    if (!date)
        return fail("--sale-date must be a date yyyy-mm-dd, not \"" + *parsed.value("--sale-date") + "\"");
    input.SaleDate = *date;
    TTypedNumbers typed;
    // Gives none both for an empty text and for text TTypedNumbers cannot read as a number, so
    // either case is rejected by the loop below.
    const auto amount = [&](const char* option) -> std::optional<Currency> {
        const TNumberInput read = typed.input(*parsed.value(option));
        if (read.Empty || !read.Value)
            return std::nullopt;
        return *read.Value;
    };
    // Only options that were given are checked; --sale-costs may be absent, and then
    // input.SaleCosts is never assigned.
    for (const char* option : { "--sale-price", "--other-income", "--sale-costs" }) {
        if (parsed.value(option) && !amount(option))
            return fail(std::string(option) + " \"" + *parsed.value(option) + "\" is not a number");
    }
    // Safe to dereference: the loop above has already failed the command on any given amount that
    // does not read.
    input.SalePrice = *amount("--sale-price");
    input.OtherIncome = *amount("--other-income");
    if (parsed.value("--sale-costs"))
        input.SaleCosts = *amount("--sale-costs");

    // The settings are read first because their YearStartMonth and IncomeTaxTables choose the
    // income tax table below.
    const Result<TTaxSettings> settings = TaxSettingsFor(parsed, fileName);
    if (!settings)
        return fail(settings.error());
    const Result<std::string> tablesName = TablesFileFor(parsed, fileName);
    if (!tablesName)
        return fail(tablesName.error());
    auto tables = TTablesFile::Open(tablesName.value());
    if (!tables)
        return fail(tables.error());
    // The sale's tax year is found with the settings' start month; its FirstYear picks the income
    // tax table for the year of the sale.
    const int saleYear = TaxYearHolding(input.SaleDate, settings.value().YearStartMonth).FirstYear;
    const Result<const TCalcTable*> table
        = IncomeTaxTableForYear(tables.value()->Manager(), settings.value().IncomeTaxTables, saleYear);
    if (!table)
        return fail(table.error());
    // The portfolio file is opened only after the settings and tables have been found, so a bad
    // tables or settings file fails before the portfolio is read.
    auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    const TCalcTable* chosen = table.value();
    // The core gets the tax as a function of income, worked out by the chosen table; chosen points
    // into the tables file, which stays open until this function returns, past the call.
    const Result<TCapitalGain> gain = CalculateCapitalGain(
        *property, settings.value(), input, [chosen](Currency income) { return chosen->Calculate(income); });
    // Failures of the calculation itself, such as a missing purchase date or a sale before it, are
    // prefixed with the file and key.
    if (!gain)
        return fail(fileName + ", " + key + ": " + gain.error());
    // key, title and the path of the table used are passed for CapitalGainJson to combine with the
    // figures of the gain.
    const TJsonObject head
        = TJsonObject().text("key", key).text("title", property->Title()).text("table", chosen->Path());
    return TCommandResult::ok(CapitalGainJson(gain.value(), head).str() + "\n");
}

} // namespace pl::cli
