// The roll-over and the move of a property in the real program on an X display,
// checked through the saved files and proplens-cli figures.
#include "core/model/journal_item.h"
#include "core/store/properties_dao.h"
#include "core/store/value_encoding.h"

#include <QProcess>

#include <fstream>
#include <gtest/gtest.h>

#include "../cli/json_value.h"
#include "gui_driver.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHouses = "data/20200101000000.xml";
constexpr const char* kUnits = "data/20200101000001.xml";
constexpr const char* kHarbourID = "{A0000000-0000-4000-8000-000000000001}";

void writePortfolio(
    const fs::path& file, const char* id, const char* title, std::vector<std::unique_ptr<TCalculatorData>> properties)
{
    TPropertiesDAO dao(file.string());
    TPortfolioHeader header;
    header.ID = id;
    header.Title = title;
    header.Version = 1;
    header.FinYearStart = 7;
    ASSERT_TRUE(dao.WritePortfolio(header, properties));
}

std::unique_ptr<TCalculatorData> property(const char* id, const char* title, TPropertyType type, int64_t rent)
{
    auto made = std::make_unique<TCalculatorData>(fs::path());
    made->SetID(id);
    made->SetTitle(title);
    made->SetPropertyType(type);
    made->BudgetData().Rent().SetWeeklyRent(Currency::fromUnits(rent));
    made->BudgetData().PropertyCosts().SetPurchasePrice(Currency::fromUnits(400000));
    TDate date = 0;
    tryEncodeDate(2008, 2, 1, date);
    for (const TJournalItemType code : { 301, 321, 802 })
        made->ActualData().AddJournalItem(std::make_unique<TJournalItem>(std::string(id) + std::to_string(code), date,
                                              code, Currency::fromUnits(1000), "item", ""),
            false);
    return made;
}

// Houses (financial year from July): Harbour View, owned, with a document, and Hill
// Top, evaluating; Units, empty.
void writeFixture(const fs::path& folder)
{
    std::vector<std::unique_ptr<TCalculatorData>> houses;
    houses.push_back(property(kHarbourID, "Harbour View", ptOwn, 400));
    houses.push_back(property("{B0000000-0000-4000-8000-000000000002}", "Hill Top", ptEvaluating, 300));
    writePortfolio(folder / kHouses, "{C0000000-0000-4000-8000-000000000001}", "Houses", std::move(houses));
    writePortfolio(folder / kUnits, "{C0000000-0000-4000-8000-000000000002}", "Units", {});
    fs::create_directories(folder / "docs" / kHarbourID);
    std::ofstream(folder / "docs" / kHarbourID / "lease.txt") << "lease";
}

TJson figures(const fs::path& file)
{
    QProcess cli;
    cli.start(QStringLiteral(PL_CLI_PATH), { QStringLiteral("figures"), QString::fromStdString(file.string()) });
    EXPECT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    const auto json = parseJson(cli.readAllStandardOutput().toStdString());
    EXPECT_TRUE(json);
    return json.value_or(TJson {});
}

TPropertiesDAO::TProperties readProperties(const fs::path& file)
{
    TPropertiesDAO dao(file.string());
    return dao.ReadProperties();
}

// Opens the Rollover Manager on the first portfolio and sets the year to 2007.
std::string openRollOver(TGuiProgram& program)
{
    program.focus(program.waitForWindow("Proplens"));
    program.keys({ "ctrl+Tab", "ctrl+r" });
    const std::string dialog = program.waitForWindow("Rollover Manager");
    if (dialog.empty())
        return dialog;
    program.focus(dialog);
    // From the type list to the year, then to the properties.
    program.keys({ "Tab", "ctrl+a" });
    program.type("2007");
    program.keys({ "Tab" });
    return dialog;
}

