// The wizard's closing page: what a new property will be created with.
#include "core/model/calculator_data.h"
#include "core/model/number_format.h"
#include "core/reports/new_property_summary.h"

#include <gtest/gtest.h>

using namespace pl;

namespace {

// Only the parts of the property that have been set are reported; an untitled, empty property
// gives one fixed line.
TEST(NewPropertySummary, ListsWhatIsSetAndLeavesOutWhatIsNot)
{
    TCalculatorData empty { std::filesystem::path() };
    EXPECT_EQ(NewPropertySummary(empty, "$"), std::vector<std::string> { "A property without a title" });

    TCalculatorData property { std::filesystem::path() };
    property.SetTitle("3/21 Sample Road");
    TPropertyDetails& details = property.DemographicData().PropertyDetails();
    details.SetPurchasingEntity("J & M Citizen");
    details.Address().SetStreet("Unit 3\r\n21 Sample Road");
    details.Address().SetCity("Brunswick");
    details.Address().SetState("VIC");
    TBudgetData& budget = property.BudgetData();
    {
        // The guard's scope closes before NewPropertySummary reads the budget, so all the values
        // set inside are in place by then.
        TUpdateGuard guard(budget);
        budget.PropertyCosts().SetPurchasePrice(620000_cur);
        budget.PropertyCosts().SetDepositPercent(20_cur);
        budget.Rent().SetWeeklyRent(560_cur);
        budget.PropertyCosts().SetBalanceCostType(ctLoan);
        budget.Loan().SetFrequency(26);
        budget.Rent().SetExpectedOccupancy(50);
        budget.Loan().SetPeriod(25);
        budget.Loan().SetRate(6.5_cur);
        budget.Loan().SetAlwaysCalculateRepayment(true);
        budget.OngoingCosts().SetCouncilRates(2400_cur);
    }
    const std::vector<std::string> lines = NewPropertySummary(property, "$");
    // PrintToString shows every line when the count is wrong.
    ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "\"3/21 Sample Road\", bought by J & M Citizen");
    // The street's CRLF becomes ", " so the address fits on one line.
    EXPECT_EQ(lines[1], "At Unit 3, 21 Sample Road, Brunswick, VIC");
    // The deposit is 20 % of 620,000 = 124,000; the balance cost type is shown by its name.
    EXPECT_EQ(lines[2], "Purchase price $620,000.00, deposit $124,000.00 from Cash, the balance from Loan");
    EXPECT_EQ(lines[3], "Rent $560.00 a week, let 50 weeks a year");
    // The loan's repayment is the one the budget worked out: the same figure on the page.
    EXPECT_EQ(lines[4],
        "Loan $496,000.00 at 6.50% over 25 years, " + FormatMoney(budget.Loan().Repayment(), "$", true)
            + " a fortnight (Principal and Interest)");
    // Makes sure the compared repayment was actually worked out, not left at zero on both sides.
    EXPECT_NE(budget.Loan().Repayment(), Currency());
    EXPECT_EQ(lines[5], "Cash needed " + FormatMoney(budget.CashNeeded(), "$", true));
    // rfind from position 0 checks only that the line starts with this prefix.
    EXPECT_EQ(lines[6].rfind("Ongoing costs $", 0), 0u) << lines[6];
}

} // namespace
