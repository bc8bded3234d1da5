/*
 * Tests currency conversion and the currency and contacts managers. ConvertCurrency and
 * DisplayAmount are checked as pure functions with worked values; TCurrencyManager is built with
 * no store for list behaviour, and with a TCurrencyDAO for the shipped list and a save-and-reload
 * round trip. TContactsManager is checked against a hand-written contacts file, reopened after
 * saving to see what reached disk. Prompts during deletion are answered by ScriptedPrompts, whose
 * recorded texts show which message was shown.
 */
#include "core/calc/currency_conversion.h"
#include "core/manage/contacts_manager.h"
#include "core/manage/currency_manager.h"
#include "core/store/contacts_dao.h"
#include "core/store/currency_dao.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pl {
namespace {

using test::ScriptedPrompts;
using test::TempFolder;

std::unique_ptr<TCurrencyItem> currency(const std::string& id, const std::string& country, Currency rate)
{
    auto item = std::make_unique<TCurrencyItem>();
    item->SetID(id);
    item->SetCountry(country);
    item->SetRate(rate);
    return item;
}

std::vector<std::string> countries(const TCurrencyManager& manager)
{
    std::vector<std::string> names;
    // Reads Currencies() in stored order, so comparisons of this list also check sorting.
    for (const auto& item : manager.Currencies())
        names.push_back(item->Country());
    return names;
}

TEST(CurrencyConversion, DividesByTheSourceRateAndMultipliesByTheTarget)
{
    struct Case {
        Currency amount, from, to, shown;
    };
    // Each case is amount ÷ from × to, rounded to four places: 100 ÷ 3 is 33.3333, 200 ÷ 3 is
    // 66.6667 and −50 ÷ 2 × 1.5 is −37.5.
    const Case cases[] = {
        { 100_cur, 1_cur, 0.75_cur, 75_cur },
        { 75_cur, 0.75_cur, 1_cur, 100_cur },
        { 100_cur, 3_cur, 1_cur, 33.3333_cur },
        { 200_cur, 3_cur, 1_cur, 66.6667_cur },
        { -50_cur, 2_cur, 1.5_cur, -37.5_cur },
        // A rate of 0 is taken as 1 rather than dividing by zero.
        { 100_cur, 0_cur, 0_cur, 100_cur },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertCurrency(c.amount, c.from, c.to), c.shown) << ld(c.amount) << " " << ld(c.from);
}

TEST(CurrencyConversion, DisplayAmountRoundsOnceAfterConvertingAndDividing)
{
    struct Case {
        Currency amount, base, display;
        int32_t periods;
        Currency shown;
    };
    // Each case is amount ÷ base × display ÷ periods: 20800 ÷ 12 is 1733.3333 and 20800 × 2 ÷ 52
    // is 800.
    const Case cases[] = {
        { 20800_cur, 1_cur, 1_cur, 12, 1733.3333_cur },
        { 20800_cur, 1_cur, 2_cur, 52, 800_cur },
        // Converting first (33.3333) and dividing by 2 would give 16.6667 ÷ … in two
        // roundings; one rounding of 100 / 3 / 2 gives 16.6667 too, but 1 / 3 × 1 / 52
        // rounded twice is 0.0064 and once 0.0064; the pair below differs.
        // Rounded after converting (0.3333) and again after dividing this would be 0.1666.
        { 1_cur, 3_cur, 1_cur, 2, 0.1667_cur },
        { 10_cur, 0.7_cur, 1_cur, 26, 0.5495_cur },
        { -520_cur, 1_cur, 1_cur, 52, -10_cur },
        // A rate of 0 counts as 1; no periods show nothing.
        { 100_cur, 0_cur, 0_cur, 1, 100_cur },
        { 100_cur, 1_cur, 1_cur, 0, 0_cur },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayAmount(c.amount, c.base, c.display, c.periods), c.shown) << ld(c.amount) << " " << c.periods;
}

TEST(CurrencyManager, FindsConvertsAndFallsBackToTheDefault)
{
    // Built on no store, so only the currencies added here and the default are known.
    TCurrencyManager manager(nullptr);
    manager.AddCurrency(currency("{ONE}", "Homeland", 1_cur));
    manager.AddCurrency(currency("{SEVENTYFIVE}", "Elsewhere", 0.75_cur));

    const TCurrencyItem& fallback = manager.FindCurrency("");
    // An empty ID, like an unknown one below, returns the manager's own default item, the same
    // object each time.
    EXPECT_EQ(&fallback, &manager.DefaultCurrency());
    EXPECT_EQ(fallback.ID(), "");
    EXPECT_EQ(fallback.CurrencySymbol(), "$");
    EXPECT_EQ(fallback.Country(), "Default");
    EXPECT_EQ(fallback.Rate(), 1_cur);
    EXPECT_EQ(&manager.FindCurrency("{gone}"), &manager.DefaultCurrency());
    EXPECT_EQ(manager.FindCurrency("{SEVENTYFIVE}").Country(), "Elsewhere");

    // 100 from rate 1 to rate 0.75 gives 75, as ConvertCurrency does above.
    EXPECT_EQ(manager.Convert(100_cur, "{ONE}", "{SEVENTYFIVE}"), 75_cur);
    EXPECT_EQ(manager.Convert(100_cur, "", ""), 100_cur);
    // An unknown currency leaves figures unconverted rather than failing.
    EXPECT_EQ(manager.Convert(100_cur, "{gone}", "{ONE}"), 100_cur);
}

TEST(CurrencyManager, KeepsTheListSortedByCountry)
{
    TCurrencyManager manager(nullptr);
    manager.AddCurrency(currency("{1}", "Zambia", 1_cur));
    manager.AddCurrency(currency("{2}", "Australia", 1_cur));
    // AddCurrency returns the stored item, and that address is the one later found in the name
    // list.
    TCurrencyItem& middle = manager.AddCurrency(currency("{3}", "New Zealand", 1_cur));
    EXPECT_EQ(middle.ID(), "{3}");
    // Ordinal order: upper-case letters before lower-case ones.
    manager.AddCurrency(currency("{4}", "aruba", 1_cur));
    EXPECT_EQ(countries(manager), (std::vector<std::string> { "Australia", "New Zealand", "Zambia", "aruba" }));

    // The stale entry shows that FillCurrencyNames clears the list before filling it.
    TCurrencyManager::TCurrencyNames names { { "stale", nullptr } };
    manager.FillCurrencyNames(names);
    ASSERT_EQ(names.size(), 4u);
    // Names follow the sorted list, so index 1 is the second country and points to the stored
    // item.
    EXPECT_EQ(names[1].first, "New Zealand");
    EXPECT_EQ(names[1].second, &middle);
}

TEST(CurrencyManager, RefusesASecondCurrencyForACountry)
{
    TCurrencyManager manager(nullptr);
    manager.AddCurrency(currency("{1}", "Japan", 1_cur));
    TCurrencyItem typed;
    typed.SetCountry("JAPAN");
    // The country comparison ignores case, so JAPAN clashes with Japan, while a longer name does
    // not.
    const Status status = manager.CheckNewCurrency(typed);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error(), "A currency for JAPAN already exists");
    typed.SetCountry("Japan Islands");
    EXPECT_TRUE(manager.CheckNewCurrency(typed));
    // An edited currency is not compared with itself.
    EXPECT_TRUE(manager.CheckNewCurrency(*manager.Currencies()[0]));
}

