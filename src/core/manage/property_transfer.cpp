#include "core/manage/property_transfer.h"

namespace pl {

namespace {

const char* const kCurrencyQuestion
    = "The two portfolios have different base currencies: the amounts are not converted.\r\rContinue?";

// The questions before a copy or a move; false when one was declined.
bool agreed(const TPropertyManager& source, const TPropertyManager& target, TUserPrompts& prompts, const char* question)
{
    if (!prompts.confirm("Confirm", question, TUserPrompts::Kind::Question, false))
        return false;
    return SameBaseCurrency(source, target)
        || prompts.confirm("Confirm", kCurrencyQuestion, TUserPrompts::Kind::Warning, true);
}

} // namespace

bool SameBaseCurrency(const TPropertyManager& a, const TPropertyManager& b)
{
    return a.Header().BaseCurrencyID == b.Header().BaseCurrencyID;
}

Result<TCalculatorData*> CopyPropertyToPortfolio(
    TPropertyManager& source, int32_t tag, TPropertyManager& target, TUserPrompts& prompts)
{
    const TCalculatorData* property = source.FindPropertyByTag(tag);
    if (!property || !agreed(source, target, prompts, "Click Ok to copy this property"))
        return static_cast<TCalculatorData*>(nullptr);
    TCalculatorData* copy = target.NewProperty(property);
    prompts.inform("Information", "Copy Complete");
    return copy;
}

Result<TCalculatorData*> MovePropertyToPortfolio(
    TPropertyManager& source, int32_t tag, TPropertyManager& target, TUserPrompts& prompts)
{
    const TCalculatorData* property = source.FindPropertyByTag(tag);
    if (!property || &source == &target || !agreed(source, target, prompts, "Click Ok to move this property"))
        return static_cast<TCalculatorData*>(nullptr);
    TCalculatorData* copy = target.NewProperty(property);
    if (!copy)
        return Result<TCalculatorData*>::failure("The property could not be copied.");
    // A picture or document the copy lacks would go with the source: nothing moves.
    if (const Status attached = TPropertyManager::CheckAttachments(*property, *copy); !attached) {
        target.DeletePropertyByTag(copy->RuntimeTag(), false);
        return Result<TCalculatorData*>::failure("The property was not moved: " + attached.error());
    }
    // The source goes only once its copy is on disk: a failure or a crash from here on
    // leaves the property in one portfolio file or both, never in none.
    if (const Status saved = target.SaveProperty(copy->ID()); !saved) {
        target.DeletePropertyByTag(copy->RuntimeTag(), false);
        return Result<TCalculatorData*>::failure("The property was not moved: " + saved.error());
    }
    source.DeletePropertyByTag(tag, false);
    prompts.inform("Information", "Move Complete");
    return copy;
}

} // namespace pl
