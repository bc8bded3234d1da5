// proplens-cli quick: the quick calculators and the keypad, one per subcommand.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/typed_number.h"
#include "core/calc/keypad_calculator.h"
#include "core/calc/quick_calculators.h"
#include "core/model/enumerations.h"
#include "core/model/number_format.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace pl::cli {

// Returned by RunQuick for --help. Every error listed goes through fail and so is bad input.
const char* const QuickHelp
    = "Usage: proplens-cli quick weekly-rent RENT fortnight|monthly|annual|none\n"
      "       proplens-cli quick percentage AMOUNT PERCENT\n"
      "       proplens-cli quick eleven-second RENT PERIOD PRICE\n"
      "       proplens-cli quick yield --solve rent|price|yield [--rent T] [--price T]\n"
      "                                [--yield T] [--period PERIOD]\n"
      "       proplens-cli quick keypad [--whole] [--value V] KEY... [ok|cancel]\n"
      "\n"
      "The quick calculators as their dialogs compute them. PERIOD is weekly (default),\n"
      "fortnightly, monthly, quarterly, bi-annually or annually. Values are read as the\n"
      "dialogs read what is typed: \".\" as the decimal point, \",\" between groups of\n"
      "three digits; a text that is not a number counts as the dialog's default (0, or 1\n"
      "for the yield's divisors) and is listed under \"problems\". RENT of weekly-rent is\n"
      "a whole number. KEY is a keypad button caption: 0-9 00 000 . / * + - = C <; a last\n"
      "\"ok\" gives the value Ok returns, \"cancel\" the value passed in.\n"
      "\n"
      "Output, one JSON object (amounts as four-decimal strings, \"shown\" as the dialog\n"
      "shows it):\n"
      "  weekly-rent    {\"rent\", \"weekly\", \"shown\", \"returned\", \"problems\"}\n"
      "  percentage     {\"value\", \"shown\", \"returned\", \"problems\"}\n"
      "  eleven-second  {\"weeklyRent\", \"percentage\", \"percentageShown\", \"belowHundred\",\n"
      "                  \"rulePrice\", \"rulePriceShown\", \"ruleRent\", \"ruleRentShown\", \"problems\"}\n"
      "  yield          {\"solved\", \"value\", \"shown\", \"problems\"}, or {\"solved\": null,\n"
      "                  \"reason\": \"missing input\"|\"zero divisor\"} when nothing is solved\n"
      "  keypad         {\"display\", \"accumulator\", \"pending\", \"returned\"} (returned null\n"
      "                  without ok or cancel; pending 0 \"=\", 1 \"/\", 2 \"*\", 3 \"+\", 4 \"-\")\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong (a missing value, an\n"
      "unknown calculator, period or key, a --value that is not a number).\n";

