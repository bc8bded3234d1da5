#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"
#include "core/model/enumerations.h"

namespace pl {

// One purchase cost with its funding source.
class TCostItem : public TBaseObject {
public:
    Currency Value() const { return m_value; }
    void SetValue(Currency value) { setField(m_value, value); }

    TCostType CostType() const { return m_costType; }
    void SetCostType(TCostType type) { setField(m_costType, type); }

    // Copies Value, then CostType.
    void Assign(const TCostItem& source);

private:
    Currency m_value;
    TCostType m_costType = ctCash;
};

} // namespace pl
