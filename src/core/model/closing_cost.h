#pragma once

#include "core/model/base_object.h"
#include "core/model/cost_item.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <array>

namespace pl {

// The one-off costs of buying, each with its funding, plus a default funding type.
class TClosingCost : public TBaseObject {
public:
    static constexpr int ItemCount = 11;

    TClosingCost();

    // Assigned directly: changing it does not notify and does not touch the items.
    TCostType DefaultCostType() const { return m_defaultCostType; }
    void SetDefaultCostType(TCostType value) { m_defaultCostType = value; }

    TCostItem& LegalCosts() { return m_legalCosts; }
    const TCostItem& LegalCosts() const { return m_legalCosts; }
    TCostItem& LoanApplicationFees() { return m_loanApplicationFees; }
    const TCostItem& LoanApplicationFees() const { return m_loanApplicationFees; }
    TCostItem& MortgageRegistration() { return m_mortgageRegistration; }
    const TCostItem& MortgageRegistration() const { return m_mortgageRegistration; }
    TCostItem& MortgageDuty() { return m_mortgageDuty; }
    const TCostItem& MortgageDuty() const { return m_mortgageDuty; }
    TCostItem& MortgageInsurance() { return m_mortgageInsurance; }
    const TCostItem& MortgageInsurance() const { return m_mortgageInsurance; }
    TCostItem& OtherBorrowingCosts() { return m_otherBorrowingCosts; }
    const TCostItem& OtherBorrowingCosts() const { return m_otherBorrowingCosts; }
    TCostItem& StampDuty() { return m_stampDuty; }
    const TCostItem& StampDuty() const { return m_stampDuty; }
    TCostItem& BuildingInspections() { return m_buildingInspections; }
    const TCostItem& BuildingInspections() const { return m_buildingInspections; }
    TCostItem& MaintenanceCleanUp() { return m_maintenanceCleanUp; }
    const TCostItem& MaintenanceCleanUp() const { return m_maintenanceCleanUp; }
    TCostItem& Miscellaneous() { return m_miscellaneous; }
    const TCostItem& Miscellaneous() const { return m_miscellaneous; }
    TCostItem& FindersFee() { return m_findersFee; }
    const TCostItem& FindersFee() const { return m_findersFee; }

    // The eleven items in table order (LegalCosts ... FindersFee). The item at index i
    // corresponds to the journal item type 701 + i.
    std::array<TCostItem*, ItemCount> Items();
    std::array<const TCostItem*, ItemCount> Items() const;

    // Sum of the eleven values.
    Currency TotalClosingCosts() const;

    // Sets DefaultCostType, then the funding of all eleven items (each through its
    // setter, so each real change notifies).
    void SetAllCostTypes(TCostType type);

    // Copies DefaultCostType directly, then the eleven items in table order.
    void Assign(const TClosingCost& source);

private:
    TCostType m_defaultCostType = ctCash;
    TCostItem m_legalCosts;
    TCostItem m_loanApplicationFees;
    TCostItem m_mortgageRegistration;
    TCostItem m_mortgageDuty;
    TCostItem m_mortgageInsurance;
    TCostItem m_otherBorrowingCosts;
    TCostItem m_stampDuty;
    TCostItem m_buildingInspections;
    TCostItem m_maintenanceCleanUp;
    TCostItem m_miscellaneous;
    TCostItem m_findersFee;
};

} // namespace pl
