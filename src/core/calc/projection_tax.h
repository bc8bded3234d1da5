#pragma once

#include "core/calc/capital_gains.h"
#include "core/calc/irr.h"
#include "core/calc/projection.h"
#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/tax_settings.h"
#include "core/platform/result.h"

#include <functional>
#include <vector>

namespace pl {

class TCalculatorData;

// The income tax of the tax year starting in firstYear; fails without a table.
using TTaxOfYear = std::function<Result<TTaxOfIncome>(int firstYear)>;

// The projected sale after capital gains tax.
struct TProjectionAfterTax {
    TCapitalGain Gain; // the sale at the projection's price and selling costs
    Currency NetProceedsAfterTax; // the exit's net proceeds less the tax
    // The projection's flows with the tax taken from the last one, and their IRR.
    std::vector<Currency> Flows;
    TIrrResult Irr;
};

// The capital gain of a sale taxed by the income tax of the tax year it falls in.
// Fails as CalculateCapitalGain does, or when there is no table for the year.
Result<TCapitalGain> CapitalGainOfSale(const TCalculatorData& property, const TTaxSettings& settings,
    const TSaleInput& input, const TTaxOfYear& taxOfYear);

// The day the projection sells: the acquisition plus the years of ownership up to the
// end of its last year (the budget's year of ownership and the hold).
TDate ProjectedSaleDate(const TCalculatorData& property, const TProjection& projection);

// The capital gain of selling at the projection's exit (its sale price and selling
// costs, on ProjectedSaleDate) for an owner with otherIncome, taxed by the table of the
// tax year of the sale, and the return after that tax. Fails as CalculateCapitalGain
// does, or when there is no table for the year.
Result<TProjectionAfterTax> ProjectAfterTax(const TCalculatorData& property, const TProjection& projection,
    const TTaxSettings& settings, Currency otherIncome, const TTaxOfYear& taxOfYear);

} // namespace pl
