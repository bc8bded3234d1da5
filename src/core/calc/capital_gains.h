#pragma once

#include "core/calc/tax_benefit.h"
#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/model/tax_settings.h"
#include "core/platform/result.h"

#include <optional>
#include <string>
#include <vector>

namespace pl {

class TCalculatorData;

// A sale to work the capital gain of: when, for how much, at what costs (the
// journal's costs of sale when not given) and the owner's other taxable income in the
// tax year of the sale.
struct TSaleInput {
    TDate SaleDate = 0;
    Currency SalePrice;
    std::optional<Currency> SaleCosts;
    Currency OtherIncome;
};

// An amount of the cost base and where it came from.
struct TCostBaseLine {
    std::string Label;
    Currency Amount;
};

// The capital gain of a sale and its tax. Amounts of the property are in full; the
// owner's share applies from OwnerGain on.
struct TCapitalGain {
    TDate Acquired = 0;
    TDate SaleDate = 0;
    // Whole months from acquisition to sale, and whether the asset was held more than
    // the discount's months.
    int MonthsHeld = 0;
    bool Discounted = false;
    int DiscountMonths = 12;

    std::vector<TCostBaseLine> CostBaseLines;
    Currency CostBase; // purchase price, acquisition costs, improvements, costs of sale
    Currency CapitalWorksClaimed;
    Currency ReducedCostBase; // cost base - capital works claimed
    Currency SalePrice;
    Currency SaleCosts;
    // Sale price - reduced cost base; negative for a loss.
    Currency Gain;
    Currency OwnerShare = Currency::fromUnits(100);
    Currency OwnerGain;
    Currency CapitalLoss; // the owner's loss, as a positive amount
    Currency Discount;
    Currency TaxableGain;
    Currency OtherIncome;
    Currency TaxBefore;
    Currency TaxAfter;
    Currency Tax;
    // The rate of the band the last dollar of the gain falls in.
    Currency MarginalRate;
    // The owner's share of the sale price less the costs of sale, less the tax (loans
    // are not paid out of it here).
    Currency AfterTaxProceeds;
    std::vector<std::string> Notes;
};

// The capital gain of selling the property as input says. The cost base is the
// property's journal items mapped to the cost base (each item once, whichever journal
// holds it; the budget's purchase price when the journals hold none) plus the costs
// of sale, less the capital works deductions the depreciation schedule gives up to the
// sale. The owner's share of a gain is discounted by the settings' percentage when
// the sale comes more than the settings' months after the acquisition (the contract
// date, else the settlement date), and taxed as the tax of the other income with the
// gain less the tax of the other income alone. A loss is not taxed. Fails when the
// sale has no date, the sale comes before the acquisition, or the tax fails.
Result<TCapitalGain> CalculateCapitalGain(
    const TCalculatorData& property, const TTaxSettings& settings, const TSaleInput& input, const TTaxOfIncome& tax);

} // namespace pl
