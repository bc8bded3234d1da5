#include "core/model/demographics_data.h"

namespace pl {

TDemographicsData::TDemographicsData()
{
    adoptChild(m_propertyDetails);
    adoptChild(m_sellingAgent);
    adoptChild(m_managingAgent);
    adoptChild(m_propertManager);
    adoptChild(m_tenantDetails);
    adoptChild(m_solicitor);
    adoptChild(m_loanFinancier);
    adoptChild(m_equityFinancier);
    adoptChild(m_cashFinancier);
}

void TDemographicsData::Assign(const TDemographicsData& source)
{
    if (&source == this)
        return;
    m_propertyDetails.Assign(source.PropertyDetails());
    m_sellingAgent.Assign(source.SellingAgent());
    m_managingAgent.Assign(source.ManagingAgent());
    m_propertManager.Assign(source.PropertManager());
    m_tenantDetails.Assign(source.TenantDetails());
    m_solicitor.Assign(source.Solicitor());
    m_loanFinancier.Assign(source.LoanFinancier());
    m_equityFinancier.Assign(source.EquityFinancier());
    m_cashFinancier.Assign(source.CashFinancier());
}

} // namespace pl
