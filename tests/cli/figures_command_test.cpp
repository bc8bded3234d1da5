// proplens-cli figures on a small portfolio: the JSON shape, the four-decimal amounts,
// the worked budget's figures, the options, the CSV form and bad input.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

// The output's names, in order. Whole numbers are JSON numbers; risk tests are objects;
// everything else is an amount string.
const std::vector<std::string> kBudgetNames = { "BudgetYear", "DMMThreshold", "ExpectedOccupancy", "LoanPeriod",
    "LoanFrequency", "EquityPeriod", "EquityFrequency", "LoanRate", "EquityRate", "DepositPercent",
    "PropertyManagementFeesPercent", "MaintenanceCostsPercent", "CashNeeded", "LoanNeeded", "EquityNeeded",
    "LoanAmount", "EquityAmount", "LoanRepayment", "EquityRepayment", "TotalLoanRepayments", "Deposit",
    "PurchaseBalance", "TotalClosingCosts", "EstMarketValue", "PropertyManagementFeesFull", "PropertyManagementFeesAdj",
    "MaintenanceCostsFull", "MaintenanceCostsAdj", "TotalCost", "AverageInterestRate", "RiskFreeReturn",
    "LoanToValueRatio", "LoanPrincipalForYear", "EquityPrincipalForYear", "PrincipalPayments", "LoanInterestForYear",
    "EquityInterestForYear", "InterestPaid", "GrossEquityAmount", "GrossEquityPercent", "NetEquityPercent",
    "UnrealisedEquity", "Goer", "DeductibleExpenses", "GrossProfitLoss" };
const std::vector<std::string> kVariantNames = { "CashReceipts", "CashPayments", "NetCashFlow", "NetProfit",
    "AfterAppreciation", "GrossReturn", "NetReturn", "ROI", "CashOnCash", "PaybackPeriod", "NPP", "BEOccupancy",
    "BECashReceipts", "BERateLoan", "BERateEquity", "NPPv3I", "ProfitRiskAssessment", "DangerMoneyMultiple" };
const std::vector<std::string> kActualNames = { "TotalClosingCosts", "TotalCost", "CashReceipts", "TotalLoanRepayments",
    "LoanRepayments", "EquityRepayments", "InterestPaid", "PrincipalPayments", "CashPayments", "TotalOngoing",
    "NetCashFlow", "NetProfit", "GrossReturn", "NetReturn", "ROI", "CashOnCash", "PaybackPeriod", "UnrealisedEquity",
    "Goer", "NPP", "GrossEquityAmount", "GrossEquityPercent", "NetEquityPercent", "NetSaleProceeds", "GrossProfitLoss",
    "RiskFreeReturn", "DangerMoneyMultiple", "NPPv3I", "ProfitRiskAssessment" };
const std::set<std::string> kWholeNumbers
    = { "BudgetYear", "DMMThreshold", "ExpectedOccupancy", "LoanPeriod", "LoanFrequency", "EquityPeriod",
          "EquityFrequency", "LoanAmount", "EquityAmount", "BEOccupancyFull", "BEOccupancyAdj" };
const std::set<std::string> kTests = { "NPPv3IFull", "ProfitRiskAssessmentFull", "DangerMoneyMultipleFull", "NPPv3IAdj",
    "ProfitRiskAssessmentAdj", "DangerMoneyMultipleAdj", "NPPv3I", "ProfitRiskAssessment", "DangerMoneyMultiple" };

std::vector<std::string> budgetNames()
{
    std::vector<std::string> names = kBudgetNames;
    for (const char* variant : { "Full", "Adj" }) {
        for (const auto& name : kVariantNames)
            names.push_back(name + variant);
    }
    return names;
}

TJson figuresOf(const std::vector<std::string>& args)
{
    const TCliRun run = runCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    auto json = parseJson(run.Out);
    EXPECT_TRUE(json.has_value()) << "not valid JSON";
    return json.value_or(TJson {});
}

