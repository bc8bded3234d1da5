// proplens-cli loan-repayments and quick: the calculators' arithmetic and reading of
// typed values, as a script sees them.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// Each loan is three values: AMOUNT, RATE and PERIOD in years. Interest-only is amount times rate
// over periods a year: 300000 x 7% = 21000 a year, 21000 / 52 = 403.85 a week, / 26 = 807.69, / 12
// = 1750.
TEST(LoanRepaymentsCommand, TwoLoansAtEveryFrequencyShownAndExact)
{
    // "300,000" has its group separator in place, so it reads as 300000 like the second loan's
    // amount.
    const TJson out = runJson({ "loan-repayments", "300,000", "7", "30", "300000", "abc", "30" });
    const TJson& first = out["loans"][0];
    EXPECT_EQ(first["amount"].text, "300000");
    EXPECT_EQ(first["rate"].text, "7.0000");
    EXPECT_EQ(first["period"].text, "30");
    // The rows come in this order: weekly first, yearly last.
    EXPECT_EQ(first["rows"].names(), (std::vector<std::string> { "Weekly", "Fortnightly", "Monthly", "Yearly" }));
    // clang-format off
    const struct { const char* row; const char* pi; const char* io; const char* piCents; const char* ioCents; } rows[] = {
        { "Weekly",      "460",   "404",   "460.2900",   "403.8500" },
        { "Fortnightly", "921",   "808",   "920.7600",   "807.6900" },
        { "Monthly",     "1996",  "1750",  "1995.9100",  "1750.0000" },
        { "Yearly",      "23951", "21000", "23950.9200", "21000.0000" },
    };
    // clang-format on
    for (const auto& r : rows) {
        // pi and io are rounded to whole units, while piCents and ioCents keep the exact value to
        // four decimals.
        const TJson& row = first["rows"][r.row];
        EXPECT_EQ(row["PI"].text, r.pi) << r.row;
        EXPECT_EQ(row["IO"].text, r.io) << r.row;
        EXPECT_EQ(row["PICents"].text, r.piCents) << r.row;
        EXPECT_EQ(row["IOCents"].text, r.ioCents) << r.row;
    }
    EXPECT_TRUE(first["problems"].items.empty());
    // A rate that is not a number counts as 0, and says so.
    const TJson& second = out["loans"][1];
    // At rate 0 principal and interest is a plain share of the amount: 300000 / (30 x 12) =
    // 833.33, shown as 833.
    EXPECT_EQ(second["rows"]["Monthly"]["PI"].text, "833");
    EXPECT_EQ(second["rows"]["Monthly"]["IO"].text, "0");
    ASSERT_EQ(second["problems"].items.size(), 1u);
    EXPECT_EQ(second["problems"][0].text, "\"abc\" is not a number");

    // An empty amount and a zero period give zeros; "1,5" is refused, not read as 15.
    const TJson zeros = runJson({ "loan-repayments", "", "7", "1,5" });
    EXPECT_EQ(zeros["loans"][0]["rows"]["Yearly"]["PI"].text, "0");
    EXPECT_EQ(zeros["loans"][0]["period"].text, "0");
    EXPECT_EQ(zeros["loans"][0]["problems"][0].text, "\"1,5\" has a group separator out of place");
}

