#pragma once

#include "core/model/base_object.h"
#include "core/model/company.h"
#include "core/model/property_details.h"

namespace pl {

// Everything about a property that is not money: particulars, the companies involved
// and the tenant.
class TDemographicsData : public TBaseObject {
public:
    TDemographicsData();

    TPropertyDetails& PropertyDetails() { return m_propertyDetails; }
    const TPropertyDetails& PropertyDetails() const { return m_propertyDetails; }
    TCompany& SellingAgent() { return m_sellingAgent; }
    const TCompany& SellingAgent() const { return m_sellingAgent; }
    TCompany& ManagingAgent() { return m_managingAgent; }
    const TCompany& ManagingAgent() const { return m_managingAgent; }
    // The property manager (the field name is spelled so).
    TCompany& PropertManager() { return m_propertManager; }
    const TCompany& PropertManager() const { return m_propertManager; }
    TTenant& TenantDetails() { return m_tenantDetails; }
    const TTenant& TenantDetails() const { return m_tenantDetails; }
    TCompany& Solicitor() { return m_solicitor; }
    const TCompany& Solicitor() const { return m_solicitor; }
    TCompany& LoanFinancier() { return m_loanFinancier; }
    const TCompany& LoanFinancier() const { return m_loanFinancier; }
    TCompany& EquityFinancier() { return m_equityFinancier; }
    const TCompany& EquityFinancier() const { return m_equityFinancier; }
    TCompany& CashFinancier() { return m_cashFinancier; }
    const TCompany& CashFinancier() const { return m_cashFinancier; }

    // Copies the nine parts in the order listed above.
    void Assign(const TDemographicsData& source);

private:
    TPropertyDetails m_propertyDetails;
    TCompany m_sellingAgent;
    TCompany m_managingAgent;
    TCompany m_propertManager;
    TTenant m_tenantDetails;
    TCompany m_solicitor;
    TCompany m_loanFinancier;
    TCompany m_equityFinancier;
    TCompany m_cashFinancier;
};

} // namespace pl