TEST(CurrencyManager, RateTextFallsBackToOne)
{
    TCurrencyItem item;
    // Text that does not read as a positive number gives 1; a comma is read as a decimal point and
    // surrounding spaces are ignored.
    const std::pair<const char*, Currency> cases[] = {
        { "0.75", 0.75_cur },
        { "1,5", 1.5_cur },
        { "abc", 1_cur },
        { "", 1_cur },
        { "0", 1_cur },
        { " 2 ", 2_cur },
    };
    for (const auto& [text, rate] : cases) {
        // The rate is reset to 9 each time so a fallback to 1 cannot be mistaken for a value left
        // from the last case.
        item.SetRate(9_cur);
        SetRateText(item, text);
        EXPECT_EQ(item.Rate(), rate) << text;
    }
}

TEST(CurrencyManager, DeletesOnlyCurrenciesNotInUse)
{
    TCurrencyManager manager(nullptr);
    TCurrencyItem& shown = manager.AddCurrency(currency("{SHOWN}", "Shown", 2_cur));
    TCurrencyItem& spare = manager.AddCurrency(currency("{SPARE}", "Spare", 3_cur));
    ScriptedPrompts prompts;

    // The second argument lists the currency IDs in use; a match refuses with a message and
    // without asking.
    EXPECT_FALSE(manager.DeleteCurrency(shown, { "", "{SHOWN}" }, prompts));
    EXPECT_EQ(prompts.texts().back(), "This currency is currently in use and cannot be deleted");
    // The first confirmation is declined, so the first delete of the spare fails and the second,
    // answered yes, succeeds.
    prompts.confirmAnswers = { false, true };
    EXPECT_FALSE(manager.DeleteCurrency(spare, { "{SHOWN}" }, prompts));
    EXPECT_EQ(prompts.texts().back(), "Are you sure you want to delete this currency?");
    EXPECT_EQ(manager.Currencies().size(), 2u);
    EXPECT_TRUE(manager.DeleteCurrency(spare, { "{SHOWN}" }, prompts));
    EXPECT_EQ(countries(manager), (std::vector<std::string> { "Shown" }));
}

