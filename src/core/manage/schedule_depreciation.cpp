#include "core/manage/schedule_depreciation.h"

#include "core/calc/depreciation.h"
#include "core/manage/actual_journal.h"
#include "core/manage/budget_changes.h"
#include "core/model/calculator_data.h"

namespace pl {

bool ApplyScheduleDepreciation(TCalculatorData& property, const TTaxSettings& settings, TDate today)
{
    if (!property.TaxDetails().DepreciationFromSchedule)
        return false;
    const int year = TaxYearHolding(today, settings.YearStartMonth).FirstYear;
    const Currency total = DepreciationOfYear(property, settings, year).Total;
    bool changed = false;
    if (property.BudgetData().OngoingCosts().Depreciation() != total) {
        ApplyToBudgetFigures(property, [total](TBudgetData& budget) { budget.OngoingCosts().SetDepreciation(total); });
        changed = true;
    }
    const TActualData& actuals = property.ActualData();
    if (actuals.TotalOfType(912) != total || actuals.ItemsOfType(912).Count() > 1) {
        (void)SetTypeTotal(property.ActualData(), 912, total, today);
        changed = true;
    }
    return changed;
}

} // namespace pl
