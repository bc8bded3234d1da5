/*
 * Checks the portfolio summary report from the ratios up to the loaded portfolios. SummaryRatios
 * turns a TSummaryBlock of yearly totals into percentages and a payback year count.
 * MasterSummaryRows lays each block out as keyed rows, divides only the flows by the display
 * period and marks rule breaches in red, while MasterSummaryHeaders counts the properties per
 * column. The fixture writes portfolio files, loads them into a TPortfolioManager and then sums
 * them across currencies, builds property cards under the type filter and picks a property's first
 * picture.
 */
#include "core/calc/summary_ratios.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/demographics_data.h"
#include "core/reports/master_summary.h"
#include "core/reports/master_summary_rows.h"
#include "core/store/connection.h"
#include "core/store/properties_dao.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <map>

namespace pl {
namespace {

using test::ProgramFolder;

// A block with round yearly figures: cost 220,000, receipts 20,800, payments 14,000.
TSummaryBlock sampleBlock()
{
    // The figures agree with each other so every ratio below can be checked by hand: 20,800
    // receipts less 14,000 payments gives the 6,800 net cash flow, and a net profit of 6,900 plus
    // 10,000 appreciation gives 16,900.
    TSummaryBlock block;
    block.Count = 2;
    block.PurchasePrice = 200000_cur;
    block.ClosingCosts = 20000_cur;
    block.TotalFinanced = 160000_cur;
    block.LoanAmount = 150000_cur;
    block.EquityAmount = 10000_cur;
    block.CashNeeded = 50000_cur;
    block.LoanRepayments = 9000_cur;
    block.EquityRepayments = 1200_cur;
    block.TotalOngoingCosts = 16000_cur;
    block.AnnualRent = 20800_cur;
    block.CashReceipts = 20800_cur;
    block.CashPayments = 14000_cur;
    block.NetCashFlow = 6800_cur;
    block.PrincipalPayments = 1500_cur;
    block.CapitalCosts = 600_cur;
    block.Depreciation = 2000_cur;
    block.NetProfit = 6900_cur;
    block.NetProfitWithAppreciation = 16900_cur;
    block.CapitalAppreciation = 10000_cur;
    block.CurrentMarketValue = 250000_cur;
    block.GrossEquity = 30000_cur;
    block.BECashReceipts = 14000_cur;
    block.BEOccupancy = 35_cur;
    return block;
}

// Ratios are percentages held to four decimals, so each expectation is the exact rounded figure
// rather than a tolerance.
TEST(SummaryRatios, FollowTheirFormulasAndGiveZeroForZeroDivisors)
{
    const TSummaryBlock block = sampleBlock();
    // Each case gives the full expected set of ratios for one setting of the equity flag.
    struct Case {
        const char* name;
        bool equityCashOnCash;
        Currency grossReturn, netReturn, roi, cashOnCash;
        int32_t payback;
        Currency goer, npp, grossEquity, netEquity;
    };
    const Case cases[] = {
        // 20800/220000, (20800-13400)/220000, 30800/200000, 6800/50000, 50000/6800 -> 7.35 up to 8,
        // 10000/50000, 16900/60000, 30000/220000, 30000/260000.
        { "cash needed", false, 9.4545_cur, 3.3636_cur, 15.4_cur, 13.6_cur, 8, 20_cur, 28.1667_cur, 13.6364_cur,
            11.5385_cur },
        // The equity amount joins the cash base: 6800/60000, 60000/6800 -> 8.8 up to 9.
        { "cash needed and equity", true, 9.4545_cur, 3.3636_cur, 15.4_cur, 11.3333_cur, 9, 20_cur, 28.1667_cur,
            13.6364_cur, 11.5385_cur },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument decides whether EquityAmount is added to CashNeeded as the base for
        // cash on cash and payback: 50,000 alone or 60,000 with it.
        const TSummaryRatios ratios = SummaryRatios(block, c.equityCashOnCash);
        EXPECT_EQ(ratios.GrossReturn, c.grossReturn);
        EXPECT_EQ(ratios.NetReturn, c.netReturn);
        EXPECT_EQ(ratios.ROI, c.roi);
        EXPECT_EQ(ratios.CashOnCash, c.cashOnCash);
        // Payback is rounded up to whole years: 50,000 / 6,800 = 7.35 gives 8.
        EXPECT_EQ(ratios.PaybackPeriod, c.payback);
        EXPECT_EQ(ratios.GoER, c.goer);
        EXPECT_EQ(ratios.NPP, c.npp);
        EXPECT_EQ(ratios.GrossEquityPercent, c.grossEquity);
        EXPECT_EQ(ratios.NetEquityPercent, c.netEquity);
    }

    // An empty block divides by nothing.
    const TSummaryRatios empty = SummaryRatios(TSummaryBlock(), true);
    for (Currency value : { empty.GrossReturn, empty.NetReturn, empty.ROI, empty.CashOnCash, empty.GoER, empty.NPP,
             empty.GrossEquityPercent, empty.NetEquityPercent })
        EXPECT_EQ(value, 0_cur);
    // A zero net cash flow gives 0 here, not the -1 that a negative flow gives.
    EXPECT_EQ(empty.PaybackPeriod, 0);

    // The usual first year: the value is the price, so growth on equity has no base.
    TSummaryBlock firstYear = block;
    // Only the market value changes, so the growth-on-equity ratio falls to zero while the other
    // ratios keep their values.
    firstYear.CurrentMarketValue = firstYear.PurchasePrice;
    EXPECT_EQ(SummaryRatios(firstYear, false).GoER, 0_cur);

    // A negative cash flow never pays back; an exact fit needs no extra year.
    TSummaryBlock losing = block;
    losing.NetCashFlow = -100_cur;
    // -1 stands for "never", since a loss can't recover the cash put in.
    EXPECT_EQ(SummaryRatios(losing, false).PaybackPeriod, -1);
    // Cash on cash keeps its sign: -100 / 50,000 = -0.2 %.
    EXPECT_EQ(SummaryRatios(losing, false).CashOnCash, -0.2_cur);
    TSummaryBlock exact = block;
    exact.NetCashFlow = 5000_cur;
    // 50,000 / 5,000 is exactly 10, so the rounding up adds no eleventh year.
    EXPECT_EQ(SummaryRatios(exact, false).PaybackPeriod, 10);
}

// Indexes the rows by their Key so a test can look each one up by name; if two rows shared a key,
// the later one would replace the earlier.
std::map<std::string, TMasterSummaryRow> rowsByKey(const TPortfolioSummary& summary, int32_t periods)
{
    std::map<std::string, TMasterSummaryRow> rows;
    for (TMasterSummaryRow& row : MasterSummaryRows(summary, periods, false))
        rows[row.Key] = std::move(row);
    return rows;
}

// Fills only the Own and All-but-sold columns, leaving Evaluating empty, so each row also shows
// that an empty block yields zeros.
TEST(MasterSummaryRows, DivideTheFlowsByTheDisplayPeriodOnly)
{
    TPortfolioSummary summary;
    summary.Blocks[sbOwn] = sampleBlock();
    summary.Blocks[sbAllButSold] = sampleBlock();

    const auto yearly = rowsByKey(summary, 1);
    const auto weekly = rowsByKey(summary, 52);
    const auto monthly = rowsByKey(summary, 12);
    // One row per key; the case list below names every one of the 28.
    ASSERT_EQ(monthly.size(), 28u);

    struct Case {
        const char* key;
        // The expected value with 12 periods, which for rows other than Money is also the weekly
        // value.
        Currency monthlyValue;
    };
    const Case cases[] = {
        // Standing amounts stay whole.
        { "PurchasePrice", 200000_cur },
        { "ClosingCosts", 20000_cur },
        { "TotalBorrowed", 160000_cur },
        { "CashNeeded", 50000_cur },
        { "GrossEquity", 30000_cur },
        // Flows are per month, rounded once.
        { "LoanRepayments", 750_cur },
        { "EquityRepayments", 100_cur },
        { "OngoingCosts", 1333.3333_cur },
        { "Rent", 1733.3333_cur },
        { "CashReceipts", 1733.3333_cur },
        { "CashPayments", 1166.6667_cur },
        { "NetCashFlow", 566.6667_cur },
        { "PrincipalPayments", 125_cur },
        { "CapitalCosts", 50_cur },
        { "Depreciation", 166.6667_cur },
        { "NetProfit", 575_cur },
        { "AfterAppreciation", 1408.3333_cur },
        { "BECashReceipts", 1166.6667_cur },
        // Ratios, years and weeks do not depend on the period.
        { "GrossReturn", 9.4545_cur },
        { "NetReturn", 3.3636_cur },
        { "ROI", 15.4_cur },
        { "CashOnCash", 13.6_cur },
        { "PaybackPeriod", 8_cur },
        { "GoER", 20_cur },
        { "NPP", 28.1667_cur },
        { "GrossEquityPercent", 13.6364_cur },
        { "NetEquityPercent", 11.5385_cur },
        { "Occupancy", 35_cur },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(monthly.count(c.key));
        EXPECT_EQ(monthly.at(c.key).Values[sbOwn], c.monthlyValue);
        EXPECT_EQ(monthly.at(c.key).Values[sbAllButSold], c.monthlyValue);
        EXPECT_EQ(monthly.at(c.key).Values[sbEvaluating], 0_cur);
        // Percent, year and week rows must not change with the period, so the weekly value equals
        // the monthly one.
        if (monthly.at(c.key).Kind != TSummaryCellKind::Money) {
            EXPECT_EQ(weekly.at(c.key).Values[sbOwn], c.monthlyValue);
        }
    }
    // With one period the flow is the yearly figure; with 52 it is 6,800 / 52 = 130.7692.
    EXPECT_EQ(yearly.at("NetCashFlow").Values[sbOwn], 6800_cur);
    EXPECT_EQ(weekly.at("NetCashFlow").Values[sbOwn], 130.7692_cur);
    // No period at all shows nothing rather than dividing by zero.
    EXPECT_EQ(rowsByKey(summary, 0).at("Rent").Values[sbOwn], 0_cur);
}

// Each rule is set off in the Evaluating column and sits just at its limit in the Own column, so
// the red cells show where each threshold falls.
TEST(MasterSummaryRows, FlagTheirRulesInRed)
{
    TSummaryBlock losing = sampleBlock();
    // The negative net cash flow also drives CashOnCash below zero and PaybackPeriod to "never",
    // so those rows turn red too.
    losing.NetCashFlow = -500_cur;
    losing.NetProfit = -900_cur;
    losing.NetProfitWithAppreciation = -1_cur;
    losing.GrossEquity = -10_cur;
    // 53 weeks of break-even occupancy is more than the 52 in a year.
    losing.BEOccupancy = 53_cur;
    // Break-even receipts one cent above the actual 20,800 receipts.
    losing.BECashReceipts = 20800.01_cur;
    TSummaryBlock edge = sampleBlock();
    // Exactly 52 weeks and break-even receipts equal to actual receipts are not red, so both
    // limits are strict.
    edge.BEOccupancy = 52_cur;
    edge.BECashReceipts = edge.CashReceipts;
    TPortfolioSummary summary;
    summary.Blocks[sbEvaluating] = losing;
    summary.Blocks[sbOwn] = edge;
    summary.Blocks[sbAllButSold] = sampleBlock();

    const auto rows = rowsByKey(summary, 52);
    for (const char* key : { "NetCashFlow", "NetProfit", "AfterAppreciation", "CashOnCash", "PaybackPeriod",
             "GrossEquity", "GrossEquityPercent", "NetEquityPercent", "Occupancy", "BECashReceipts" }) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(rows.at(key).Red[sbEvaluating]);
        EXPECT_FALSE(rows.at(key).Red[sbOwn]);
        EXPECT_FALSE(rows.at(key).Red[sbAllButSold]);
    }
    // Rows without a rule are never red, whatever their sign.
    TPortfolioSummary negative;
    // A default block with negative values only in rows that have no colour rule.
    negative.Blocks[sbOwn].CashPayments = -5_cur;
    negative.Blocks[sbOwn].PurchasePrice = -5_cur;
    const auto plain = rowsByKey(negative, 52);
    EXPECT_FALSE(plain.at("CashPayments").Red[sbOwn]);
    EXPECT_FALSE(plain.at("PurchasePrice").Red[sbOwn]);
    // Formatting flags are fixed per row and don't depend on the figures.
    EXPECT_TRUE(plain.at("NetCashFlow").Bold);
    EXPECT_TRUE(plain.at("AfterAppreciation").Italic);
    // The label carries the display period in weeks, and Row is its fixed line on the report.
    EXPECT_EQ(plain.at("Rent").Label, "Rent @52 Wks");
    EXPECT_EQ(plain.at("Rent").Row, 9);
}

// A property of a type and a purchase price.
void addProperty(TPortfolioSummary& summary, TPropertyType type, Currency price, Currency summaryRate = 1_cur,
    Currency baseRate = 1_cur)
{
    // A budget with only a purchase price, so only the cost rows of the summary are non-zero.
    TBudgetData budget;
    budget.PropertyCosts().SetPurchasePrice(price);
    // The two rates let a property be converted between its portfolio's base currency and the
    // summary currency.
    AddPropertyToSummary(summary, type, budget, summaryRate, baseRate);
}

TEST(MasterSummaryHeaders, CountTheirOwnColumns)
{
    TPortfolioSummary summary;
    addProperty(summary, ptEvaluating, 100000_cur);
    addProperty(summary, ptOwn, 200000_cur);
    // With a summary rate of 1 and a base rate of 2, the 300,000 counts as 150,000, so Own totals
    // 200,000 + 150,000 = 350,000.
    addProperty(summary, ptOwn, 300000_cur, 1_cur, 2_cur);
    // The sold property is counted in no column shown here, so All stays at 4 and its total at
    // 500,000.
    addProperty(summary, ptSold, 400000_cur);
    // A property without a type (as a file may hold one) is in the All column only.
    addProperty(summary, ptAll, 50000_cur);
    // The All count of 4 covers Evaluating, both Own and the untyped property.
    const std::array<std::string, 4> expected { "Budget Figures", "Evaluating [1]", "Own [2]", "All [4]" };
    EXPECT_EQ(MasterSummaryHeaders(summary), expected);

    const auto rows = rowsByKey(summary, 52);
    EXPECT_EQ(rows.at("PurchasePrice").Values[sbEvaluating], 100000_cur);
    EXPECT_EQ(rows.at("PurchasePrice").Values[sbOwn], 350000_cur);
    // 100,000 + 200,000 + 150,000 + 50,000 = 500,000.
    EXPECT_EQ(rows.at("PurchasePrice").Values[sbAllButSold], 500000_cur);
    // The section titles are fixed; the third sits on report row 19.
    EXPECT_EQ(MasterSummaryTitles().size(), 5u);
    EXPECT_EQ(MasterSummaryTitles()[2].Text, "RETURN");
    EXPECT_EQ(MasterSummaryTitles()[2].Row, 19);
}

// Gives each test its own program folder, plus scripted prompts handed to the manager.
struct PortfoliosFixture : ::testing::Test {
    ProgramFolder program;
    test::ScriptedPrompts prompts;

