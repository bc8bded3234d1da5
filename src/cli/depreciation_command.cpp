// proplens-cli depreciation: a property's depreciation schedule, year by year.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "cli/tax_time_support.h"

namespace pl::cli {

// Printed for --help; the exit-status lines list every reason RunDepreciation returns 2.
const char* const DepreciationHelp
    = "Usage: proplens-cli depreciation FILE KEY [--through YYYY/YYYY] [--sale-date DATE]\n"
      "           [--tax-settings FILE] [--today DATE]\n"
      "\n"
      "The depreciation schedule of the property stored under KEY in the portfolio file\n"
      "FILE: for each tax year from the first that holds an item, each capital works\n"
      "item and item of plant with its rate, days held, opening value, deduction and\n"
      "closing value, and the year's plant and capital works totals. Capital works use\n"
      "the rate of the building's kind and construction start; plant declines by\n"
      "diminishing value or prime cost over its effective life, or in the low-value\n"
      "pool; previously used plant in a residential property acquired after the\n"
      "settings' cut-off gives nothing (its note says so). The schedule runs through the\n"
      "tax year --through names (default: the tax year holding today), or, with\n"
      "--sale-date (yyyy-mm-dd), up to the sale; \"remaining\" is each item's value at\n"
      "the schedule's end.\n"
      "\n"
      "Output: {\"key\", \"title\", \"years\": [{\"year\", \"lines\": [{\"description\",\n"
      "\"kind\", \"index\", \"cost\", \"rate\", \"daysHeld\", \"opening\", \"deduction\",\n"
      "\"closing\", \"note\"}], \"plant\", \"capitalWorks\", \"total\"}], \"remaining\":\n"
      "[{\"description\", \"kind\", \"cost\", \"claimed\", \"remaining\"}],\n"
      "\"capitalWorksClaimed\", \"plantClaimed\", \"notes\"}; amounts as four-decimal\n"
      "strings. Nothing is written.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, a year or date cannot\n"
      "be read, FILE cannot be read or holds no property KEY, or the tax settings cannot\n"
      "be used.\n";

TCommandResult RunDepreciation(const std::vector<std::string>& args)
{
    const auto fail
        = [](const std::string& text) { return TCommandResult::badInput(commandError("depreciation", text)); };
    // Every option takes a value; there are no flags besides --help.
    TArgs parsed({}, { "--through", "--sale-date", "--tax-settings", "--today" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli depreciation --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(DepreciationHelp);
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli depreciation --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];
    // Today defaults to the local date, and --today replaces it so a run can be repeated with the
    // same result; a sale date of 0 stands for no sale.
    TDate today = todayLocal();
    TDate sale = 0;
    // Both date options are read the same way through pointers to their targets, and the first one
    // that does not parse fails the command.
    for (const auto& [option, target] :
        { std::pair<const char*, TDate*> { "--today", &today }, { "--sale-date", &sale } }) {
        if (const auto text = parsed.value(option)) {
            const auto date = parseIsoDate(*text);
            if (!date)
                return fail(std::string(option) + " must be a date yyyy-mm-dd, not \"" + *text + "\"");
            *target = *date;
        }
    }
    // The settings have to be read before --through, because the tax year it names depends on
    // their YearStartMonth.
    const Result<TTaxSettings> settings = TaxSettingsFor(parsed, fileName);
    if (!settings)
        return fail(settings.error());
    // Without --through, the schedule runs through the tax year holding today (or the --today
    // date).
    int through = TaxYearHolding(today, settings.value().YearStartMonth).FirstYear;
    if (const auto text = parsed.value("--through")) {
        // A text that is not a tax year fails with the message ParseTaxYear gives.
        const Result<TTaxYear> year = ParseTaxYear(*text, settings.value().YearStartMonth);
        if (!year)
            return fail(year.error());
        through = year.value().FirstYear;
    }
    auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    // sale stays 0 when --sale-date is absent; with a sale date the help has the schedule stop at
    // the sale instead of at the end of the year through.
    const TDepreciationSchedule schedule = BuildDepreciationSchedule(*property, settings.value(), through, sale);
    const TJsonObject head = TJsonObject().text("key", key).text("title", property->Title());
    // The key and title are passed as head for DepreciationJson to combine with the schedule's
    // years, remaining values and totals.
    return TCommandResult::ok(DepreciationJson(schedule, head).str() + "\n");
}

} // namespace pl::cli
