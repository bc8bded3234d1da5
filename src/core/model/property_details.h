#pragma once

#include "core/model/address.h"
#include "core/model/base_object.h"
#include "core/model/date.h"

#include <string>

namespace pl {

// The purchase particulars of a property.
class TPropertyDetails : public TBaseObject {
public:
    TPropertyDetails();

    // File name of the property's picture in its images folder. Setting a different
    // value stores it but notifies only when the new value is non-empty (clearing the
    // picture does not notify).
    const std::string& Image() const { return m_image; }
    void SetImage(const std::string& value);

    TDate OfferDate() const { return m_offerDate; }
    void SetOfferDate(TDate value) { setField(m_offerDate, value); }
    TDate OfferLapsesDate() const { return m_offerLapsesDate; }
    void SetOfferLapsesDate(TDate value) { setField(m_offerLapsesDate, value); }
    TDate ContractSignedDate() const { return m_contractSignedDate; }
    void SetContractSignedDate(TDate value) { setField(m_contractSignedDate, value); }
    TDate ContractUnconditionalDate() const { return m_contractUnconditionalDate; }
    void SetContractUnconditionalDate(TDate value) { setField(m_contractUnconditionalDate, value); }
    TDate PurchaseSettlementDate() const { return m_purchaseSettlementDate; }
    void SetPurchaseSettlementDate(TDate value) { setField(m_purchaseSettlementDate, value); }
    TDate SaleSettlementDate() const { return m_saleSettlementDate; }
    void SetSaleSettlementDate(TDate value) { setField(m_saleSettlementDate, value); }

    // The name in which the property is bought.
    const std::string& PurchasingEntity() const { return m_purchasingEntity; }
    void SetPurchasingEntity(const std::string& value) { setField(m_purchasingEntity, value); }

    TAddress& Address() { return m_address; }
    const TAddress& Address() const { return m_address; }

    // Stores the text without notifying.
    const std::string& Notes() const { return m_notes; }
    void SetNotes(const std::string& value) { m_notes = value; }

    // Copies every field in table order: Image, the six dates, PurchasingEntity,
    // Address, Notes.
    void Assign(const TPropertyDetails& source);

private:
    std::string m_image;
    TDate m_offerDate = 0;
    TDate m_offerLapsesDate = 0;
    TDate m_contractSignedDate = 0;
    TDate m_contractUnconditionalDate = 0;
    TDate m_purchaseSettlementDate = 0;
    TDate m_saleSettlementDate = 0;
    std::string m_purchasingEntity;
    TAddress m_address;
    std::string m_notes;
};

} // namespace pl