TEST(CurrencyManager, TheShippedListHasTheCurrencyOfEachCommonTerritory)
{
    TCurrencyDAO shipped(std::string(PL_SHIPPED_DIR) + "/conf/Currency.xml");
    ASSERT_TRUE(shipped.OpenStatus()) << shipped.OpenStatus().error();
    const TCurrencyManager currencies(&shipped);
    ASSERT_GE(currencies.Currencies().size(), 15u);
    for (const auto& item : currencies.Currencies()) {
        // Every shipped rate is 1 and every shipped item has a symbol.
        EXPECT_EQ(item->Rate(), Currency::fromUnits(1)) << item->Country();
        EXPECT_FALSE(item->CurrencySymbol().empty()) << item->Country();
    }
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        { "AU", "{AUD}" }, { "nz", "{NZD}" }, { "DE", "{EUR}" }, { "IE", "{EUR}" }, { "LI", "{CHF}" },
        { "GB", "{GBP}" }, { "US", "{USD}" },
        { "XX", "" },    // no currency shipped for it
        { "AUS", "" }, { "A", "" }, { "", "" },
        { "E ", "" },    // not a code, though the text of the list holds it
    };
    // clang-format on
    for (const auto& [territory, id] : cases) {
        // Territories are two-letter codes matched without regard to case; other lengths, padded
        // text and codes with no shipped currency give an empty ID.
        EXPECT_EQ(LocalCurrencyID(currencies, territory), id) << territory;
        if (*id) {
            // Each ID returned is one the manager finds, not the default item.
            EXPECT_EQ(currencies.FindCurrency(id).ID(), id) << territory;
        }
    }
    // A currency not in the list is never preferred.
    const TCurrencyManager none(nullptr);
    // With an empty list even a known territory gives no ID.
    EXPECT_EQ(LocalCurrencyID(none, "AU"), "");
}

TEST(CurrencyManager, LoadsAndSavesTheCurrencyFile)
{
    TempFolder temp;
    const std::string file = temp.file("conf/Currency.xml");
    {
        TCurrencyDAO store(file);
        TCurrencyManager manager(&store);
        EXPECT_TRUE(manager.Currencies().empty());
        manager.AddCurrency(currency("{B}", "Brazil", 4_cur));
        manager.AddCurrency(currency("{A}", "Austria", 0.5_cur));
        // Saving inside the block and reopening with a fresh DAO checks that the file, not memory,
        // holds the list.
        ASSERT_TRUE(manager.SaveCurrencies());
    }
    TCurrencyDAO store(file);
    TCurrencyManager manager(&store);
    // Read back in country order with the rates intact.
    EXPECT_EQ(countries(manager), (std::vector<std::string> { "Austria", "Brazil" }));
    EXPECT_EQ(manager.FindCurrency("{A}").Rate(), 0.5_cur);
}

std::unique_ptr<TCompany> company(const std::string& name)
{
    auto item = std::make_unique<TCompany>();
    item->SetCompanyName(name);
    return item;
}

TEST(ContactsManager, AddingSortsAndSavesOnlyThatBook)
{
    TempFolder temp;
    const std::string file = temp.file("conf/Contacts.xml");
    // The conf folder is created first so the file can be written into it.
    std::filesystem::create_directories(temp.file("conf"));
    // The agents are out of order and the solicitor's name holds an escaped ampersand, read back
    // as Law & Co.
    test::writeFile(file,
        "<root><Agents><Agent0><CompanyName value=\"Zed Realty\"/></Agent0>"
        "<Agent1><CompanyName value=\"Acme Agents\"/></Agent1></Agents>"
        "<Solicitors><Solicitor0><CompanyName value=\"Law &amp; Co\"/></Solicitor0></Solicitors>"
        "</root>");
    {
        TContactsDAO store(file);
        TContactsManager manager(&store);
        // File order until something is added.
        TContactsManager::TCompanyNames names;
        manager.FillNames(cbAgents, names);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].first, "Zed Realty");
        EXPECT_EQ(names[0].second, manager.Agents()[0].get());
        EXPECT_EQ(manager.Solicitors().size(), 1u);
        EXPECT_TRUE(manager.Financiers().empty());

        // Adding sorts the agents book, as the names filled after it show.
        ASSERT_TRUE(manager.AddCompany(cbAgents, company("Metro Homes")));
        manager.FillNames(cbAgents, names);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0].first, "Acme Agents");
        EXPECT_EQ(names[1].first, "Metro Homes");
        EXPECT_EQ(names[2].first, "Zed Realty");

        // A change that was not saved stays out of the file when another book saves.
        manager.Solicitors()[0]->SetCompanyName("Unsaved");
        // The reread solicitor below keeps its file name, so adding a financier wrote that book
        // and not this rename.
        ASSERT_TRUE(manager.AddCompany(cbFinanciers, company("First Bank")));
    }
    TContactsDAO store(file);
    TContactsManager manager(&store);
    ASSERT_EQ(manager.Agents().size(), 3u);
    // The earlier add left the agents book saved in sorted order.
    EXPECT_EQ(manager.Agents()[0]->CompanyName(), "Acme Agents");
    EXPECT_EQ(manager.Solicitors()[0]->CompanyName(), "Law & Co");
    ASSERT_EQ(manager.Financiers().size(), 1u);
    EXPECT_EQ(manager.Financiers()[0]->CompanyName(), "First Bank");
}

} // namespace
} // namespace pl
