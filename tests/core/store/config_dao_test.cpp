#include "core/model/address.h"
#include "core/store/config_dao.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <tuple>

namespace pl {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

TEST(ConfigDAO, NewInstallationUsesTheFirstDefaults)
{
    TempFolder temp;
    const std::string path = TConfigDAO::ConfigFileName(temp.path());
    EXPECT_EQ(path, temp.file("conf/Config.xml"));
    TConfigDAO config(path);
    EXPECT_EQ(readFile(path), "<root />\n");

    EXPECT_EQ(config.Autosave(), 900000);
    EXPECT_EQ(config.DivMode(), 52);
    EXPECT_TRUE(config.ShowHint());
    EXPECT_TRUE(config.UseKeypad());
    EXPECT_TRUE(config.UseEquityCashOnCash());
    EXPECT_TRUE(config.ConfirmExit());
    EXPECT_TRUE(config.FullScreen());
    EXPECT_TRUE(config.ShowCents());
    EXPECT_EQ(config.CurrencyID(), "");
    EXPECT_TRUE(config.DPIWarn());
    EXPECT_EQ(config.TaxBenefitDefault(), "");
    EXPECT_EQ(config.TaxableIncome(), 0_cur);
    EXPECT_EQ(config.OtherDeductions(), 0_cur);
    EXPECT_EQ(config.DMMExperience(), 0);
    EXPECT_EQ(config.GoogleMapsPrefix(), "");
    EXPECT_EQ(config.SuburbStatsPrefix(), "");
    EXPECT_EQ(readFile(path), "<root />\n") << "reads create nothing";

    // An empty "Options" is still a new installation.
    writeFile(path, "<root><Options /></root>");
    TConfigDAO empty(path);
    EXPECT_TRUE(empty.UseKeypad());
    EXPECT_EQ(empty.GoogleMapsPrefix(), "");
}

TEST(ConfigDAO, TheFirstStartKeepsWhatANewInstallationReads)
{
    TempFolder temp;
    const std::string path = temp.file("Config.xml");
    const auto settings = [](const TConfigDAO& c) {
        return std::tuple { c.UseKeypad(), c.UseEquityCashOnCash(), c.GoogleMapsPrefix(), c.SuburbStatsPrefix(),
            c.ShowHint(), c.ConfirmExit(), c.ShowCents() };
    };
    TConfigDAO first(path);
    const auto shown = settings(first);
    ASSERT_TRUE(first.KeepNewInstallationValues());
    // The first start's exit writes one setting; the next start reads what the first showed.
    ASSERT_TRUE(first.SetDivMode(12));
    TConfigDAO second(path);
    EXPECT_EQ(settings(second), shown);

    EXPECT_EQ(second.CurrencyID(), "");

    // Once settings exist nothing is written again.
    ASSERT_TRUE(second.SetUseKeypad(false));
    const std::string before = readFile(path);
    TConfigDAO third(path);
    ASSERT_TRUE(third.KeepNewInstallationValues("{AUD}"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(third.UseKeypad());

    // A new installation takes the currency of the user's territory as its preferred one.
    TConfigDAO fresh(temp.file("Fresh.xml"));
    ASSERT_TRUE(fresh.KeepNewInstallationValues("{NZD}"));
    EXPECT_EQ(TConfigDAO(temp.file("Fresh.xml")).CurrencyID(), "{NZD}");
}

TEST(ConfigDAO, OnceOptionsExistUnwrittenSettingsUseTheSecondDefaults)
{
    TempFolder temp;
    const std::string path = temp.file("Config.xml");
    TConfigDAO config(path);
    ASSERT_TRUE(config.SetDivMode(12));
    EXPECT_EQ(readFile(path), "<root>\n    <Options>\n        <DivMode value=\"12\" />\n    </Options>\n</root>\n");

    EXPECT_EQ(config.DivMode(), 12);
    EXPECT_FALSE(config.UseKeypad());
    EXPECT_FALSE(config.UseEquityCashOnCash());
    EXPECT_TRUE(config.ShowHint());
    EXPECT_EQ(config.Autosave(), 900000);
    const std::string maps = config.GoogleMapsPrefix();
    EXPECT_EQ(maps, TConfigDAO::DefaultGoogleMapsPrefix);
    EXPECT_EQ(maps.substr(maps.size() - 2), "q=");
    EXPECT_EQ(config.SuburbStatsPrefix(), TConfigDAO::DefaultSuburbStatsPrefix);
}

TEST(ConfigDAO, TheBuiltInLookUpsAddressRealServices)
{
    // A look-up opens the prefix followed by the search text, so each prefix is a
    // secure address on a real host ending in the query key that takes the text.
    const std::string placeholders[] = { "example.", ".example", ".test", ".invalid", "localhost" };
    for (const std::string& prefix : { TConfigDAO::DefaultGoogleMapsPrefix, TConfigDAO::DefaultSuburbStatsPrefix }) {
        ASSERT_TRUE(prefix.starts_with("https://")) << prefix;
        const std::string host = prefix.substr(8, prefix.find('/', 8) - 8);
        for (const std::string& placeholder : placeholders)
            EXPECT_EQ(host.find(placeholder), std::string::npos) << prefix;
        EXPECT_TRUE(prefix.ends_with("=")) << prefix;
        EXPECT_NE(prefix.find('?'), std::string::npos) << prefix;
    }
    EXPECT_EQ(TConfigDAO::DefaultSuburbStatsPrefix.substr(0, 26), "https://search.abs.gov.au/");
    TAddress address;
    address.SetCity("Surry Hills");
    EXPECT_EQ(address.SuburbStatsAddress(TConfigDAO::DefaultSuburbStatsPrefix),
        "https://search.abs.gov.au/s/search.html?collection=abs-search&form=simple&query="
        "%53%75%72%72%79%20%48%69%6C%6C%73");
}

TEST(ConfigDAO, SettingsRoundTripAndReachTheDiskAtOnce)
{
    TempFolder temp;
    const std::string path = temp.file("Config.xml");
    {
        TConfigDAO config(path);
        ASSERT_TRUE(config.SetAutosave(60000));
        ASSERT_TRUE(config.SetShowHint(false));
        ASSERT_TRUE(config.SetUseKeypad(true));
        ASSERT_TRUE(config.SetUseEquityCashOnCash(true));
        ASSERT_TRUE(config.SetConfirmExit(false));
        ASSERT_TRUE(config.SetFullScreen(false));
        ASSERT_TRUE(config.SetShowCents(false));
        ASSERT_TRUE(config.SetCurrencyID("{CUR}"));
        ASSERT_TRUE(config.SetDPIWarn(false));
        ASSERT_TRUE(config.SetTaxBenefitDefault("[AU][Income Tax][Federal][Resident]"));
        ASSERT_TRUE(config.SetTaxableIncome(85000.5_cur));
        ASSERT_TRUE(config.SetOtherDeductions(1200_cur));
        ASSERT_TRUE(config.SetDMMExperience(2));
        ASSERT_TRUE(config.SetGoogleMapsPrefix("https://maps.example/?q="));
        ASSERT_TRUE(config.SetSuburbStatsPrefix(""));
    }
    TConfigDAO config(path);
    EXPECT_EQ(config.Autosave(), 60000);
    EXPECT_FALSE(config.ShowHint());
    EXPECT_TRUE(config.UseKeypad());
    EXPECT_TRUE(config.UseEquityCashOnCash());
    EXPECT_FALSE(config.ConfirmExit());
    EXPECT_FALSE(config.FullScreen());
    EXPECT_FALSE(config.ShowCents());
    EXPECT_EQ(config.CurrencyID(), "{CUR}");
    EXPECT_FALSE(config.DPIWarn());
    EXPECT_EQ(config.TaxBenefitDefault(), "[AU][Income Tax][Federal][Resident]");
    EXPECT_EQ(config.TaxableIncome(), 85000.5_cur);
    EXPECT_EQ(config.OtherDeductions(), 1200_cur);
    EXPECT_EQ(config.DMMExperience(), 2);
    EXPECT_EQ(config.GoogleMapsPrefix(), "https://maps.example/?q=");
    EXPECT_EQ(config.SuburbStatsPrefix(), "") << "an empty prefix written stays empty";
    EXPECT_NE(readFile(path).find("<ShowHint value=\"0\" />"), std::string::npos);
}

TEST(ConfigDAO, UnreadableValuesGiveTheirDefaults)
{
    TempFolder temp;
    const std::string path = temp.file("Config.xml");
    writeFile(path,
        "<root><Options><Autosave value=\"soon\" /><ShowHint value=\"maybe\" />"
        "<UseKeypad value=\"TRUE\" /><TaxableIncome value=\"1,5\" /><DivMode value=\"0\" /></Options></root>");
    TConfigDAO config(path);
    EXPECT_EQ(config.Autosave(), 900000);
    EXPECT_TRUE(config.ShowHint());
    EXPECT_TRUE(config.UseKeypad());
    EXPECT_EQ(config.TaxableIncome(), 1.5_cur);
    // The figures are divided by it: only a real period is taken.
    EXPECT_EQ(config.DivMode(), 52);
    for (int period : { 52, 26, 12, 4, 2, 1 }) {
        ASSERT_TRUE(config.SetDivMode(period));
        EXPECT_EQ(config.DivMode(), period);
    }
    ASSERT_TRUE(config.SetDivMode(7));
    EXPECT_EQ(config.DivMode(), 52);
    // Only the three experience levels exist; another would pass every danger money test.
    for (const auto& [stored, read] : { std::pair { 1, 1 }, { 2, 2 }, { 3, 0 }, { -1, 0 }, { 99, 0 } }) {
        ASSERT_TRUE(config.SetDMMExperience(stored));
        EXPECT_EQ(config.DMMExperience(), read) << stored;
    }
}

} // namespace
} // namespace pl
