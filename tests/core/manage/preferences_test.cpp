#include "core/manage/currency_use.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/preferences.h"
#include "core/store/config_dao.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(Preferences, AutosaveShowsWholeMinutesFromOneToThirty)
{
    const struct {
        int32_t milliseconds;
        int32_t minutes;
    } shown[] = {
        { 900000, 15 },
        { 3600000, 30 },
        { 0, 1 },
        { -60000, 1 },
        { 89999, 1 },
        { 90000, 2 },
        { 1800000, 30 },
        { 1830000, 30 },
    };
    for (const auto& c : shown)
        EXPECT_EQ(AutosaveMinutes(c.milliseconds), c.minutes) << c.milliseconds;
    const struct {
        int32_t minutes;
        int32_t milliseconds;
    } stored[] = { { 10, 600000 }, { 1, 60000 }, { 0, 60000 }, { 30, 1800000 }, { 45, 1800000 } };
    for (const auto& c : stored)
        EXPECT_EQ(AutosaveMilliseconds(c.minutes), c.milliseconds) << c.minutes;
}

TEST(Preferences, FrequenciesMapToTheirListEntries)
{
    const struct {
        TFrequency frequency;
        int index;
    } cases[] = { { 52, 0 }, { 26, 1 }, { 12, 2 }, { 4, -1 }, { 0, -1 }, { 1, -1 } };
    for (const auto& c : cases) {
        EXPECT_EQ(FrequencyIndex(c.frequency), c.index) << int(c.frequency);
        if (c.index >= 0) {
            EXPECT_EQ(FrequencyFromIndex(c.index), c.frequency);
        }
    }
    for (int nothing : { -1, 3 })
        EXPECT_FALSE(FrequencyFromIndex(nothing));
}

struct StoredPreferences : ::testing::Test {
    test::TempFolder folder;
    std::string path = TConfigDAO::ConfigFileName(folder.path());
};

TEST_F(StoredPreferences, WrittenOnceAndReadBackAlike)
{
    TPreferences chosen;
    chosen.AutosaveMinutes = 10;
    chosen.ShowHint = false;
    chosen.UseKeypad = true;
    chosen.UseEquityCashOnCash = true;
    chosen.ConfirmExit = false;
    chosen.FullScreen = false;
    chosen.ShowCents = false;
    chosen.CurrencyID = "{EUR}";
    chosen.DMMExperience = 2;
    chosen.GoogleMapsPrefix = "https://maps.example/?q=";
    chosen.SuburbStatsPrefix = "https://stats.example/x=";
    {
        TConfigDAO config(path);
        ASSERT_TRUE(WritePreferences(config, chosen));
        EXPECT_FALSE(config.DeferSave());
    }
    const std::string written = test::readFile(path);
    EXPECT_NE(written.find("600000"), std::string::npos);
    TConfigDAO reread(path);
    EXPECT_EQ(ReadPreferences(reread), chosen);
    EXPECT_EQ(reread.Autosave(), 600000);
}

TEST_F(StoredPreferences, NoCurrencyChosenKeepsTheStoredOneAndBadExperienceIsNovice)
{
    TConfigDAO config(path);
    ASSERT_TRUE(config.SetCurrencyID("{EUR}"));
    TPreferences chosen = DefaultPreferences();
    chosen.DMMExperience = 7;
    ASSERT_TRUE(WritePreferences(config, chosen));
    TConfigDAO reread(path);
    EXPECT_EQ(reread.CurrencyID(), "{EUR}");
    EXPECT_EQ(reread.DMMExperience(), 0);
    EXPECT_EQ(reread.Autosave(), 60000);
    EXPECT_EQ(reread.GoogleMapsPrefix(), TConfigDAO::DefaultGoogleMapsPrefix);
}

TEST_F(StoredPreferences, AFileThatCannotBeWrittenIsReported)
{
    TConfigDAO config(path);
    // A folder where the settings file should be: the write fails.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    const Status written = WritePreferences(config, DefaultPreferences());
    EXPECT_FALSE(written);
    EXPECT_FALSE(config.DeferSave());
}

TEST(CurrenciesInUse, ThePreferredOneAndEveryPortfoliosCurrencies)
{
    test::ProgramFolder program;
    test::ScriptedPrompts prompts;
    std::vector<std::unique_ptr<TPropertiesDAO>> stores;
    stores.push_back(program.store("a.xml"));
    stores.push_back(program.store("b.xml"));
    TPortfolioManager portfolios(program.root(), std::move(stores), prompts);
    ASSERT_EQ(portfolios.Portfolios().size(), 2u);
    portfolios.Portfolios()[0]->Header().BaseCurrencyID = "{AUD}";
    portfolios.Portfolios()[1]->Header().DisplayCurrencyID = "{EUR}";
    std::vector<std::string> ids = CurrencyIDsInUse(portfolios, "{USD}");
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string> { "{AUD}", "{EUR}", "{USD}" }));
    EXPECT_EQ(CurrencyIDsInUse(portfolios, "").size(), 2u);
}

} // namespace
} // namespace pl
