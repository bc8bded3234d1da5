/*
 * Works through the tax-time calculations on small hand-made properties and journals: the rental
 * schedule, borrowing-expense spreading, plant and capital works depreciation, capital gains and
 * tax year parsing. The helpers build a property held from a given date and fill a journal with
 * items that all fall in one tax year. Each test builds its own property. The schedule takes a
 * year's journal from a closed year in History, from the current ActualData, or from items dated
 * in the year, and several tests set up closed and current journals together to exercise that
 * choice.
 */
#include "core/calc/actual_figures.h"
#include "core/calc/capital_gains.h"
#include "core/calc/depreciation.h"
#include "core/calc/rental_schedule.h"
#include "core/calc/tax_year.h"
#include "core/model/calculator_data.h"
#include "core/reports/tax_time_report.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pl {
namespace {

// Fails the test and returns 0 when the date is invalid, so a mistyped date cannot pass unnoticed.
TDate day(int year, int month, int d)
{
    TDate out = 0;
    EXPECT_TRUE(tryEncodeDate(year, month, d, out));
    return out;
}

// The ID defaults to empty; tests pass one only where the ID matters, such as a purchase carried
// between years.
void add(TActualData& actuals, TJournalItemType type, Currency amount, TDate date, std::string id = {})
{
    actuals.AddJournalItem(std::make_unique<TJournalItem>(std::move(id), date, type, amount, "", ""), false);
}

// A property held since 1 July 2020, contract and settlement alike.
std::unique_ptr<TCalculatorData> heldProperty(TDate since = 0)
{
    auto property = std::make_unique<TCalculatorData>("");
    property->SetTitle("Worked");
    // Passing 0 keeps the default of 1 July 2020, and both purchase dates get the same value.
    const TDate from = since != 0 ? since : day(2020, 7, 1);
    property->DemographicData().PropertyDetails().SetContractSignedDate(from);
    property->DemographicData().PropertyDetails().SetPurchaseSettlementDate(from);
    return property;
}

// The year of journal items the schedule and the actuals figures both read: rent,
// interest and principal of both loans, the running costs, depreciation, a capital
// cost, the tax benefit and the purchase, all dated in the tax year 2025/2026.
void fillYear(TActualData& actuals)
{
    // 1 October 2025 lies inside the tax year starting 1 July 2025, so every item lands in that
    // one year. The two 321 items make the gross rent: 26000 + 1000.5 = 27000.5.
    const TDate d = day(2025, 10, 1);
    // clang-format off
    const std::vector<std::pair<TJournalItemType, Currency>> items = {
        { 301, 500000_cur }, { 707, 18000_cur },
        { 321, 26000_cur }, { 321, 1000.5_cur }, { 322, 400_cur }, { 323, 250.25_cur },
        { 802, 21000.1_cur }, { 803, 4069.33_cur }, { 812, 1200_cur }, { 813, 600_cur },
        { 902, 1800_cur }, { 903, 120_cur }, { 904, 900_cur }, { 905, 1750_cur }, { 906, 640.4_cur },
        { 907, 1100_cur }, { 908, 1300_cur }, { 909, 980_cur }, { 910, 75.5_cur }, { 911, 700_cur },
        { 912, 1500_cur },
    };
    // clang-format on
    for (const auto& [type, amount] : items)
        add(actuals, type, amount, d);
}

TEST(RentalSchedule, AYearOfJournalItemsFallsIntoTheScheduleCategories)
{
    auto property = heldProperty();
    fillYear(property->ActualData());
    const TTaxSettings settings = DefaultTaxSettings();
    const TTaxYear year = TaxYearStarting(2025, 7);
    // Today, 1 February 2026, falls within the year and no history year exists, so the current
    // journal is the source.
    const TRentalSchedule s = BuildRentalSchedule(*property, settings, year, day(2026, 2, 1));

    EXPECT_EQ(s.Source, "current year");
    // clang-format off
    const std::vector<std::pair<std::string, Currency>> expected = {
        { "Gross rent", 27000.5_cur },
        { "Other rental income", 400_cur },
        { "Interest on loans", 22200.1_cur },
        { "Property agent fees", 1800_cur },
        { "Sundry rental expenses", 195.5_cur },
        { "Body corporate fees", 900_cur },
        { "Council rates", 1750_cur },
        { "Water charges", 640.4_cur },
        { "Land tax", 1100_cur },
        { "Insurance", 1300_cur },
        { "Repairs and maintenance", 980_cur },
        { "Capital allowances", 1500_cur },
        { "Borrowing expenses", 0_cur },
        { "Capital works deductions", 0_cur },
    };
    // clang-format on
    for (const auto& [category, amount] : expected) {
        ASSERT_NE(s.Line(category), nullptr) << category;
        EXPECT_EQ(s.Line(category)->Amount, amount) << category;
    }
    // Principal, the capital cost, the purchase and the tax benefit are no lines.
    EXPECT_EQ(s.Income, 27400.5_cur);
    // Interest is 21000.1 + 1200 from the 802 and 812 items. Deductions are the lines from
    // interest to capital allowances: 22200.1 + 1800 + 195.5 + 900 + 1750 + 640.4 + 1100 + 1300 +
    // 980 + 1500 = 32366.
    EXPECT_EQ(s.Deductions, 32366_cur);
    // Net is income less deductions: 27400.5 - 32366 = -4965.5.
    EXPECT_EQ(s.Net, -4965.5_cur);

    // The schedule's totals agree with the actuals figures of the same journal.
    const TActualFigures figures(property->ActualData());
    // The 250.25 item of type 323 is a cash receipt to the figures but no schedule line. The 700
    // is the 911 item, which the capital gain test adds to the cost base instead.
    EXPECT_EQ(s.Income + 250.25_cur, figures.CashReceipts());
    EXPECT_EQ(s.Deductions, figures.TotalOngoing() - figures.PrincipalPayments() - 700_cur);
    EXPECT_EQ(s.Net, figures.NetProfit() - 250.25_cur);
}

// With a 50 % owner share, each line keeps its full Amount and gains a halved OwnerAmount, and
// OwnerNet is half of -4965.5. Moving type 910 to a new category leaves 120 in sundry, so sundry
// had held 120 + 75.5.
TEST(RentalSchedule, TheMappingTableAndTheOwnersShareDecide)
{
    auto property = heldProperty();
    fillYear(property->ActualData());
    TTaxDetails details;
    details.OwnerShare = 50_cur;
    property->SetTaxDetails(details);
    TTaxSettings settings = DefaultTaxSettings();
    for (TTaxMapping& mapping : settings.Mapping)
        if (mapping.Type == 910)
            mapping.Category = "Cleaning";
    const TRentalSchedule s = BuildRentalSchedule(*property, settings, TaxYearStarting(2025, 7), day(2026, 2, 1));
    EXPECT_EQ(s.Line("Cleaning")->Amount, 75.5_cur);
    EXPECT_EQ(s.Line("Sundry rental expenses")->Amount, 120_cur);
    EXPECT_EQ(s.Line("Cleaning")->OwnerAmount, 37.75_cur);
    EXPECT_EQ(s.OwnerNet, -2482.75_cur);

    // Two properties: the total is the owner's share of each.
    auto whole = heldProperty();
    add(whole->ActualData(), 321, 1000_cur, day(2025, 8, 1));
    // This property has no tax details set, and its whole 1000 of rent reaches the total's owner
    // amounts.
    const TRentalSchedule w = BuildRentalSchedule(*whole, settings, TaxYearStarting(2025, 7), day(2026, 2, 1));
    const TRentalSchedule total = TotalRentalSchedules({ s, w }, settings, TaxYearStarting(2025, 7));
    EXPECT_EQ(total.Line("Gross rent")->OwnerAmount, 13500.25_cur + 1000_cur);
    EXPECT_EQ(total.OwnerNet, -2482.75_cur + 1000_cur);
}

// A history year's journal is used whole, even for an item dated after the year's end. The current
// journal serves the year containing today, and any other year falls back to items dated within
// it.
TEST(RentalSchedule, TheJournalOfTheYearIsTheHistoryYearTheCurrentOneOrTheDatedItems)
{
    auto property = heldProperty();
    TActualData closed;
    add(closed, 321, 20000_cur, day(2025, 6, 1), "a");
    add(closed, 321, 999_cur, day(2025, 7, 20), "typed late");
    // Closes late on 30 June 2025. The 999 item dated 20 July is still part of this closed
    // journal, giving 20000 + 999 = 20999 for 2024.
    property->History().AddYear("2024-2025", property->BudgetData(), closed, day(2025, 6, 30) + 0.9999);
    add(property->ActualData(), 321, 3000_cur, day(2025, 8, 1));
    const TTaxSettings settings = DefaultTaxSettings();

    // clang-format off
    struct Case { int year; TDate today; const char* source; Currency rent; };
    // Year 2023 has no history entry and does not contain today. Year 2026 starts in July 2026,
    // after today, so neither year uses the current journal.
    const std::vector<Case> cases = {
        { 2024, day(2026, 1, 1), "history 2024-2025", 20999_cur },   // closed year whole, late entry included
        { 2025, day(2026, 1, 1), "current year", 3000_cur },
        { 2023, day(2026, 1, 1), "items dated in the year", 0_cur },
        { 2026, day(2026, 1, 1), "items dated in the year", 0_cur }, // not started by today
    };
    // clang-format on
    for (const Case& c : cases) {
        const TRentalSchedule s = BuildRentalSchedule(*property, settings, TaxYearStarting(c.year, 7), c.today);
        EXPECT_EQ(s.Source, c.source) << c.year;
        EXPECT_EQ(s.Line("Gross rent")->Amount, c.rent) << c.year;
    }
}

TEST(BorrowingExpenses, FifteenHundredOverAThreeYearLoanIsSpreadByDays)
{
    // 1 January 2024 to 31 December 2026: 1096 days, of which 182, 365, 365 and 184 fall
    // in the four tax years.
    const auto parts = SpreadBorrowingExpense(1500_cur, day(2024, 1, 1), 3, 7);
    const std::vector<std::pair<int, Currency>> expected
        = { { 2023, 249.09_cur }, { 2024, 499.54_cur }, { 2025, 499.55_cur }, { 2026, 251.82_cur } };
    ASSERT_EQ(parts.size(), expected.size());
    Currency sum;
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].FirstYear, expected[i].first);
        EXPECT_EQ(parts[i].Amount, expected[i].second);
        sum += parts[i].Amount;
    }
    EXPECT_EQ(sum, 1500_cur);

    // In the schedule: the main loan's three-year term is shorter than five years; an
    // amount up to the threshold is deducted at once; the item sits in a closed year.
    auto property = heldProperty();
    // A three-year main loan makes the spreading term three years, matching the worked spread
    // above.
    property->BudgetData().Loan().SetPeriod(3);
    TActualData closed;
    // The 1000 and 500 items are spread separately, so a year's line is two rounded parts, 1000 x
    // 182 / 1096 = 166.06 and 500 x 182 / 1096 = 83.03.
    add(closed, 702, 1000_cur, day(2024, 1, 1), "fee");
    add(closed, 705, 500_cur, day(2024, 1, 1), "lmi");
    property->History().AddYear("2023-2024", property->BudgetData(), closed, day(2024, 6, 30) + 0.9999);
    // This 100 item is small enough to be deducted whole in 2024/2025.
    add(property->ActualData(), 706, 100_cur, day(2024, 9, 1));
    const TTaxSettings settings = DefaultTaxSettings();
    const TRentalSchedule first = BuildRentalSchedule(*property, settings, TaxYearStarting(2023, 7), day(2025, 1, 1));
    EXPECT_TRUE(first.BorrowingSpread);
    EXPECT_EQ(first.BorrowingIncurred, 1500_cur);
    EXPECT_EQ(first.Line("Borrowing expenses")->Amount, 83.03_cur + 166.06_cur);
    const TRentalSchedule second = BuildRentalSchedule(*property, settings, TaxYearStarting(2024, 7), day(2025, 1, 1));
    // The second year has 365 of the 1096 days: 500 x 365 / 1096 = 166.51 and 1000 x 365 / 1096 =
    // 333.03, plus the 100 deducted whole.
    EXPECT_FALSE(second.BorrowingSpread);
    EXPECT_EQ(second.Line("Borrowing expenses")->Amount, 166.51_cur + 333.03_cur + 100_cur);

    // A longer loan is spread over five years: 1500 x 182 / 1827.
    property->BudgetData().Loan().SetPeriod(30);
    // Five years from 1 January 2024 is 1827 days, including two 29 Februaries: 500 x 182 / 1827 =
    // 49.81 and 1000 x 182 / 1827 = 99.62.
    const TRentalSchedule longer = BuildRentalSchedule(*property, settings, TaxYearStarting(2023, 7), day(2025, 1, 1));
    EXPECT_EQ(longer.Line("Borrowing expenses")->Amount, 49.81_cur + 99.62_cur);
}

