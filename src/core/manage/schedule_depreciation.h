#pragma once

#include "core/model/date.h"
#include "core/model/tax_settings.h"

namespace pl {

class TCalculatorData;

// Where the property takes its Depreciation from its depreciation schedule (the
// option of its tax details): the budget's Depreciation (in Budget mode and What If
// alike) becomes the schedule's total of the tax year holding today, and the current
// journal's Depreciation (912) that total as one item dated today. A figure already
// equal is left alone; with the option off nothing changes, so typed values stay.
// Returns whether anything changed.
bool ApplyScheduleDepreciation(TCalculatorData& property, const TTaxSettings& settings, TDate today);

} // namespace pl
