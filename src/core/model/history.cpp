#include "core/model/history.h"

#include "core/model/guid.h"
#include "core/model/model_text.h"

#include <algorithm>
#include <utility>

namespace pl {

// ---- THistoryYear

THistoryYear::THistoryYear()
{
    adoptChild(m_budgetData);
    adoptChild(m_actualData);
}

void THistoryYear::SetDisplayDivision(TFrequency value)
{
    m_displayDivision = value;
    m_budgetData.SetDisplayDivision(value);
    m_actualData.SetDisplayDivision(value);
}

void THistoryYear::Assign(const THistoryYear& source)
{
    if (&source == this)
        return;
    SetDisplayDivision(source.DisplayDivision());
    SetID(source.ID());
    SetTitle(source.Title());
    SetDate(source.Date());
    m_budgetData.Assign(source.BudgetData());
    m_actualData.Assign(source.ActualData());
}

// ---- THistory

THistoryYear& THistory::AddYear(
    const std::string& title, const TBudgetData& budget, const TActualData& actuals, TDate date)
{
    // The snapshot is taken before the year it replaces is freed, so a caller may pass
    // that year's own budget or journal.
    auto year = std::make_unique<THistoryYear>();
    year->SetDisplayDivision(m_displayDivision);
    year->SetID(NewGUIDString());
    year->SetTitle(title);
    year->SetDate(date);
    year->BudgetData().Assign(budget);
    year->ActualData().Assign(actuals);
    wireChild(*year);

    // Nothing below fails once a year is freed: the new year takes its slot.
    const auto same = std::find_if(
        m_years.begin(), m_years.end(), [date](const std::unique_ptr<THistoryYear>& y) { return y->Date() == date; });
    if (same != m_years.end())
        m_years.erase(same);

    THistoryYear& added = *year;
    m_years.push_back(std::move(year));
    sortYears();
    Changed();
    return added;
}

void THistory::AddLoadedYear(std::unique_ptr<THistoryYear> year)
{
    if (!year)
        return;
    wireChild(*year);
    m_years.push_back(std::move(year));
    sortYears();
}

bool THistory::RemoveYear(const std::string& id)
{
    const auto found = std::find_if(
        m_years.begin(), m_years.end(), [&id](const std::unique_ptr<THistoryYear>& y) { return y->ID() == id; });
    if (found == m_years.end())
        return false;
    m_years.erase(found);
    Changed();
    return true;
}

void THistory::SetDisplayDivision(TFrequency value)
{
    if (value == m_displayDivision)
        return;
    m_displayDivision = value;
    for (const auto& year : m_years)
        year->SetDisplayDivision(value);
    Changed();
}

Currency THistory::totalOfType(TJournalItemType code) const
{
    Currency total;
    for (const auto& year : m_years)
        total += year->ActualData().TotalOfType(code);
    return total;
}

Currency THistory::TotalLoanPrincipal() const
{
    return totalOfType(803);
}

Currency THistory::TotalEquityPrincipal() const
{
    return totalOfType(813);
}

void THistory::Assign(const THistory& source)
{
    if (&source == this)
        return;
    SetDisplayDivision(source.DisplayDivision());
    m_years.clear();
    for (const auto& from : source.HistoryYears()) {
        auto year = std::make_unique<THistoryYear>();
        wireChild(*year);
        year->Assign(*from);
        m_years.push_back(std::move(year));
    }
}

void THistory::forEachListedChild(const std::function<void(TBaseObject&)>& action)
{
    for (const auto& year : m_years)
        action(*year);
}

void THistory::sortYears()
{
    // Stable, so years with equal titles keep the order they were added in.
    std::stable_sort(m_years.begin(), m_years.end(),
        [](const std::unique_ptr<THistoryYear>& a, const std::unique_ptr<THistoryYear>& b) {
            return compareTextNoCase(a->Title(), b->Title()) < 0;
        });
}

} // namespace pl
