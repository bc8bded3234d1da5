#include "core/model/projection_assumptions.h"

namespace pl {

bool TProjectionAssumptions::Empty() const
{
    return !HoldYears && !RentGrowth && !CostGrowth && !CapitalGrowth && !SellingCosts && !DiscountRate;
}

bool TProjectionAssumptions::ValidHoldYears(int32_t years)
{
    return years >= MinHoldYears && years <= MaxHoldYears;
}

bool TProjectionAssumptions::ValidRate(Currency percent)
{
    return percent > Currency::fromUnits(-100) && percent <= Currency::fromUnits(1000);
}

bool TProjectionAssumptions::ValidSellingCosts(Currency percent)
{
    return percent >= Currency() && percent <= Currency::fromUnits(100);
}

} // namespace pl
