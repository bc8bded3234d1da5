/*
 * Groups the eleven closing-cost items behind one fixed list. Items gives that list in the same
 * order for both overloads; the constructor uses it to adopt the items, TotalClosingCosts to add
 * them up, SetAllCostTypes to give them all one funding type, and Assign to copy them in pairs.
 */
#include "core/model/closing_cost.h"

namespace pl {

TClosingCost::TClosingCost()
{
    for (TCostItem* item : Items())
        adoptChild(*item);
}

std::array<TCostItem*, TClosingCost::ItemCount> TClosingCost::Items()
{
    // Assign pairs items by position, so this order must match the const overload.
    return { &m_legalCosts, &m_loanApplicationFees, &m_mortgageRegistration, &m_mortgageDuty, &m_mortgageInsurance,
        &m_otherBorrowingCosts, &m_stampDuty, &m_buildingInspections, &m_maintenanceCleanUp, &m_miscellaneous,
        &m_findersFee };
}

std::array<const TCostItem*, TClosingCost::ItemCount> TClosingCost::Items() const
{
    return { &m_legalCosts, &m_loanApplicationFees, &m_mortgageRegistration, &m_mortgageDuty, &m_mortgageInsurance,
        &m_otherBorrowingCosts, &m_stampDuty, &m_buildingInspections, &m_maintenanceCleanUp, &m_miscellaneous,
        &m_findersFee };
}

Currency TClosingCost::TotalClosingCosts() const
{
    // The total starts at zero, so a budget with no closing costs gives a total of zero.
    Currency total;
    for (const TCostItem* item : Items())
        total += item->Value();
    return total;
}

void TClosingCost::SetAllCostTypes(TCostType type)
{
    // Recorded besides the per-item types, which can later be changed one by one.
    m_defaultCostType = type;
    for (TCostItem* item : Items())
        item->SetCostType(type);
}

void TClosingCost::Assign(const TClosingCost& source)
{
    if (&source == this)
        return;
    // Copied directly; each item's own funding type comes with its own Assign.
    m_defaultCostType = source.DefaultCostType();
    const auto from = source.Items();
    const auto to = Items();
    for (int i = 0; i < ItemCount; ++i)
        to[i]->Assign(*from[i]);
}

} // namespace pl
