#pragma once

#include "core/calc/budget_figures.h"
#include "core/calc/irr.h"
#include "core/calc/projection.h"
#include "core/model/currency.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pl {

class TBudgetData;

// The cases of the stress test: the projection as assumed, then one change each.
enum TStressCase : uint8_t {
    scAsAssumed = 0,
    scRatesPlus1 = 1, // both loans' rates one point higher (repayments follow where calculated)
    scRatesPlus2 = 2, // two points higher
    scRentLess10 = 3, // the weekly rent 10 % lower
    scNoCapitalGrowth = 4, // the value stays at today's: no appreciation, no growth
    scVacancyPlus4Weeks = 5, // let four weeks a year less
};

// The key ("AsAssumed", "RatesPlus1", ...) and caption ("As assumed", "Rates +1 %", ...)
// of a case.
std::string_view StressCaseKey(TStressCase stressCase);
std::string_view StressCaseCaption(TStressCase stressCase);

// The first risk test a projection fails: its year and the test's key ("NPPv3I",
// "ProfitRiskAssessment" or "DangerMoneyMultiple"); tests that do not apply never fail.
struct TFailedRiskTest {
    int32_t Year = 0;
    std::string_view Test;
};

// One row of the stress table.
struct TStressRow {
    TStressCase Case = scAsAssumed;
    TIrrResult Irr;
    Currency NetPresentValue;
    // The lowest net cash flow of the hold and its year (the first of equals).
    Currency WorstNetCashFlow;
    int32_t WorstYear = 0;
    std::optional<TFailedRiskTest> FirstFailure;
};

// The first failing risk test of a projection, in year order and in the order
// NPPv3I, ProfitRiskAssessment, DangerMoneyMultiple within a year.
std::optional<TFailedRiskTest> FirstFailedRiskTest(const TProjection& projection);

// The budget with the change of stressCase made to a copy, and the settings for it;
// the discount rate stays as given so the present values compare.
TProjection ProjectStressed(const TBudgetData& budget, const TProjectionSettings& settings, TStressCase stressCase,
    TFigureOptions options = {});

// The six cases in enumeration order.
std::vector<TStressRow> StressTest(
    const TBudgetData& budget, const TProjectionSettings& settings, TFigureOptions options = {});

} // namespace pl
