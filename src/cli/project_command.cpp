// proplens-cli project: the hold-period projection of a property and its stress test.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "cli/tables_file.h"
#include "cli/tax_time_support.h"
#include "cli/typed_number.h"
#include "core/calc/projection.h"
#include "core/calc/projection_stress.h"
#include "core/reports/projection_report.h"
#include "core/store/config_dao.h"

#include <charconv>
#include <filesystem>

namespace pl::cli {

// Returned by RunProject for --help. The defaults it lists are applied by
// ResolveProjectionSettings, not by this file.
const char* const ProjectHelp
    = "Usage: proplens-cli project FILE KEY [--years N] [--rent-growth P] [--cost-growth P]\n"
      "                            [--capital-growth P] [--selling-costs P] [--discount-rate P]\n"
      "                            [--experience N] [--other-income I] [--tables FILE]\n"
      "                            [--tax-settings FILE]\n"
      "\n"
      "Projects the budget of the property stored under KEY (\"P000\", ...) in the\n"
      "portfolio file FILE over the years it is held, then sells it. Options not given\n"
      "take the property's stored assumptions, else the defaults: 10 years, rent and\n"
      "cost growth 3 % a year, capital growth the budget's appreciation as a\n"
      "percentage of the current market value, selling costs 2.5 % of the sale price,\n"
      "discount rate the main loan's rate.\n"
      "\n"
      "Options:\n"
      "  --years N            years held, 1 to 40\n"
      "  --rent-growth P      rent and other income growth, percent a year\n"
      "  --cost-growth P      running cost growth, percent a year\n"
      "  --capital-growth P   market value growth, percent a year\n"
      "  --selling-costs P    selling costs, percent of the sale price (0 to 100)\n"
      "  --discount-rate P    rate of the net present value, percent a year\n"
      "  --experience N       the investor's experience for the danger money multiple:\n"
      "                       0 novice (default), 1 average, 2 expert\n"
      "  --other-income I     the owner's other taxable income in the year of the sale\n"
      "                       (default: the taxable income last entered in the tax\n"
      "                       benefit estimator, else 0)\n"
      "  --tables FILE        the tables file (default: conf/Tables.xml of the program folder)\n"
      "  --tax-settings FILE  the tax settings (default: conf/TaxTime.xml of the program\n"
      "                       folder, else the shipped ones)\n"
      "\n"
      "Output: {\"key\", \"title\", \"assumptions\", \"years\": [{\"Year\", \"BudgetYear\",\n"
      "\"CashReceipts\", ..., \"NPPv3I\": {\"value\", \"applicable\", \"pass\"}, ...,\n"
      "\"MainLoan\" and \"EquityLoan\": {\"Interest\", \"Principal\", \"Repayments\", \"Balance\"}}],\n"
      "\"exit\", \"flows\" (the investor's cash flows, purchase first), \"irr\" (percent, or\n"
      "\"none\" or \"not unique\"), \"npv\", \"firstPositiveYear\", \"paybackYear\" (null when\n"
      "never), \"afterTax\": the sale at the end of the last year of ownership taxed as\n"
      "proplens-cli cgt taxes it: {\"CapitalGainsTax\", \"NetProceedsAfterTax\" (net\n"
      "proceeds less the tax), \"irr\", \"flows\" (the last less the tax), \"capitalGain\"},\n"
      "or null with the reason in \"afterTaxProblem\", \"stress\": one row per case, and\n"
      "\"notes\": sentences about stored loan values the projection had to read its own way}. Amounts and percentages "
      "are strings with\n"
      "exactly four decimals and \".\". Nothing is written.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, a number cannot be\n"
      "read or is out of range, FILE cannot be read or holds no property KEY, or a named\n"
      "tables or tax settings file cannot be read.\n";

namespace {

// Each risk test becomes a small object with its value, whether it applies, and whether it passed.
TJsonObject riskJson(const TRiskTest& test)
{
    return TJsonObject().amount("value", test.Value).boolean("applicable", test.Applicable).boolean("pass", test.Pass);
}

// An empty year is written as JSON null. For example, a projection that never pays back gives
// "paybackYear": null.
TJsonObject& optionalYear(TJsonObject& out, std::string_view name, const std::optional<int32_t>& year)
{
    return year ? out.number(name, *year) : out.null(name);
}

// Only a rate result is a number (as a percentage). Any other kind is written as the verdict text
// under the same "irr" name, so readers must accept both.
TJsonObject& irrJson(TJsonObject& out, const TIrrResult& irr)
{
    return irr.Kind == ikRate ? out.amount("irr", IrrPercent(irr)) : out.text("irr", IrrVerdict(irr));
}

TJsonObject loanJson(const TProjectionLoanYear& loan)
{
    return TJsonObject()
        .amount("Interest", loan.Interest)
        .amount("Principal", loan.Principal)
        .amount("Repayments", loan.Repayments)
        .amount("Balance", loan.Balance);
}

// The fields are written in this order, and the two loans and three risk tests are nested as
// objects.
TJsonObject yearJson(const TProjectionYear& y)
{
    return TJsonObject()
        .number("Year", y.Year)
        .number("BudgetYear", y.BudgetYear)
        .amount("CashReceipts", y.CashReceipts)
        .amount("CashPayments", y.CashPayments)
        .amount("NetCashFlow", y.NetCashFlow)
        .amount("InterestPaid", y.InterestPaid)
        .amount("PrincipalPayments", y.PrincipalPayments)
        .amount("NetProfit", y.NetProfit)
        .amount("Appreciation", y.Appreciation)
        .amount("MarketValue", y.MarketValue)
        .amount("LoanBalance", y.LoanBalance)
        .amount("EquityBalance", y.EquityBalance)
        .amount("Equity", y.Equity)
        .amount("LoanToValueRatio", y.LoanToValueRatio)
        .amount("CashInvested", y.CashInvested)
        .object("MainLoan", loanJson(y.MainLoan))
        .object("EquityLoan", loanJson(y.EquityLoan))
        .object("NPPv3I", riskJson(y.NPPv3I))
        .object("ProfitRiskAssessment", riskJson(y.ProfitRiskAssessment))
        .object("DangerMoneyMultiple", riskJson(y.DangerMoneyMultiple));
}

// The case key and caption come first, then the IRR in the shape irrJson gives it. firstFailure is
// null when no year failed a test.
TJsonObject stressJson(const TStressRow& row)
{
    TJsonObject out;
    out.text("case", StressCaseKey(row.Case)).text("caption", StressCaseCaption(row.Case));
    irrJson(out, row.Irr)
        .amount("npv", row.NetPresentValue)
        .amount("worstNetCashFlow", row.WorstNetCashFlow)
        .number("worstYear", row.WorstYear);
    if (row.FirstFailure)
        out.object(
            "firstFailure", TJsonObject().number("year", row.FirstFailure->Year).text("test", row.FirstFailure->Test));
    else
        out.null("firstFailure");
    return out;
}

// Reads the options over the stored assumptions; the reason when one is refused.
std::optional<std::string> readAssumptions(const TArgs& parsed, TProjectionAssumptions& assumptions)
{
    // from_chars must consume the whole text: "10y" stops at 'y' and is refused, as is an empty
    // value. ValidHoldYears then bounds the number; the message states 1 to 40.
    if (const auto years = parsed.value("--years")) {
        int32_t value = 0;
        const char* end = years->data() + years->size();
        const auto [ptr, ec] = std::from_chars(years->data(), end, value);
        if (ec != std::errc() || ptr != end || !TProjectionAssumptions::ValidHoldYears(value))
            return "--years must be a whole number from 1 to 40, not \"" + *years + "\"";
        assumptions.HoldYears = value;
    }
    // Describes the five percentage options as a table, so one loop parses, checks and stores them
    // all.
    struct TRateOption {
        const char* Name;
        // A pointer to the optional member of TProjectionAssumptions that the option overrides.
        std::optional<Currency> TProjectionAssumptions::*Field;
        bool (*Valid)(Currency);
        const char* Range;
    };
    const TRateOption options[] = {
        { "--rent-growth", &TProjectionAssumptions::RentGrowth, &TProjectionAssumptions::ValidRate,
            "above -100 and up to 1000" },
        { "--cost-growth", &TProjectionAssumptions::CostGrowth, &TProjectionAssumptions::ValidRate,
            "above -100 and up to 1000" },
        { "--capital-growth", &TProjectionAssumptions::CapitalGrowth, &TProjectionAssumptions::ValidRate,
            "above -100 and up to 1000" },
        { "--selling-costs", &TProjectionAssumptions::SellingCosts, &TProjectionAssumptions::ValidSellingCosts,
            "from 0 to 100" },
        { "--discount-rate", &TProjectionAssumptions::DiscountRate, &TProjectionAssumptions::ValidRate,
            "above -100 and up to 1000" },
    };
    // Options are read in table order, and the first refused one ends the loop. Values stored
    // before it remain in assumptions, but RunProject fails on the returned reason and does not
    // use them.
    for (const TRateOption& option : options) {
        const auto text = parsed.value(option.Name);
        if (!text)
            continue;
        Currency value;
        if (!Currency::tryParse(*text, value) || !option.Valid(value))
            return std::string(option.Name) + " must be a percentage " + option.Range + ", not \"" + *text + "\"";
        // Writing the value fills the optional, so the option overrides whatever was stored with
        // the property.
        assumptions.*option.Field = value;
    }
    return std::nullopt;
}

// Resolves the settings once and uses them for the projection, the stress test and the
// "assumptions" echo, so all three agree. The after-tax part depends on whether a tax context
// could be built.
std::string projectionJson(const std::string& key, const TCalculatorData& property,
    const TProjectionAssumptions& assumptions, TFigureOptions figureOptions, const Result<TProjectionTaxContext>& tax)
{
    const TBudgetData& budget = property.BudgetData();
    // The echoed assumptions come from settings, so they show the resolved values (defaults and
    // budget-derived figures), not only the options that were given.
    const TProjectionSettings settings = ResolveProjectionSettings(assumptions, budget);
    const TProjection projection = Project(budget, settings, figureOptions);
    std::vector<TJsonObject> years;
    for (const TProjectionYear& year : projection.Years)
        years.push_back(yearJson(year));
    std::vector<std::string> flows;
    for (const Currency flow : projection.Flows)
        flows.push_back(flow.toString4());
    std::vector<TJsonObject> stress;
    // The stress rows use the same budget, settings and figure options as the main projection.
    for (const TStressRow& row : StressTest(budget, settings, figureOptions))
        stress.push_back(stressJson(row));

    TJsonObject out;
    out.text("key", key)
        .text("title", property.Title())
        .object("assumptions",
            TJsonObject()
                .number("HoldYears", settings.HoldYears)
                .amount("RentGrowth", settings.RentGrowth)
                .amount("CostGrowth", settings.CostGrowth)
                .amount("CapitalGrowth", settings.CapitalGrowth)
                .amount("SellingCosts", settings.SellingCosts)
                .amount("DiscountRate", settings.DiscountRate))
        .objects("years", years)
        .object("exit",
            TJsonObject()
                .amount("SalePrice", projection.Exit.SalePrice)
                .amount("SellingCosts", projection.Exit.SellingCosts)
                .amount("LoansRepaid", projection.Exit.LoansRepaid)
                .amount("NetProceeds", projection.Exit.NetProceeds))
        .texts("flows", flows);
    irrJson(out, projection.Irr).amount("npv", projection.NetPresentValue);
    optionalYear(out, "firstPositiveYear", projection.FirstPositiveYear);
    optionalYear(out, "paybackYear", projection.PaybackYear);
    // Without a tax context, its error becomes the after-tax failure, so the reason reaches
    // "afterTaxProblem" and no tax is computed.
    const Result<TProjectionAfterTax> afterTax = tax
        ? ProjectAfterTax(property, projection, tax.value().Settings, tax.value().OtherIncome, tax.value().TaxOfYear)
        : Result<TProjectionAfterTax>::failure(tax.error());
    if (afterTax) {
        const TProjectionAfterTax& a = afterTax.value();
        std::vector<std::string> taxedFlows;
        for (const Currency flow : a.Flows)
            taxedFlows.push_back(flow.toString4());
        TJsonObject taxed;
        taxed.amount("CapitalGainsTax", a.Gain.Tax).amount("NetProceedsAfterTax", a.NetProceedsAfterTax);
        irrJson(taxed, a.Irr).texts("flows", taxedFlows).object("capitalGain", CapitalGainJson(a.Gain));
        // Both "afterTax" and "afterTaxProblem" are always written, and exactly one of them is
        // null.
        out.object("afterTax", taxed).null("afterTaxProblem");
    } else {
        out.null("afterTax").text("afterTaxProblem", afterTax.error());
    }
    out.objects("stress", stress).texts("notes", projection.Notes);
    return out.str();
}

// The taxable income last entered in the tax benefit estimator of the program folder
// that holds the portfolio file; 0 without one.
Currency rememberedIncome(const std::string& dataFile)
{
    // Two parent_path steps give the folder above the file's folder. For example,
    // "/home/u/app/data/p.xml" gives "/home/u/app". A relative name is first made absolute against
    // the current directory.
    const std::string appFolder = std::filesystem::absolute(dataFile).parent_path().parent_path().string();
    const std::string config = TConfigDAO::ConfigFileName(appFolder);
    std::error_code error;
    // With no config file, the income is 0 and no store is built.
    if (!std::filesystem::is_regular_file(config, error))
        return Currency();
    const TConfigDAO store(config);
    // A config file that fails to open also gives 0 rather than an error.
    return store.OpenStatus() ? store.TaxableIncome() : Currency();
}

} // namespace

// Validates the options that do not need the portfolio, then builds the tax context, opens the
// property, overlays the options on its stored assumptions, and prints the projection as JSON.
TCommandResult RunProject(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("project", text)); };
    TArgs parsed({},
        { "--years", "--rent-growth", "--cost-growth", "--capital-growth", "--selling-costs", "--discount-rate",
            "--experience", "--other-income", "--tables", "--tax-settings" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli project --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(ProjectHelp);
    // FILE and KEY are the only positionals; the options are checked after this.
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli project --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];
    TFigureOptions figureOptions;
    if (const auto experience = parsed.value("--experience")) {
        // Exactly one character from '0' to '2' is accepted, so "01" or "3" is refused. The digit
        // becomes a number by subtracting '0', so '1' gives 1.
        if (experience->size() != 1 || (*experience)[0] < '0' || (*experience)[0] > '2')
            return fail("--experience must be 0, 1 or 2, not \"" + *experience + "\"");
        figureOptions.DMMExperience = (*experience)[0] - '0';
    }

    Currency otherIncome;
    if (const auto income = parsed.value("--other-income")) {
        // The text is read as typed numbers are read. Either an empty value or one with no number
        // is refused, so --other-income "" fails.
        const TNumberInput read = TTypedNumbers().input(*income);
        if (read.Empty || !read.Value)
            return fail("--other-income \"" + *income + "\" is not a number");
        otherIncome = *read.Value;
    } else {
        otherIncome = rememberedIncome(fileName);
    }
    // A tax settings file that cannot be read ends the command, even though the after-tax part is
    // otherwise optional.
    const Result<TTaxSettings> taxSettings = TaxSettingsFor(parsed, fileName);
    if (!taxSettings)
        return fail(taxSettings.error());
    std::unique_ptr<TTablesFile> tables;
    // Starts as a failure with an empty reason; both branches below replace it.
    Result<TProjectionTaxContext> tax = Result<TProjectionTaxContext>::failure("");
    const Result<std::string> tablesName = TablesFileFor(parsed, fileName);
    // When no tables file name can be found, the reason only moves into "afterTaxProblem" and the
    // projection still runs. A file that is found but cannot be opened fails the command.
    if (tablesName) {
        auto opened = TTablesFile::Open(tablesName.value());
        if (!opened)
            return fail(opened.error());
        // tables is held until the function returns, so it outlives the projectionJson call that
        // uses tax.
        tables = std::move(opened.value());
        tax = TProjectionTaxContext { taxSettings.value(), otherIncome,
            IncomeTaxOfYear(tables->Manager(), taxSettings.value().IncomeTaxTables) };
    } else {
        tax = Result<TProjectionTaxContext>::failure(tablesName.error());
    }

    // Opened without a program folder, so no property folders are made and, as the help says,
    // nothing is written.
    const auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    // The property's stored assumptions are the base; readAssumptions replaces only the fields
    // whose options were given.
    TProjectionAssumptions assumptions = property->Projection();
    if (auto problem = readAssumptions(parsed, assumptions))
        return fail(*problem);
    return TCommandResult::ok(projectionJson(key, *property, assumptions, figureOptions, tax) + "\n");
}

} // namespace pl::cli
