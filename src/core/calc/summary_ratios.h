#pragma once

#include "core/calc/portfolio_summary.h"
#include "core/model/currency.h"

#include <cstdint>

namespace pl {

// The returns and equity ratios of a summary block, from its yearly totals. The Home
// tab and the portfolio summary report both take them from here, so one group of
// properties never shows two values for one label. Percentages are in percent; every
// quotient is 0 when its divisor is 0.
struct TSummaryRatios {
    // Cash receipts / (purchase price + closing costs).
    Currency GrossReturn;
    // (Cash receipts - (cash payments - capital costs)) / (purchase price + closing costs).
    Currency NetReturn;
    // (Cash receipts + capital appreciation) / purchase price.
    Currency ROI;
    // Net cash flow / cash base (cash needed, plus the equity amount when the option
    // "UseEquityCashOnCash" is on).
    Currency CashOnCash;
    // Years until the net cash flow pays back the cash base, rounded up; -1 when the
    // cash flow is negative, 0 when it is 0.
    int32_t PaybackPeriod = 0;
    // Capital appreciation / (current market value - purchase price).
    Currency GoER;
    // (Net profit + capital appreciation) / (cash needed + equity amount).
    Currency NPP;
    // Gross equity / (purchase price + closing costs).
    Currency GrossEquityPercent;
    // Gross equity / (current market value + capital appreciation).
    Currency NetEquityPercent;
};

TSummaryRatios SummaryRatios(const TSummaryBlock& block, bool useEquityCashOnCash);

} // namespace pl
