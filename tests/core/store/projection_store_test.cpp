#include "core/store/calculator_dao.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace pl {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

TProjectionAssumptions someAssumptions()
{
    TProjectionAssumptions a;
    a.HoldYears = 15;
    a.RentGrowth = 2.75_cur;
    a.CapitalGrowth = -1.5_cur;
    a.SellingCosts = 0_cur;
    return a;
}

TEST(ProjectionStore, SetAssumptionsComeBackAndTheRestOfTheFileIsUnchanged)
{
    TempFolder temp;
    auto property = test::richProperty(3);
    const std::string plain = test::writtenProperty(temp, "plain.xml", *property);
    EXPECT_EQ(plain.find("<Projection"), std::string::npos);

    property->SetProjection(someAssumptions());
    const std::string text = test::writtenProperty(temp, "with.xml", *property);
    TCalculatorDAO dao(temp.file("with.xml"));
    const auto read = dao.ReadProperty("P000");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Projection(), someAssumptions());
    EXPECT_FALSE(read->Projection().CostGrowth); // not set stays empty
    // The group comes after the history, and without it the file is what it was.
    EXPECT_GT(text.find("<Projection"), text.find("<History"));
    EXPECT_EQ(test::withoutGroup(text, "Projection"), test::withoutGroup(plain, ""));
}

TEST(ProjectionStore, AFileWithoutAssumptionsReadsEmptyAndStaysWithout)
{
    TempFolder temp;
    TCalculatorDAO dao(test::copyFixture(temp, "store", "full_portfolio.xml"));
    for (const std::string& key : dao.PropertyKeys()) {
        SCOPED_TRACE(key);
        const auto property = dao.ReadProperty(key);
        ASSERT_TRUE(property);
        EXPECT_TRUE(property->Projection().Empty());
        EXPECT_EQ(test::writtenProperty(temp, key + ".xml", *property).find("<Projection"), std::string::npos);
    }
}

TEST(ProjectionStore, UnusableValuesReadAsEmpty)
{
    TempFolder temp;
    const std::string path = temp.file("p.xml");
    writeFile(path,
        "<root><P000><Title value=\"x\" /><Projection>"
        "<HoldYears value=\"41\" /><RentGrowth value=\"abc\" /><CostGrowth value=\"-100\" />"
        "<CapitalGrowth value=\"4.5\" /><SellingCosts value=\"101\" /><DiscountRate value=\"6\" />"
        "<Unknown value=\"1\" /></Projection></P000></root>");
    TCalculatorDAO dao(path);
    const auto property = dao.ReadProperty("P000");
    ASSERT_TRUE(property);
    TProjectionAssumptions expected;
    expected.CapitalGrowth = 4.5_cur;
    expected.DiscountRate = 6_cur;
    EXPECT_EQ(property->Projection(), expected);
}

TEST(ProjectionStore, ClearedAssumptionsLeaveTheFile)
{
    TempFolder temp;
    const std::string path = temp.file("p.xml");
    auto property = test::richProperty(1);
    property->SetProjection(someAssumptions());
    TCalculatorDAO dao(path);
    ASSERT_TRUE(dao.WriteProperty("P000", *property));

    TProjectionAssumptions fewer = someAssumptions();
    fewer.RentGrowth.reset();
    property->SetProjection(fewer);
    ASSERT_TRUE(dao.WriteProperty("P000", *property));
    EXPECT_EQ(readFile(path).find("<RentGrowth"), std::string::npos);
    EXPECT_EQ(TCalculatorDAO(path).ReadProperty("P000")->Projection(), fewer);

    property->SetProjection({});
    ASSERT_TRUE(dao.WriteProperty("P000", *property));
    EXPECT_EQ(readFile(path).find("<Projection"), std::string::npos);
}

TEST(ProjectionStore, AssignCopiesTheAssumptionsAndSettingNotifies)
{
    auto source = test::richProperty(2);
    source->SetProjection(someAssumptions());
    TCalculatorData copy({});
    copy.Assign(*source);
    EXPECT_EQ(copy.Projection(), someAssumptions());

    int changes = 0;
    copy.SetOnChange([&](TBaseObject*) { ++changes; });
    copy.SetProjection(someAssumptions());
    EXPECT_EQ(changes, 0);
    copy.SetProjection({});
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace pl
