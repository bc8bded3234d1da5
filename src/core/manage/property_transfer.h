#pragma once

#include "core/manage/property_manager.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"

#include <cstdint>

namespace pl {

// Whether the two portfolios' amounts are in the same base currency.
bool SameBaseCurrency(const TPropertyManager& a, const TPropertyManager& b);

// Copies the property with that RuntimeTag of source into target: after asking "Click
// Ok to copy this property" (and, when the base currencies differ, whether to copy the
// amounts unconverted), target's NewProperty makes the copy, with a new ID, the ".jpg"
// pictures and every document, and "Copy Complete" is shown. The result is the copy,
// none when a question was declined or the property is not there. The copy is saved
// with the portfolio's next save.
Result<TCalculatorData*> CopyPropertyToPortfolio(
    TPropertyManager& source, int32_t tag, TPropertyManager& target, TUserPrompts& prompts);

// Moves the property with that RuntimeTag of source into target, after the same
// questions ("Click Ok to move this property"): the copy is made and written into
// target's file first; only once it is saved, exactly the property moved is deleted
// from source with its folders, and "Move Complete" is shown. When the copy cannot be
// saved it is taken out again and the failure returned, the source untouched. A move
// within one portfolio changes nothing (none).
Result<TCalculatorData*> MovePropertyToPortfolio(
    TPropertyManager& source, int32_t tag, TPropertyManager& target, TUserPrompts& prompts);

} // namespace pl