TEST(QuickCommand, EachCalculatorOnItsExample)
{
    // A monthly rent becomes weekly as rent x 12 / 52: 1500 x 12 / 52 = 346.1538, shown as 346 and
    // returned to two decimals as 346.15.
    const TJson rent = runJson({ "quick", "weekly-rent", "1500", "monthly" });
    EXPECT_EQ(rent["rent"].text, "1500");
    EXPECT_EQ(rent["weekly"].text, "346.1538");
    EXPECT_EQ(rent["shown"].text, "346");
    EXPECT_EQ(rent["returned"].text, "346.1500");
    const TJson fraction = runJson({ "quick", "weekly-rent", "1500.50", "monthly" });
    // A refused rent gives zero with the reason under problems.
    EXPECT_EQ(fraction["weekly"].text, "0.0000");
    EXPECT_EQ(fraction["problems"][0].text, "\"1500.50\" must be a whole number");
    EXPECT_EQ(runJson({ "quick", "weekly-rent", "1500", "none" })["returned"].text, "0.0000");

    // 3.5% of 450000 = 15750; a negative percentage shows 0.00.
    const TJson percent = runJson({ "quick", "percentage", "450,000", "3.5" });
    EXPECT_EQ(percent["value"].text, "15750.0000");
    EXPECT_EQ(percent["shown"].text, "15750.00");
    EXPECT_EQ(runJson({ "quick", "percentage", "450000", "-1" })["shown"].text, "0.00");

    // A weekly rent of 400 x 500 gives the rule price 200000, which is 80% of the price 250000,
    // under 100; the rule rent is 250000 / 500 = 500.
    const TJson rule = runJson({ "quick", "eleven-second", "400", "weekly", "250000" });
    EXPECT_EQ(rule["percentage"].text, "80.0000");
    EXPECT_EQ(rule["percentageShown"].text, "%80.00");
    EXPECT_EQ(rule["belowHundred"].kind, TJson::Bool);
    EXPECT_TRUE(rule["belowHundred"].boolean);
    EXPECT_EQ(rule["rulePriceShown"].text, "200000");
    EXPECT_EQ(rule["ruleRentShown"].text, "500");
    // 1600 a month is 1600 x 12 / 52 = 369.2308 a week.
    EXPECT_EQ(runJson({ "quick", "eleven-second", "1600", "monthly", "250000" })["weeklyRent"].text, "369.2308");

    // A weekly rent of 400 is 20800 a year, and 20800 / 416000 = 5%; solving for price at 5% gives
    // 20800 / 0.05 = 416000 again.
    const TJson yield = runJson({ "quick", "yield", "--solve", "yield", "--rent", "400", "--price", "416000" });
    EXPECT_EQ(yield["solved"].text, "yield");
    EXPECT_EQ(yield["shown"].text, "5.00");
    const TJson price = runJson({ "quick", "yield", "--solve", "price", "--rent", "400", "--yield", "5" });
    EXPECT_EQ(price["shown"].text, "416000");
    // A zero price leaves solved null with a reason instead of a number.
    const TJson zero = runJson({ "quick", "yield", "--solve", "yield", "--rent", "400", "--price", "0" });
    EXPECT_EQ(zero["solved"].kind, TJson::Null);
    EXPECT_EQ(zero["reason"].text, "zero divisor");
    EXPECT_EQ(runJson({ "quick", "yield", "--solve", "rent", "--price", "1" })["reason"].text, "missing input");

    // Keys 1 2 + 3 0 = give 12 + 30 = 42. Without "ok" or "cancel" nothing is returned.
    const TJson keypad = runJson({ "quick", "keypad", "1", "2", "+", "3", "0", "=" });
    EXPECT_EQ(keypad["display"].text, "42");
    EXPECT_EQ(keypad["accumulator"].text, "42.0000");
    EXPECT_EQ(keypad["pending"].text, "0");
    EXPECT_EQ(keypad["returned"].kind, TJson::Null);
    EXPECT_EQ(runJson({ "quick", "keypad", "7", "*", "6", "ok" })["returned"].text, "42.0000");
    // Cancel returns the starting --value, not what was typed.
    EXPECT_EQ(runJson({ "quick", "keypad", "--value", "9", "7", "cancel" })["returned"].text, "9.0000");
    // With --whole the point key is ignored, so 1 . 5 types 15.
    EXPECT_EQ(runJson({ "quick", "keypad", "--whole", "1", ".", "5" })["display"].text, "15");
}

// Period names must match exactly, in lower case: other casings, near misses and the empty string
// are refused.
TEST(QuickCommand, EveryDisplayPeriodIsAPeriodOfTheRuleInLowerCase)
{
    // A rent of 5200 a period is 5200 x periods / 52 a week.
    const std::vector<std::pair<std::string, std::string>> periods
        = { { "weekly", "5200.0000" }, { "fortnightly", "2600.0000" }, { "monthly", "1200.0000" },
              { "quarterly", "400.0000" }, { "bi-annually", "200.0000" }, { "annually", "100.0000" } };
    // The divisor is the periods a year: 5200 x 12 / 52 = 1200 monthly, 5200 x 4 / 52 = 400
    // quarterly.
    for (const auto& [period, weekly] : periods)
        EXPECT_EQ(runJson({ "quick", "eleven-second", "5200", period, "250000" })["weeklyRent"].text, weekly) << period;
    for (const std::string period : { "Weekly", "ANNUALLY", "half-yearly", "weekl", "annuallyy", "" })
        expectBadInput({ "quick", "eleven-second", "5200", period, "250000" }, { "unknown period \"" + period + "\"" });
}

// Each case is refused as bad input with its own reason. "weekly" is refused by weekly-rent, whose
// rent periods differ from those of eleven-second.
TEST(QuickCommand, ArgumentsItCannotUseAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        { { "loan-repayments", "1", "2" }, "expected AMOUNT RATE PERIOD" },
        { { "quick" }, "expected a calculator" },
        { { "quick", "mortgage" }, "unknown calculator \"mortgage\"" },
        { { "quick", "weekly-rent", "1500", "weekly" }, "unknown rent period \"weekly\"" },
        { { "quick", "eleven-second", "400", "daily", "1" }, "unknown period \"daily\"" },
        { { "quick", "yield", "--solve", "tax" }, "--solve must be rent, price or yield" },
        { { "quick", "keypad", "1", "%" }, "unknown key \"%\"" },
        { { "quick", "keypad", "--value", "ten" }, "\"ten\" is not a number" },
        { { "quick", "percentage", "1", "2", "--whole" }, "an option does not belong to percentage" },
    };
    for (const auto& c : cases)
        expectBadInput(c.args, { c.reason });
}

} // namespace
} // namespace pl::test