    // A portfolio file with one property per (title, type, price), IDs "P1", "P2", ...
    void writePortfolio(const std::string& file, const std::string& id, const std::string& baseCurrency,
        const std::vector<std::tuple<std::string, TPropertyType, Currency>>& properties)
    {
        // The file is created in the program's data folder, where start() later finds it through
        // ListPortfolioFiles.
        TPropertiesDAO dao(program.data() + file);
        TPortfolioHeader header;
        header.ID = id;
        header.Title = "Portfolio";
        header.Version = 1;
        header.BaseCurrencyID = baseCurrency;
        std::vector<std::unique_ptr<TCalculatorData>> list;
        for (const auto& [title, type, price] : properties) {
            // An in-memory property with an empty path; only the fields set below matter to the
            // tests.
            auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
            property->SetID(title + "-id");
            property->SetTitle(title);
            property->SetPropertyType(type);
            property->BudgetData().PropertyCosts().SetPurchasePrice(price);
            // The street uses a CRLF line break, which the cards must turn into a plain newline.
            property->DemographicData().PropertyDetails().Address().SetStreet("1 " + title + " St\r\nUpstairs");
            property->DemographicData().PropertyDetails().Address().SetCity("Perth");
            list.push_back(std::move(property));
        }
        // An ASSERT here only leaves this helper; the calling test runs on, though it is marked
        // failed.
        ASSERT_TRUE(dao.WritePortfolio(header, list));
    }