// PreviouslyUsed and LowValuePool keep their defaults unless the caller sets them afterwards.
TPlantItem plant(Currency cost, TDate acquired, Currency life, TDeclineMethod method)
{
    TPlantItem item;
    item.Description = "Item";
    item.Cost = cost;
    item.Acquired = acquired;
    item.EffectiveLife = life;
    item.Decline = method;
    return item;
}

// The same 10,000 item over 10 years gives 10 % under prime cost and 20 % under diminishing value.
// In the second year the diminishing-value item opens at 10000 - 1495.89 = 8504.11, while prime
// cost takes a fixed 1000 for a whole year.
TEST(Depreciation, DiminishingValueAndPrimeCostAcrossPartYears)
{
    auto property = heldProperty();
    TTaxDetails details;
    // 10,000 over 10 years from 1 October 2024: 273 days of the first tax year.
    details.Plant = { plant(10000_cur, day(2024, 10, 1), 10_cur, TDeclineMethod::PrimeCost),
        plant(10000_cur, day(2024, 10, 1), 10_cur, TDeclineMethod::DiminishingValue) };
    property->SetTaxDetails(details);
    const TTaxSettings settings = DefaultTaxSettings();
    // Running to 2025 gives the years 2024/2025 and 2025/2026, the first starting when the items
    // were bought.
    const TDepreciationSchedule s = BuildDepreciationSchedule(*property, settings, 2025);
    ASSERT_EQ(s.Years.size(), 2u);
    const auto& first = s.Years[0].Lines;
    const auto& second = s.Years[1].Lines;
    EXPECT_EQ(first[0].DaysHeld, 273);
    EXPECT_EQ(first[0].Rate, 10_cur);
    EXPECT_EQ(first[1].Rate, 20_cur);
    EXPECT_EQ(first[0].Deduction, 747.95_cur); // 10000 x 273/365 x 10 %
    EXPECT_EQ(first[1].Deduction, 1495.89_cur); // 10000 x 273/365 x 20 %
    EXPECT_EQ(second[0].Deduction, 1000_cur);
    EXPECT_EQ(second[1].Opening, 8504.11_cur);
    EXPECT_EQ(second[1].Deduction, 1700.82_cur); // 8504.11 x 20 %
    EXPECT_EQ(s.Years[1].Plant, 2700.82_cur);

    // Sold on 31 December 2025: 184 days of the second year, and the value left.
    const TDepreciationSchedule sold = BuildDepreciationSchedule(*property, settings, 2030, day(2025, 12, 31));
    ASSERT_EQ(sold.Years.size(), 2u);
    EXPECT_EQ(sold.Years[1].Lines[0].Deduction, 504.11_cur); // 10000 x 184/365 x 10 %
    EXPECT_EQ(sold.Years[1].Lines[1].Deduction, 857.40_cur); // 8504.11 x 184/365 x 20 %
    EXPECT_EQ(sold.Years[1].Lines[1].Closing, 7646.71_cur);
}

