/*
 * Checks the tables and chart that ProjectionReport builds from a property's budget and projection
 * settings, as shown in a display currency and period. Each test builds a property, often with the
 * mortgaged budget, and compares report cells with figures computed directly by TBudgetFigures,
 * Project or ProjectAfterTax. Flows are converted and divided by the display periods, standing
 * amounts are only converted, and percentages and verdicts are left as they are.
 * ProjectionPrintTables re-splits the same report for printing, and an optional tax context adds
 * after-tax exit rows.
 */
#include "core/calc/budget_figures.h"
#include "core/calc/currency_conversion.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/finance.h"
#include "core/model/journal_item.h"
#include "core/model/number_format.h"
#include "core/reports/projection_report.h"

#include <gtest/gtest.h>

using namespace pl;

namespace {

// 500,000 bought with a 20 % cash deposit and the balance on a 7 % loan over 30
// years, let at 500 a week for 48 weeks, council rates 1,800, worth 500,000 and
// growing by 25,000.
void mortgaged(TBudgetData& budget)
{
    // Begin/EndUpdate bracket the setters so the budget is complete before any figure is read.
    budget.BeginUpdate();
    TPropertyCost& costs = budget.PropertyCosts();
    costs.SetPurchasePrice(500000_cur);
    costs.SetDepositPercent(20_cur);
    costs.Deposit().SetCostType(ctCash);
    costs.SetBalanceCostType(ctLoan);
    costs.SetEstCurrentMarketValue(500000_cur);
    costs.SetEstCapitalAppreciation(25000_cur);
    budget.Loan().SetRate(7_cur);
    budget.Loan().SetPeriod(30);
    budget.Loan().SetFrequency(12);
    budget.Rent().SetWeeklyRent(500_cur);
    budget.Rent().SetExpectedOccupancy(48);
    budget.OngoingCosts().SetCouncilRates(1800_cur);
    budget.EndUpdate();
}

// Display settings with a "$" symbol; the rate converts from the base of 1 and periods divide the
// yearly flows.
TSummaryDisplay display(int32_t periods, Currency displayRate = 1_cur)
{
    TSummaryDisplay shown;
    shown.Symbol = "$";
    shown.PeriodsPerYear = periods;
    shown.DisplayRate = displayRate;
    return shown;
}

// at() makes a missing row or column throw and fail the test instead of reading out of bounds.
const TReportCell& cell(const TReportTable& table, size_t row, size_t column)
{
    return table.Rows.at(row).at(column);
}

// Row 0 holds the table title and row 1 the column headings, so the years start at row 2.
constexpr size_t kFirstYearRow = 2;

} // namespace

TEST(ProjectionReport, FirstYearIsTheBudgetInTheDisplayCurrencyAndPeriod)
{
    TCalculatorData property("");
    mortgaged(property.BudgetData());
    const TBudgetFigures figures(property.BudgetData());
    struct {
        int32_t Periods;
        Currency Rate;
    } cases[] = { { 52, 1_cur }, { 12, 1_cur }, { 1, 2_cur }, { 4, 0.5_cur } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Periods << " periods, rate " << c.Rate.toString4());
        const TProjectionReport report = ProjectionReport(property, display(c.Periods, c.Rate));
        const TReportTable& years = report.Years;
        // The default hold of 10 years gives ten rows after the two heading rows.
        ASSERT_EQ(years.Rows.size(), kFirstYearRow + 10);
        // Converts a yearly budget flow the same way the report must, rounding once.
        const auto flow = [&](Currency yearly) { return DisplayAmount(yearly, 1_cur, c.Rate, c.Periods); };
        EXPECT_EQ(cell(years, kFirstYearRow, 0).Text, "1");
        // Flows are divided into display periods with one rounding.
        EXPECT_EQ(cell(years, kFirstYearRow, 1).Value, flow(figures.CashReceipts(bvAdj)));
        EXPECT_EQ(cell(years, kFirstYearRow, 2).Value, flow(figures.CashPayments(bvAdj)));
        EXPECT_EQ(cell(years, kFirstYearRow, 3).Value, flow(figures.NetCashFlow(bvAdj)));
        EXPECT_EQ(cell(years, kFirstYearRow, 3).Kind, TReportKind::Money);
        // The mortgaged budget spends more than it takes in, so the first year's net flow is
        // negative and red.
        EXPECT_TRUE(cell(years, kFirstYearRow, 3).Red); // a shortfall
        // Standing amounts are converted but never divided.
        EXPECT_EQ(cell(years, kFirstYearRow, 6).Value, DisplayAmount(525000_cur, 1_cur, c.Rate, 1));
        // A negative net flow adds to the cash invested, so column 11 grows beyond the cash
        // needed.
        EXPECT_EQ(cell(years, kFirstYearRow, 11).Value,
            DisplayAmount(property.BudgetData().CashNeeded() - figures.NetCashFlow(bvAdj), 1_cur, c.Rate, 1));
        // Percentages are neither.
        EXPECT_EQ(cell(years, kFirstYearRow, 10).Kind, TReportKind::Percent);
        // Compared with a fresh projection made from the report's own Settings, as a percentage
        // with no conversion.
        EXPECT_EQ(cell(years, kFirstYearRow, 10).Value,
            Project(property.BudgetData(), report.Settings).Years.at(0).LoanToValueRatio);
        // The risk tests as the budget judges them.
        EXPECT_EQ(cell(years, kFirstYearRow, 12).Text, figures.NPPv3I(bvAdj).Pass ? "PASS" : "FAIL");
    }
    const TReportTable years = ProjectionReport(property, display(52)).Years;
    EXPECT_EQ(cell(years, 0, 0).Text, "Year by year (Weekly cash flows; balances at the end of the year)");
    EXPECT_EQ(cell(years, kFirstYearRow, 1).Text, FormatMoney(cell(years, kFirstYearRow, 1).Value, "$", true));
}