namespace {

// Every quick error is bad input, and each message ends with a pointer to the help.
TCommandResult fail(const std::string& text)
{
    return TCommandResult::badInput(commandError("quick", text + " (see proplens-cli quick --help)"));
}

// The periods a year of a display period named in lower case ("weekly" … "annually").
std::optional<uint8_t> periodPerYear(const std::string& name)
{
    // Only the caption side is lowered before comparing, so "monthly" matches "Monthly" but
    // "MONTHLY" does not. std::equal with both ends given also requires equal lengths, so "month"
    // does not match.
    for (const TDisplayPeriod& period : DisplayPeriods) {
        const std::string_view caption = period.Caption;
        const bool same = std::equal(name.begin(), name.end(), caption.begin(), caption.end(),
            [](char typed, char shown) { return typed == (shown >= 'A' && shown <= 'Z' ? shown - 'A' + 'a' : shown); });
        if (same)
            return period.PeriodsPerYear;
    }
    return std::nullopt;
}

// "none" leaves the period at None, and any other unknown word fails before RENT is read. Output
// gives the whole rent, the exact weekly figure, its whole-number display, and the weekly figure
// cut to two decimals.
TCommandResult weeklyRent(const std::vector<std::string>& pos)
{
    if (pos.size() != 3)
        return fail("expected weekly-rent RENT fortnight|monthly|annual|none");
    TWeeklyRentPeriod period = TWeeklyRentPeriod::None;
    if (pos[2] == "fortnight")
        period = TWeeklyRentPeriod::Fortnight;
    else if (pos[2] == "monthly")
        period = TWeeklyRentPeriod::Monthly;
    else if (pos[2] == "annual")
        period = TWeeklyRentPeriod::Annual;
    else if (pos[2] != "none")
        return fail("unknown rent period \"" + pos[2] + "\"");
    TTypedNumbers typed;
    // RENT is read as a whole number; whatever read cannot use is recorded in typed.problems().
    const Currency rent = typed.read(pos[1], { .WholeNumber = true });
    const Currency weekly = WeeklyRentFrom(rent, period);
    return TCommandResult::ok(TJsonObject()
                                  .number("rent", rent.truncUnits())
                                  .amount("weekly", weekly)
                                  .text("shown", FormatFloat(weekly, patterns::Whole))
                                  .amount("returned", weekly.trunc2())
                                  .texts("problems", typed.problems())
                                  .str()
        + "\n");
}

// Both values go through one TTypedNumbers, so problems with either are listed together under
// "problems".
TCommandResult percentage(const std::vector<std::string>& pos)
{
    if (pos.size() != 3)
        return fail("expected percentage AMOUNT PERCENT");
    TTypedNumbers typed;
    const Currency amount = typed.read(pos[1]);
    const Currency percent = typed.read(pos[2]);
    const Currency value = PercentageOf(amount, percent);
    return TCommandResult::ok(TJsonObject()
                                  .amount("value", value)
                                  .text("shown", FormatFloat(value, patterns::TwoDecimals))
                                  .amount("returned", value.trunc2())
                                  .texts("problems", typed.problems())
                                  .str()
        + "\n");
}

TCommandResult elevenSecond(const std::vector<std::string>& pos)
{
    if (pos.size() != 4)
        return fail("expected eleven-second RENT PERIOD PRICE");
    // The period is checked before the numbers are read, so an unknown period fails even when RENT
    // or PRICE is also bad.
    const std::optional<uint8_t> perYear = periodPerYear(pos[2]);
    if (!perYear)
        return fail("unknown period \"" + pos[2] + "\"");
    TTypedNumbers typed;
    const Currency rent = typed.read(pos[1]);
    const Currency price = typed.read(pos[3]);
    const TElevenSecond rule = ElevenSecond(rent, *perYear, price);
    return TCommandResult::ok(TJsonObject()
                                  .amount("weeklyRent", rule.WeeklyRent)
                                  .amount("percentage", rule.Percentage)
                                  .text("percentageShown", FormatFloat(rule.Percentage, patterns::LeadingPercent))
                                  .boolean("belowHundred", rule.BelowHundred)
                                  .amount("rulePrice", rule.RulePrice)
                                  .text("rulePriceShown", FormatFloat(rule.RulePrice, patterns::OptionalWhole))
                                  .amount("ruleRent", rule.RuleRent)
                                  .text("ruleRentShown", FormatFloat(rule.RuleRent, patterns::OptionalWhole))
                                  .texts("problems", typed.problems())
                                  .str()
        + "\n");
}

// Takes only the word "yield" as positional; everything else comes from options. With no --solve,
// the empty text matches nothing and fails, so --solve is required. A price answer is shown as a
// whole number; rent and yield are shown with two decimals.
TCommandResult yield(const TArgs& parsed)
{
    if (parsed.positional().size() != 1)
        return fail("yield takes its values as options");
    const std::string solve = parsed.value("--solve").value_or("");
    TYieldUnknown unknown = TYieldUnknown::Yield;
    std::string_view pattern = patterns::TwoDecimals;
    if (solve == "rent") {
        unknown = TYieldUnknown::Rent;
    } else if (solve == "price") {
        unknown = TYieldUnknown::Price;
        pattern = patterns::Whole;
    } else if (solve != "yield") {
        return fail("--solve must be rent, price or yield");
    }
    // --period defaults to "weekly", so the unknown-period message below can only name a value
    // that was actually given.
    const std::optional<uint8_t> perYear = periodPerYear(parsed.value("--period").value_or("weekly"));
    if (!perYear)
        return fail("unknown period \"" + parsed.value("--period").value_or("") + "\"");
    TTypedNumbers typed;
    // input is used instead of read, so each value keeps whether it was left empty and SolveYield
    // can report missing input rather than using a default.
    const TNumberInput rent = typed.input(parsed.value("--rent").value_or(""));
    const TNumberInput price = typed.input(parsed.value("--price").value_or(""));
    const TNumberInput percent = typed.input(parsed.value("--yield").value_or(""));
    const TYieldSolution solution = SolveYield(unknown, rent, price, percent, *perYear);
    TJsonObject out;
    // With no solved value, "solved" is null and the solver's reason is given in place of "value"
    // and "shown".
    if (!solution.Value) {
        out.null("solved").text("reason", solution.Reason);
    } else {
        out.text("solved", solve).amount("value", *solution.Value).text("shown", FormatFloat(*solution.Value, pattern));
    }
    return TCommandResult::ok(out.texts("problems", typed.problems()).str() + "\n");
}

TCommandResult keypad(const TArgs& parsed)
{
    Currency start;
    if (const auto value = parsed.value("--value")) {
        // Negative start values are allowed here. A value that is empty or unreadable fails, for
        // example: --value "" is empty.
        const TNumberInput typed = ReadNumberInput(*value, TNumberLocale(), { .AllowNegative = true });
        if (!typed.Value)
            return fail("--value " + (typed.Empty ? "\"\" is empty" : typed.Problem));
        start = *typed.Value;
    }
    // --whole is a switch; its presence alone turns it on.
    TKeypadCalculator calculator(start, parsed.has("--whole"));
    std::optional<Currency> returned;
    const auto& pos = parsed.positional();
    // Starts at index 1 to skip the word "keypad". "ok" and "cancel" are special only as the last
    // key; anywhere else they go to Press and are then refused as unknown keys.
    for (size_t i = 1; i < pos.size(); ++i) {
        const bool last = i + 1 == pos.size();
        if (last && pos[i] == "ok") {
            returned = calculator.Finish();
        } else if (last && pos[i] == "cancel") {
            // Cancel returns the value passed in with --value (0 without it), not what the keys
            // produced.
            returned = start;
        } else if (!calculator.Press(pos[i])) {
            // Keys that do nothing here (a second point) are fine; unknown ones are not.
            const std::string_view known[] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "000", "." };
            // A digit or point that Press ignores is accepted silently; only a caption outside
            // this list is an error.
            if (std::find(std::begin(known), std::end(known), pos[i]) == std::end(known))
                return fail("unknown key \"" + pos[i] + "\"");
        }
    }
    TJsonObject out;
    // The calculator state after the last key is always written; returned is null unless the last
    // key was ok or cancel.
    out.text("display", calculator.Text())
        .amount("accumulator", calculator.Accumulator())
        .number("pending", calculator.Pending());
    if (returned)
        out.amount("returned", *returned);
    else
        out.null("returned");
    return TCommandResult::ok(out.str() + "\n");
}

} // namespace

