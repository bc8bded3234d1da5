#include "core/model/loan_events.h"

namespace pl {

bool TLoanEvent::Valid() const
{
    if (Date <= 0 || Kind >= LoanEventKindCount)
        return false;
    switch (Kind) {
    case leRateChange:
        return Amount > Currency::fromUnits(-100) && Amount <= Currency::fromUnits(1000);
    case leOffsetBalance:
        return Amount >= Currency();
    default:
        return Amount > Currency();
    }
}

} // namespace pl
