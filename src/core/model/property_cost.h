#pragma once

#include "core/model/base_object.h"
#include "core/model/cost_item.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

namespace pl {

// The purchase: price, deposit and how the two parts are funded, and the estimated
// value over the budget year.
class TPropertyCost : public TBaseObject {
public:
    TPropertyCost();

    // Contract price. Setting it recomputes the deposit before notifying.
    Currency PurchasePrice() const { return m_purchasePrice; }
    void SetPurchasePrice(Currency value);

    // Deposit as percent of the price; 0 means the deposit amount is entered directly.
    // Setting it recomputes the deposit before notifying.
    Currency DepositPercent() const { return m_depositPercent; }
    void SetDepositPercent(Currency value);

    // Deposit amount and its funding. While DepositPercent is above 0 a typed amount is
    // replaced at once by the computed one.
    TCostItem& Deposit() { return m_deposit; }
    const TCostItem& Deposit() const { return m_deposit; }

    // Funding of the purchase balance (price less deposit).
    TCostType BalanceCostType() const { return m_balanceCostType; }
    void SetBalanceCostType(TCostType value) { setField(m_balanceCostType, value); }

    // Estimated market value at the start of the budget year.
    Currency EstCurrentMarketValue() const { return m_estCurrentMarketValue; }
    void SetEstCurrentMarketValue(Currency value) { setField(m_estCurrentMarketValue, value); }

    // Expected growth in value over the budget year, as an amount.
    Currency EstCapitalAppreciation() const { return m_estCapitalAppreciation; }
    void SetEstCapitalAppreciation(Currency value) { setField(m_estCapitalAppreciation, value); }

    // When DepositPercent is above 0, sets the deposit to price x percent / 100;
    // otherwise leaves the deposit as entered.
    void RecalcDeposit();

    // The deposit RecalcDeposit would leave: the computed one while a percentage is
    // set, else the entered one.
    Currency EffectiveDeposit() const;

    // Price less the (recomputed) deposit.
    Currency PurchaseBalance() const;

    // Estimated value at the end of the budget year: current value + appreciation.
    Currency EstMarketValue() const;

    // Reached when the deposit changes: recomputes the deposit, then notifies.
    void ChildChanged(TBaseObject* sender) override;

    // Copies PurchasePrice, DepositPercent, Deposit, BalanceCostType,
    // EstCurrentMarketValue, EstCapitalAppreciation.
    void Assign(const TPropertyCost& source);

private:
    Currency m_purchasePrice;
    Currency m_depositPercent;
    TCostItem m_deposit;
    TCostType m_balanceCostType = ctCash;
    Currency m_estCurrentMarketValue;
    Currency m_estCapitalAppreciation;
    // Set while RecalcDeposit writes the deposit: the deposit's own notification is
    // then part of the change being made, not a new one.
    bool m_recalculating = false;
};

} // namespace pl