// Each case is an 800 item with a five-year life, so diminishing value is 40 %; the two years
// checked start in the item's own tax year.
TEST(Depreciation, LowValuePoolAndPreviouslyUsedPlant)
{
    const TTaxSettings settings = DefaultTaxSettings();
    // clang-format off
    struct Case { TDate bought; TDate itemDate; bool used; bool pool; Currency first; Currency second; bool denied; };
    // Pool: 800 x 18.75 % = 150, then (800 - 150) x 37.5 % = 243.75. Used plant from 1 August 2016
    // has 334 days to 30 June 2017. New plant from 1 July 2024 has whole years: 800 x 40 % = 320,
    // then 480 x 40 % = 192.
    const std::vector<Case> cases = {
        // The pool: 18.75 % of the cost in the first year whatever the days, 37.5 % after.
        { day(2020, 7, 1), day(2025, 6, 1), false, true, 150_cur, 243.75_cur, false },
        // Used plant of a property bought before the cut-off keeps its deduction:
        // 800 x 334/365 x 40 %, then 507.18 x 40 %.
        { day(2016, 8, 1), day(2016, 8, 1), true, false, 292.82_cur, 202.87_cur, false },
        // Bought after the cut-off: nothing, and the note says why.
        { day(2018, 8, 1), day(2018, 8, 1), true, false, 0_cur, 0_cur, true },
        // New plant bought after the cut-off is not touched by the rule.
        { day(2018, 8, 1), day(2024, 7, 1), false, false, 320_cur, 192_cur, false },
    };
    // clang-format on
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto property = heldProperty(c.bought);
        TTaxDetails details;
        TPlantItem item = plant(800_cur, c.itemDate, 5_cur, TDeclineMethod::DiminishingValue);
        item.PreviouslyUsed = c.used;
        item.LowValuePool = c.pool;
        details.Plant = { item };
        property->SetTaxDetails(details);
        const TDepreciationSchedule s = BuildDepreciationSchedule(*property, settings, 2026);
        const int firstYear = TaxYearHolding(c.itemDate, 7).FirstYear;
        const TDepreciationYear* first = s.Find(firstYear);
        const TDepreciationYear* second = s.Find(firstYear + 1);
        ASSERT_TRUE(first && second) << i;
        // A note appears on the schedule and on the line exactly when the deduction is denied.
        EXPECT_EQ(s.Notes.empty(), !c.denied) << i;
        EXPECT_EQ(first->Lines[0].Note.empty(), !c.denied) << i;
        if (c.denied) {
            EXPECT_EQ(first->Plant, 0_cur) << i;
            EXPECT_EQ(second->Plant, 0_cur) << i;
        } else {
            EXPECT_EQ(first->Plant, c.first) << i;
            EXPECT_EQ(second->Plant, c.second) << i;
        }
    }
}

