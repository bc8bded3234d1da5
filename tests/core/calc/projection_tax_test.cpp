#include "core/calc/projection_tax.h"
#include "core/model/calculator_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pl {
namespace {

TDate day(int year, int month, int d)
{
    TDate out = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, d, out));
    return out;
}

// Bought on 1 July 2020 for 500,000 (the journal's purchase price, nothing else in the
// cost base).
std::unique_ptr<TCalculatorData> boughtProperty(bool dated = true)
{
    auto property = std::make_unique<TCalculatorData>("");
    const TDate from = day(2020, 7, 1);
    if (dated) {
        property->DemographicData().PropertyDetails().SetContractSignedDate(from);
        property->DemographicData().PropertyDetails().SetPurchaseSettlementDate(from);
    }
    property->ActualData().AddJournalItem(
        std::make_unique<TJournalItem>("price", from, 301, 500000_cur, "", ""), false);
    return property;
}

// A two-year hold whose second year is the property's fifth year of ownership, sold
// for 700,000 with 14,000 selling costs and 400,000 of loans repaid.
TProjection twoYears()
{
    TProjection p;
    TProjectionYear year;
    year.Year = 1;
    year.BudgetYear = 3;
    p.Years.push_back(year);
    year.Year = 2;
    year.BudgetYear = 4;
    p.Years.push_back(year);
    p.Exit = { 700000_cur, 14000_cur, 400000_cur, 286000_cur };
    p.Flows = { -100000_cur, 10000_cur, 296000_cur };
    return p;
}

// 30 % of everything above 18,200.
Result<Currency> flatTax(Currency income)
{
    const long double above = ld(income) - 18200;
    return above > 0 ? Currency::round4(above * 0.3L).trunc2() : Currency();
}

TEST(ProjectionAfterTax, TheProjectedSaleIsTaxedAtTheOwnersMarginalRate)
{
    const auto property = boughtProperty();
    const TProjection projection = twoYears();
    EXPECT_EQ(ProjectedSaleDate(*property, projection), day(2025, 7, 1));

    int yearAsked = 0;
    const TTaxOfYear taxOfYear = [&](int firstYear) -> Result<TTaxOfIncome> {
        yearAsked = firstYear;
        return TTaxOfIncome(flatTax);
    };
    const Result<TProjectionAfterTax> r
        = ProjectAfterTax(*property, projection, DefaultTaxSettings(), 80000_cur, taxOfYear);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(yearAsked, 2025); // the sale on 1 July 2025 falls in 2025/26

    // Cost base 500,000 + 14,000 = 514,000; gain 186,000, held five years so halved to
    // 93,000. Tax of 80,000 is 18,540, of 173,000 it is 46,440: 27,900 more.
    const TCapitalGain& g = r.value().Gain;
    EXPECT_EQ(g.CostBase, 514000_cur);
    EXPECT_EQ(g.Gain, 186000_cur);
    EXPECT_TRUE(g.Discounted);
    EXPECT_EQ(g.TaxableGain, 93000_cur);
    EXPECT_EQ(g.Tax, 27900_cur);
    EXPECT_EQ(r.value().NetProceedsAfterTax, 258100_cur);

    // Flows -100,000, 10,000, 268,100: 100,000 = 10,000 x + 268,100 x^2 with
    // x = 1 / (1 + r) gives r = 68.8139 %, against 77.1191 % before the tax.
    ASSERT_EQ(r.value().Flows.size(), 3u);
    EXPECT_EQ(r.value().Flows.back(), 268100_cur);
    EXPECT_EQ(r.value().Flows.front(), -100000_cur);
    EXPECT_NEAR(ld(IrrPercent(r.value().Irr)), 68.8139L, 0.0002L);
}

TEST(ProjectionAfterTax, ASaleWithoutADateOrATableIsRefused)
{
    const TTaxOfYear table = [](int) -> Result<TTaxOfIncome> { return TTaxOfIncome(flatTax); };
    const TTaxOfYear none
        = [](int) -> Result<TTaxOfIncome> { return Result<TTaxOfIncome>::failure("No income tax table."); };
    const TTaxSettings settings = DefaultTaxSettings();

    const Result<TProjectionAfterTax> undated
        = ProjectAfterTax(*boughtProperty(false), twoYears(), settings, 0_cur, table);
    ASSERT_FALSE(undated);
    EXPECT_NE(undated.error().find("purchase date"), std::string::npos);

    const Result<TProjectionAfterTax> untabled = ProjectAfterTax(*boughtProperty(), twoYears(), settings, 0_cur, none);
    ASSERT_FALSE(untabled);
    EXPECT_EQ(untabled.error(), "No income tax table.");
}

} // namespace
} // namespace pl
