#include "core/manage/schedule_depreciation.h"
#include "core/model/calculator_data.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TDate day(int year, int month, int d)
{
    TDate out = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, d, out));
    return out;
}

TEST(ScheduleDepreciation, TheOptionPutsTheYearsTotalIntoTheBudgetAndTheJournalAndOffLeavesTypedValues)
{
    TCalculatorData property("");
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(day(2020, 7, 1));
    property.BudgetData().OngoingCosts().SetDepreciation(1234_cur);
    property.ActualData().AddJournalItem(
        std::make_unique<TJournalItem>("", day(2025, 8, 1), 912, 900_cur, "typed", ""), false);
    TTaxDetails details;
    // 10,000 by prime cost over 10 years and 100,000 of capital works at 2.5 %.
    details.Plant = { { "Oven", 10000_cur, day(2020, 7, 1), 10_cur, TDeclineMethod::PrimeCost, false, false } };
    details.CapitalWorks = { { "House", "Residential", 100000_cur, day(2000, 1, 1), day(2000, 6, 1) } };
    property.SetTaxDetails(details);
    const TTaxSettings settings = DefaultTaxSettings();
    const TDate today = day(2026, 2, 1);

    EXPECT_FALSE(ApplyScheduleDepreciation(property, settings, today));
    EXPECT_EQ(property.BudgetData().OngoingCosts().Depreciation(), 1234_cur);
    EXPECT_EQ(property.ActualData().TotalOfType(912), 900_cur);

    details.DepreciationFromSchedule = true;
    property.SetTaxDetails(details);
    EXPECT_TRUE(ApplyScheduleDepreciation(property, settings, today));
    EXPECT_EQ(property.BudgetData().OngoingCosts().Depreciation(), 3500_cur);
    EXPECT_EQ(property.ActualData().TotalOfType(912), 3500_cur);
    EXPECT_EQ(property.ActualData().ItemsOfType(912).Count(), 1u);
    // Already equal: nothing more to do.
    EXPECT_FALSE(ApplyScheduleDepreciation(property, settings, today));
}

} // namespace
} // namespace pl