TEST(Depreciation, CapitalWorksFromAMidYearConstructionDate)
{
    auto property = heldProperty();
    TTaxDetails details;
    // The extension counts only from its later date, 15 January 2025, which is why 2023/2024 has a
    // single line. The 1987 house gets 4 % of 100,000 in each year held.
    TCapitalWorksItem extension { "Extension", "Residential", 200000_cur, day(2024, 3, 1), day(2025, 1, 15) };
    TCapitalWorksItem old { "House", "Residential", 100000_cur, day(1987, 1, 1), day(1987, 6, 1) };
    details.CapitalWorks = { extension, old };
    property->SetTaxDetails(details);
    const TTaxSettings settings = DefaultTaxSettings();
    const TDepreciationSchedule s = BuildDepreciationSchedule(*property, settings, 2025);

    const TDepreciationYear* before = s.Find(2023);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->Lines.size(), 1u); // the extension is not finished yet
    EXPECT_EQ(before->Lines[0].Rate, 4_cur); // started between July 1985 and September 1987
    EXPECT_EQ(before->CapitalWorks, 4000_cur);

    const TDepreciationYear* finished = s.Find(2024);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->Lines[0].Rate, 2.5_cur);
    EXPECT_EQ(finished->Lines[0].DaysHeld, 167); // 15 January to 30 June
    EXPECT_EQ(finished->Lines[0].Deduction, 2287.67_cur); // 200000 x 2.5 % x 167/365
    // The first whole year of the extension: 200000 x 2.5 % = 5000.
    EXPECT_EQ(s.Find(2025)->Lines[0].Deduction, 5000_cur);
    // Held from 1 July 2020: six whole years of the old house to 30 June 2026.
    EXPECT_EQ(s.CapitalWorksClaimed, 24000_cur + 2287.67_cur + 5000_cur);
}

