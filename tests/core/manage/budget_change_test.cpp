/*
 * Tests that ChangeBudgetFigures applies one edit to the Budget-mode figures and, once What If
 * mode has been entered, also to the what-if copy, and then restores whichever mode was shown. The
 * rents helper switches modes to read both rents and switches back, so it can be called without
 * disturbing the mode under test. Each case starts from a fresh property, so the call count and
 * the rents reflect only that case.
 */
#include "core/manage/budget_change.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// The rent of the Budget-mode figures and of the what-if figures, whichever is live.
std::pair<int64_t, int64_t> rents(TCalculatorData& property)
{
    // The mode is saved first and restored at the end, so reading both copies leaves the property
    // in the mode it was found in.
    const uint8_t mode = property.WhatIfMode();
    property.ChangeWhatIfMode(TCalculatorData::ModeBudget);
    const int64_t budget = property.BudgetData().Rent().WeeklyRent().truncUnits();
    property.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
    const int64_t whatIf = property.BudgetData().Rent().WeeklyRent().truncUnits();
    property.ChangeWhatIfMode(mode);
    return { budget, whatIf };
}

TEST(ChangeBudgetFigures, ReachesTheBudgetModeFiguresAndTheWhatIfCopyInEveryMode)
{
    struct Case {
        const char* name;
        bool usedWhatIf;
        uint8_t mode;
    };
    for (const Case c : { Case { "never switched", false, TCalculatorData::ModeBudget },
             Case { "back in Budget mode", true, TCalculatorData::ModeBudget },
             Case { "in What If mode", true, TCalculatorData::ModeWhatIf } }) {
        SCOPED_TRACE(c.name);
        TCalculatorData property { std::filesystem::path() };
        property.BudgetData().Rent().SetWeeklyRent(Currency::fromUnits(400));
        property.BudgetData().PropertyCosts().SetPurchasePrice(Currency::fromUnits(1000));
        if (c.usedWhatIf) {
            property.ChangeWhatIfMode(TCalculatorData::ModeWhatIf);
            property.BudgetData().Rent().SetWeeklyRent(Currency::fromUnits(650));
            property.ChangeWhatIfMode(c.mode);
        }
        int calls = 0;
        // The edit adds 1 to whatever rent the copy it is handed holds, so each copy's result
        // shows whether it received a call.
        ChangeBudgetFigures(property, [&calls](TBudgetData& budget) {
            ++calls;
            budget.Rent().SetWeeklyRent(budget.Rent().WeeklyRent() + Currency::fromUnits(1));
        });
        // Without ever switching there is one set of figures and the edit runs once; after a
        // switch it runs once for each copy.
        EXPECT_EQ(calls, c.usedWhatIf ? 2 : 1);
        EXPECT_EQ(property.WhatIfMode(), c.mode);
        EXPECT_EQ(BudgetModeFigures(property).Rent().WeeklyRent(), Currency::fromUnits(401));
        if (c.usedWhatIf) {
            // Budget rent 400 and what-if rent 650 each gained exactly 1, so each copy was edited
            // once and not twice.
            EXPECT_EQ(rents(property), (std::pair<int64_t, int64_t> { 401, 651 }));
        }
        // The purchase price, which the edit never touches, keeps the value set before the change.
        EXPECT_EQ(property.BudgetData().PropertyCosts().PurchasePrice(), Currency::fromUnits(1000));
    }
}

} // namespace
} // namespace pl
