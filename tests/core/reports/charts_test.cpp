// The charts of a property and of a portfolio, as data.
#include "core/manage/actual_journal.h"
#include "core/manage/program_session.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/history.h"
#include "core/reports/portfolio_charts.h"
#include "core/reports/property_charts.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/summary_fixture.h"

#include <gtest/gtest.h>

using namespace pl;

namespace {

// Rent a week and council rates a year: at 52 periods the flows are round.
void rentAndRates(TBudgetData& budget, Currency weeklyRent, Currency councilRates)
{
    // Only rent and council rates are set, so the budget's payments are the rates alone: 5,200 a
    // year is 100 a week at 52 periods, the 100 that the budget payments case below expects in
    // both years.
    budget.Rent().SetWeeklyRent(weeklyRent);
    budget.OngoingCosts().SetCouncilRates(councilRates);
}

// A property let at 500 a week with 5,200 of rates, 20,000 of rent received so far,
// and a closed year "2024/25" let at 400 a week with 5,200 of rates and 18,000 received.
void twoYears(TCalculatorData& property)
{
    // The closed year is built from its own budget and actuals and stored under its title by
    // AddYear; the current year's figures are then set on the property itself, so the Current
    // category reads the property's own budget and actuals.
    TBudgetData closed;
    rentAndRates(closed, 400_cur, 5200_cur);
    TActualData received;
    // Type 321 carries the rent received: 18,000 over 52 periods gives the 346.1538 a week that
    // the actual receipts series expects for 2024/25, and 20,000 gives the 384.6154 for Current.
    SetTypeTotal(received, 321, 18000_cur, 45000);
    property.History().AddYear("2024/25", closed, received, 45000);
    rentAndRates(property.BudgetData(), 500_cur, 5200_cur);
    SetTypeTotal(property.ActualData(), 321, 20000_cur, 45400);
}

// Only the symbols and the display rate are set; the charts take the period they divide by from
// the property's SetDisplayDivision, as the axis test shows.
THistoryDisplay display(Currency displayRate)
{
    THistoryDisplay shown;
    shown.BaseSymbol = "$";
    shown.Summary.Symbol = "$";
    shown.Summary.DisplayRate = displayRate;
    return shown;
}

// Throwing on an unknown name makes a renamed or missing series fail the test with its name
// instead of reading a wrong series.
const TChartSeries& series(const TChartData& chart, const std::string& name)
{
    for (const TChartSeries& one : chart.Series)
        if (one.Name == name)
            return one;
    throw std::runtime_error("no series " + name);
}

} // namespace

TEST(PropertyCharts, CashFlowHasBudgetAndActualPerYearInTheDisplayPeriodAndCurrency)
{
    TCalculatorData property("");
    twoYears(property);
    property.SetDisplayDivision(52);
    // At a display rate of 2 every amount doubles: the budget's net flow of 500 - 100 = 400 a week
    // becomes 800, and the actual 384.6154 becomes 769.2308; texts are the value rounded to cents.
    struct {
        Currency Rate;
        const char* Series;
        Currency Closed, Current;
        const char* CurrentText;
    } cases[] = {
        { 1_cur, "Cash Receipts (Budget)", 400_cur, 500_cur, "$500.00" },
        { 1_cur, "Cash Payments (Budget)", 100_cur, 100_cur, "$100.00" },
        { 1_cur, "Net Cash Flow (Budget)", 300_cur, 400_cur, "$400.00" },
        { 1_cur, "Cash Receipts (Actual)", 346.1538_cur, 384.6154_cur, "$384.62" },
        { 1_cur, "Cash Payments (Actual)", 0_cur, 0_cur, "$0.00" },
        { 2_cur, "Net Cash Flow (Budget)", 600_cur, 800_cur, "$800.00" },
        { 2_cur, "Net Cash Flow (Actual)", 692.3077_cur, 769.2308_cur, "$769.23" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const TChartData chart = CashFlowChart(property, display(c.Rate));
        EXPECT_EQ(chart.Kind, TChartKind::Bars);
        EXPECT_TRUE(chart.HasData());
        EXPECT_EQ(chart.Categories, (std::vector<std::string> { "2024/25", "Current" }));
        EXPECT_EQ(chart.ValueAxis, "Amount ($ per Week)");
        const TChartSeries& one = series(chart, c.Series);
        EXPECT_EQ(one.Values, (std::vector<Currency> { c.Closed, c.Current }));
        EXPECT_EQ(one.Texts.at(1), c.CurrentText);
    }
    // Six series come from receipts, payments and net cash flow, each for budget and actual.
    EXPECT_EQ(CashFlowChart(property, display(1_cur)).Series.size(), 6u);
}

TEST(PropertyCharts, TheAxisNamesThePropertysDisplayPeriod)
{
    TCalculatorData property("");
    twoYears(property);
    struct {
        TFrequency Periods;
        const char* Axis;
        Currency CurrentReceipts;
    } cases[] = {
        { 52, "Amount ($ per Week)", 500_cur },
        { 12, "Amount ($ per Month)", 2166.6667_cur },
        { 2, "Amount ($ per Half-Year)", 13000_cur },
        { 1, "Amount ($ per Year)", 26000_cur },
    };
    // Current budget receipts are 500 x 52 = 26,000 a year, divided by the property's periods:
    // 2,166.6667 a month, 13,000 a half-year and 26,000 a year.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Axis);
        // The same property is reused, so each case sets its period before the chart is built.
        property.SetDisplayDivision(c.Periods);
        const TChartData chart = CashFlowChart(property, display(1_cur));
        EXPECT_EQ(chart.ValueAxis, c.Axis);
        EXPECT_EQ(series(chart, "Cash Receipts (Budget)").Values.at(1), c.CurrentReceipts);
    }
}