// 0 up to 18,200, then 30 % of the rest.
Result<Currency> flatTax(Currency income)
{
    // On 80,000 of other income the tax is 18,540, and every further dollar costs 30 cents. This
    // gives a marginal rate of 30 and a tax of exactly 30 % on any taxable gain.
    const long double above = ld(income) - 18200;
    return above > 0 ? Currency::round4(above * 0.3L).trunc2() : Currency();
}

// Held from 1 July 2024, a sale on 1 July 2025 is twelve months to the day and still gets no
// discount. Only the 1 August sale halves the gain.
TEST(CapitalGains, SalesAtElevenAndThirteenMonthsAndALoss)
{
    auto property = heldProperty(day(2024, 7, 1));
    add(property->ActualData(), 301, 500000_cur, day(2024, 7, 1), "price");
    add(property->ActualData(), 707, 20000_cur, day(2024, 7, 1));
    add(property->ActualData(), 701, 2000_cur, day(2024, 7, 1));
    add(property->ActualData(), 911, 8000_cur, day(2025, 2, 1));
    const TTaxSettings settings = DefaultTaxSettings();

    // Cost base 500,000 + 20,000 + 2,000 + 8,000 + 10,000 costs of sale = 540,000.
    // clang-format off
    struct Case { TDate sale; Currency price; Currency share; bool discounted; Currency gain; Currency taxable; Currency tax; Currency afterTax; };
    // After-tax proceeds are (price - sale costs) x share - tax: 590000 - 18000 = 572000, or
    // 590000 / 2 - 4500 = 290500 for the half share. Gain stays whole, while the taxable gain is
    // halved again to 15000. A loss of 500000 - 540000 leaves 490000.
    const std::vector<Case> cases = {
        { day(2025, 6, 1), 600000_cur, 100_cur, false, 60000_cur, 60000_cur, 18000_cur, 572000_cur },  // 11 months
        { day(2025, 7, 1), 600000_cur, 100_cur, false, 60000_cur, 60000_cur, 18000_cur, 572000_cur },  // 12 months to the day
        { day(2025, 8, 1), 600000_cur, 100_cur, true, 60000_cur, 30000_cur, 9000_cur, 581000_cur },    // 13 months
        { day(2025, 8, 1), 600000_cur, 50_cur, true, 60000_cur, 15000_cur, 4500_cur, 290500_cur },     // a half share
        { day(2025, 8, 1), 500000_cur, 100_cur, false, -40000_cur, 0_cur, 0_cur, 490000_cur },         // a loss
    };
    // clang-format on
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        TTaxDetails details;
        details.OwnerShare = c.share;
        property->SetTaxDetails(details);
        TSaleInput input;
        input.SaleDate = c.sale;
        input.SalePrice = c.price;
        input.SaleCosts = 10000_cur;
        input.OtherIncome = 80000_cur;
        const Result<TCapitalGain> g = CalculateCapitalGain(*property, settings, input, flatTax);
        ASSERT_TRUE(g) << i << g.error();
        EXPECT_EQ(g.value().CostBase, 540000_cur) << i;
        EXPECT_EQ(g.value().Discounted, c.discounted) << i;
        EXPECT_EQ(g.value().Gain, c.gain) << i;
        EXPECT_EQ(g.value().TaxableGain, c.taxable) << i;
        EXPECT_EQ(g.value().Tax, c.tax) << i;
        EXPECT_EQ(g.value().AfterTaxProceeds, c.afterTax) << i;
        EXPECT_EQ(g.value().CapitalLoss, c.gain < 0_cur ? -c.gain : 0_cur) << i;
        EXPECT_EQ(g.value().MarginalRate, 30_cur) << i;
    }

    // Capital works claimed reduce the cost base.
    TTaxDetails details;
    // New details replace the old ones, so the share returns to its default. The deck is held a
    // whole year: 40000 x 2.5 % = 1000 comes off the cost base, giving 539000 and a gain of 61000.
    details.CapitalWorks = { { "Deck", "Residential", 40000_cur, day(2024, 7, 1), day(2024, 7, 1) } };
    property->SetTaxDetails(details);
    TSaleInput input { day(2025, 6, 30), 600000_cur, 10000_cur, 80000_cur };
    const Result<TCapitalGain> g = CalculateCapitalGain(*property, settings, input, flatTax);
    ASSERT_TRUE(g);
    EXPECT_EQ(g.value().CapitalWorksClaimed, 1000_cur); // a whole year at 2.5 %
    EXPECT_EQ(g.value().ReducedCostBase, 539000_cur);
    EXPECT_EQ(g.value().Gain, 61000_cur);

    // A sale before the purchase, or without a date, is refused.
    input.SaleDate = day(2024, 1, 1);
    // A sale dated before the 1 July 2024 purchase, or with a zero date, gives a failed result.
    EXPECT_FALSE(CalculateCapitalGain(*property, settings, input, flatTax));
    input.SaleDate = 0;
    EXPECT_FALSE(CalculateCapitalGain(*property, settings, input, flatTax));
}