// Verdicts that have no numeric value appear as Text cells with a word rather than as numbers.
TEST(ProjectionReport, ReturnAndStressShowVerdictsAsWordsNeverAsNumbers)
{
    // Nothing paid and rent coming in: the flows never change sign, so there is no rate.
    TCalculatorData property("");
    // Rent with no purchase price: no outlay, so every year's flow is positive and no internal
    // rate exists.
    property.BudgetData().Rent().SetWeeklyRent(100_cur);
    property.BudgetData().Rent().SetExpectedOccupancy(52);
    TProjectionAssumptions assumptions;
    assumptions.HoldYears = 3;
    property.SetProjection(assumptions);
    const TProjectionReport report = ProjectionReport(property, display(52));
    ASSERT_EQ(report.Return.Rows.size(), 9U);
    EXPECT_EQ(cell(report.Return, 5, 0).Text, "IRR");
    EXPECT_EQ(cell(report.Return, 5, 1).Kind, TReportKind::Text);
    EXPECT_EQ(cell(report.Return, 5, 1).Text, "none");
    EXPECT_EQ(cell(report.Return, 7, 1).Text, "1"); // cash-flow positive at once
    // Two heading rows and six scenarios; every scenario finds no rate either.
    ASSERT_EQ(report.Stress.Rows.size(), 2U + 6U);
    EXPECT_EQ(cell(report.Stress, 2, 0).Text, "As assumed");
    for (size_t row = 2; row < report.Stress.Rows.size(); ++row)
        EXPECT_EQ(cell(report.Stress, row, 1).Text, "none") << row;
    // Three rows of years follow from the three-year hold.
    EXPECT_EQ(report.Years.Rows.size(), kFirstYearRow + 3);

    // The mortgaged purchase has a rate, pays back never within a short hold and fails a
    // test in its first year.
    TCalculatorData bought("");
    mortgaged(bought.BudgetData());
    bought.SetProjection(assumptions);
    const TProjectionReport loss = ProjectionReport(bought, display(52));
    EXPECT_EQ(cell(loss.Return, 5, 1).Kind, TReportKind::Percent);
    // The label shows the discount rate, here 7.00 %.
    EXPECT_EQ(cell(loss.Return, 6, 0).Text, "NPV at 7.00%");
    EXPECT_EQ(cell(loss.Return, 7, 1).Text, "never");
    EXPECT_EQ(cell(loss.Return, 8, 1).Text, "never");
    const TReportCell& failing = cell(loss.Stress, 2, 5);
    EXPECT_TRUE(failing.Red);
    // The failing test's text names the first year in which it failed.
    EXPECT_NE(failing.Text.find(" in year 1"), std::string::npos) << failing.Text;
}

