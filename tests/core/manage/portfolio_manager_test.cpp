#include "core/calc/portfolio_summary.h"
#include "core/manage/currency_manager.h"
#include "core/manage/portfolio_manager.h"
#include "core/model/budget_data.h"
#include "core/store/connection.h"
#include "core/store/currency_dao.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::fixturePath;
using test::ProgramFolder;
using test::ScriptedPrompts;

const std::regex kTimestampName(R"(\d{14}\.xml)");

struct ManagerFixture : ::testing::Test {
    ProgramFolder program;
    ScriptedPrompts prompts;

    // The portfolio manager of a start-up: one store per portfolio file of the data
    // folder, in listing order.
    std::unique_ptr<TPortfolioManager> start()
    {
        std::vector<std::unique_ptr<TPropertiesDAO>> stores;
        for (const std::string& file : ListPortfolioFiles(program.root()))
            stores.push_back(std::make_unique<TPropertiesDAO>(file));
        return std::make_unique<TPortfolioManager>(program.root(), std::move(stores), prompts);
    }

    std::vector<std::string> dataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(program.data()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ManagerFixture, VersionZeroFileIsUpgradedAndMoved)
{
    fs::copy_file(fixturePath("manage", "version0.xml"), program.data() + "20010101000000.xml");
    auto manager = start();
    ASSERT_EQ(manager->Portfolios().size(), 1u);
    TPortfolio& portfolio = *manager->Portfolios()[0];
    EXPECT_EQ(portfolio.Title(), "Properties");
    std::vector<TPropertyType> types;
    for (const auto& property : portfolio.PropertyManager().PropertyList())
        types.push_back(property->PropertyType());
    EXPECT_EQ(types, (std::vector<TPropertyType> { ptEvaluating, ptOwn, ptSold, ptSold }));

    // The file now has a fresh timestamp name; the old one is gone.
    const std::vector<std::string> files = dataFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0], "20010101000000.xml");
    EXPECT_TRUE(std::regex_match(files[0], kTimestampName));
    EXPECT_EQ(portfolio.DAO().Filename(), program.data() + files[0]);

    // Saved, it is a version-1 file that keeps its name and its types.
    ASSERT_TRUE(manager->SaveAll());
    manager.reset();
    manager = start();
    EXPECT_EQ(dataFiles()[0], files[0]);
    EXPECT_EQ(manager->Portfolios()[0]->Header().Version, 1);
    EXPECT_EQ(manager->Portfolios()[0]->Title(), "Properties");
    EXPECT_EQ(manager->Portfolios()[0]->PropertyManager().PropertyList()[0]->PropertyType(), ptEvaluating);
}

TEST_F(ManagerFixture, DamagedFileIsReportedSkippedAndKept)
{
    const std::string damaged = program.data() + "20070101000000.xml";
    test::writeFile(damaged, "<root><P000>");
    fs::copy_file(fixturePath("manage", "version0.xml"), program.data() + "20070202000000.xml");
    auto manager = start();
    ASSERT_EQ(manager->Portfolios().size(), 1u);
    EXPECT_EQ(manager->Portfolios()[0]->ID(), "{0A0A0A0A-0000-4000-8000-000000000000}");

    // Stores handed over directly are checked too.
    std::vector<std::unique_ptr<TPropertiesDAO>> stores;
    stores.push_back(std::make_unique<TPropertiesDAO>(damaged));
    TPortfolioManager direct(program.root(), std::move(stores), prompts);
    EXPECT_TRUE(direct.Portfolios().empty());
    ASSERT_EQ(direct.LoadErrors().size(), 1u);
    EXPECT_NE(direct.LoadErrors()[0].find(damaged), std::string::npos);

    ASSERT_TRUE(manager->SaveAll());
    EXPECT_EQ(test::readFile(damaged), "<root><P000>");
}