// Parses all the quick options at once, rejects options used with the wrong calculator, then
// dispatches on the first positional.
TCommandResult RunQuick(const std::vector<std::string>& args)
{
    // --whole is the only switch; the other six options take a value.
    TArgs parsed({ "--whole" }, { "--solve", "--rent", "--price", "--yield", "--period", "--value" });
    if (auto problem = parsed.parse(args))
        return fail(*problem);
    if (parsed.helpRequested())
        return TCommandResult::ok(QuickHelp);
    const auto& pos = parsed.positional();
    if (pos.empty())
        return fail("expected a calculator");
    const std::string& which = pos[0];
    // Options belong to yield and keypad only.
    const bool yieldOptions = parsed.has("--solve") || parsed.has("--rent") || parsed.has("--price")
        || parsed.has("--yield") || parsed.has("--period");
    const bool keypadOptions = parsed.has("--whole") || parsed.has("--value");
    // For example, "quick percentage 5 10 --period weekly" fails here, before percentage is
    // reached.
    if ((yieldOptions && which != "yield") || (keypadOptions && which != "keypad"))
        return fail("an option does not belong to " + which);
    if (which == "weekly-rent")
        return weeklyRent(pos);
    if (which == "percentage")
        return percentage(pos);
    if (which == "eleven-second")
        return elevenSecond(pos);
    if (which == "yield")
        return yield(parsed);
    if (which == "keypad")
        return keypad(parsed);
    // Reached only when the first positional names none of the five calculators.
    return fail("unknown calculator \"" + which + "\"");
}

} // namespace pl::cli