void expectRecordShape(const TJson& record, const std::vector<std::string>& names, const std::string& where)
{
    static const std::regex amount("-?[0-9]+\\.[0-9]{4}");
    ASSERT_EQ(record.kind, TJson::Object) << where;
    EXPECT_EQ(record.names(), names) << where;
    for (const auto& [name, value] : record.members) {
        if (kTests.count(name)) {
            ASSERT_EQ(value.names(), (std::vector<std::string> { "value", "applicable", "pass" })) << where << name;
            ASSERT_EQ(value["applicable"].kind, TJson::Bool);
            if (value["applicable"].boolean) {
                ASSERT_EQ(value["value"].kind, TJson::String);
                EXPECT_TRUE(std::regex_match(value["value"].text, amount)) << where << name;
                EXPECT_EQ(value["pass"].kind, TJson::Bool) << where << name;
            } else {
                // Nothing to test: no value and no verdict.
                EXPECT_EQ(value["value"].kind, TJson::Null) << where << name;
                EXPECT_EQ(value["pass"].kind, TJson::Null) << where << name;
            }
        } else if (kWholeNumbers.count(name)) {
            EXPECT_EQ(value.kind, TJson::Number) << where << name;
            EXPECT_TRUE(std::regex_match(value.text, std::regex("-?[0-9]+"))) << where << name << value.text;
        } else {
            ASSERT_EQ(value.kind, TJson::String) << where << name;
            EXPECT_TRUE(std::regex_match(value.text, amount)) << where << name << " = " << value.text;
        }
    }
}

TEST(FiguresCommand, JsonHasEveryFigureOfEveryPropertyAndYearInLoadOrder)
{
    const TJson doc = figuresOf({ "figures", fixturePath("cli", "portfolio.xml") });
    EXPECT_EQ(doc.names(), (std::vector<std::string> { "portfolio", "properties" }));
    EXPECT_EQ(doc["portfolio"].names(), (std::vector<std::string> { "ID", "Title" }));
    EXPECT_EQ(doc["portfolio"]["ID"].text, "{C1C1C1C1-0000-4000-8000-000000000001}");
    EXPECT_EQ(doc["portfolio"]["Title"].text, "CLI fixture");

    const TJson& properties = doc["properties"];
    ASSERT_EQ(properties.items.size(), 3u);
    // Keys in text order ignoring case, as the program loads them.
    const std::vector<std::string> keys = { "P000", "p002", "P010" };
    const std::vector<size_t> historyYears = { 0, 1, 0 };
    for (size_t i = 0; i < keys.size(); ++i) {
        const TJson& p = properties[i];
        EXPECT_EQ(p.names(),
            (std::vector<std::string> {
                "key", "ID", "Title", "PropertyType", "budget", "actual", "journal", "history" }));
        EXPECT_EQ(p["key"].text, keys[i]);
        EXPECT_EQ(p["PropertyType"].kind, TJson::Number);
        expectRecordShape(p["budget"], budgetNames(), keys[i] + " budget ");
        expectRecordShape(p["actual"], kActualNames, keys[i] + " actual ");
        ASSERT_EQ(p["history"].items.size(), historyYears[i]);
        for (const TJson& year : p["history"].items) {
            EXPECT_EQ(year.names(), (std::vector<std::string> { "ID", "Title", "budget", "actual" }));
            expectRecordShape(year["budget"], budgetNames(), keys[i] + " history budget ");
            expectRecordShape(year["actual"], kActualNames, keys[i] + " history actual ");
        }
    }
    // Texts from the file come out escaped.
    EXPECT_EQ(properties[1]["Title"].text, "Quote \" and, comma\ttab");
}