TEST(ProjectionReport, AssumptionsMarkTheDefaultsAndTheChartFollowsTheYears)
{
    TCalculatorData property("");
    mortgaged(property.BudgetData());
    TProjectionAssumptions assumptions;
    assumptions.RentGrowth = 4.5_cur;
    property.SetProjection(assumptions);
    const TProjectionReport report = ProjectionReport(property, display(12, 2_cur));
    const TReportTable& table = report.Assumptions;
    // A value left unset shows the default 10 years, marked as such.
    EXPECT_EQ(cell(table, 1, 1).Text, "10");
    EXPECT_EQ(cell(table, 1, 2).Text, "(default)");
    // A value that was set is shown with an empty marker.
    EXPECT_EQ(cell(table, 2, 1).Value, 4.5_cur);
    EXPECT_EQ(cell(table, 2, 2).Text, "");
    // Growth is 25,000 / 500,000 = 5 %.
    EXPECT_EQ(cell(table, 4, 1).Value, 5_cur); // 25,000 of 500,000
    EXPECT_EQ(cell(table, 6, 1).Value, 7_cur); // the loan's rate

    const TChartData& chart = report.Chart;
    ASSERT_TRUE(chart.HasData());
    EXPECT_EQ(chart.Kind, TChartKind::Lines);
    EXPECT_EQ(chart.Categories.size(), 10U);
    EXPECT_EQ(chart.Categories.front(), "1");
    ASSERT_EQ(chart.Series.size(), 3U);
    EXPECT_EQ(chart.Series[0].Name, "Equity");
    // Converted at twice the base, never divided by the twelve periods.
    EXPECT_EQ(chart.Series[0].Values[0], cell(report.Years, kFirstYearRow, 9).Value);
    // The second series sums columns 7 and 8 of the same year.
    EXPECT_EQ(chart.Series[1].Values[0],
        cell(report.Years, kFirstYearRow, 7).Value + cell(report.Years, kFirstYearRow, 8).Value);
    // The cumulative cash flow starts with the cash put in and ends where the cash
    // invested stands while every year falls short.
    EXPECT_EQ(chart.Series[2].Values[0], -cell(report.Years, kFirstYearRow, 11).Value);
    // The text is the cell's formatted amount with a minus in front.
    EXPECT_EQ(chart.Series[2].Texts[0], "-" + cell(report.Years, kFirstYearRow, 11).Text);
}

TEST(ProjectionReport, PrintedYearsSplitIntoFlowsAndBalancesWithTheScreensCells)
{
    TCalculatorData property("");
    mortgaged(property.BudgetData());
    const TProjectionReport report = ProjectionReport(property, display(52));
    const std::vector<TReportTable> printed = ProjectionPrintTables(report);
    // The printed set puts the assumptions first, the stress test last, and the years split into
    // flows at index 2 and balances at index 3.
    ASSERT_EQ(printed.size(), 5U);
    const TReportTable& flows = printed[2];
    const TReportTable& balances = printed[3];
    EXPECT_EQ(cell(flows, 0, 0).Text,
        "Year by year: cash flows and risk tests (Weekly cash flows; balances at the end "
        "of the year)");
    // Each title spans its table's full width: 10 columns for flows, 6 for balances.
    EXPECT_EQ(cell(flows, 0, 0).Span, 10);
    EXPECT_EQ(cell(balances, 0, 0).Text, "Year by year: balances at the end of the year");
    EXPECT_EQ(cell(balances, 0, 0).Span, 6);
    ASSERT_EQ(balances.Rows.size(), report.Years.Rows.size());
    EXPECT_EQ(cell(flows, 1, 6).Text, "LVR");
    EXPECT_EQ(cell(flows, 1, 9).Text, "DMM");
    EXPECT_EQ(cell(balances, 1, 5).Text, "Invested");
    for (size_t row = kFirstYearRow; row < report.Years.Rows.size(); ++row) {
        // Printed cells reuse the screen's cells, so text and values match row by row.
        EXPECT_EQ(cell(flows, row, 3).Text, cell(report.Years, row, 3).Text);
        EXPECT_EQ(cell(balances, row, 1).Value, cell(report.Years, row, 6).Value);
    }
    EXPECT_EQ(printed[0].Name, "Assumptions");
    EXPECT_EQ(printed[4].Name, "Stress Test");
}