TEST(CapitalGains, APurchaseCarriedIntoEveryYearCountsOnce)
{
    // The purchase is in each closed year and in the current journal: once kept by
    // the roll-over (same ID), once entered again by hand (an ID of its own). A second
    // purchase-type item in one journal is a real one and counts.
    auto property = heldProperty(day(2022, 7, 1));
    TActualData closed;
    add(closed, 301, 500000_cur, day(2022, 7, 1), "rolled");
    add(closed, 707, 20000_cur, day(2022, 7, 1));
    property->History().AddYear("2022-2023", property->BudgetData(), closed, day(2023, 6, 30) + 0.9999);
    TActualData retyped;
    add(retyped, 301, 500000_cur, day(2022, 7, 1), "typed-again");
    property->History().AddYear("2023-2024", property->BudgetData(), retyped, day(2024, 6, 30) + 0.9999);
    add(property->ActualData(), 301, 500000_cur, day(2022, 7, 1), "rolled");
    TSaleInput input { day(2025, 8, 1), 600000_cur, 0_cur, 0_cur };

    Result<TCapitalGain> g = CalculateCapitalGain(*property, DefaultTaxSettings(), input, flatTax);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g.value().CostBase, 520000_cur);

    add(property->ActualData(), 301, 500000_cur, day(2022, 7, 1), "second-title");
    g = CalculateCapitalGain(*property, DefaultTaxSettings(), input, flatTax);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(g.value().CostBase, 1020000_cur);
}