TEST(FiguresCommand, TheWorkedBudgetGivesItsKnownFigures)
{
    const TJson doc = figuresOf({ "figures", fixturePath("cli", "portfolio.xml") });
    const TJson& worked = doc["properties"][0];
    EXPECT_EQ(worked["ID"].text, "{C1C1C1C1-0000-4000-8000-000000000000}");
    EXPECT_EQ(worked["Title"].text, "Worked example");
    EXPECT_EQ(worked["PropertyType"].text, "2");
    const TJson& b = worked["budget"];
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "BudgetYear", "0" },
        { "LoanAmount", "400600" },
        { "CashNeeded", "120000.0000" },
        { "LoanRepayment", "2665.2000" },
        { "TotalLoanRepayments", "31982.4000" },
        { "TotalCost", "520600.0000" },
        { "PropertyManagementFeesFull", "1950.0000" },
        { "PropertyManagementFeesAdj", "1800.0002" },
        { "NetCashFlowFull", "-12232.4000" },
        { "NetCashFlowAdj", "-13982.3983" },
        { "NetProfitFull", "-8163.0700" },
        { "GrossReturnFull", "4.9942" },
        { "NetReturnFull", "-2.3497" },
        { "ROIAdj", "9.4122" },
        { "CashOnCashFull", "-10.1937" },
        { "PaybackPeriodFull", "-1.0000" },
        { "NPPAdj", "12.5724" },
        { "BEOccupancyFull", "76" },
        { "BEOccupancyAdj", "82" },
        { "BERateLoanFull", "2.7990" },
        { "BERateEquityFull", "0.0000" },
        { "LoanToValueRatio", "76.3048" },
        { "RiskFreeReturn", "8400.0000" },
        { "DMMThreshold", "8" },
        { "Goer", "20.0965" },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(b[name].text, value) << name;
    EXPECT_EQ(b["NPPv3IFull"]["value"].text, "66.8133");
    EXPECT_FALSE(b["NPPv3IFull"]["pass"].boolean);
    EXPECT_EQ(b["ProfitRiskAssessmentFull"]["value"].text, "91.3550");
    EXPECT_EQ(b["DangerMoneyMultipleFull"]["value"].text, "6.0714");

    const TJson& a = worked["actual"];
    EXPECT_EQ(a["CashReceipts"].text, "24000.2500");
    EXPECT_EQ(a["TotalLoanRepayments"].text, "23000.0000");
    EXPECT_EQ(a["CashPayments"].text, "24800.0000");
    EXPECT_EQ(a["NetCashFlow"].text, "-799.7500");
    // The year's tests: receipts against twice the 20,000 of interest; no cash put in,
    // so no risk-free return, no danger money multiple and no net profit percentage to
    // set against the rate of the property's own budget.
    EXPECT_EQ(a["ProfitRiskAssessment"]["value"].text, "60.0006");
    EXPECT_FALSE(a["ProfitRiskAssessment"]["pass"].boolean);
    EXPECT_EQ(a["RiskFreeReturn"].text, "0.0000");
    EXPECT_FALSE(a["DangerMoneyMultiple"]["applicable"].boolean);
    EXPECT_NE(b["AverageInterestRate"].text, "0.0000");
    EXPECT_FALSE(a["NPPv3I"]["applicable"].boolean);
    EXPECT_EQ(a["NPPv3I"]["value"].kind, TJson::Null);
    // The journal as saved, in its order.
    const TJson& journal = worked["journal"];
    ASSERT_EQ(journal.items.size(), 4u);
    EXPECT_EQ(
        journal[0].names(), (std::vector<std::string> { "ID", "Date", "ItemType", "Amount", "Description", "Notes" }));
    EXPECT_EQ(journal[0]["ItemType"].text, "321");
    EXPECT_EQ(journal[0]["Amount"].text, "24000.2500");
    EXPECT_EQ(journal[3]["ItemType"].text, "905");

    // A closed year without loans: the interest tests do not apply.
    const TJson& year = doc["properties"][1]["history"][0];
    EXPECT_EQ(year["Title"].text, "2023/2024");
    EXPECT_EQ(year["budget"]["BudgetYear"].text, "0");
    EXPECT_EQ(doc["properties"][1]["budget"]["BudgetYear"].text, "1");
    EXPECT_FALSE(year["budget"]["NPPv3IAdj"]["applicable"].boolean);
    EXPECT_EQ(year["actual"]["CashReceipts"].text, "19000.0000");
    // The year's journal is judged with the year's own budget: no rate, no test.
    EXPECT_FALSE(year["actual"]["NPPv3I"]["applicable"].boolean);
    // A property element without a budget takes the portfolio's defaults.
    EXPECT_EQ(doc["properties"][2]["budget"]["ExpectedOccupancy"].text, "50");
    EXPECT_EQ(doc["properties"][2]["budget"]["PropertyManagementFeesPercent"].text, "8.0000");
}

