#include "core/model/property_details.h"

namespace pl {

TPropertyDetails::TPropertyDetails()
{
    adoptChild(m_address);
}

void TPropertyDetails::SetImage(const std::string& value)
{
    if (value == m_image)
        return;
    m_image = value;
    if (!value.empty())
        Changed();
}

void TPropertyDetails::Assign(const TPropertyDetails& source)
{
    if (&source == this)
        return;
    SetImage(source.Image());
    SetOfferDate(source.OfferDate());
    SetOfferLapsesDate(source.OfferLapsesDate());
    SetContractSignedDate(source.ContractSignedDate());
    SetContractUnconditionalDate(source.ContractUnconditionalDate());
    SetPurchaseSettlementDate(source.PurchaseSettlementDate());
    SetSaleSettlementDate(source.SaleSettlementDate());
    SetPurchasingEntity(source.PurchasingEntity());
    m_address.Assign(source.Address());
    SetNotes(source.Notes());
}

} // namespace pl