TEST_F(ManagerFixture, NewPortfolioAndItsCancelledOptions)
{
    auto manager = start();
    EXPECT_TRUE(manager->Portfolios().empty());
    manager->SetDivMode(4);
    int added = 0;
    manager->Events().OnPortfolioAdded = [&](TPortfolio&) { ++added; };

    Result<TPortfolio*> cancelled = manager->NewPortfolio([](TPortfolio& portfolio) {
        EXPECT_EQ(portfolio.Title(), "Portfolio");
        return false;
    });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled.value(), nullptr);
    EXPECT_TRUE(dataFiles().empty());
    EXPECT_EQ(added, 0);

    Result<TPortfolio*> first = manager->NewPortfolio();
    Result<TPortfolio*> second = manager->NewPortfolio([](TPortfolio& portfolio) {
        portfolio.Header().FinYearStart = 12;
        return true;
    });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(added, 2);
    const TPortfolioHeader& header = first.value()->Header();
    EXPECT_EQ(header.Title, "Portfolio");
    EXPECT_EQ(header.Version, 1);
    EXPECT_EQ(header.FinYearStart, 1);
    EXPECT_TRUE(header.BaseCurrencyID.empty() && header.DisplayCurrencyID.empty());
    EXPECT_EQ(header.ID.size(), 38u);
    EXPECT_NE(header.ID, second.value()->ID());
    // Two portfolios made within one second still get files of their own.
    const std::vector<std::string> files = dataFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(std::regex_match(files[0], kTimestampName));
    EXPECT_TRUE(std::regex_match(files[1], kTimestampName));
    EXPECT_EQ(first.value()->PropertyManager().NewProperty(nullptr)->DisplayDivision(), 4);

    const std::string firstID = first.value()->ID();
    const std::string secondID = second.value()->ID();
    ASSERT_TRUE(manager->SaveAll());
    manager.reset();
    manager = start();
    ASSERT_EQ(manager->Portfolios().size(), 2u);
    ASSERT_NE(manager->FindPortfolio(firstID), nullptr);
    EXPECT_EQ(manager->FindPortfolio(firstID)->Header().Version, 1);
    EXPECT_EQ(manager->FindPortfolio(firstID)->PropertyManager().PropertyList().size(), 1u);
    EXPECT_EQ(manager->FindPortfolio(secondID)->Header().FinYearStart, 12);
}

TEST_F(ManagerFixture, DeletingAPortfolioRemovesFileAndAttachments)
{
    auto manager = start();
    TPortfolio& kept = *manager->NewPortfolio().value();
    TPortfolio& doomed = *manager->NewPortfolio().value();
    doomed.Header().Title = "Old";
    const std::string doomedID = doomed.ID();
    const std::string keptID = kept.ID();
    const std::string propertyID = doomed.PropertyManager().NewProperty(nullptr)->ID();
    ASSERT_TRUE(manager->SaveAll());
    std::vector<std::string> seen;
    manager->Events().OnPortfolioRemoving = [&](TPortfolio& p) { seen.push_back("removing " + p.Title()); };
    manager->Events().OnPortfolioDeleted = [&] { seen.push_back("deleted"); };

    prompts.confirmAnswers = { false };
    EXPECT_FALSE(manager->DeletePortfolio(doomedID).value());
    EXPECT_EQ(prompts.texts()[0],
        "WARNING\r\rYou are about to delete portfolio 'Old'\r\r"
        "Are you sure you want to do this?\r\rTHIS CANNOT BE UNDONE!");
    EXPECT_EQ(manager->Portfolios().size(), 2u);

    prompts.confirmAnswers = { true };
    const std::string file = doomed.DAO().Filename();
    EXPECT_TRUE(manager->DeletePortfolio(doomedID).value());
    EXPECT_EQ(seen, (std::vector<std::string> { "removing Old", "deleted" }));
    ASSERT_EQ(manager->Portfolios().size(), 1u);
    EXPECT_EQ(manager->Portfolios()[0]->ID(), keptID);
    EXPECT_EQ(manager->FindPortfolio(doomedID), nullptr);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(program.images(propertyID)));
    EXPECT_FALSE(fs::exists(program.docs(propertyID)));
    EXPECT_FALSE(manager->DeletePortfolio("{unknown}").value());
}

