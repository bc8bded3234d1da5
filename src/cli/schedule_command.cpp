// proplens-cli schedule: every repayment of a property's main or equity loan.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "core/calc/loan_schedule.h"

namespace pl::cli {

// Printed as the whole output of --help with status 0. The key lists it gives must be kept in step
// with the keys that rowJson, yearJson, savingsJson, budgetYearJson and RunSchedule write below.
const char* const ScheduleHelp
    = "Usage: proplens-cli schedule FILE KEY [--loan main|equity] [--from DATE] [--to DATE]\n"
      "\n"
      "The repayment schedule of the main loan (default) or the equity loan of the\n"
      "property stored under KEY (\"P000\", ...) in the portfolio file FILE: every\n"
      "repayment from the day the loan was drawn (its own start date, else the\n"
      "purchase settlement date) to its last, with the loan's stored interest-only\n"
      "years, rate changes, extra repayments, offset balances and redraws. --from and\n"
      "--to (yyyy-mm-dd) keep the repayments dated from and up to those days; the year\n"
      "subtotals add up the repayments kept, by the portfolio's financial year.\n"
      "\n"
      "Output: {\"key\", \"title\", \"loan\", \"start\", \"amount\", \"interestOnlyRepayments\",\n"
      "\"yearStartMonth\", \"rows\": [{\"Number\", \"Date\", \"Rate\", \"Repayment\", \"Interest\",\n"
      "\"Principal\", \"Extra\", \"Redraw\", \"Balance\", \"Offset\"}], \"years\": [{\"Year\" (the\n"
      "calendar year the financial year starts in), \"First\", \"Last\", \"Repayments\",\n"
      "\"Repayment\", \"Interest\", \"Principal\", \"Extra\", \"Redraw\", \"Balance\"}], \"totals\":\n"
      "{\"Interest\", \"Paid\"} of the whole loan, \"savings\": {\"InterestWithout\",\n"
      "\"InterestSaved\", \"RepaymentsWithout\", \"RepaymentsSaved\", \"EndWithout\", \"EndWith\"}:\n"
      "what the extra repayments, offset and redraws change against the same loan with\n"
      "its rate changes alone, \"budgetYear\": {\"BudgetYear\" (0 for the loan's first),\n"
      "\"FirstNumber\", \"LastNumber\", \"BudgetInterest\", \"BudgetPrincipal\" (as the budget\n"
      "works them out), \"ScheduleRepayments\", \"ScheduleInterest\", \"SchedulePrincipal\" (the\n"
      "schedule's repayments with those numbers, whatever --from and --to keep),\n"
      "\"InterestDifference\", \"PrincipalDifference\" (schedule less budget),\n"
      "\"ExtraByYearEnd\", \"RedrawByYearEnd\", \"InterestOnlyYears\", \"PaidOffEarly\",\n"
      "\"RateChanges\": [{\"Date\", \"Rate\", \"KeepRepayment\"}], \"OffsetBalances\": [{\"Date\",\n"
      "\"Amount\"}]}}. Amounts and rates are strings with exactly four decimals\n"
      "and \".\"; dates are yyyy-mm-dd. A loan without an amount or term has no rows.\n"
      "Nothing is written.\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, a date cannot be read,\n"
      "FILE cannot be read or holds no property KEY, or the loan has no start date or a\n"
      "repayment frequency the schedule does not know.\n";

namespace {

// A date of 0 stands for no date and is written as JSON null. Any other date is written as its
// text without the time part, in the yyyy-mm-dd form the help gives. It returns out so that
// further keys can be chained onto the same object.
TJsonObject& dateJson(TJsonObject& out, std::string_view name, TDate date)
{
    return date == 0 ? out.null(name) : out.text(name, isoDateTime(date, false));
}

// The money of a repayment or of a year's repayments.
template <typename T> TJsonObject& moneyJson(TJsonObject& out, const T& paid)
{
    // Shared by schedule rows and year subtotals, so both types must have these six members under
    // these names. The keys are written in this fixed order.
    return out.amount("Repayment", paid.Repayment)
        .amount("Interest", paid.Interest)
        .amount("Principal", paid.Principal)
        .amount("Extra", paid.Extra)
        .amount("Redraw", paid.Redraw)
        .amount("Balance", paid.Balance);
}

// Writes Number, Date and Rate first, then the six money keys, then Offset, which is the order the
// help lists for a row.
TJsonObject rowJson(const TLoanScheduleRow& row)
{
    TJsonObject out;
    out.number("Number", row.Number);
    dateJson(out, "Date", row.Date).amount("Rate", row.Rate);
    return moneyJson(out, row).amount("Offset", row.Offset);
}

// A year with no kept repayments can have First or Last as 0, and dateJson writes those as null.
TJsonObject yearJson(const TLoanScheduleYear& year)
{
    TJsonObject out;
    out.number("Year", year.Year);
    dateJson(out, "First", year.First);
    dateJson(out, "Last", year.Last).number("Repayments", year.Repayments);
    return moneyJson(out, year);
}

// EndWithout and EndWith go through dateJson, so an end date of 0 is written as null rather than a
// number.
TJsonObject savingsJson(const TLoanSavings& savings)
{
    TJsonObject out;
    out.amount("InterestWithout", savings.InterestWithout)
        .amount("InterestSaved", savings.InterestSaved)
        .number("RepaymentsWithout", savings.RepaymentsWithout)
        .number("RepaymentsSaved", savings.RepaymentsSaved);
    dateJson(out, "EndWithout", savings.EndWithout);
    return dateJson(out, "EndWith", savings.EndWith);
}

// Rate changes and offset balances are both lists of TLoanEvent. For a rate change the event's
// Amount holds the rate, and for an offset balance it holds the balance.
TJsonObject budgetYearJson(const TBudgetYearComparison& c)
{
    std::vector<TJsonObject> rates;
    for (const TLoanEvent& e : c.RateChanges) {
        TJsonObject rate;
        // KeepRepayment is written only for rate changes; offset balances carry just a date and an
        // amount.
        dateJson(rate, "Date", e.Date).amount("Rate", e.Amount).boolean("KeepRepayment", e.KeepRepayment);
        rates.push_back(std::move(rate));
    }
    std::vector<TJsonObject> offsets;
    for (const TLoanEvent& e : c.OffsetBalances) {
        TJsonObject offset;
        dateJson(offset, "Date", e.Date).amount("Amount", e.Amount);
        offsets.push_back(std::move(offset));
    }
    TJsonObject out;
    out.number("BudgetYear", c.BudgetYear)
        .number("FirstNumber", c.FirstNumber)
        .number("LastNumber", c.LastNumber)
        .amount("BudgetInterest", c.BudgetInterest)
        .amount("BudgetPrincipal", c.BudgetPrincipal)
        .number("ScheduleRepayments", c.ScheduleRepayments)
        .amount("ScheduleInterest", c.ScheduleInterest)
        .amount("SchedulePrincipal", c.SchedulePrincipal)
        .amount("InterestDifference", c.InterestDifference())
        .amount("PrincipalDifference", c.PrincipalDifference())
        .amount("ExtraByYearEnd", c.ExtraByYearEnd)
        .amount("RedrawByYearEnd", c.RedrawByYearEnd)
        .number("InterestOnlyYears", c.InterestOnlyYears)
        .boolean("PaidOffEarly", c.PaidOffEarly)
        .objects("RateChanges", rates)
        .objects("OffsetBalances", offsets);
    return out;
}

// The date of an option, or 0 when it is not given; the reason when it cannot be read.
std::optional<std::string> readDate(const TArgs& parsed, const char* option, TDate& out)
{
    // When the option is absent, out is left untouched, so the caller's 0 (no date) stands. The
    // optional return carries only an error text and is empty both when the date is read and when
    // the option is not given.
    const auto text = parsed.value(option);
    if (!text)
        return std::nullopt;
    const auto date = parseIsoDate(*text);
    if (!date)
        return std::string(option) + " must be a date yyyy-mm-dd, not \"" + *text + "\"";
    out = *date;
    return std::nullopt;
}

} // namespace

TCommandResult RunSchedule(const std::vector<std::string>& args)
{
    // Every error path goes through this lambda, which prefixes the command name and returns
    // badInput.
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("schedule", text)); };
    // No options are switches; --loan, --from and --to each take a value.
    TArgs parsed({}, { "--loan", "--from", "--to" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli schedule --help)");
    // Help is checked only after a successful parse, so a malformed option is reported even when
    // --help is also given.
    if (parsed.helpRequested())
        return TCommandResult::ok(ScheduleHelp);
    if (parsed.positional().size() != 2)
        return fail("expected FILE KEY (see proplens-cli schedule --help)");
    const std::string& fileName = parsed.positional()[0];
    const std::string& key = parsed.positional()[1];
    const std::string loan = parsed.value("--loan").value_or("main");
    if (loan != "main" && loan != "equity")
        return fail("--loan must be main or equity, not \"" + loan + "\"");
    // 0 means no limit on that side; readDate overwrites these only when the option is given.
    TDate from = 0;
    TDate to = 0;
    if (auto problem = readDate(parsed, "--from", from))
        return fail(*problem);
    if (auto problem = readDate(parsed, "--to", to))
        return fail(*problem);
    // Compared only when both dates are given. Equal dates pass and keep the repayments of that
    // one day.
    if (from != 0 && to != 0 && to < from)
        return fail("--to must not be before --from");

    // Fails with its own message when the file cannot be read or holds no property under key.
    auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    // A schedule failure, such as a missing start date or an unknown repayment frequency, is
    // reported prefixed with the file name and key.
    const Result<TLoanSchedule> schedule = ScheduleLoan(*property, loan == "main" ? slMain : slEquity);
    if (!schedule)
        return fail(fileName + ", " + key + ": " + schedule.error());
    const TLoanSchedule& s = schedule.value();

    // Both bounds are inclusive. For example, --from 2024-07-01 --to 2025-06-30 keeps a repayment
    // dated exactly 2025-06-30.
    std::vector<TLoanScheduleRow> kept;
    for (const TLoanScheduleRow& row : s.Rows)
        if ((from == 0 || row.Date >= from) && (to == 0 || row.Date <= to))
            kept.push_back(row);
    // The stored month is passed to ScheduleYears as read, while the yearStartMonth written below
    // replaces a value outside 1 to 12 with 1.
    const int32_t firstMonth = opened.value().Portfolio->Header().FinYearStart;
    std::vector<TJsonObject> rows;
    for (const TLoanScheduleRow& row : kept)
        rows.push_back(rowJson(row));
    std::vector<TJsonObject> years;
    // The subtotals are built from the kept rows only, so --from and --to narrow the years as well
    // as the rows.
    for (const TLoanScheduleYear& year : ScheduleYears(kept, firstMonth))
        years.push_back(yearJson(year));

    TJsonObject out;
    out.text("key", key).text("title", property->Title()).text("loan", loan);
    dateJson(out, "start", s.Start)
        .amount("amount", s.Amount)
        .number("interestOnlyRepayments", s.InterestOnlyRepayments)
        .number("yearStartMonth", firstMonth < 1 || firstMonth > 12 ? 1 : firstMonth)
        .objects("rows", rows)
        .objects("years", years)
        .object("totals", TJsonObject().amount("Interest", s.TotalInterest).amount("Paid", s.TotalPaid))
        .object("savings", savingsJson(s.Savings))
        .object("budgetYear", budgetYearJson(CompareBudgetYear(*property, loan == "main" ? slMain : slEquity, s)));
    return TCommandResult::ok(out.str() + "\n");
}

} // namespace pl::cli
