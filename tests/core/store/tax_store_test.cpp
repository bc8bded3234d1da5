#include "core/store/calculator_dao.h"
#include "core/store/tax_settings_dao.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace pl {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

TTaxDetails someDetails()
{
    TTaxDetails d;
    d.OwnerShare = 37.5_cur;
    d.DepreciationFromSchedule = true;
    d.CapitalWorks = { { "House", "Residential", 250000.5_cur, 36000, 36200 },
        { "Deck", "Non-residential", 12000_cur, 45000, 0 } };
    TPlantItem oven { "Oven", 1800_cur, 45321, 12.5_cur, TDeclineMethod::PrimeCost, false, true };
    TPlantItem blinds { "Blinds", 640_cur, 45400, 10_cur, TDeclineMethod::DiminishingValue, true, false };
    d.Plant = { oven, blinds };
    return d;
}

TEST(TaxDetailsStore, DetailsComeBackAndAPropertyWithoutThemIsWrittenAsBefore)
{
    TempFolder temp;
    auto property = test::richProperty(2);
    const std::string plain = test::writtenProperty(temp, "plain.xml", *property);
    EXPECT_EQ(plain.find("<TaxDetails"), std::string::npos);

    property->SetTaxDetails(someDetails());
    const std::string text = test::writtenProperty(temp, "with.xml", *property);
    const auto read = TCalculatorDAO(temp.file("with.xml")).ReadProperty("P000");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->TaxDetails(), someDetails());
    // After every group older readers know, which they skip.
    EXPECT_GT(text.find("<TaxDetails"), text.find("<History"));
    EXPECT_EQ(test::withoutGroup(text, "TaxDetails"), test::withoutGroup(plain, ""));

    TCalculatorDAO dao(temp.file("with.xml"));
    auto again = dao.ReadProperty("P000");
    again->SetTaxDetails({});
    ASSERT_TRUE(dao.WriteProperty("P000", *again));
    EXPECT_EQ(readFile(temp.file("with.xml")), plain);
}

TEST(TaxDetailsStore, UnusableValuesAreLeftOut)
{
    TempFolder temp;
    const std::string path = temp.file("p.xml");
    writeFile(path,
        "<root><P000 value=\"id\"><Title value=\"T\"/><TaxDetails><OwnerShare value=\"140\"/>"
        "<CapitalWorks><Works0><Cost value=\"0\"/></Works0><Works1><Cost value=\"10\"/><Kind value=\"Residential\"/>"
        "</Works1></CapitalWorks><Plant><Item0><Cost value=\"5\"/></Item0><Item1><Cost value=\"5\"/>"
        "<EffectiveLife value=\"3\"/><Method value=\"7\"/></Item1></Plant></TaxDetails></P000></root>");
    const auto read = TCalculatorDAO(path).ReadProperty("P000");
    ASSERT_TRUE(read);
    const TTaxDetails& d = read->TaxDetails();
    EXPECT_EQ(d.OwnerShare, 100_cur);
    ASSERT_EQ(d.CapitalWorks.size(), 1u);
    EXPECT_EQ(d.CapitalWorks[0].Cost, 10_cur);
    ASSERT_EQ(d.Plant.size(), 1u);
    EXPECT_EQ(d.Plant[0].Decline, TDeclineMethod::DiminishingValue);
}

TEST(TaxSettingsStore, TheShippedFileHoldsTheBuiltInRulesAndSettingsComeBack)
{
    const TTaxSettingsDAO shipped(std::string(PL_SHIPPED_DIR) + "/conf/TaxTime.xml");
    const Result<TTaxSettings> read = shipped.ReadTaxSettings();
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), DefaultTaxSettings());

    TempFolder temp;
    TTaxSettings changed = DefaultTaxSettings();
    changed.BorrowingThreshold = 150_cur;
    changed.UsedPlantCutoff = 0;
    changed.Mapping.push_back({ 303, "Cost base" });
    changed.CapitalWorksRates.pop_back();
    {
        TTaxSettingsDAO dao(temp.file("TaxTime.xml"));
        ASSERT_TRUE(dao.WriteTaxSettings(changed));
    }
    const Result<TTaxSettings> back = TTaxSettingsDAO(temp.file("TaxTime.xml")).ReadTaxSettings();
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), changed);
}

TEST(TaxSettingsStore, MissingValuesTakeTheShippedOnesAndUnusableSettingsAreRefused)
{
    TempFolder temp;
    // clang-format off
    struct Case { const char* body; bool ok; };
    const std::vector<Case> cases = {
        { "", true },
        { "<TaxTime><BorrowingYears value=\"3\"/></TaxTime>", true },
        { "<TaxTime><YearStartMonth value=\"13\"/></TaxTime>", false },
        { "<TaxTime><BorrowingYears value=\"0\"/></TaxTime>", false },
        { "<TaxTime><CgtDiscountPercent value=\"120\"/></TaxTime>", false },
        { "<TaxTime><Mapping><Map0><Type value=\"321\"/><Category value=\"Rent\"/></Map0></Mapping></TaxTime>", false },
    };
    // clang-format on
    for (const Case& c : cases) {
        writeFile(temp.file("t.xml"), std::string("<root>") + c.body + "</root>");
        const Result<TTaxSettings> read = TTaxSettingsDAO(temp.file("t.xml")).ReadTaxSettings();
        EXPECT_EQ(read.ok(), c.ok) << c.body;
    }
    writeFile(temp.file("t.xml"), "<root><TaxTime><BorrowingYears value=\"3\"/></TaxTime></root>");
    const Result<TTaxSettings> read = TTaxSettingsDAO(temp.file("t.xml")).ReadTaxSettings();
    EXPECT_EQ(read.value().BorrowingYears, 3);
    EXPECT_EQ(read.value().Mapping, DefaultTaxSettings().Mapping);

    // A damaged file is never written over.
    writeFile(temp.file("bad.xml"), "<root><TaxTime>");
    TTaxSettingsDAO damaged(temp.file("bad.xml"));
    EXPECT_FALSE(damaged.WriteTaxSettings(DefaultTaxSettings()));
    EXPECT_EQ(readFile(temp.file("bad.xml")), "<root><TaxTime>");
}

} // namespace
} // namespace pl
