#include "core/model/property_cost.h"

namespace pl {

TPropertyCost::TPropertyCost()
{
    adoptChild(m_deposit);
}

void TPropertyCost::SetPurchasePrice(Currency value)
{
    if (value == m_purchasePrice)
        return;
    m_purchasePrice = value;
    RecalcDeposit();
    Changed();
}

void TPropertyCost::SetDepositPercent(Currency value)
{
    if (value == m_depositPercent)
        return;
    m_depositPercent = value;
    RecalcDeposit();
    Changed();
}

void TPropertyCost::RecalcDeposit()
{
    if (m_depositPercent <= Currency())
        return;
    m_recalculating = true;
    m_deposit.SetValue(EffectiveDeposit());
    m_recalculating = false;
}

Currency TPropertyCost::EffectiveDeposit() const
{
    if (m_depositPercent <= Currency())
        return m_deposit.Value();
    return round4(ld(m_purchasePrice) * ld(m_depositPercent) / 100);
}

Currency TPropertyCost::PurchaseBalance() const
{
    return m_purchasePrice - EffectiveDeposit();
}

Currency TPropertyCost::EstMarketValue() const
{
    return m_estCurrentMarketValue + m_estCapitalAppreciation;
}

void TPropertyCost::ChildChanged(TBaseObject* sender)
{
    if (m_recalculating)
        return;
    RecalcDeposit();
    TBaseObject::ChildChanged(sender);
}

void TPropertyCost::Assign(const TPropertyCost& source)
{
    if (&source == this)
        return;
    SetPurchasePrice(source.PurchasePrice());
    SetDepositPercent(source.DepositPercent());
    m_deposit.Assign(source.Deposit());
    SetBalanceCostType(source.BalanceCostType());
    SetEstCurrentMarketValue(source.EstCurrentMarketValue());
    SetEstCapitalAppreciation(source.EstCapitalAppreciation());
}

} // namespace pl