    std::unique_ptr<TPortfolioManager> start()
    {
        std::vector<std::unique_ptr<TPropertiesDAO>> stores;
        for (const std::string& file : ListPortfolioFiles(program.root()))
            stores.push_back(std::make_unique<TPropertiesDAO>(file));
        // Each call loads every portfolio file present at that moment, so files must be written
        // before it.
        return std::make_unique<TPortfolioManager>(program.root(), std::move(stores), prompts);
    }
};

TEST_F(PortfoliosFixture, SummaryConvertsEachPortfolioAndCardsFollowTheFilter)
{
    writePortfolio("20200101000000.xml", "{A}", "",
        { { "Villa", ptEvaluating, 100000_cur }, { "Unit", ptOwn, 200000_cur }, { "Shed", ptSold, 50000_cur } });
    // The second portfolio's base currency is EU, which the test then registers at rate 2.
    writePortfolio("20200101000001.xml", "{B}", "EU", { { "Flat", ptOwn, 300000_cur } });
    auto manager = start();
    ASSERT_EQ(manager->Portfolios().size(), 2u);

    // Only the EU currency is added; the empty ID used for the first portfolio and for display is
    // the default.
    TCurrencyManager currencies(nullptr);
    auto euro = std::make_unique<TCurrencyItem>();
    euro->SetID("EU");
    euro->SetCountry("Europe");
    euro->SetRate(2_cur);
    currencies.AddCurrency(std::move(euro));

    // The second portfolio's amounts are in a currency of rate 2: half in the default.
    const TPortfolioSummary all = SummarisePortfolios(*manager, currencies, "");
    EXPECT_EQ(all.Blocks[sbEvaluating].PurchasePrice, 100000_cur);
    EXPECT_EQ(all.Blocks[sbOwn].PurchasePrice, 350000_cur);
    EXPECT_EQ(all.Blocks[sbAllButSold].Count, 3);
    // Shown in that currency instead, the default portfolio doubles.
    EXPECT_EQ(SummarisePortfolios(*manager, currencies, "EU").Blocks[sbOwn].PurchasePrice, 700000_cur);
    // One portfolio chosen by its ID (both are titled alike).
    const TPortfolioSummary second = SummarisePortfolios(*manager, currencies, "", "{B}");
    EXPECT_EQ(second.Blocks[sbAllButSold].Count, 1);
    EXPECT_EQ(second.Blocks[sbOwn].PurchasePrice, 150000_cur);
    EXPECT_EQ(SummarisePortfolios(*manager, currencies, "", "{gone}").Blocks[sbAllButSold].Count, 0);

    // Cards show every property, the sold one included, in order.
    std::vector<TSummaryCard> cards = SummaryCards(*manager);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].Title, "Villa");
    EXPECT_EQ(cards[0].PortfolioID, "{A}");
    EXPECT_EQ(cards[0].PropertyID, "Villa-id");
    // The street's CRLF becomes a newline and the city follows on its own line.
    EXPECT_EQ(cards[0].Address, "1 Villa St\nUpstairs\nPerth");
    EXPECT_EQ(cards[3].Title, "Flat");
    EXPECT_EQ(SummaryCards(*manager, "{B}").size(), 1u);
    // The manager's type filter applies to cards, so only the two Own properties remain.
    manager->SetPropertyTypeDisplay(ptOwn);
    cards = SummaryCards(*manager);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].Title, "Unit");
    EXPECT_EQ(cards[1].Title, "Flat");
}

