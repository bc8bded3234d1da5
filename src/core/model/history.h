#pragma once

#include "core/model/actual_data.h"
#include "core/model/base_object.h"
#include "core/model/budget_data.h"
#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/enumerations.h"

#include <memory>
#include <string>
#include <vector>

namespace pl {

// A closed year: a snapshot of the budget and the journal taken when the year was
// rolled over.
class THistoryYear : public TBaseObject {
public:
    THistoryYear();

    const std::string& ID() const { return m_id; }
    void SetID(const std::string& value) { setField(m_id, value); }
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& value) { setField(m_title, value); }
    // The date the year was closed.
    TDate Date() const { return m_date; }
    void SetDate(TDate value) { setField(m_date, value); }

    TBudgetData& BudgetData() { return m_budgetData; }
    const TBudgetData& BudgetData() const { return m_budgetData; }
    TActualData& ActualData() { return m_actualData; }
    const TActualData& ActualData() const { return m_actualData; }

    // Stores the value and passes it to the budget and the actuals (which notify;
    // the year has no notification of its own for it). Not stored.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value);

    // Copies DisplayDivision, ID, Title, Date, then the budget and the actuals.
    void Assign(const THistoryYear& source);

private:
    std::string m_id;
    std::string m_title;
    TDate m_date = 0;
    TBudgetData m_budgetData;
    TActualData m_actualData;
    TFrequency m_displayDivision = 52;
};

// The closed years of a property, kept sorted by title without regard to letter case.
// A year's position in this order is its year number.
class THistory : public TBaseObject {
public:
    using TYearList = std::vector<std::unique_ptr<THistoryYear>>;

    const TYearList& HistoryYears() const { return m_years; }

    // Closes a year: removes the first year closed on exactly the same date (a year
    // closed again replaces the earlier snapshot), adds a new year with a new ID, the
    // title and date and deep copies of budget and actuals, re-sorts and notifies.
    // Returns the new year.
    THistoryYear& AddYear(const std::string& title, const TBudgetData& budget, const TActualData& actuals, TDate date);

    // Takes ownership of a year read from a file and re-sorts, without notifying. A
    // null year is ignored.
    void AddLoadedYear(std::unique_ptr<THistoryYear> year);

    // Removes and frees the year with that ID and notifies; false (and no
    // notification) when there is none.
    bool RemoveYear(const std::string& id);

    // Periods per year passed to every year. A different value is stored, passed on,
    // then the history notifies.
    TFrequency DisplayDivision() const { return m_displayDivision; }
    void SetDisplayDivision(TFrequency value);

    // Sum over all years of the actual "Loan Principal" (803) totals.
    Currency TotalLoanPrincipal() const;
    // Sum over all years of the actual "Equity Principal" (813) totals.
    Currency TotalEquityPrincipal() const;

    // Copies DisplayDivision and replaces the years by copies of the source's years,
    // in the source's order.
    void Assign(const THistory& source);

protected:
    // BeginUpdate and EndUpdate reach every year.
    void forEachListedChild(const std::function<void(TBaseObject&)>& action) override;

private:
    void sortYears();
    Currency totalOfType(TJournalItemType code) const;

    TYearList m_years;
    TFrequency m_displayDivision = 52;
};

} // namespace pl
