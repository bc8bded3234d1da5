#pragma once

#include "core/model/base_object.h"
#include "core/model/currency.h"

#include <string>

namespace pl {

// One band of a duty or tax table: the amounts up to ToAmount (inclusive) pay
// StaticAmount plus Percent of their base, or StaticAmount plus the value of Formula.
// A band with a Step rounds its base up to a whole number of steps first (a schedule
// charging "for every 100 or part of 100" has a step of 100).
class TTableItem : public TBaseObject {
public:
    // The upper bound of the last band of a table: no amount is above it in practice.
    static constexpr Currency OpenTop = Currency::fromUnits(2147483647);

    // A new band is the open top with no amounts and no formula.
    TTableItem() = default;

    Currency ToAmount() const { return m_toAmount; }
    void SetToAmount(Currency value) { setField(m_toAmount, value); }
    Currency StaticAmount() const { return m_staticAmount; }
    void SetStaticAmount(Currency value) { setField(m_staticAmount, value); }
    Currency Percent() const { return m_percent; }
    void SetPercent(Currency value) { setField(m_percent, value); }
    // An expression in the variable "amount"; empty when the band has none.
    const std::string& Formula() const { return m_formula; }
    void SetFormula(const std::string& value) { setField(m_formula, value); }

    // The rounding step of the base; 0 (the default) when the base is used as it is.
    Currency Step() const { return m_step; }
    void SetStep(Currency value) { setField(m_step, value); }

    bool IsOpenTop() const { return m_toAmount == OpenTop; }

    // Copies the five fields through the setters.
    void Assign(const TTableItem& source);

private:
    Currency m_toAmount = OpenTop;
    Currency m_staticAmount;
    Currency m_percent;
    std::string m_formula;
    Currency m_step;
};

} // namespace pl
