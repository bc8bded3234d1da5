#include "core/store/calculator_dao_loan_events.h"

#include "core/store/custom_dao.h"

#include <string>

namespace pl {

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kEquity = "Equity";
constexpr const char* kEventPrefix = "Event";

TLoanPlan readPlan(const TCustomDAO& dao, pugi::xml_node group)
{
    TLoanPlan plan;
    if (!group)
        return plan;
    const TDate start = dao.ReadDate(group, "StartDate", 0);
    plan.StartDate = start > 0 ? start : 0;
    const int32_t years = dao.ReadInteger(group, "InterestOnlyYears", 0);
    plan.InterestOnlyYears = years > 0 ? years : 0;
    const std::string_view prefix = kEventPrefix;
    for (pugi::xml_node element = group.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element || std::string_view(element.name()).substr(0, prefix.size()) != prefix)
            continue;
        const int32_t kind = dao.ReadInteger(element, "Kind", -1);
        if (kind < 0 || kind >= LoanEventKindCount)
            continue;
        TLoanEvent event;
        event.Kind = static_cast<TLoanEventKind>(kind);
        event.Date = dao.ReadDate(element, "Date", 0);
        event.Amount = dao.ReadCurrency(element, "Amount", Currency());
        event.KeepRepayment = dao.ReadBoolean(element, "KeepRepayment", false);
        const TDate until = dao.ReadDate(element, "Until", 0);
        event.Until = until > 0 ? until : 0;
        if (event.Valid())
            plan.Events.push_back(event);
    }
    return plan;
}

void writePlan(TCustomDAO& dao, pugi::xml_node loanEvents, const char* name, const TLoanPlan& plan)
{
    if (plan.Empty())
        return;
    const pugi::xml_node group = dao.GetChild(loanEvents, name, true);
    if (plan.StartDate != 0)
        dao.WriteDate(group, "StartDate", plan.StartDate);
    if (plan.InterestOnlyYears != 0)
        dao.WriteWholeAmount(group, "InterestOnlyYears", plan.InterestOnlyYears);
    std::string element = kEventPrefix;
    const size_t prefix = element.size();
    int i = 0;
    for (const TLoanEvent& event : plan.Events) {
        element.resize(prefix);
        element += std::to_string(i++);
        const pugi::xml_node child = dao.GetChild(group, element, true);
        dao.WriteInteger(child, "Kind", event.Kind);
        dao.WriteDate(child, "Date", event.Date);
        dao.WriteCurrency(child, "Amount", event.Amount);
        dao.WriteBoolean(child, "KeepRepayment", event.KeepRepayment);
        dao.WriteDate(child, "Until", event.Until);
    }
}

} // namespace

TLoanEvents ReadLoanEvents(const TCustomDAO& dao, pugi::xml_node property)
{
    TLoanEvents result;
    const pugi::xml_node group = dao.FindChild(property, LoanEventsElement);
    if (!group)
        return result;
    result.Main = readPlan(dao, dao.FindChild(group, kMain));
    result.Equity = readPlan(dao, dao.FindChild(group, kEquity));
    return result;
}

void WriteLoanEvents(TCustomDAO& dao, pugi::xml_node property, const TLoanEvents& source)
{
    // Written anew each time, so events removed since the last save leave nothing behind.
    if (const pugi::xml_node group = dao.FindChild(property, LoanEventsElement))
        dao.RemoveChild(group);
    if (source.Empty())
        return;
    const pugi::xml_node group = dao.GetChild(property, LoanEventsElement, true);
    writePlan(dao, group, kMain, source.Main);
    writePlan(dao, group, kEquity, source.Equity);
}

} // namespace pl
