#include "core/manage/roll_over.h"

#include "core/manage/budget_changes.h"
#include "core/manage/property_manager.h"
#include "core/model/currency.h"
#include "core/model/model_text.h"
#include "core/store/calculator_dao.h"

#include <exception>

namespace pl {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// What a property's history already holds for the period.
struct TYearCheck {
    TCalculatorData* Property = nullptr;
    // The year the roll-over replaces: the one closed on the period's date, else one
    // of the period's title.
    const THistoryYear* Existing = nullptr;
    // Whether a year after the period is there (the new one renumbers it).
    bool Earlier = false;
};

TYearCheck checkProperty(TCalculatorData& property, const TRollOverPeriod& period)
{
    TYearCheck check;
    check.Property = &property;
    const auto& years = property.History().HistoryYears();
    for (const auto& year : years) {
        if (SameClosingDate(year->Date(), period.Date)) {
            check.Existing = year.get();
            break;
        }
    }
    for (size_t i = 0; i < years.size() && !check.Existing; ++i) {
        if (compareTextNoCase(years[i]->Title(), period.Title) == 0)
            check.Existing = years[i].get();
    }
    check.Earlier = !check.Existing && !years.empty() && compareTextNoCase(years.back()->Title(), period.Title) > 0;
    return check;
}

std::string propertiesText(size_t count)
{
    return std::to_string(count) + (count == 1 ? " property" : " properties");
}

// Whether the properties of one kind are rolled over: per the options, or the answer.
bool goAhead(size_t count, const TRollOverOptions& options, TUserPrompts& prompts, const std::string& question)
{
    if (count == 0 || options.Replace == TRollOverReplace::Replace)
        return true;
    if (options.Replace == TRollOverReplace::Skip)
        return false;
    return prompts.confirm("Confirm", question, TUserPrompts::Kind::Question, true);
}

// The per-property step; replaced, when set, is a year of the period's title that
// was closed on another date and goes once the new year is in.
THistoryYear& rollOne(TCalculatorData& property, const std::string& title, TDate date, bool clearActuals,
    bool clearBudget, const std::string& replaced)
{
    struct TUpdate {
        TCalculatorData& p;
        explicit TUpdate(TCalculatorData& property)
            : p(property)
        {
            p.BeginUpdate();
        }
        ~TUpdate() { p.EndUpdate(); }
    } update(property);

    // The snapshot is the one step that can fail; it comes before any change.
    THistoryYear& year
        = property.History().AddYear(title, TCalculatorDAO::StoredBudget(property), property.ActualData(), date);
    if (!replaced.empty())
        property.History().RemoveYear(replaced);
    if (clearBudget)
        ApplyToBudgetFigures(property, [](TBudgetData& budget) { budget.ClearForNewYear(); });
    if (clearActuals)
        property.ActualData().KeepPurchaseAndSaleItems();
    return year;
}

} // namespace

TRollOverPeriod RollOverPeriod(int month, int year)
{
    TRollOverPeriod period;
    period.Month = month >= 1 && month <= 12 ? month : 1;
    period.Year = year;
    (void)tryEncodeDate(year, period.Month, 1, period.Start);
    CivilDateTime closing;
    if (period.Month == 1) {
        period.Title = std::to_string(year);
        closing = { year, 12, 31, 23, 59, 59, 999 };
    } else {
        period.Title = std::to_string(year) + "-" + std::to_string(year + 1);
        const int last = period.Month - 1;
        closing = { year + 1, last, daysInMonth(year + 1, last), 23, 59, 59, 999 };
    }
    period.Date = encodeDateTime(closing);
    return period;
}

int DefaultRollOverYear(int month, TDate today)
{
    const CivilDateTime now = decodeDateTime(today);
    return now.month < (month >= 1 && month <= 12 ? month : 1) ? now.year - 1 : now.year;
}

bool SameClosingDate(TDate a, TDate b)
{
    return Currency::round4(a) == Currency::round4(b);
}

THistoryYear& RollOverProperty(
    TCalculatorData& property, const std::string& title, TDate date, bool clearActuals, bool clearBudget)
{
    return rollOne(property, title, date, clearActuals, clearBudget, {});
}