TEST(FiguresCommand, OptionsReachTheFigures)
{
    const std::string file = fixturePath("cli", "portfolio.xml");
    // The second property is funded by the equity loan only, with no cash needed.
    const TJson plain = figuresOf({ "figures", file });
    const TJson withEquity = figuresOf({ "figures", "--equity-cash-on-cash", file });
    EXPECT_EQ(plain["properties"][1]["budget"]["CashOnCashFull"].text, "0.0000");
    EXPECT_EQ(withEquity["properties"][1]["budget"]["CashOnCashFull"].text, "6.9333");
    EXPECT_EQ(withEquity["properties"][1]["budget"]["PaybackPeriodFull"].text, "15.0000");

    // The worked budget's danger money multiple of 6.0714 at a loan-to-value ratio of
    // 76.3 fails for a novice (8) and an average investor (7) and passes for an expert (6).
    const std::vector<std::pair<std::string, bool>> levels = { { "0", false }, { "1", false }, { "2", true } };
    const std::vector<std::string> thresholds = { "8", "7", "6" };
    for (size_t i = 0; i < levels.size(); ++i) {
        const TJson doc = figuresOf({ "figures", file, "--experience", levels[i].first });
        const TJson& b = doc["properties"][0]["budget"];
        EXPECT_EQ(b["DMMThreshold"].text, thresholds[i]);
        EXPECT_EQ(b["DangerMoneyMultipleFull"]["pass"].boolean, levels[i].second) << levels[i].first;
    }
}

// Splits CSV text into rows of fields (quoted fields may hold separators).
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += ch;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

TEST(FiguresCommand, CsvHasOneRowPerPropertyAndYear)
{
    const TCliRun run = runCli({ "figures", fixturePath("cli", "portfolio.xml"), "--format", "csv" });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto rows = parseCsv(run.Out);
    ASSERT_EQ(rows.size(), 5u); // header, P000, p002, its closed year, P010
    const auto& header = rows[0];
    const auto column = [&](const std::string& name) {
        const auto it = std::find(header.begin(), header.end(), name);
        EXPECT_NE(it, header.end()) << name;
        return static_cast<size_t>(it - header.begin());
    };
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 7),
        (std::vector<std::string> {
            "key", "ID", "Title", "PropertyType", "HistoryID", "HistoryTitle", "budget.BudgetYear" }));
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), header.size());

    EXPECT_EQ(rows[1][column("key")], "P000");
    EXPECT_EQ(rows[1][column("budget.NetCashFlowFull")], "-12232.4000");
    EXPECT_EQ(rows[1][column("actual.NetCashFlow")], "-799.7500");
    EXPECT_EQ(rows[1][column("budget.NPPv3IFull.value")], "66.8133");
    EXPECT_EQ(rows[1][column("budget.NPPv3IFull.applicable")], "true");
    EXPECT_EQ(rows[1][column("budget.NPPv3IFull.pass")], "false");
    EXPECT_EQ(rows[2][column("Title")], "Quote \" and, comma\ttab");
    EXPECT_EQ(rows[2][column("HistoryTitle")], "");
    EXPECT_EQ(rows[3][column("key")], "p002");
    EXPECT_EQ(rows[3][column("HistoryTitle")], "2023/2024");
    EXPECT_EQ(rows[3][column("budget.NPPv3IAdj.value")], "");
    EXPECT_EQ(rows[3][column("budget.NPPv3IAdj.applicable")], "false");
    EXPECT_EQ(rows[3][column("budget.NPPv3IAdj.pass")], "");
    EXPECT_EQ(rows[4][column("key")], "P010");
}