TEST_F(ManagerFixture, AppliesFiltersPeriodsAndUpdatesToEveryPortfolio)
{
    auto manager = start();
    TPortfolio& a = *manager->NewPortfolio().value();
    TPortfolio& b = *manager->NewPortfolio().value();
    for (int i = 0; i < 3; ++i)
        a.PropertyManager().NewProperty(nullptr);
    b.PropertyManager().NewProperty(nullptr);
    b.Header().BaseCurrencyID = "{BASE}";
    b.Header().DisplayCurrencyID = "{SHOWN}";

    std::vector<std::string> seen;
    for (TPortfolio* portfolio : { &a, &b }) {
        portfolio->Events().OnSuspendRefresh = [&seen] { seen.push_back("suspend"); };
        portfolio->Events().OnRefresh = [&seen] { seen.push_back("refresh"); };
        portfolio->Events().OnPropertyTypeDisplayChange
            = [&seen](TPropertyType t) { seen.push_back("type " + std::to_string(t)); };
    }
    {
        TPortfolioUpdateGuard guard(*manager);
        manager->SetPropertyTypeDisplay(ptOwn);
        manager->SetDivMode(26);
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "suspend", "suspend", "type 2", "type 2", "refresh", "refresh" }));
    EXPECT_EQ(manager->PropertyTypeDisplay(), ptOwn);
    EXPECT_EQ(b.PropertyTypeDisplay(), ptOwn);
    EXPECT_EQ(manager->DivMode(), 26);
    EXPECT_EQ(a.PropertyManager().PropertyList()[2]->DisplayDivision(), 26);
    EXPECT_EQ(b.PropertyManager().PropertyList()[0]->History().DisplayDivision(), 26);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    ASSERT_TRUE(manager->SaveAll([&](const TProgressStep& step) {
        progress.emplace_back(step.Done, step.Total);
        return true;
    }));
    EXPECT_EQ(progress,
        (std::vector<std::pair<std::uint64_t, std::uint64_t>> {
            { 0, 4 }, { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 0, 0 } }));

    const std::vector<std::string> inUse = manager->CurrencyIDsInUse();
    EXPECT_NE(std::find(inUse.begin(), inUse.end(), "{SHOWN}"), inUse.end());
    EXPECT_NE(std::find(inUse.begin(), inUse.end(), "{BASE}"), inUse.end());
}

TEST_F(ManagerFixture, SaveAllReportsAFailedPortfolioAndSavesTheOthers)
{
    auto manager = start();
    TPortfolio& blocked = *manager->NewPortfolio().value();
    TPortfolio& fine = *manager->NewPortfolio().value();
    fine.Header().Title = "Fine";
    // The first portfolio's file (the second file written, after its ".bak" link)
    // finds the disk full.
    Status status;
    {
        test::TFailingFileSystem failing(test::TFailingFileSystem::Call::Open, ENOSPC, 2);
        status = manager->SaveAll();
        ASSERT_TRUE(failing.Fired());
    }
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find(blocked.DAO().Filename()), std::string::npos);
    EXPECT_EQ(status.error().rfind("The changes to the portfolio \"" + blocked.Title() + "\" were not saved", 0), 0u)
        << status.error();
    EXPECT_EQ(status.error().find("Fine"), std::string::npos) << "only the failed portfolio is named";
    TPropertiesDAO reread(fine.DAO().Filename());
    EXPECT_EQ(reread.ReadTitle(), "Fine");
}

TEST_F(ManagerFixture, PortfolioSummaryConvertsFromTheBaseCurrency)
{
    const std::string currencyFile = program.root() + "conf/Currency.xml";
    fs::create_directories(program.root() + "conf");
    test::writeFile(currencyFile,
        "<root><Currencies>"
        "<Currency0><CurrID value=\"{TWO}\"/><CurrCountry value=\"Twoland\"/><CurrRate value=\"2\"/></Currency0>"
        "</Currencies></root>");
    TCurrencyDAO currencyStore(currencyFile);
    TCurrencyManager currencies(&currencyStore);

    auto manager = start();
    TPortfolio& portfolio = *manager->NewPortfolio().value();
    portfolio.Header().BaseCurrencyID = "{TWO}";
    TCalculatorData& evaluating = *portfolio.PropertyManager().NewProperty(nullptr);
    evaluating.SetPropertyType(ptEvaluating);
    evaluating.BudgetData().PropertyCosts().SetPurchasePrice(100000_cur);
    TCalculatorData& sold = *portfolio.PropertyManager().NewProperty(nullptr);
    sold.SetPropertyType(ptSold);
    sold.BudgetData().PropertyCosts().SetPurchasePrice(70000_cur);

    TPortfolioSummary summary;
    AddPortfolioToSummary(summary, portfolio, currencies, "");
    for (int block : { sbEvaluating, sbAllButSold }) {
        EXPECT_EQ(summary.Blocks[block].Count, 1);
        EXPECT_EQ(summary.Blocks[block].PurchasePrice, 50000_cur);
    }
    EXPECT_EQ(summary.Blocks[sbOwn].Count, 0);
    EXPECT_EQ(summary.Blocks[sbOwn].PurchasePrice, 0_cur);

    // Shown in the base currency itself, amounts stay as entered.
    ClearPortfolioSummary(summary);
    AddPortfolioToSummary(summary, portfolio, currencies, "{TWO}");
    EXPECT_EQ(summary.Blocks[sbEvaluating].PurchasePrice, 100000_cur);
}

} // namespace
} // namespace pl