// With the discount period at 24 months, the first sale comes at 17 months and the others at 29.
// The 400000 sale is below the 500000 purchase, and its loss label takes precedence over the
// months.
TEST(CapitalGains, TheDiscountRowSaysWhyFromTheSettingsMonths)
{
    auto property = heldProperty(day(2024, 1, 1));
    add(property->ActualData(), 301, 500000_cur, day(2024, 1, 1));
    TTaxSettings settings = DefaultTaxSettings();
    settings.CgtDiscountMonths = 24;
    // clang-format off
    const struct { TDate sale; Currency price; const char* label; } cases[] = {
        { day(2025, 6, 1), 600000_cur, "Discount (held 24 months or less)" },
        { day(2026, 6, 1), 600000_cur, "Discount (held more than 24 months)" },
        { day(2026, 6, 1), 400000_cur, "Discount (none on a loss)" },
    };
    // clang-format on
    for (const auto& c : cases) {
        const Result<TCapitalGain> g
            = CalculateCapitalGain(*property, settings, TSaleInput { c.sale, c.price, 0_cur, 0_cur }, flatTax);
        ASSERT_TRUE(g) << g.error();
        // Looks for the label in the first cell of any row of the report table.
        const TReportTable table = CapitalGainTable(g.value(), "Worked");
        const bool found = std::any_of(table.Rows.begin(), table.Rows.end(),
            [&](const TReportRow& row) { return !row.empty() && row.front().Text == c.label; });
        EXPECT_TRUE(found) << c.label;
    }
}

// A two-year name must be consecutive years joined by a slash with nothing after. A single year is
// accepted only when the year starts in January, and the start month sets both bounds, so April
// gives 1 April to 31 March.
TEST(TaxYear, NamesAndBounds)
{
    // clang-format off
    struct Case { const char* text; int month; bool ok; TDate start; TDate last; };
    const std::vector<Case> cases = {
        { "2025/2026", 7, true, day(2025, 7, 1), day(2026, 6, 30) },
        { "2023/2024", 4, true, day(2023, 4, 1), day(2024, 3, 31) },
        { "2025", 1, true, day(2025, 1, 1), day(2025, 12, 31) },
        { "2025/2027", 7, false, 0, 0 },
        { "2025-2026", 7, false, 0, 0 },
        { "2025/2026x", 7, false, 0, 0 },
        { "2025", 7, false, 0, 0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        const Result<TTaxYear> year = ParseTaxYear(c.text, c.month);
        EXPECT_EQ(year.ok(), c.ok) << c.text;
        if (year && c.ok) {
            EXPECT_EQ(year.value().Start, c.start) << c.text;
            EXPECT_EQ(year.value().Last, c.last) << c.text;
        }
    }
    // Midday on 30 June 2026 is still in the year starting July 2025; 1 July starts the next one.
    EXPECT_EQ(TaxYearHolding(day(2026, 6, 30) + 0.5, 7).FirstYear, 2025);
    EXPECT_EQ(TaxYearHolding(day(2026, 7, 1), 7).FirstYear, 2026);
    // Adding a month to 31 January lands on the last day of February, the 29th in the leap year
    // 2024.
    EXPECT_EQ(AddMonths(day(2024, 1, 31), 1), day(2024, 2, 29));
}

} // namespace
} // namespace pl
