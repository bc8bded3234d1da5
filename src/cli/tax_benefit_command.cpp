// proplens-cli tax-benefit: the tax benefit estimator and its share-out over portfolios.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/tables_file.h"
#include "cli/typed_number.h"
#include "core/calc/tax_benefit.h"
#include "core/manage/currency_manager.h"
#include "core/manage/tax_benefit_share.h"
#include "core/store/currency_dao.h"
#include "core/tables/calc_table.h"

#include <map>

namespace pl::cli {

// Printed as the whole output of --help with status 0. The keys it lists must match those written
// in RunTaxBenefit.
const char* const TaxBenefitHelp
    = "Usage: proplens-cli tax-benefit TABLES_FILE (PATH | --choice TEXT) --income X\n"
      "           [--property-deductions Y] [--other-deductions Z]\n"
      "           [--per week|fortnight|month|year] [--portfolio FILE]...\n"
      "           [--currency-file FILE [--display-currency ID]]\n"
      "\n"
      "The tax benefit estimator: the income tax of the table at PATH (or of the table\n"
      "TEXT names, \"[country][calculator][region][type]\", matched ignoring letter\n"
      "case) for the income with and without the deductions, the saving split between\n"
      "the property and the other deductions, shown per period (week by default).\n"
      "Amounts are read as the estimator reads them: \".\" as the decimal point, \",\"\n"
      "between groups of three digits.\n"
      "\n"
      "With --portfolio, the property deductions are the deductible expenses of every\n"
      "property of the files (converted into the display currency with the currency\n"
      "file's rates; without one every currency counts as 1), and \"distribution\" lists\n"
      "the weekly benefit each property would receive from the estimator's commit, in\n"
      "its portfolio's currency. Nothing is written.\n"
      "\n"
      "Output: {\"table\", \"income\", \"propertyDeductions\", \"otherDeductions\",\n"
      "\"deductions\", \"incomeAfterDeductions\", \"taxBefore\", \"taxAfter\", \"applicable\",\n"
      "\"annual\": {\"total\", \"other\", \"property\"}, \"per\", \"periods\", \"perPeriod\",\n"
      "\"shown\", \"weeklyPropertyBenefit\", \"returned\", \"distribution\"}; amounts as\n"
      "four-decimal strings. \"returned\" is the weekly value a budget receives.\n"
      "Without deductions \"applicable\" is false and every result is 0; portfolios\n"
      "without deductible expenses give an empty distribution and \"distributionError\".\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, a file cannot be read,\n"
      "there is no such table, an amount is not a number or the table's formula fails.\n";

namespace {

// Periods per year for each --per name. A name not in this map is refused, and week (52) is used
// when --per is absent.
const std::map<std::string, int> kPeriods = { { "week", 52 }, { "fortnight", 26 }, { "month", 12 }, { "year", 1 } };

} // namespace

TCommandResult RunTaxBenefit(const std::vector<std::string>& args)
{
    const auto fail
        = [](const std::string& text) { return TCommandResult::badInput(commandError("tax-benefit", text)); };
    TArgs parsed({},
        { "--choice", "--income", "--property-deductions", "--other-deductions", "--per", "--portfolio",
            "--currency-file", "--display-currency" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli tax-benefit --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(TaxBenefitHelp);
    const auto& pos = parsed.positional();
    // With --choice, the only positional argument is TABLES_FILE; without it, the table's PATH
    // must follow.
    const bool byChoice = parsed.value("--choice").has_value();
    if (pos.size() != (byChoice ? 1u : 2u))
        return fail("expected TABLES_FILE and either PATH or --choice TEXT (see proplens-cli tax-benefit --help)");
    if (!parsed.value("--income"))
        return fail("--income is required");
    const auto period = kPeriods.find(parsed.value("--per").value_or("week"));
    if (period == kPeriods.end())
        return fail("--per must be week, fortnight, month or year");

    // Reads amounts by the estimator's rules, with "." as the decimal point and "," between groups
    // of three digits.
    TTypedNumbers typed;
    // An absent option is read as "0", and an empty input counts as zero. Otherwise the typed
    // value is returned, which the loop below treats as not a number when it holds nothing.
    const auto amount = [&](const char* option) -> std::optional<Currency> {
        const TNumberInput input = typed.input(parsed.value(option).value_or("0"));
        return input.Empty ? Currency() : input.Value;
    };
    // All three amounts are checked before any is used, so the dereferences that follow always
    // have a value.
    for (const char* option : { "--income", "--property-deductions", "--other-deductions" }) {
        if (!amount(option))
            return fail(std::string(option) + " \"" + *parsed.value(option) + "\" is not a number");
    }
    const Currency income = *amount("--income");
    Currency propertyDeductions = *amount("--property-deductions");
    const Currency otherDeductions = *amount("--other-deductions");

    auto file = TTablesFile::Open(pos[0]);
    if (!file)
        return fail(file.error());
    const Result<TCalcTable*> table
        = byChoice ? file.value()->TableChosen(*parsed.value("--choice")) : file.value()->TableAt(pos[1]);
    if (!table)
        return fail(table.error());

    // The portfolios, and the currencies they are converted with.
    std::unique_ptr<TCurrencyDAO> currencyStore;
    if (const auto currencyFile = parsed.value("--currency-file")) {
        // The file is checked before the store is built, so a missing currency file is reported
        // rather than created.
        if (auto problem = checkInputFile(*currencyFile))
            return fail(*problem);
        currencyStore = std::make_unique<TCurrencyDAO>(*currencyFile);
        if (!currencyStore->OpenStatus())
            return fail(currencyStore->OpenStatus().error());
    }
    const TCurrencyManager currencies(currencyStore.get());
    const std::string displayID = parsed.value("--display-currency").value_or("");
    // Each session is held through a unique_ptr, so the managers pointed to from portfolios stay
    // where they are while the vector grows.
    std::vector<std::unique_ptr<TPortfolioSession>> sessions;
    std::vector<TPropertyManager*> portfolios;
    for (const std::string& portfolioFile : parsed.values("--portfolio")) {
        auto opened = TPortfolioSession::Open(portfolioFile);
        if (!opened)
            return fail(opened.error());
        sessions.push_back(std::move(opened.value()));
        portfolios.push_back(&sessions.back()->Manager());
    }
    // With any portfolio given, the summed deductible expenses replace --property-deductions
    // entirely.
    if (!portfolios.empty())
        propertyDeductions = SumDeductibleExpenses(portfolios, currencies, displayID);

    const TCalcTable* chosen = table.value();
    // The estimator gets the table's calculation as a function of income, along with the number of
    // periods from --per.
    const TTaxBenefit b = EstimateTaxBenefit([chosen](Currency i) { return chosen->Calculate(i); }, income,
        propertyDeductions, otherDeductions, period->second);
    // An error from the table's formula stops the command, naming the table's path.
    if (!b.Error.empty())
        return fail("the table \"" + chosen->Path() + "\" failed: " + b.Error);

    TJsonObject out;
    out.text("table", chosen->Path())
        .amount("income", income)
        .amount("propertyDeductions", propertyDeductions)
        .amount("otherDeductions", otherDeductions)
        .amount("deductions", b.Deductions)
        .amount("incomeAfterDeductions", b.IncomeAfterDeductions)
        .amount("taxBefore", b.TaxBefore)
        .amount("taxAfter", b.TaxAfter)
        .boolean("applicable", b.Applicable)
        .object(
            "annual", TJsonObject().amount("total", b.Total).amount("other", b.Other).amount("property", b.Property))
        .text("per", period->first)
        .number("periods", b.Periods)
        .object("perPeriod",
            TJsonObject()
                .amount("total", b.PerPeriodTotal)
                .amount("other", b.PerPeriodOther)
                .amount("property", b.PerPeriodProperty))
        .object("shown",
            TJsonObject()
                .amount("total", b.ShownTotal)
                .amount("other", b.ShownOther)
                .amount("property", b.ShownProperty))
        .amount("weeklyPropertyBenefit", b.WeeklyProperty)
        .amount("returned", b.WeeklyProperty);

    // The distribution keys appear only when portfolios were given and the benefit is applicable;
    // otherwise they are left out.
    if (!portfolios.empty() && b.Applicable) {
        const auto plan = PlanTaxBenefit(portfolios, b.WeeklyProperty, currencies, displayID);
        std::vector<TJsonObject> rows;
        if (plan) {
            // The shares are paired with properties by one running index across every session in
            // turn. This relies on the plan holding one share per property, in the same file order
            // and property order.
            size_t index = 0;
            for (size_t s = 0; s < sessions.size(); ++s) {
                for (size_t p = 0; p < sessions[s]->Properties().size(); ++p, ++index) {
                    const TTaxBenefitShare& share = plan.value()[index];
                    rows.push_back(TJsonObject()
                                       .text("file", sessions[s]->FileName())
                                       .text("key", sessions[s]->Key(p))
                                       .text("ID", share.Property->ID())
                                       .text("Title", share.Property->Title())
                                       .amount("DeductibleExpenses", share.DeductibleExpenses)
                                       .amount("TaxBenefit", share.TaxBenefit));
                }
            }
        }
        // When the plan fails, distribution is written as an empty list, and the plan's error is
        // written next to it.
        out.objects("distribution", rows);
        if (!plan)
            out.text("distributionError", plan.error());
    }
    return TCommandResult::ok(out.str() + "\n");
}

} // namespace pl::cli