TEST(PropertyCharts, ProfitLinesFollowThePerformanceRows)
{
    TCalculatorData property("");
    twoYears(property);
    // Set only on the current budget, so the closed year's after-appreciation line stays at its
    // net profit of 300 while the current one rises by 10,400 / 52 = 200.
    property.BudgetData().PropertyCosts().SetEstCapitalAppreciation(10400_cur);
    property.SetDisplayDivision(52);
    const TChartData chart = ProfitChart(property, display(1_cur));
    EXPECT_EQ(chart.Kind, TChartKind::Lines);
    // Four series are expected, of which three are checked by name below.
    ASSERT_EQ(chart.Series.size(), 4u);
    // Net profit = net cash flow without loans or depreciation; after appreciation adds
    // the year's appreciation: 20,800 + 10,400 a year = 600 a week.
    EXPECT_EQ(series(chart, "Net Profit (Budget)").Values, (std::vector<Currency> { 300_cur, 400_cur }));
    EXPECT_EQ(series(chart, "After Appreciation (Budget)").Values, (std::vector<Currency> { 300_cur, 600_cur }));
    // With no actual payments entered, the actual net profit equals the actual receipts of 20,000
    // / 52.
    EXPECT_EQ(series(chart, "Net Profit (Actual)").Values.at(1), 384.6154_cur);
}

TEST(PropertyCharts, EquityStacksTheBalancesUnderTheMarketValue)
{
    TCalculatorData property("");
    TBudgetData& budget = property.BudgetData();
    budget.BeginUpdate();
    budget.PropertyCosts().SetPurchasePrice(300000_cur);
    budget.PropertyCosts().SetDepositPercent(0_cur);
    budget.PropertyCosts().SetBalanceCostType(ctLoan);
    budget.PropertyCosts().SetEstCurrentMarketValue(300000_cur);
    budget.PropertyCosts().SetEstCapitalAppreciation(20000_cur);
    budget.Loan().SetRate(7_cur);
    budget.Loan().SetPeriod(30);
    budget.Loan().SetFrequency(12);
    budget.Loan().SetRepaymentType(rtIO);
    budget.EndUpdate();
    // With no deposit the loan is the whole purchase price, and being interest only its balance
    // stays there; the expected equity of 20,000 is the 320,000 of value with appreciation less
    // the 300,000 owed.
    ASSERT_EQ(budget.Loan().Amount(), 300000);

    struct {
        Currency Rate;
        Currency Loan, EquityLoan, Equity;
        const char* EquityText;
    } cases[] = {
        { 1_cur, 300000_cur, 0_cur, 20000_cur, "$20,000.00" },
        { 2_cur, 600000_cur, 0_cur, 40000_cur, "$40,000.00" },
    };
    // Each chart has a single category, and balances are converted by the display rate but not
    // divided, so the axis names no period.
    for (const auto& c : cases) {
        const TChartData chart = EquityChart(property, display(c.Rate));
        EXPECT_EQ(chart.Kind, TChartKind::StackedArea);
        EXPECT_EQ(chart.ValueAxis, "Amount ($)");
        EXPECT_EQ(series(chart, "Loan Balance").Values, std::vector<Currency> { c.Loan });
        EXPECT_EQ(series(chart, "Equity Loan Balance").Values, std::vector<Currency> { c.EquityLoan });
        EXPECT_EQ(series(chart, "Equity").Values, std::vector<Currency> { c.Equity });
        EXPECT_EQ(series(chart, "Equity").Texts, std::vector<std::string> { c.EquityText });
    }

    // Owing more than the value draws no equity; its text keeps the amount.
    budget.PropertyCosts().SetEstCapitalAppreciation(-50000_cur);
    // The value with appreciation is now 250,000 against 300,000 owed: the drawn equity is held at
    // 0 while its text reports the -50,000.
    const TChartData owing = EquityChart(property, display(1_cur));
    const TChartSeries& equity = series(owing, "Equity");
    EXPECT_EQ(equity.Values.at(0), 0_cur);
    EXPECT_EQ(equity.Texts.at(0), "-$50,000.00");
}

