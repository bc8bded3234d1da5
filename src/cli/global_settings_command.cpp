// proplens-cli global-settings: the property global settings applied to a copy of a
// portfolio file.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/manage/global_settings.h"
#include "core/model/number_input.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace pl::cli {

// Returned unchanged as the command's output when help is asked for; it lists every valued option
// that RunGlobalSettings declares.
const char* const GlobalSettingsHelp
    = "Usage: proplens-cli global-settings FILE --out OUT [--type all|evaluating|own|sold]\n"
      "           [--loan-rate X] [--loan-period N] [--loan-type pi|io] [--loan-frequency 52|26|12]\n"
      "           [--equity-rate X] [--equity-period N] [--equity-type pi|io]\n"
      "           [--equity-frequency 52|26|12] [--balance cash|loan|equity]\n"
      "           [--deposit cash|loan|equity] [--deposit-percent X]\n"
      "           [--closing-costs cash|loan|equity] [--occupancy N]\n"
      "           [--management-fees X] [--maintenance X]\n"
      "\n"
      "Sets the settings given on every property of the portfolio file FILE that is not\n"
      "sold and is of the type given (all by default), as the program's Property Global\n"
      "Settings window does: on the Budget-mode figures and the What-If copy alike.\n"
      "Writes the result to OUT with the program's full save; FILE is not changed.\n"
      "Settings not given stay as they are. X is a decimal number with \".\", N a whole\n"
      "number.\n"
      "\n"
      "Prints {\"portfolio\": {\"ID\", \"Title\"}, \"type\", \"changed\": [{\"key\", \"ID\",\n"
      "\"Title\"}], \"out\"}.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong or FILE cannot be read;\n"
      "1 when OUT could not be written.\n";

namespace {

// Indexed with the TPropertyType value when the result is printed, so the order of these names has
// to follow the values of ptAll, ptEvaluating, ptOwn and ptSold.
const char* const kTypes[] = { "all", "evaluating", "own", "sold" };

// The values read so far, and the first problem.
struct TReader {
    // The parsed arguments are held by reference and must outlive the reader.
    const TArgs& Args;
    // Holds only the first problem. Later reads still run but cannot replace it, and an empty text
    // means every option read so far was valid.
    std::string Problem;

    // An absent option gives nullopt with no problem. A text that is not a key of choices, matched
    // exactly and letter case included, records a problem and also gives nullopt.
    template <typename T> std::optional<T> choice(const char* option, const std::map<std::string, T>& choices)
    {
        const auto text = Args.value(option);
        if (!text)
            return std::nullopt;
        const auto found = choices.find(*text);
        if (found == choices.end()) {
            fail(std::string(option) + " does not take \"" + *text + "\"");
            return std::nullopt;
        }
        return found->second;
    }
    std::optional<Currency> decimal(const char* option) { return number(option, false); }
    // Rejects values above 100000 units, so "--occupancy 200000" fails with "is too large" before
    // the value is cast to int32_t.
    std::optional<int32_t> whole(const char* option)
    {
        const auto value = number(option, true);
        if (value && value->truncUnits() > 100000) {
            fail(std::string(option) + " is too large");
            return std::nullopt;
        }
        return value ? std::optional<int32_t>(static_cast<int32_t>(value->truncUnits())) : std::nullopt;
    }

private:
    // Parses with a default TNumberLocale and, for whole numbers, the whole-number rule. On
    // failure the problem says whether nothing was given or passes on the reader's own message,
    // and the empty value is returned.
    std::optional<Currency> number(const char* option, bool wholeNumber)
    {
        const auto text = Args.value(option);
        if (!text)
            return std::nullopt;
        TNumberRules rules;
        rules.WholeNumber = wholeNumber;
        const TNumberInput read = ReadNumberInput(*text, TNumberLocale(), rules);
        if (!read.Value)
            fail(std::string(option) + ": " + (read.Empty ? "no number given" : read.Problem));
        return read.Value;
    }
    // The first caller wins, so the reported error is the first bad option in reading order.
    void fail(const std::string& problem)
    {
        if (Problem.empty())
            Problem = problem;
    }
};

} // namespace