size_t TRollOverReport::Count(TRollOverResult::Outcome outcome) const
{
    size_t count = 0;
    for (const TRollOverResult& result : Properties)
        count += result.Result == outcome ? 1 : 0;
    return count;
}

std::string TRollOverReport::FailureText() const
{
    std::string text;
    for (const TRollOverResult& result : Properties) {
        if (result.Result == TRollOverResult::Outcome::Failed)
            text += (text.empty() ? "" : "\r") + ("'" + result.Title + "': " + result.Reason);
    }
    return text;
}

namespace {

// "'A'", "'A' and 'B'", "'A', 'B' and 'C'".
std::string titleList(const std::vector<std::string>& titles)
{
    std::string text;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (i > 0)
            text += i + 1 == titles.size() ? " and " : ", ";
        text += "'" + titles[i] + "'";
    }
    return text;
}

} // namespace

std::string TRollOverReport::SummaryText() const
{
    std::vector<std::string> rolled;
    std::vector<std::string> skipped;
    for (const TRollOverResult& result : Properties) {
        if (result.Result == TRollOverResult::Outcome::Rolled)
            rolled.push_back(result.Title);
        else if (result.Result == TRollOverResult::Outcome::Skipped)
            skipped.push_back(result.Title);
    }
    std::string text = rolled.empty() ? std::string("Nothing was rolled over.")
                                      : "Closed " + Period.Title + " for " + titleList(rolled) + ".";
    if (!skipped.empty())
        text += " Left as they were: " + titleList(skipped) + ".";
    return text;
}

TRollOverReport RollOver(TPropertyManager& manager, const std::vector<int32_t>& tags, const TRollOverPeriod& period,
    const TRollOverOptions& options, TUserPrompts& prompts)
{
    TRollOverReport report;
    report.Period = period;

    std::vector<TYearCheck> checks;
    size_t existing = 0;
    size_t earlier = 0;
    for (const int32_t tag : tags) {
        if (TCalculatorData* property = manager.FindPropertyByTag(tag)) {
            checks.push_back(checkProperty(*property, period));
            existing += checks.back().Existing ? 1 : 0;
            earlier += checks.back().Earlier ? 1 : 0;
        }
    }
    const bool replace = goAhead(existing, options, prompts,
        "History year '" + period.Title + "' already exists for " + propertiesText(existing) + ".\r\rReplace it?");
    const bool renumber = goAhead(earlier, options, prompts,
        "History year '" + period.Title + "' is earlier than the latest history year of " + propertiesText(earlier)
            + ": their later years will be renumbered.\r\rContinue?");

    for (const TYearCheck& check : checks) {
        TCalculatorData& property = *check.Property;
        TRollOverResult result;
        result.Tag = property.RuntimeTag();
        result.ID = property.ID();
        result.Title = property.Title();
        const size_t items = property.ActualData().JournalItems().size();
        if (check.Existing && !replace) {
            result.Reason = "exists";
        } else if (check.Earlier && !renumber) {
            result.Reason = "earlier";
        } else {
            try {
                // A year of the same closing date is replaced by AddYear itself, given
                // its exact date; one of the same title goes after the new one is in.
                const bool sameDate = check.Existing && SameClosingDate(check.Existing->Date(), period.Date);
                const TDate date = sameDate ? check.Existing->Date() : period.Date;
                const std::string replaced = check.Existing && !sameDate ? check.Existing->ID() : std::string();
                if (check.Existing)
                    result.ReplacedYearID = check.Existing->ID();
                THistoryYear& year
                    = rollOne(property, period.Title, date, options.ClearActuals, options.ClearBudget, replaced);
                result.NewYearID = year.ID();
                result.Result = TRollOverResult::Outcome::Rolled;
            } catch (const std::exception& error) {
                result.Result = TRollOverResult::Outcome::Failed;
                result.Reason = error.what();
                result.ReplacedYearID.clear();
            }
        }
        result.JournalItemsKept = property.ActualData().JournalItems().size();
        result.JournalItemsRemoved = items - result.JournalItemsKept;
        report.Properties.push_back(std::move(result));
    }
    return report;
}

} // namespace pl
