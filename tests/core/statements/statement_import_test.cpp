// The import of statement lines into the journals: proposals, duplicates across
// statements and runs, splits, and an import that is whole or nothing.
#include "core/model/calculator_data.h"
#include "core/statements/statement_files.h"
#include "core/statements/statement_import.h"
#include "support/change_counter.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "statement_test_values.h"

namespace pl::test {
namespace {

// A load or build error fails the test with its message.
TStatementRules fixtureRules()
{
    const auto loaded = LoadStatementRules(fixturePath("statements", "rules.xml"));
    EXPECT_TRUE(loaded) << loaded.error();
    auto made = TStatementRules::Make(loaded.value());
    EXPECT_TRUE(made) << made.error();
    return made.value();
}

// Amount column 0 with debit in column 3 and credit in column 4, as the overlap CSV fixtures are
// read.
TCsvMapping debitCredit()
{
    TCsvMapping mapping;
    mapping.AmountColumn = 0;
    mapping.DebitColumn = 3;
    mapping.CreditColumn = 4;
    return mapping;
}

// A read error fails the test and yields an empty statement, so later checks fail on sizes instead
// of crashing.
TStatement readFixture(const std::string& name, const TCsvMapping* mapping = nullptr)
{
    auto read = ReadStatement(fixturePath("statements", name), mapping);
    EXPECT_TRUE(read) << read.error();
    return read ? read.value() : TStatement();
}

// Owns the properties and keeps a parallel list of raw pointers, the form ApplyStatementLines
// takes; each object sits behind its own unique_ptr, so the pointers stay valid while the
// portfolio lives.
struct TPortfolio {
    std::vector<std::unique_ptr<TCalculatorData>> Owned;
    std::vector<TCalculatorData*> Properties;