TEST(PropertyCharts, APropertyWithoutFiguresGivesSentencesNotCharts)
{
    TCalculatorData property("");
    // A property with nothing entered still gives three charts, each with a name and an Empty
    // sentence but no data; a rent of 100 alone is enough to give the first one data.
    const std::vector<TChartData> charts = PropertyCharts(property, display(1_cur));
    ASSERT_EQ(charts.size(), 3u);
    for (const TChartData& chart : charts) {
        SCOPED_TRACE(chart.Title);
        EXPECT_FALSE(chart.HasData());
        EXPECT_FALSE(chart.Empty.empty());
        EXPECT_NE(chart.Name, "");
    }
    rentAndRates(property.BudgetData(), 100_cur, 0_cur);
    EXPECT_TRUE(PropertyCharts(property, display(1_cur))[0].HasData());
}

TEST(PortfolioCharts, CompositionAndCashFlowAddTheUnsoldPropertiesInTheDisplayCurrency)
{
    test::ProgramFolder program;
    test::writeSummaryFixture(program);
    test::ScriptedPrompts prompts;
    // The session reads the portfolios and currencies written by the fixture; ChartProperties
    // picks the unsold properties of the given portfolio ID, and the empty ID in the first case
    // takes all three.
    TProgramSession session(program.root(), prompts);
    TSummaryDisplay shown;
    shown.Symbol = "$";
    shown.PeriodsPerYear = 52;

    struct {
        std::string PortfolioID;
        std::vector<std::string> Properties;
        std::vector<Currency> Values;
        Currency CashFlow;
    } cases[] = {
        // Villa loses 100 a week, Unit 4 makes 300; Flat 1's 300 EU is 150 here.
        { "", { "Villa", "Unit 4", "Flat 1" }, { 100000_cur, 200000_cur, 150000_cur }, 350_cur },
        { test::kHousesID, { "Villa", "Unit 4" }, { 100000_cur, 200000_cur }, 200_cur },
        { test::kFlatsID, { "Flat 1" }, { 150000_cur }, 150_cur },
    };
    // The cash-flow chart has the one category Current; the fixture enters no actuals, so the
    // Actual series is 0 in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PortfolioID);
        const auto properties = ChartProperties(session.Portfolios(), session.Currencies(), c.PortfolioID);
        const std::vector<TChartData> charts = PortfolioCharts(properties, shown);
        ASSERT_EQ(charts.size(), 2u);
        EXPECT_EQ(charts[0].Categories, c.Properties);
        EXPECT_EQ(series(charts[0], "Market Value").Values, c.Values);
        // Without loans the whole value is equity.
        EXPECT_EQ(series(charts[0], "Equity").Values, c.Values);
        EXPECT_EQ(charts[1].Categories, std::vector<std::string> { "Current" });
        EXPECT_EQ(series(charts[1], "Budget").Values, std::vector<Currency> { c.CashFlow });
        EXPECT_EQ(series(charts[1], "Actual").Values, std::vector<Currency> { 0_cur });
        EXPECT_EQ(charts[1].ValueAxis, "Amount ($ per Week)");
    }
}

TEST(PortfolioCharts, YearsAreAddedByTitleAndEmptyPortfoliosSaySo)
{
    TCalculatorData first("");
    TCalculatorData second("");
    twoYears(first);
    twoYears(second);
    TBudgetData older;
    rentAndRates(older, 200_cur, 0_cur);
    second.History().AddYear("2023/24", older, TActualData(), 44000);
    TSummaryDisplay shown;
    shown.PeriodsPerYear = 52;
    const TChartData chart = YearlyCashFlowChart({ { &first, 1_cur }, { &second, 2_cur } }, shown);
    // Titles from both properties are merged oldest first, then Current: 2023/24 has only the
    // second's 200 / 2 = 100, 2024/25 is 300 + 300 / 2 = 450, and Current is 400 + 400 / 2 = 600.
    EXPECT_EQ(chart.Categories, (std::vector<std::string> { "2023/24", "2024/25", "Current" }));
    // The second property's amounts are halved by its base currency's rate of 2.
    EXPECT_EQ(series(chart, "Budget").Values, (std::vector<Currency> { 100_cur, 450_cur, 600_cur }));

    // With no properties every chart lacks data and shows the same empty-portfolio sentence.
    const std::vector<TChartData> none = PortfolioCharts({}, shown);
    for (const TChartData& one : none) {
        EXPECT_FALSE(one.HasData());
        EXPECT_EQ(one.Empty, "There are no properties to chart in this portfolio.");
    }
}
