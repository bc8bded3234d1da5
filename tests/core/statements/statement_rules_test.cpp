// The user's rules: which line each proposes, and the files rules and mappings are kept in.
#include "core/statements/csv_mappings.h"
#include "core/statements/statement_rules.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "statement_test_values.h"

namespace pl::test {
namespace {

// Match returns the index of the first rule, in list order, whose text, pattern, account and sign
// all fit the line, or -1 when none does.
TEST(StatementRules, TheFirstMatchingRuleWins)
{
    // The expected indices 5 and 6 for the two rules appended below mean the fixture holds five
    // rules, numbered 0 to 4.
    const auto loaded = LoadStatementRules(fixturePath("statements", "rules.xml"));
    ASSERT_TRUE(loaded) << loaded.error();
    std::vector<TStatementRule> list = loaded.value();
    // The fields are text, pattern, account, sign, property and journal type. This rule needs the
    // pattern at the start of the description, the account Everyday and a negative amount. "BATM"
    // fails the ^ anchor and "Savings" fails the account.
    list.push_back({ "", "^ATM\\b", "Everyday", TRuleSign::Out, "Defaults only", 910 });
    // This is a catch-all on the text "rent" with any sign, placed after every fixture rule. The
    // reversal case below misses rule 0 on its sign and falls through to this rule as index 6. The
    // lowercase text still matches the uppercase descriptions.
    list.push_back({ "rent", "", "", TRuleSign::Any, "Defaults only", 322 });
    // Make checks the whole list before building and reports a failure through error().
    const auto rules = TStatementRules::Make(list);
    ASSERT_TRUE(rules) << rules.error();

    // clang-format off
    struct Case { const char* description; const char* account; const char* amount; int rule; };
    // Each case gives a description, an account, an amount as decimal text (negative for money
    // going out) and the expected rule index, with -1 for no match.
    const Case cases[] = {
        { "HARBOUR REALTY RENT",           "",         "1850",    0 },
        { "  harbour   realty rent jan ",  "",         "1850",    0 },  // case and blanks folded
        { "HARBOUR REALTY RENT REVERSAL",  "",         "-1850",   6 },  // sign "in" fails, the later "rent" matches
        { "CITY COUNCIL RATES",            "",         "-412.35", 1 },
        { "CITY COUNCIL RATES REFUND",     "",         "412.35",  -1 },
        { "Home Loan Interest",            "",         "-1210.5", 2 },  // the pattern ignores case
        { "Your home loan interest",       "",         "-1210.5", -1 }, // the pattern is anchored
        { "STRATA LEVY",                   "",         "-300",    3 },
        { "ATM withdrawal",                "Everyday", "-50",     5 },
        { "ATM withdrawal",                "Savings",  "-50",     -1 }, // another account
        { "BATM withdrawal",               "Everyday", "-50",     -1 },
        { "Coffee",                        "",         "-4",      -1 },
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rules.value().Match(c.description, c.account, money(c.amount)), c.rule) << c.description;
}

// Make numbers rules from one. Each faulty rule, placed second after a valid one, must therefore
// be reported as "rule 2" with its own reason.
TEST(StatementRules, FaultyRulesAreRefusedByNumber)
{
    // clang-format off
    struct Case { TStatementRule rule; const char* reason; };
    const Case cases[] = {
        { { "", "", "", TRuleSign::Any, "P", 321 },    "rule 2: it has neither a text nor a pattern" },
        { { "x", "(", "", TRuleSign::Any, "P", 321 },  "rule 2: the pattern \"(\" is not a regular expression" },
        { { "x", "", "", TRuleSign::Any, "", 321 },    "rule 2: it names no property" },
        { { "x", "", "", TRuleSign::Any, "P", 999 },   "rule 2: journal type 999 does not exist" },
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto made = TStatementRules::Make({ { "ok", "", "", TRuleSign::Any, "P", 321 }, c.rule });
        ASSERT_FALSE(made) << c.reason;
        // Only a substring is required, so the message may carry more around the reason.
        EXPECT_NE(made.error().find(c.reason), std::string::npos) << made.error();
    }
    // The parser refuses an unknown sign word, a root element other than StatementRules, and text
    // cut off inside a tag.
    EXPECT_FALSE(ParseStatementRules("<StatementRules><Rule Contains=\"x\" Property=\"P\" Type=\"321\" "
                                     "Sign=\"sideways\"/></StatementRules>"));
    EXPECT_FALSE(ParseStatementRules("<Rules/>"));
    EXPECT_FALSE(ParseStatementRules("<StatementRules><Rule"));
}

// A missing rules file loads as an empty list rather than an error. The loop at the end expects
// ParseCsvMappings to refuse these mappings: one without a name, two with the same name, one
// without an amount column, one with an unknown date order and one with a semicolon as decimal
// separator.
TEST(StatementRules, RulesAndMappingsSurviveTheirFiles)
{
    const TempFolder temp;
    // The ampersand and the quotes in the property name must come back unchanged through the XML
    // escaping on save.
    const std::vector<TStatementRule> rules = {
        { "rent", "", "", TRuleSign::In, "Unit 4 & \"Co\"", 321 },
        { "", "^loan.*", "Offset", TRuleSign::Out, "Unit 4", 802 },
    };
    ASSERT_TRUE(SaveStatementRules(temp.file("rules.xml"), rules));
    const auto rulesBack = LoadStatementRules(temp.file("rules.xml"));
    ASSERT_TRUE(rulesBack) << rulesBack.error();
    EXPECT_EQ(rulesBack.value(), rules);
    // value() is taken without a check, because an absent file is expected to load successfully
    // with no rules.
    EXPECT_TRUE(LoadStatementRules(temp.file("absent.xml")).value().empty());

    // Many fields are set away from their defaults so the round trip carries each of them through
    // the file.
    TCsvMapping comma;
    comma.Name = "Hausbank";
    comma.FieldSeparator = '\t';
    comma.DecimalSeparator = ',';
    comma.DateOrder = TDateOrder::YMD;
    comma.AmountColumn = 0;
    comma.DebitColumn = 4;
    comma.CreditColumn = 5;
    comma.ReferenceColumn = 6;
    comma.Encoding = "WINDOWS-1252";
    TCsvMapping plain;
    plain.Name = "Everyday";
    // WithCsvMapping returns a new list; here it is plain followed by comma.
    auto mappings = WithCsvMapping({ plain }, comma);
    plain.HeaderRows = 2;
    mappings = WithCsvMapping(mappings, plain); // replaces the one of the same name
    // Two entries rather than three confirm that the second call replaced Everyday instead of
    // appending it.
    ASSERT_EQ(mappings.size(), 2U);
    ASSERT_TRUE(SaveCsvMappings(temp.file("mappings.xml"), mappings));
    const auto back = LoadCsvMappings(temp.file("mappings.xml"));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), mappings);
    // The saved Everyday is the second version, the one with two header rows.
    EXPECT_EQ(FindCsvMapping(back.value(), "Everyday")->HeaderRows, 2);

    // clang-format off
    const char* faulty[] = {
        "<StatementMappings><Mapping Date=\"1\" Description=\"2\" Amount=\"3\"/></StatementMappings>",
        "<StatementMappings><Mapping Name=\"a\" Date=\"1\" Description=\"2\" Amount=\"3\"/>"
            "<Mapping Name=\"a\" Date=\"1\" Description=\"2\" Amount=\"3\"/></StatementMappings>",
        "<StatementMappings><Mapping Name=\"a\" Date=\"1\" Description=\"2\"/></StatementMappings>",
        "<StatementMappings><Mapping Name=\"a\" Date=\"1\" Description=\"2\" Amount=\"3\" DateOrder=\"DDMM\"/></StatementMappings>",
        "<StatementMappings><Mapping Name=\"a\" Date=\"1\" Description=\"2\" Amount=\"3\" Decimal=\";\"/></StatementMappings>",
    };
    // clang-format on
    for (const char* text : faulty)
        EXPECT_FALSE(ParseCsvMappings(text)) << text;
}

} // namespace
} // namespace pl::test