TEST(ProjectionReport, WithATaxContextTheExitShowsTheSaleAfterTax)
{
    // Bought on 1 July 2020 with the journal's purchase price; 30 % above 18,200.
    TCalculatorData property("");
    mortgaged(property.BudgetData());
    TDate bought = 0;
    ASSERT_TRUE(tryEncodeDate(2020, 7, 1, bought));
    property.DemographicData().PropertyDetails().SetContractSignedDate(bought);
    property.DemographicData().PropertyDetails().SetPurchaseSettlementDate(bought);
    // The journal gives the purchase a 400,000 price on the bought date.
    property.ActualData().AddJournalItem(
        std::make_unique<TJournalItem>("price", bought, 301, 400000_cur, "", ""), false);
    TProjectionAssumptions assumptions;
    assumptions.HoldYears = 3;
    property.SetProjection(assumptions);
    TProjectionTaxContext tax;
    tax.Settings = DefaultTaxSettings();
    tax.OtherIncome = 80000_cur;
    // A flat 30 % on income above 18,200: for 100,000 income, 81,800 × 0.3 = 24,540, rounded to
    // four places and then cut to cents.
    tax.TaxOfYear = [](int) -> Result<TTaxOfIncome> {
        return TTaxOfIncome([](Currency income) -> Result<Currency> {
            const long double above = ld(income) - 18200;
            return above > 0 ? Currency::round4(above * 0.3L).trunc2() : Currency();
        });
    };

    // The expected exit is worked out directly from a projection with the same resolved settings.
    const TProjection projection
        = Project(property.BudgetData(), ResolveProjectionSettings(assumptions, property.BudgetData()));
    const Result<TProjectionAfterTax> expected
        = ProjectAfterTax(property, projection, tax.Settings, tax.OtherIncome, tax.TaxOfYear);
    ASSERT_TRUE(expected) << expected.error();
    // A positive gain tax ensures the comparisons below are not trivially zero.
    ASSERT_GT(expected.value().Gain.Tax, 0_cur);

    // Standing amounts are converted to the display currency, never divided.
    const TProjectionReport report = ProjectionReport(property, display(52, 2_cur), &tax);
    // The tax context adds three rows to the nine without it.
    ASSERT_EQ(report.Return.Rows.size(), 12U);
    EXPECT_EQ(cell(report.Return, 5, 0).Text, "Capital gains tax");
    // The tax is converted at rate 2 but not divided by the 52 periods.
    EXPECT_EQ(cell(report.Return, 5, 1).Value, DisplayAmount(expected.value().Gain.Tax, 1_cur, 2_cur, 1));
    EXPECT_EQ(cell(report.Return, 6, 0).Text, "Net proceeds after tax");
    EXPECT_EQ(cell(report.Return, 6, 1).Value, DisplayAmount(expected.value().NetProceedsAfterTax, 1_cur, 2_cur, 1));
    EXPECT_EQ(cell(report.Return, 7, 0).Text, "IRR");
    EXPECT_EQ(cell(report.Return, 8, 0).Text, "IRR after tax");
    EXPECT_EQ(cell(report.Return, 8, 1).Value, IrrPercent(expected.value().Irr));
    // Paying the gain tax lowers the rate of return.
    EXPECT_LT(cell(report.Return, 8, 1).Value, cell(report.Return, 7, 1).Value);
    EXPECT_TRUE(report.Notes.empty());

    // Without a table the rows stay, "unknown", and the notes say why.
    tax.TaxOfYear = [](int) { return Result<TTaxOfIncome>::failure("No income tax table for 2023-24."); };
    const TProjectionReport untaxed = ProjectionReport(property, display(52), &tax);
    ASSERT_EQ(untaxed.Return.Rows.size(), 12U);
    EXPECT_EQ(cell(untaxed.Return, 5, 1).Text, "unknown");
    EXPECT_EQ(cell(untaxed.Return, 8, 1).Text, "unknown");
    ASSERT_EQ(untaxed.Notes.size(), 1U);
    EXPECT_NE(untaxed.Notes[0].find("No income tax table"), std::string::npos);

    // Without a context the exit is as it was.
    EXPECT_EQ(ProjectionReport(property, display(52)).Return.Rows.size(), 9U);
}
