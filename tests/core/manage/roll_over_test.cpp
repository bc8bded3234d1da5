#include "core/manage/property_manager.h"
#include "core/manage/roll_over.h"
#include "core/model/journal_item.h"
#include "core/store/value_encoding.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

using test::ProgramFolder;
using test::ScriptedPrompts;

TEST(RollOverPeriod, TitlesAndClosingDatesForEveryStartMonth)
{
    struct Case {
        int month;
        int year;
        const char* title;
        CivilDateTime closing;
    };
    const Case cases[] = {
        { 1, 2007, "2007", { 2007, 12, 31, 23, 59, 59, 999 } },
        { 2, 2007, "2007-2008", { 2008, 1, 31, 23, 59, 59, 999 } },
        { 3, 2007, "2007-2008", { 2008, 2, 29, 23, 59, 59, 999 } }, // leap year
        { 3, 2008, "2008-2009", { 2009, 2, 28, 23, 59, 59, 999 } },
        { 3, 2099, "2099-2100", { 2100, 2, 28, 23, 59, 59, 999 } }, // 2100 is no leap year
        { 4, 2007, "2007-2008", { 2008, 3, 31, 23, 59, 59, 999 } },
        { 5, 2007, "2007-2008", { 2008, 4, 30, 23, 59, 59, 999 } },
        { 6, 2007, "2007-2008", { 2008, 5, 31, 23, 59, 59, 999 } },
        { 7, 2006, "2006-2007", { 2007, 6, 30, 23, 59, 59, 999 } },
        { 8, 2007, "2007-2008", { 2008, 7, 31, 23, 59, 59, 999 } },
        { 9, 2007, "2007-2008", { 2008, 8, 31, 23, 59, 59, 999 } },
        { 10, 2007, "2007-2008", { 2008, 9, 30, 23, 59, 59, 999 } },
        { 11, 2007, "2007-2008", { 2008, 10, 31, 23, 59, 59, 999 } },
        { 12, 2007, "2007-2008", { 2008, 11, 30, 23, 59, 59, 999 } },
        { 0, 2007, "2007", { 2007, 12, 31, 23, 59, 59, 999 } }, // out of range reads as January
        { 13, 2007, "2007", { 2007, 12, 31, 23, 59, 59, 999 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        const TRollOverPeriod period = RollOverPeriod(c.month, c.year);
        EXPECT_EQ(period.Title, c.title);
        EXPECT_EQ(period.Date, encodeDateTime(c.closing));
        TDate start = 0;
        ASSERT_TRUE(tryEncodeDate(c.year, period.Month, 1, start));
        EXPECT_EQ(period.Start, start);
        // The next period starts right after the closing moment, as the file stores it.
        const TRollOverPeriod next = RollOverPeriod(c.month, c.year + 1);
        EXPECT_EQ(encodeDate(period.Date), encodeDate(next.Start));
    }
}

TEST(RollOverPeriod, DefaultYearIsTheYearTheCurrentPeriodStarted)
{
    struct Case {
        int month;
        int year, mon, day; // today
        int expected;
    };
    const Case cases[] = {
        { 7, 2008, 3, 15, 2007 },
        { 7, 2008, 7, 1, 2008 },
        { 7, 2008, 6, 30, 2007 },
        { 1, 2008, 1, 1, 2008 },
        { 1, 2008, 12, 31, 2008 },
        { 12, 2008, 11, 30, 2007 },
        { 12, 2008, 12, 1, 2008 },
    };
    for (const Case& c : cases) {
        TDate today = 0;
        ASSERT_TRUE(tryEncodeDate(c.year, c.mon, c.day, today));
        EXPECT_EQ(DefaultRollOverYear(c.month, today), c.expected) << c.month << " " << c.day << "/" << c.mon;
    }
}

TEST(RollOverPeriod, ClosingDatesMatchAtTheFilesPrecision)
{
    const TRollOverPeriod period = RollOverPeriod(7, 2007);
    TDate stored = 0;
    ASSERT_TRUE(tryDecodeDate(encodeDate(period.Date), stored));
    EXPECT_EQ(encodeDate(period.Date), "39630");
    EXPECT_NE(stored, period.Date);
    EXPECT_TRUE(SameClosingDate(stored, period.Date));
    EXPECT_FALSE(SameClosingDate(stored, RollOverPeriod(7, 2006).Date));
    EXPECT_FALSE(SameClosingDate(period.Date, period.Date - 1.0 / 24));
}

std::unique_ptr<TJournalItem> item(const std::string& id, TJournalItemType type, int64_t amount)
{
    return std::make_unique<TJournalItem>(id, 39000.0, type, Currency::fromUnits(amount), id, "");
}

struct RollOverFixture : ::testing::Test {
    ProgramFolder program;
    ScriptedPrompts prompts;
    std::unique_ptr<TPropertiesDAO> store = program.store("20070303140509.xml");
    std::unique_ptr<TPropertyManager> manager = open();
    TRollOverPeriod period = RollOverPeriod(7, 2007);

    std::unique_ptr<TPropertyManager> open() { return std::make_unique<TPropertyManager>(*store, prompts); }

    std::unique_ptr<TPropertyManager> reopen()
    {
        manager.reset();
        store = program.store("20070303140509.xml");
        return open();
    }

    // A rented property with a loan and journal items of the types 301, 350 and 801.
    TCalculatorData& addProperty(const std::string& title)
    {
        TCalculatorData& property = *manager->NewProperty(nullptr);
        property.SetTitle(title);
        TBudgetData& budget = property.BudgetData();
        budget.PropertyCosts().SetPurchasePrice(Currency::fromUnits(400000));
        budget.Loan().SetRate(Currency::fromUnits(7));
        budget.Rent().SetWeeklyRent(Currency::fromUnits(400));
        property.ActualData().AddJournalItem(item(title + "-a", 301, 400000), false);
        property.ActualData().AddJournalItem(item(title + "-b", 350, 120), false);
        property.ActualData().AddJournalItem(item(title + "-c", 801, 20800), false);
        return property;
    }

    TRollOverReport roll(const std::vector<int32_t>& tags, TRollOverReplace replace, bool clear = true)
    {
        return RollOver(*manager, tags, period, { clear, clear, replace }, prompts);
    }
};

std::vector<std::string> titles(const TCalculatorData& property)
{
    std::vector<std::string> out;
    for (const auto& year : property.History().HistoryYears())
        out.push_back(year->Title());
    return out;
}

TEST_F(RollOverFixture, SnapshotFirstThenTheChosenPartsAreCleared)
{
    struct Case {
        bool clearBudget;
        bool clearActuals;
        int64_t liveRent;
        size_t liveItems;
    };
    for (const Case c : { Case { false, false, 400, 3 }, Case { true, false, 0, 3 }, Case { false, true, 400, 1 },
             Case { true, true, 0, 1 } }) {
        SCOPED_TRACE(std::to_string(c.clearBudget) + std::to_string(c.clearActuals));
        TCalculatorData& property = addProperty("House");
        const TRollOverReport report
            = RollOver(*manager, { property.RuntimeTag() }, period, { c.clearBudget, c.clearActuals }, prompts);
        ASSERT_EQ(report.Count(TRollOverResult::Outcome::Rolled), 1u);
        ASSERT_EQ(property.History().HistoryYears().size(), 1u);
        const THistoryYear& year = *property.History().HistoryYears()[0];
        EXPECT_EQ(year.Title(), "2007-2008");
        EXPECT_EQ(year.Date(), period.Date);
        EXPECT_EQ(year.ID(), report.Properties[0].NewYearID);
        EXPECT_EQ(year.BudgetData().Rent().WeeklyRent(), Currency::fromUnits(400));
        EXPECT_EQ(year.ActualData().JournalItems().size(), 3u);

        EXPECT_EQ(property.BudgetData().Rent().WeeklyRent(), Currency::fromUnits(c.liveRent));
        EXPECT_EQ(property.BudgetData().PropertyCosts().PurchasePrice(), Currency::fromUnits(400000));
        EXPECT_EQ(property.BudgetData().Loan().Rate(), Currency::fromUnits(7));
        ASSERT_EQ(property.ActualData().JournalItems().size(), c.liveItems);
        EXPECT_EQ(property.ActualData().JournalItems()[0]->ItemType(), 301);
        EXPECT_EQ(report.Properties[0].JournalItemsKept, c.liveItems);
        EXPECT_EQ(report.Properties[0].JournalItemsRemoved, 3 - c.liveItems);
        EXPECT_EQ(property.BudgetData().BudgetYear(), 1);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RollOverFixture, ASecondRollOverOfTheYearAsksOnceAndNoKeepsTheFirstSnapshot)
{
    TCalculatorData& a = addProperty("A");
    TCalculatorData& b = addProperty("B");
    TCalculatorData& c = addProperty("C");
    ASSERT_EQ(
        roll({ a.RuntimeTag(), b.RuntimeTag() }, TRollOverReplace::Ask).Count(TRollOverResult::Outcome::Rolled), 2u);

    struct Case {
        bool answer;
        const char* count;
        size_t rolled;
        int64_t snapshotRentOfA;
    };
    // No: A and B keep the snapshot with the rent; C, new to the year, is rolled over.
    // Yes: all three are rolled over again, their snapshots now hold the cleared budget.
    for (const Case k : { Case { false, "2 properties", 1, 400 }, Case { true, "3 properties", 3, 0 } }) {
        prompts.shown.clear();
        prompts.confirmAnswers = { k.answer };
        const TRollOverReport report = roll({ a.RuntimeTag(), b.RuntimeTag(), c.RuntimeTag() }, TRollOverReplace::Ask);
        ASSERT_EQ(prompts.texts().size(), 1u);
        EXPECT_EQ(prompts.texts()[0],
            "History year '2007-2008' already exists for " + std::string(k.count) + ".\r\rReplace it?");
        EXPECT_EQ(report.Count(TRollOverResult::Outcome::Rolled), k.rolled);
        EXPECT_EQ(report.Properties[0].Reason, k.answer ? "" : "exists");
        ASSERT_EQ(a.History().HistoryYears().size(), 1u);
        EXPECT_EQ(
            a.History().HistoryYears()[0]->BudgetData().Rent().WeeklyRent(), Currency::fromUnits(k.snapshotRentOfA));
        EXPECT_EQ(c.History().HistoryYears().size(), 1u);
    }
}

TEST_F(RollOverFixture, TheYearIsFoundAgainAfterASaveAndLoad)
{
    int32_t tag = addProperty("House").RuntimeTag();
    ASSERT_EQ(roll({ tag }, TRollOverReplace::Ask, false).Count(TRollOverResult::Outcome::Rolled), 1u);
    const std::string first = manager->PropertyList()[0]->History().HistoryYears()[0]->ID();
    ASSERT_TRUE(manager->SavePortfolio());
    manager = reopen();
    TCalculatorData& loaded = *manager->PropertyList()[0];
    EXPECT_NE(loaded.History().HistoryYears()[0]->Date(), period.Date);

    const TRollOverReport skipped = roll({ loaded.RuntimeTag() }, TRollOverReplace::Skip);
    EXPECT_EQ(skipped.Properties[0].Reason, "exists");
    const TRollOverReport replaced = roll({ loaded.RuntimeTag() }, TRollOverReplace::Replace);
    EXPECT_EQ(replaced.Properties[0].ReplacedYearID, first);
    EXPECT_EQ(titles(loaded), std::vector<std::string> { "2007-2008" });
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RollOverFixture, ASameTitleOfAnotherDateAndAnEarlierYearAreChecked)
{
    TCalculatorData& house = addProperty("House");
    // The start month changed from July to April since 2007-2008 was closed.
    (void)RollOverProperty(house, "2007-2008", RollOverPeriod(7, 2007).Date, false, false);
    (void)RollOverProperty(house, "2008-2009", RollOverPeriod(7, 2008).Date, false, false);
    period = RollOverPeriod(4, 2007);

    prompts.confirmAnswers = { true, true };
    const TRollOverReport report = roll({ house.RuntimeTag() }, TRollOverReplace::Ask, false);
    EXPECT_EQ(prompts.texts(),
        std::vector<std::string> { "History year '2007-2008' already exists for 1 property.\r\rReplace it?" });
    EXPECT_EQ(titles(house), (std::vector<std::string> { "2007-2008", "2008-2009" }));
    EXPECT_EQ(house.History().HistoryYears()[0]->Date(), period.Date);
    EXPECT_FALSE(report.Properties[0].ReplacedYearID.empty());

    // 2006-2007 comes before both: it is left out unless the renumbering is accepted.
    period = RollOverPeriod(7, 2006);
    prompts.shown.clear();
    prompts.confirmAnswers = { false };
    EXPECT_EQ(roll({ house.RuntimeTag() }, TRollOverReplace::Ask).Properties[0].Reason, "earlier");
    EXPECT_EQ(prompts.texts().size(), 1u);
    EXPECT_EQ(titles(house).size(), 2u);
    EXPECT_EQ(roll({ house.RuntimeTag() }, TRollOverReplace::Skip).Properties[0].Reason, "earlier");
    EXPECT_EQ(roll({ house.RuntimeTag() }, TRollOverReplace::Replace).Count(TRollOverResult::Outcome::Rolled), 1u);
    EXPECT_EQ(titles(house), (std::vector<std::string> { "2006-2007", "2007-2008", "2008-2009" }));
}

TEST_F(RollOverFixture, WhatIfRollsOverTheBudgetModeFiguresAndClearsBothModes)
{
    TCalculatorData& house = addProperty("House");
    house.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    house.BudgetData().Rent().SetWeeklyRent(Currency::fromUnits(650));
    house.BudgetData().PropertyCosts().SetPurchasePrice(Currency::fromUnits(500000));

    ASSERT_EQ(roll({ house.RuntimeTag() }, TRollOverReplace::Ask).Count(TRollOverResult::Outcome::Rolled), 1u);
    const THistoryYear& year = *house.History().HistoryYears()[0];
    EXPECT_EQ(year.BudgetData().Rent().WeeklyRent(), Currency::fromUnits(400));
    EXPECT_EQ(house.WhatIfMode(), TCalculatorData::ModeWhatIf);
    EXPECT_EQ(house.BudgetData().Rent().WeeklyRent(), Currency());
    EXPECT_EQ(house.BudgetData().PropertyCosts().PurchasePrice(), Currency::fromUnits(500000));
    EXPECT_EQ(house.BaseBudget().Rent().WeeklyRent(), Currency());
    EXPECT_EQ(house.BaseBudget().PropertyCosts().PurchasePrice(), Currency::fromUnits(400000));

    // The cleared Budget-mode figures are what a save writes.
    ASSERT_TRUE(manager->SavePortfolio());
    manager = reopen();
    EXPECT_EQ(manager->PropertyList()[0]->BudgetData().Rent().WeeklyRent(), Currency());
    EXPECT_EQ(manager->PropertyList()[0]->BudgetData().BudgetYear(), 1);
    EXPECT_EQ(manager->PropertyList()[0]->History().HistoryYears()[0]->BudgetData().Rent().WeeklyRent(),
        Currency::fromUnits(400));
}

TEST_F(RollOverFixture, PropertiesAreRolledInTheOrderGivenAndOthersUntouched)
{
    TCalculatorData& a = addProperty("A");
    TCalculatorData& b = addProperty("B");
    TCalculatorData& c = addProperty("C");
    const TRollOverReport report = roll({ c.RuntimeTag(), a.RuntimeTag(), 99999 }, TRollOverReplace::Ask);
    ASSERT_EQ(report.Properties.size(), 2u);
    EXPECT_EQ(report.Properties[0].Title, "C");
    EXPECT_EQ(report.Properties[1].Title, "A");
    EXPECT_TRUE(b.History().HistoryYears().empty());
    EXPECT_EQ(b.BudgetData().Rent().WeeklyRent(), Currency::fromUnits(400));
    EXPECT_EQ(b.ActualData().JournalItems().size(), 3u);
    EXPECT_TRUE(report.FailureText().empty());
    EXPECT_EQ(report.SummaryText(), "Closed " + report.Period.Title + " for 'C' and 'A'.");
}

TEST(RollOverReport, TheSummarySaysWhatWasClosedAndWhatWasLeft)
{
    using O = TRollOverResult::Outcome;
    const auto report = [](std::vector<std::pair<const char*, O>> properties) {
        TRollOverReport made;
        made.Period.Title = "2025-2026";
        for (const auto& [title, outcome] : properties) {
            TRollOverResult result;
            result.Title = title;
            result.Result = outcome;
            made.Properties.push_back(result);
        }
        return made.SummaryText();
    };
    EXPECT_EQ(report({}), "Nothing was rolled over.");
    EXPECT_EQ(report({ { "A", O::Rolled } }), "Closed 2025-2026 for 'A'.");
    EXPECT_EQ(report({ { "A", O::Rolled }, { "B", O::Failed }, { "C", O::Rolled }, { "D", O::Rolled } }),
        "Closed 2025-2026 for 'A', 'C' and 'D'.");
    EXPECT_EQ(report({ { "A", O::Skipped }, { "B", O::Rolled } }), "Closed 2025-2026 for 'B'. Left as they were: 'A'.");
    EXPECT_EQ(report({ { "A", O::Skipped } }), "Nothing was rolled over. Left as they were: 'A'.");
}

TEST_F(RollOverFixture, RemoveYearFreesExactlyThatYear)
{
    TCalculatorData& house = addProperty("House");
    (void)RollOverProperty(house, "2005-2006", RollOverPeriod(7, 2005).Date, false, false);
    (void)RollOverProperty(house, "2006-2007", RollOverPeriod(7, 2006).Date, false, false);
    const std::string id = house.History().HistoryYears()[1]->ID();
    int changes = 0;
    house.SetOnHistoryChange([&](TBaseObject*) { ++changes; });
    EXPECT_TRUE(house.History().RemoveYear(id));
    EXPECT_FALSE(house.History().RemoveYear(id));
    EXPECT_EQ(titles(house), std::vector<std::string> { "2005-2006" });
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace pl
