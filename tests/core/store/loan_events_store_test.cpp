#include "core/store/calculator_dao.h"
#include "support/change_counter.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace pl {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

TLoanEvents someEvents()
{
    TLoanEvents e;
    e.Main.StartDate = 45306;
    e.Main.InterestOnlyYears = 3;
    e.Main.Events = {
        { leRateChange, 45500, 6.85_cur, true, 0 },
        { leRecurringExtra, 45400, 250.5_cur, false, 46000 },
        { leOffsetBalance, 45320, 0_cur, false, 0 },
        { leExtraRepayment, 45600, 10000_cur, false, 0 },
        { leRedraw, 45700, 2500_cur, false, 0 },
    };
    e.Equity.Events = { { leOffsetBalance, 45310, 12345.6789_cur, false, 0 } };
    return e;
}

TEST(LoanEventsStore, EventsComeBackAndTheRestOfTheFileIsUnchanged)
{
    TempFolder temp;
    auto property = test::richProperty(3);
    const std::string plain = test::writtenProperty(temp, "plain.xml", *property);
    EXPECT_EQ(plain.find("<LoanEvents"), std::string::npos);

    property->SetLoanEvents(someEvents());
    const std::string text = test::writtenProperty(temp, "with.xml", *property);
    const auto read = TCalculatorDAO(temp.file("with.xml")).ReadProperty("P000");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LoanEvents(), someEvents());
    EXPECT_EQ(read->BudgetData().Loan().Amount(), property->BudgetData().Loan().Amount());
    EXPECT_GT(text.find("<LoanEvents"), text.find("<History"));
    EXPECT_EQ(test::withoutGroup(text, "LoanEvents"), test::withoutGroup(plain, ""));

    // Cleared again, the file is written byte for byte as it was without them.
    TCalculatorDAO dao(temp.file("with.xml"));
    auto again = dao.ReadProperty("P000");
    again->SetLoanEvents({});
    ASSERT_TRUE(dao.WriteProperty("P000", *again));
    EXPECT_EQ(readFile(temp.file("with.xml")), plain);
}

TEST(LoanEventsStore, AFileWithoutEventsIsWrittenBackUnchanged)
{
    TempFolder temp;
    const std::string path = test::copyFixture(temp, "store", "full_portfolio.xml");
    TCalculatorDAO first(path);
    for (const std::string& key : first.PropertyKeys()) {
        const auto property = first.ReadProperty(key);
        ASSERT_TRUE(property);
        EXPECT_TRUE(property->LoanEvents().Empty());
        ASSERT_TRUE(first.WriteProperty(key, *property));
    }
    const std::string once = readFile(path);
    TCalculatorDAO second(path);
    for (const std::string& key : second.PropertyKeys())
        ASSERT_TRUE(second.WriteProperty(key, *second.ReadProperty(key)));
    EXPECT_EQ(readFile(path), once);
    EXPECT_EQ(once.find("<LoanEvents"), std::string::npos);
}

TEST(LoanEventsStore, UnusableEventsAreLeftOut)
{
    TempFolder temp;
    const std::string path = temp.file("p.xml");
    writeFile(path,
        "<root><P000><Title value=\"x\" /><LoanEvents><Main>"
        "<StartDate value=\"-5\" /><InterestOnlyYears value=\"abc\" />"
        "<Event0><Kind value=\"9\" /><Date value=\"45000\" /><Amount value=\"1\" /></Event0>"
        "<Event1><Kind value=\"1\" /><Amount value=\"100\" /></Event1>"
        "<Event2><Kind value=\"0\" /><Date value=\"45000\" /><Amount value=\"-100\" /></Event2>"
        "<Event3><Kind value=\"4\" /><Date value=\"45000\" /><Amount value=\"0\" /></Event3>"
        "<Event4><Kind value=\"3\" /><Date value=\"45000\" /><Amount value=\"-1\" /></Event4>"
        "<Event5><Kind value=\"0\" /><Date value=\"45001\" /><Amount value=\"5.5\" /></Event5>"
        "<Other value=\"1\" /></Main><Unknown /></LoanEvents></P000></root>");
    const auto property = TCalculatorDAO(path).ReadProperty("P000");
    ASSERT_TRUE(property);
    TLoanEvents expected;
    expected.Main.Events = { { leRateChange, 45001, 5.5_cur, false, 0 } };
    EXPECT_EQ(property->LoanEvents(), expected);
}

TEST(LoanEventsStore, AssignCopiesTheEventsAndSettingNotifiesOnlyOnAChange)
{
    auto source = test::richProperty(2);
    source->SetLoanEvents(someEvents());
    TCalculatorData copy({});
    copy.Assign(*source);
    EXPECT_EQ(copy.LoanEvents(), someEvents());

    test::ChangeCounter changes(copy);
    copy.SetLoanEvents(someEvents());
    EXPECT_EQ(changes.count, 0);
    TLoanEvents moved = someEvents();
    moved.Equity.Events[0].Amount = 1_cur;
    copy.SetLoanEvents(moved);
    EXPECT_EQ(changes.count, 1);
}

} // namespace
} // namespace pl