TEST(Commands, RollOverTwiceAcrossARestartThenMoveAProperty)
{
    TGuiProgram program;
    writeFixture(program.folder());
    const TJson before = figures(program.folder() / kHouses);

    // (1) Both properties, clearing budget and journal; then Harbour View once more,
    // which asks before replacing its year: No.
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(openRollOver(program).empty());
    // The list makes its first entry current when it takes the focus.
    program.keys({ "space", "Down", "space", "Tab", "Tab", "space", "Tab", "space", "Tab", "space" });
    // Rolled properties are unticked: ticking the first again rolls only it.
    program.keys({ "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Up", "space" });
    program.keys({ "Tab", "Tab", "Tab", "Tab", "space" });
    const std::string question = program.waitForWindow("Confirm");
    ASSERT_FALSE(question.empty()) << "the replacement question did not show";
    program.focus(question);
    program.keys({ "Escape" });
    ASSERT_TRUE(program.waitForWindowGone("Confirm"));
    program.focus(program.waitForWindow("Rollover Manager"));
    program.keys({ "Escape" });
    ASSERT_TRUE(program.waitForWindowGone("Rollover Manager"));
    ASSERT_TRUE(program.close());

    // (2) One closed year each, holding the figures as they were; the live ones start
    // afresh and the journal keeps its purchase item.
    const TJson rolled = figures(program.folder() / kHouses);
    for (size_t i = 0; i < 2; ++i) {
        const TJson& was = before["properties"][i];
        const TJson& is = rolled["properties"][i];
        ASSERT_EQ(is["history"].items.size(), 1u) << i;
        EXPECT_EQ(is["history"][0]["Title"].text, "2007-2008");
        for (const char* figure : { "CashReceiptsFull", "TotalCost", "CashPaymentsFull" })
            EXPECT_EQ(is["history"][0]["budget"][figure].text, was["budget"][figure].text) << figure;
        EXPECT_EQ(is["history"][0]["actual"]["CashPayments"].text, was["actual"]["CashPayments"].text);
        EXPECT_EQ(is["budget"]["CashReceiptsFull"].text, "0.0000");
        EXPECT_NE(was["budget"]["CashReceiptsFull"].text, "0.0000");
    }
    {
        const auto saved = readProperties(program.folder() / kHouses);
        ASSERT_EQ(saved.size(), 2u);
        ASSERT_EQ(saved[0]->ActualData().JournalItems().size(), 1u);
        EXPECT_EQ(saved[0]->ActualData().JournalItems()[0]->ItemType(), 301);
        EXPECT_EQ(encodeDate(saved[0]->History().HistoryYears()[0]->Date()), "39630");
    }
    const std::string firstYear = rolled["properties"][0]["history"][0]["ID"].text;

    // (3) After a restart the same year is recognised: the question shows again; Yes
    // replaces it, still one year.
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(openRollOver(program).empty());
    program.keys({ "space", "Tab", "Tab", "Tab", "Tab", "space" });
    const std::string again = program.waitForWindow("Confirm");
    ASSERT_FALSE(again.empty()) << "the year was not recognised after loading";
    program.focus(again);
    program.keys({ "Return" });
    ASSERT_TRUE(program.waitForWindowGone("Confirm"));
    program.focus(program.waitForWindow("Rollover Manager"));
    program.keys({ "Escape" });
    ASSERT_TRUE(program.waitForWindowGone("Rollover Manager"));

    // (4) Move Harbour View to Units from the pop-up menu of its property tab (the first,
    // at the top left of the portfolio): "Move Harbour View to", second portfolio.
    const std::string main = program.waitForWindow("Proplens");
    program.focus(main);
    program.click(main, 80, 101, 3);
    program.keys({ "Down", "Down", "Down", "Down", "Down", "Right", "Down", "Return" });
    const std::string move = program.waitForWindow("Confirm");
    ASSERT_FALSE(move.empty()) << "the move question did not show";
    program.focus(move);
    program.keys({ "Return" });
    const std::string done = program.waitForWindow("Information");
    ASSERT_FALSE(done.empty()) << "the move did not complete";
    program.focus(done);
    program.keys({ "Return" });
    ASSERT_TRUE(program.close());

    const TJson houses = figures(program.folder() / kHouses);
    const TJson units = figures(program.folder() / kUnits);
    ASSERT_EQ(houses["properties"].items.size(), 1u);
    EXPECT_EQ(houses["properties"][0]["Title"].text, "Hill Top");
    ASSERT_EQ(units["properties"].items.size(), 1u);
    const TJson& moved = units["properties"][0];
    EXPECT_EQ(moved["Title"].text, "Harbour View");
    EXPECT_NE(moved["ID"].text, kHarbourID);
    ASSERT_EQ(moved["history"].items.size(), 1u);
    EXPECT_NE(moved["history"][0]["ID"].text, firstYear);
    EXPECT_TRUE(fs::exists(program.folder() / "docs" / moved["ID"].text / "lease.txt"));
    EXPECT_FALSE(fs::exists(program.folder() / "docs" / kHarbourID));
}

} // namespace
} // namespace pl::test