// The order matters. Parse, check the required arguments and read every setting, refusing OUT when
// it is FILE. Then open FILE to prove it is readable, copy it to OUT, open the copy, apply the
// settings, save it and print the properties the filter covers. Argument and FILE problems are bad
// input; failures from the copy onward are reported as failed.
TCommandResult RunGlobalSettings(const std::vector<std::string>& args)
{
    // No flags are declared; every setting is a valued option.
    TArgs parsed({},
        { "--out", "--type", "--loan-rate", "--loan-period", "--loan-type", "--loan-frequency", "--equity-rate",
            "--equity-period", "--equity-type", "--equity-frequency", "--balance", "--deposit", "--deposit-percent",
            "--closing-costs", "--occupancy", "--management-fees", "--maintenance" });
    if (auto problem = parsed.parse(args))
        return TCommandResult::badInput(commandError("global-settings", *problem + " (see --help)"));
    if (parsed.helpRequested())
        return TCommandResult::ok(GlobalSettingsHelp);
    if (parsed.positional().size() != 1 || !parsed.value("--out"))
        return TCommandResult::badInput(commandError("global-settings", "FILE and --out OUT are required"));
    const std::string file = parsed.positional().front();
    const std::string outFile = *parsed.value("--out");

    // The option texts are mapped to model values. Frequencies accept only 52, 26 and 12, the same
    // values the help lists.
    const std::map<std::string, TPropertyType> types { { "all", ptAll }, { "evaluating", ptEvaluating },
        { "own", ptOwn }, { "sold", ptSold } };
    const std::map<std::string, TRepaymentType> repayments { { "pi", rtPI }, { "io", rtIO } };
    const std::map<std::string, TFrequency> frequencies { { "52", 52 }, { "26", 26 }, { "12", 12 } };
    const std::map<std::string, TCostType> costs { { "cash", ctCash }, { "loan", ctLoan }, { "equity", ctEquity } };
    // The reader starts with no problem recorded.
    TReader read { parsed, {} };
    const TPropertyType shown = read.choice("--type", types).value_or(ptAll);
    // Each setting stays nullopt when its option is absent, which keeps the property's current
    // value.
    TPropertySettings s;
    s.LoanRate = read.decimal("--loan-rate");
    s.LoanPeriod = read.whole("--loan-period");
    s.LoanRepaymentType = read.choice("--loan-type", repayments);
    s.LoanFrequency = read.choice("--loan-frequency", frequencies);
    s.EquityRate = read.decimal("--equity-rate");
    s.EquityPeriod = read.whole("--equity-period");
    s.EquityRepaymentType = read.choice("--equity-type", repayments);
    s.EquityFrequency = read.choice("--equity-frequency", frequencies);
    s.BalanceCostType = read.choice("--balance", costs);
    s.DepositCostType = read.choice("--deposit", costs);
    s.DepositPercent = read.decimal("--deposit-percent");
    s.ClosingCostsCostType = read.choice("--closing-costs", costs);
    s.Occupancy = read.whole("--occupancy");
    s.ManagementFeesPercent = read.decimal("--management-fees");
    s.MaintenanceCostsPercent = read.decimal("--maintenance");
    // All settings are read first, so only the first bad one is reported, even when several are
    // wrong.
    if (!read.Problem.empty())
        return TCommandResult::badInput(commandError("global-settings", read.Problem));

    std::error_code same;
    // The error code is not checked. When OUT does not exist yet the call yields false and the
    // command goes on.
    if (std::filesystem::equivalent(file, outFile, same))
        return TCommandResult::badInput(
            commandError("global-settings", "OUT must not be FILE: the file is never changed in place"));
    // FILE is read before OUT is written.
    if (auto source = TPortfolioSession::Open(file); !source)
        return TCommandResult::badInput(commandError("global-settings", source.error()));
    std::error_code error;
    // An existing OUT is overwritten. All later changes and the save work on this copy, so FILE
    // itself is only read.
    std::filesystem::copy_file(file, outFile, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return TCommandResult::failed(
            commandError("global-settings", "cannot write \"" + outFile + "\": " + error.message()));
    auto out = TPortfolioSession::Open(outFile);
    if (!out)
        return TCommandResult::failed(commandError("global-settings", out.error()));
    // The value returned by applying the settings is discarded. The changed list below is rebuilt
    // from the saved session instead.
    TPortfolioSession& session = *out.value();
    (void)ApplyGlobalSettings(session.Manager(), shown, s);
    if (const Status saved = session.Save(); !saved)
        return TCommandResult::failed(commandError("global-settings", saved.error()));

    std::vector<TJsonObject> changed;
    // The same filter as the one applied is used: properties that are not sold and match the
    // chosen type, or every unsold property for "all". Each is listed whether or not any of its
    // values actually differed.
    for (size_t i = 0; i < session.Properties().size(); ++i) {
        const TCalculatorData& property = *session.Properties()[i];
        const TPropertyType type = property.PropertyType();
        if (type == ptSold || (shown != ptAll && type != shown))
            continue;
        TJsonObject json;
        json.text("key", session.Key(i)).text("ID", property.ID()).text("Title", property.Title());
        changed.push_back(json);
    }
    TJsonObject portfolio;
    portfolio.text("ID", session.Header().ID).text("Title", session.Header().Title);
    TJsonObject json;
    // kTypes[shown] turns the chosen type back into the option's word for the output.
    json.object("portfolio", portfolio).text("type", kTypes[shown]).objects("changed", changed).text("out", outFile);
    return TCommandResult::ok(json.str() + "\n");
}

} // namespace pl::cli
