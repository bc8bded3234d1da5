#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"

namespace pl {
class TCalculatorData;
}

namespace pl::test {

// Gives property a purchase at price settled on settlement, 20 % deposit, the balance
// on a main loan repaid monthly, principal and interest, at 6.5 % over 25 years: a
// loan with a schedule from settlement.
void giveMonthlyLoan(TCalculatorData& property, Currency price, TDate settlement);

} // namespace pl::test
