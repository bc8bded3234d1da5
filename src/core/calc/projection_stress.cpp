#include "core/calc/projection_stress.h"

#include "core/model/budget_data.h"

#include <algorithm>

namespace pl {

namespace {

struct TCaseText {
    std::string_view Key;
    std::string_view Caption;
};

constexpr TCaseText kCases[] = {
    { "AsAssumed", "As assumed" },
    { "RatesPlus1", "Rates +1 %" },
    { "RatesPlus2", "Rates +2 %" },
    { "RentLess10", "Rent -10 %" },
    { "NoCapitalGrowth", "No capital growth" },
    { "VacancyPlus4Weeks", "Vacant 4 more weeks" },
};

void raiseRate(TLoan& loan, int64_t points)
{
    if (loan.Amount() > 0)
        loan.SetRate(round4(ld(loan.Rate()) + static_cast<long double>(points)));
}

} // namespace

std::string_view StressCaseKey(TStressCase stressCase)
{
    return stressCase <= scVacancyPlus4Weeks ? kCases[stressCase].Key : std::string_view();
}

std::string_view StressCaseCaption(TStressCase stressCase)
{
    return stressCase <= scVacancyPlus4Weeks ? kCases[stressCase].Caption : std::string_view();
}

std::optional<TFailedRiskTest> FirstFailedRiskTest(const TProjection& projection)
{
    for (const TProjectionYear& year : projection.Years) {
        const std::pair<const TRiskTest*, std::string_view> tests[] = {
            { &year.NPPv3I, "NPPv3I" },
            { &year.ProfitRiskAssessment, "ProfitRiskAssessment" },
            { &year.DangerMoneyMultiple, "DangerMoneyMultiple" },
        };
        for (const auto& [test, key] : tests)
            if (test->Applicable && !test->Pass)
                return TFailedRiskTest { year.Year, key };
    }
    return std::nullopt;
}

TProjection ProjectStressed(
    const TBudgetData& budget, const TProjectionSettings& settings, TStressCase stressCase, TFigureOptions options)
{
    TBudgetData stressed;
    stressed.Assign(budget);
    TProjectionSettings changed = settings;
    switch (stressCase) {
    case scAsAssumed:
        break;
    case scRatesPlus1:
    case scRatesPlus2: {
        const int64_t points = stressCase == scRatesPlus1 ? 1 : 2;
        raiseRate(stressed.Loan(), points);
        raiseRate(stressed.Equity(), points);
        break;
    }
    case scRentLess10:
        stressed.Rent().SetWeeklyRent(round4(ld(budget.Rent().WeeklyRent()) * 0.9L));
        break;
    case scNoCapitalGrowth:
        stressed.PropertyCosts().SetEstCapitalAppreciation(Currency());
        changed.CapitalGrowth = Currency();
        break;
    case scVacancyPlus4Weeks:
        stressed.Rent().SetExpectedOccupancy(std::max(0, std::min(budget.Rent().ExpectedOccupancy(), 52) - 4));
        break;
    }
    return Project(stressed, changed, options);
}

std::vector<TStressRow> StressTest(
    const TBudgetData& budget, const TProjectionSettings& settings, TFigureOptions options)
{
    std::vector<TStressRow> rows;
    for (uint8_t c = scAsAssumed; c <= scVacancyPlus4Weeks; ++c) {
        const auto stressCase = static_cast<TStressCase>(c);
        const TProjection projection = ProjectStressed(budget, settings, stressCase, options);
        TStressRow row;
        row.Case = stressCase;
        row.Irr = projection.Irr;
        row.NetPresentValue = projection.NetPresentValue;
        for (const TProjectionYear& year : projection.Years) {
            if (row.WorstYear == 0 || year.NetCashFlow < row.WorstNetCashFlow) {
                row.WorstNetCashFlow = year.NetCashFlow;
                row.WorstYear = year.Year;
            }
        }
        row.FirstFailure = FirstFailedRiskTest(projection);
        rows.push_back(row);
    }
    return rows;
}

} // namespace pl