TEST_F(PortfoliosFixture, WhatIfFiguresAreSummedAndMarked)
{
    writePortfolio("20200101000000.xml", "{A}", "", { { "Villa", ptOwn, 100000_cur } });
    auto manager = start();
    // A reference into the manager's own loaded property, so the mode and price changes below are
    // the ones the summary sees.
    TCalculatorData& villa = *manager->Portfolios()[0]->PropertyManager().PropertyList()[0];
    TCurrencyManager currencies(nullptr);
    EXPECT_FALSE(SummaryCards(*manager)[0].WhatIf);

    // The price set after switching to what-if belongs to the what-if figures, and the summary and
    // card both follow them.
    villa.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    villa.BudgetData().PropertyCosts().SetPurchasePrice(90000_cur);
    EXPECT_EQ(SummarisePortfolios(*manager, currencies, "").Blocks[sbOwn].PurchasePrice, 90000_cur);
    EXPECT_TRUE(SummaryCards(*manager)[0].WhatIf);

    // Switching back shows the original 100,000 again, so the what-if edit left the budget figures
    // untouched.
    villa.ChangeWhatIfMode(TCalculatorData::ModeBudget);
    EXPECT_EQ(SummarisePortfolios(*manager, currencies, "").Blocks[sbOwn].PurchasePrice, 100000_cur);
    EXPECT_FALSE(SummaryCards(*manager)[0].WhatIf);
}

TEST_F(PortfoliosFixture, FirstPictureIsTheFirstJpegByName)
{
    const std::filesystem::path folder = program.images("House");
    // A folder that does not exist, and an empty path, both give an empty path rather than an
    // error.
    EXPECT_EQ(FirstPicture(folder), std::filesystem::path());
    EXPECT_EQ(FirstPicture({}), std::filesystem::path());
    program.write("images/House/c.jpg", "x");
    program.write("images/House/B.JPG", "x");
    program.write("images/House/a.png", "x");
    program.write("images/House/0.jpg.txt", "x");
    // A directory named like a JPEG sorts first but is skipped, as are the PNG and the ".jpg.txt"
    // file; the upper-case extension still matches.
    std::filesystem::create_directories(folder / "A.jpg");
    EXPECT_EQ(FirstPicture(folder), folder / "B.JPG");
}

} // namespace
} // namespace pl