    explicit TPortfolio(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles) {
            Owned.push_back(std::make_unique<TCalculatorData>(std::filesystem::path()));
            Owned.back()->SetTitle(title);
            Properties.push_back(Owned.back().get());
        }
    }
};

TEST(StatementImport, ProposesByRulesAndAppliesWithTheJournalSigns)
{
    TPortfolio portfolio { "Worked example", "Defaults only" };
    TImportedLines record;
    // The record is empty, so none of the four lines is a duplicate.
    auto review = ReviewStatement(readFixture("bank_and_investment.qfx"), fixtureRules(), record);
    ASSERT_EQ(review.size(), 4U);
    // clang-format off
    struct Expected { const char* property; TJournalItemType type; int rule; bool chosen; };
    // Three lines match rules 0, 1 and 2 and are chosen; the last matches none, so it has no
    // property or type and is not chosen.
    const Expected expected[] = {
        { "Worked example", 321, 0,  true },
        { "Worked example", 905, 1,  true },
        { "Worked example", 802, 2,  true },
        { "",               0,   -1, false },
    };
    // clang-format on
    for (size_t k = 0; k < review.size(); ++k) {
        ASSERT_EQ(review[k].Items.size(), 1U);
        EXPECT_EQ(review[k].Items[0].Property, expected[k].property) << k;
        EXPECT_EQ(review[k].Items[0].Type, expected[k].type) << k;
        EXPECT_EQ(review[k].Items[0].Rule, expected[k].rule) << k;
        EXPECT_EQ(review[k].Chosen, expected[k].chosen) << k;
    }
    // The coffee is assigned by hand and split between two types.
    review[3].Items[0].Property = "Defaults only";
    review[3].Items[0].Type = 909;
    // Item 0 keeps -60 and the remaining -4 moves to a new item 1.
    ASSERT_TRUE(SplitReviewItem(review[3], 0, money("-60")));
    review[3].Items[1].Type = 910;
    EXPECT_FALSE(SplitReviewItem(review[3], 0, money("-60"))); // the whole item
    // An item index past the end is refused.
    EXPECT_FALSE(SplitReviewItem(review[3], 5, money("-1")));
    review[3].Chosen = true;

    // Totals group the chosen items by property and type in journal signs, so the -60 spent counts
    // as 60, and Defaults only sorts first.
    const auto totals = ImportTotals(review);
    ASSERT_EQ(totals.size(), 5U);
    EXPECT_EQ(totals[0].Property, "Defaults only");
    EXPECT_EQ(totals[0].Type, 909);
    EXPECT_EQ(totals[0].Amount, money("60"));
    EXPECT_EQ(totals[1].Amount, money("4"));
    EXPECT_EQ(totals[2].Type, 321);
    EXPECT_EQ(totals[2].Amount, money("1850"));

    // Counts change notifications on the first property's actuals.
    const ChangeCounter changes(portfolio.Owned[0]->ActualData());
    const auto applied = ApplyStatementLines(review, portfolio.Properties, record);
    ASSERT_TRUE(applied) << applied.error();
    // Four lines gave five items because of the split.
    EXPECT_EQ(applied.value().Lines, 4);
    EXPECT_EQ(applied.value().Items, 5);
    EXPECT_EQ(changes.count, 1); // one notification for the whole import
    const TActualData& worked = portfolio.Owned[0]->ActualData();
    EXPECT_EQ(worked.TotalOfType(321), money("1850"));
    EXPECT_EQ(worked.TotalOfType(905), money("412.35"));
    EXPECT_EQ(worked.TotalOfType(802), money("1210.5"));
    ASSERT_EQ(worked.JournalItems().size(), 3U);
    // The journal item takes the line's description and date as read.
    EXPECT_EQ(worked.JournalItems()[0]->Descritpion(), "HARBOUR REALTY RENT (Unit 4 rent January)");
    EXPECT_EQ(worked.JournalItems()[0]->Date(), review[0].Line.Date);
    EXPECT_EQ(portfolio.Owned[1]->ActualData().TotalOfType(910), money("4"));
    // Each applied line enters the record, which later reviews use to mark duplicates.
    EXPECT_EQ(record.Count(), 4U);

    // The hand-made choice, kept as a rule, proposes the same line next time.
    const TStatementRule kept = RuleFromReviewItem(review[3], 0);
    // The rule keeps the description in lower case, and its sign is Out because the amount was
    // negative.
    EXPECT_EQ(kept.Contains, "coffee club");
    EXPECT_EQ(kept.Sign, TRuleSign::Out);
    const auto withKept = TStatementRules::Make({ kept });
    ASSERT_TRUE(withKept);
    // Matching ignores case and the size of the amount: a -9 line on the same account matches rule
    // 0.
    EXPECT_EQ(withKept.value().Match("Coffee Club", review[3].Line.Account, money("-9")), 0);
}

TEST(StatementImport, QifSplitsBecomeOneItemEach)
{
    const auto rules = TStatementRules::Make({
        { "harbour", "", "", TRuleSign::Any, "Unit 4", 321 },
        { "agent fees", "", "", TRuleSign::Any, "Unit 4", 902 },
    });
    ASSERT_TRUE(rules) << rules.error();
    // The first QIF line has two parts, and each part becomes its own item.
    const auto review = ReviewStatement(readFixture("splits.qif"), rules.value(), TImportedLines());
    ASSERT_EQ(review[0].Items.size(), 2U);
    EXPECT_EQ(review[0].Items[0].Type, 321); // the part's category matches no rule: the line's own
    EXPECT_EQ(review[0].Items[1].Type, 902);
    // Balanced holds because the items add up to the line: 1,850 - 200 = 1,650.
    EXPECT_TRUE(review[0].Balanced());
    TPortfolio portfolio { "Unit 4" };
    TImportedLines record;
    ASSERT_TRUE(ApplyStatementLines(review, portfolio.Properties, record));
    EXPECT_EQ(portfolio.Owned[0]->ActualData().TotalOfType(321), money("1850"));
    // The -200 part lands as 200 under type 902, the journal sign making the money paid out
    // positive.
    EXPECT_EQ(portfolio.Owned[0]->ActualData().TotalOfType(902), money("200"));
}

TEST(StatementImport, OverlappingStatementsImportOnlyTheNewLines)
{
    const auto rules = TStatementRules::Make({
        { "fee", "", "", TRuleSign::Any, "Unit 4", 910 },
        { "strata", "", "", TRuleSign::Any, "Unit 4", 904 },
        { "rent", "", "", TRuleSign::Any, "Unit 4", 321 },
        { "insurance", "", "", TRuleSign::Any, "Unit 4", 908 },
    });
    ASSERT_TRUE(rules);
    const TCsvMapping mapping = debitCredit();
    const TempFolder temp;
    // The record file is named after the portfolio path, and loading it must succeed before
    // anything has been saved there.
    const std::string recordFile = TImportedLines::FileFor(temp.file("portfolio.xml"));
    TPortfolio portfolio { "Unit 4" };
    {
        auto record = TImportedLines::Load(recordFile);
        ASSERT_TRUE(record);
        const auto review = ReviewStatement(readFixture("overlap_first.csv", &mapping), rules.value(), record.value());
        ASSERT_TRUE(ApplyStatementLines(review, portfolio.Properties, record.value()));
        ASSERT_TRUE(record.value().Save(recordFile));
    }
    // Another run reads the record back: of the second statement, the two fees and the
    // rent seen before are duplicates; the insurance and a third fee on the same day are new.
    auto record = TImportedLines::Load(recordFile);
    ASSERT_TRUE(record) << record.error();
    auto review = ReviewStatement(readFixture("overlap_second.csv", &mapping), rules.value(), record.value());
    std::vector<bool> duplicates;
    for (const TReviewLine& line : review)
        duplicates.push_back(line.Duplicate);
    EXPECT_EQ(duplicates, (std::vector<bool> { true, true, true, false, false }));
    ASSERT_TRUE(ApplyStatementLines(review, portfolio.Properties, record.value()));
    const TActualData& journal = portfolio.Owned[0]->ActualData();
    // Across both runs every distinct line is counted once in the totals.
    EXPECT_EQ(journal.TotalOfType(910), money("15"));
    EXPECT_EQ(journal.TotalOfType(321), money("1850"));
    EXPECT_EQ(journal.TotalOfType(908), money("640.10"));
    EXPECT_EQ(journal.TotalOfType(904), money("300"));

    // A line given twice by its bank ID in one statement is one line.
    TStatement twice;
    // The two lines differ only in source line and share bank ID X1, so within one review the
    // second is marked as a duplicate of the first.
    twice.Lines.push_back({ 46000, money("-5"), "Fee", "X1", "", 1, {}, false, {} });
    twice.Lines.push_back({ 46000, money("-5"), "Fee", "X1", "", 2, {}, false, {} });
    const auto reviewTwice = ReviewStatement(twice, rules.value(), TImportedLines());
    EXPECT_FALSE(reviewTwice[0].Duplicate);
    EXPECT_TRUE(reviewTwice[1].Duplicate);

    // A broken record is refused, not read as empty.
    EXPECT_FALSE(TImportedLines::Parse("something else\nid x|y\n"));
    // A right header followed by an entry that is not a record is refused too.
    EXPECT_FALSE(TImportedLines::Parse("Imported statement lines 1\nbogus\n"));
}

TEST(StatementImport, ARefusedImportLeavesEveryJournalAlone)
{
    TPortfolio portfolio { "Worked example" };
    TImportedLines record;
    // One good review is shared by every case, and each case spoils only a copy.
    auto review = ReviewStatement(readFixture("bank_and_investment.qfx"), fixtureRules(), record);
    // A malformed file gives no lines at all.
    const TempFolder temp;
    const std::string broken = temp.file("broken.qif");
    {
        std::string text = readFile(fixturePath("statements", "splits.qif"));
        text.replace(text.find("T-412.35"), 8, "T-41,2.x");
        std::ofstream(broken) << text;
    }
    const auto read = ReadStatement(broken, nullptr);
    ASSERT_FALSE(read);
    // The read fails as a whole and names the line and the text.
    EXPECT_NE(read.error().find("line 17: \"-41,2.x\" is not an amount"), std::string::npos) << read.error();

    // clang-format off
    struct Case { const char* reason; void (*spoil)(std::vector<TReviewLine>&); };
    // Each case spoils one field; the message names the source line of the statement line at
    // fault.
    const Case cases[] = {
        { "line 47: the portfolio has no property \"Elsewhere\"",
          [](std::vector<TReviewLine>& r) { r[1].Items[0].Property = "Elsewhere"; } },
        { "line 61: the line has no property or no journal type",
          [](std::vector<TReviewLine>& r) { r[3].Chosen = true; } },
        { "line 54: its items do not add up",
          [](std::vector<TReviewLine>& r) { r[2].Items[0].Amount = Currency(); } },
        { "line 39: the line was imported before",
          [](std::vector<TReviewLine>& r) { r[0].Duplicate = true; } },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<TReviewLine> spoilt = review;
        c.spoil(spoilt);
        // Apply checks every line before writing, so each failing case leaves the journals and the
        // record untouched.
        const auto applied = ApplyStatementLines(spoilt, portfolio.Properties, record);
        ASSERT_FALSE(applied) << c.reason;
        EXPECT_NE(applied.error().find(c.reason), std::string::npos) << applied.error();
        EXPECT_TRUE(portfolio.Owned[0]->ActualData().JournalItems().empty());
        EXPECT_EQ(record.Count(), 0U);
    }
}

} // namespace
} // namespace pl::test
