/*
 * Looks up tax categories and capital works rates in the settings, and builds the settings the
 * program ships with. Category searches Categories by name, ignoring letter case. CategoryOfType
 * finds a journal type's category name in Mapping, then resolves that name through Category.
 * CapitalWorksPercent picks the first rate of a building kind whose period holds a start day.
 * BuildingKinds lists the distinct kinds. DefaultTaxSettings fills the lists and rates; the other
 * fields keep their defaults from the struct.
 */
#include "core/model/tax_settings.h"

#include "core/model/model_text.h"

namespace pl {

namespace {

// The result of tryEncodeDate is ignored; date starts at 0, which the rate table reads as an open
// end.
TDate dateOf(int year, int month, int day)
{
    TDate date = 0;
    (void)tryEncodeDate(year, month, day, date);
    return date;
}

} // namespace

// Searches in list order, so of two names that differ only in case, the first listed wins. The
// pointer points into Categories and is valid only until that vector changes.
const TTaxCategory* TTaxSettings::Category(const std::string& name) const
{
    for (const TTaxCategory& category : Categories)
        if (compareTextNoCase(category.Name, name) == 0)
            return &category;
    return nullptr;
}

// Only the first mapping of a type counts. If its name matches no category, the result is nullptr,
// even when a later mapping of the same type would match.
const TTaxCategory* TTaxSettings::CategoryOfType(TJournalItemType type) const
{
    for (const TTaxMapping& mapping : Mapping)
        if (mapping.Type == type)
            return Category(mapping.Category);
    return nullptr;
}

Currency TTaxSettings::CapitalWorksPercent(const std::string& kind, TDate date) const
{
    // Only the day counts: a start recorded with a time of day is still that day.
    const long day = static_cast<long>(date);
    // Rates are tried in list order and the first match wins, so overlapping periods of one kind
    // resolve to the earlier entry.
    for (const TCapitalWorksRate& rate : CapitalWorksRates) {
        if (compareTextNoCase(rate.Kind, kind) != 0)
            continue;
        // Both ends of a period are inclusive, and an end of 0 leaves that side open.
        if (rate.From != 0 && day < static_cast<long>(rate.From))
            continue;
        if (rate.To != 0 && day > static_cast<long>(rate.To))
            continue;
        return rate.Percent;
    }
    // No match gives a zero Currency, so a caller cannot tell an unknown kind from a zero rate.
    return Currency();
}

// Removes duplicates by pairwise comparison, ignoring case, and keeps the spelling met first. The
// default table yields three kinds.
std::vector<std::string> TTaxSettings::BuildingKinds() const
{
    std::vector<std::string> kinds;
    for (const TCapitalWorksRate& rate : CapitalWorksRates) {
        bool known = false;
        for (const std::string& kind : kinds)
            known = known || compareTextNoCase(kind, rate.Kind) == 0;
        if (!known)
            kinds.push_back(rate.Kind);
    }
    return kinds;
}

TTaxSettings DefaultTaxSettings()
{
    // Starts from the struct's member defaults and overwrites only the lists and rates below. The
    // year start month, category names, borrowing and low-value limits, and the tax table location
    // keep their defaults.
    TTaxSettings s;
    using K = TTaxLineKind;
    // clang-format off
    s.Categories = {
        { "Gross rent", K::Income },
        { "Other rental income", K::Income },
        { "Advertising for tenants", K::Deduction },
        { "Body corporate fees", K::Deduction },
        { "Borrowing expenses", K::Deduction },
        { "Cleaning", K::Deduction },
        { "Council rates", K::Deduction },
        { "Capital allowances", K::Deduction },
        { "Gardening and lawn mowing", K::Deduction },
        { "Insurance", K::Deduction },
        { "Interest on loans", K::Deduction },
        { "Land tax", K::Deduction },
        { "Legal expenses", K::Deduction },
        { "Pest control", K::Deduction },
        { "Property agent fees", K::Deduction },
        { "Repairs and maintenance", K::Deduction },
        { "Capital works deductions", K::Deduction },
        { "Stationery, telephone and postage", K::Deduction },
        { "Water charges", K::Deduction },
        { "Sundry rental expenses", K::Deduction },
        { "Cost base", K::CostBase },
        { "Costs of sale", K::SaleCost },
    };
    // Each name here must match a category above (case aside), or CategoryOfType returns nullptr
    // for that type. Several types may share one category.
    s.Mapping = {
        { 301, "Cost base" },
        { 304, "Costs of sale" },
        { 305, "Costs of sale" },
        { 307, "Costs of sale" },
        { 321, "Gross rent" },
        { 322, "Other rental income" },
        { 701, "Cost base" },
        { 702, "Borrowing expenses" },
        { 703, "Borrowing expenses" },
        { 704, "Borrowing expenses" },
        { 705, "Borrowing expenses" },
        { 706, "Borrowing expenses" },
        { 707, "Cost base" },
        { 708, "Cost base" },
        { 710, "Cost base" },
        { 711, "Cost base" },
        { 802, "Interest on loans" },
        { 812, "Interest on loans" },
        { 902, "Property agent fees" },
        { 903, "Sundry rental expenses" },
        { 904, "Body corporate fees" },
        { 905, "Council rates" },
        { 906, "Water charges" },
        { 907, "Land tax" },
        { 908, "Insurance" },
        { 909, "Repairs and maintenance" },
        { 910, "Sundry rental expenses" },
        { 911, "Cost base" },
        { 912, "Capital allowances" },
    };
    // Within each kind, the entries run in date order, and the last has an open end (To 0), so any
    // later start gets that rate. A start before the kind's first From gets 0.
    s.CapitalWorksRates = {
        { "Residential", dateOf(1985, 7, 18), dateOf(1987, 9, 15), 4_cur },
        { "Residential", dateOf(1987, 9, 16), 0, 2.5_cur },
        { "Short-term accommodation", dateOf(1987, 9, 16), dateOf(1992, 2, 26), 2.5_cur },
        { "Short-term accommodation", dateOf(1992, 2, 27), 0, 4_cur },
        { "Non-residential", dateOf(1987, 9, 16), dateOf(1992, 2, 26), 2.5_cur },
        { "Non-residential", dateOf(1992, 2, 27), 0, 2.5_cur },
    };
    // clang-format on
    s.LowValuePoolFirstRate = 18.75_cur;
    // The first-year rate is half the pool rate: 18.75 against 37.5.
    s.LowValuePoolRate = 37.5_cur;
    // For example, a prime cost rate of 10 % gives a diminishing value rate of 20 %.
    s.DiminishingValuePercent = 200_cur;
    // The cutoff carries hours and minutes, so comparisons against it can tell apart times within
    // its day.
    CivilDateTime cutoff { 2017, 5, 9, 19, 30, 0, 0 };
    s.UsedPlantCutoff = encodeDateTime(cutoff);
    s.CgtDiscountPercent = 50_cur;
    return s;
}

} // namespace pl