TEST(FiguresCommand, VersionZeroFilesShowTheUpgradedTypes)
{
    const TJson doc = figuresOf({ "figures", fixturePath("cli", "version0.xml") });
    EXPECT_EQ(doc["portfolio"]["Title"].text, "Properties");
    std::vector<std::string> types;
    for (const TJson& p : doc["properties"].items)
        types.push_back(p["PropertyType"].text);
    EXPECT_EQ(types, (std::vector<std::string> { "1", "2", "3", "3" }));
}

TEST(FiguresCommand, BadInputNamesTheFileAndTheReason)
{
    const TempFolder temp;
    const std::string missing = temp.file("no-such-portfolio.xml");
    const std::string damaged = temp.file("damaged-portfolio.xml");
    writeFile(damaged, "<root><P000>");
    const std::string file = fixturePath("cli", "portfolio.xml");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> reason;
    };
    const std::vector<Case> cases = {
        { { "figures", missing }, { missing, "no such file" } },
        { { "figures", damaged }, { damaged, "Could not read" } },
        { { "figures", temp.path() }, { "not a regular file" } },
        { { "figures", file, "--experience", "3" }, { "--experience must be 0, 1 or 2" } },
        { { "figures", file, "--experience", "1x" }, { "--experience must be 0, 1 or 2" } },
        { { "figures", file, "--format", "xml" }, { "--format must be json or csv" } },
        { { "figures" }, { "expected FILE" } },
        { { "figures", file, file }, { "expected FILE" } },
        { { "figures", file, "--experience" }, { "option --experience needs a value" } },
        { { "figures", file, "--equity-cash-on-cash=yes" }, { "option --equity-cash-on-cash takes no value" } },
    };
    for (const auto& c : cases)
        expectBadInput(c.args, c.reason);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(FiguresCommand, DisplayAddsTheSummaryCellsAsShownInThePeriod)
{
    const std::string file = fixturePath("cli", "portfolio.xml");
    const TCliRun run = runCli({ "figures", file, "--display", "--div-mode", "12" });
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto json = parseJson(run.Out);
    ASSERT_TRUE(json);
    const TJson& property = (*json)["properties"][0];
    const TJson& receipts = property["display"]["asgCashFlow"][0];
    EXPECT_EQ(receipts["label"].text, "Cash Receipts");
    // The year's receipts in months, shown with cents and group separators.
    EXPECT_EQ(receipts["cells"][0]["value"].text, "2166.6667");
    EXPECT_EQ(receipts["cells"][0]["text"].text, "2,166.67");
    // A risk test's verdict sits on its row.
    const TJson& verdicts = property["display"]["asgSummary"];
    EXPECT_EQ(verdicts.items.back()["label"].text, "DMM (Novice)");
    const std::string verdict = verdicts.items.back()["cells"][0]["verdict"].text;
    EXPECT_TRUE(verdict == "pass" || verdict == "fail") << verdict;

    for (const std::vector<std::string>& bad :
        std::vector<std::vector<std::string>> { { "figures", file, "--display", "--div-mode", "7" },
            { "figures", file, "--div-mode", "12" }, { "figures", file, "--display", "--format", "csv" } }) {
        const TCliRun refused = runCli(bad);
        EXPECT_EQ(refused.ExitCode, 2) << bad.back();
        EXPECT_EQ(refused.Out, "");
    }
}

} // namespace
} // namespace pl::test
