#include "core/calc/projection_tax.h"

#include "core/calc/tax_year.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"

namespace pl {

Result<TCapitalGain> CapitalGainOfSale(
    const TCalculatorData& property, const TTaxSettings& settings, const TSaleInput& input, const TTaxOfYear& taxOfYear)
{
    if (input.SaleDate <= 0)
        return Result<TCapitalGain>::failure("The sale needs a date.");
    const Result<TTaxOfIncome> tax = taxOfYear(TaxYearHolding(input.SaleDate, settings.YearStartMonth).FirstYear);
    if (!tax)
        return Result<TCapitalGain>::failure(tax.error());
    return CalculateCapitalGain(property, settings, input, tax.value());
}

TDate ProjectedSaleDate(const TCalculatorData& property, const TProjection& projection)
{
    const TDate acquired = AcquiredDate(property);
    if (acquired == 0 || projection.Years.empty())
        return 0;
    return AddMonths(acquired, 12 * (projection.Years.back().BudgetYear + 1));
}

Result<TProjectionAfterTax> ProjectAfterTax(const TCalculatorData& property, const TProjection& projection,
    const TTaxSettings& settings, Currency otherIncome, const TTaxOfYear& taxOfYear)
{
    using R = Result<TProjectionAfterTax>;
    TSaleInput input;
    input.SaleDate = ProjectedSaleDate(property, projection);
    if (input.SaleDate == 0)
        return R::failure("The property has no purchase date (contract or settlement) to date the sale from.");
    input.SalePrice = projection.Exit.SalePrice;
    input.SaleCosts = projection.Exit.SellingCosts;
    input.OtherIncome = otherIncome;
    Result<TCapitalGain> gain = CapitalGainOfSale(property, settings, input, taxOfYear);
    if (!gain)
        return R::failure(gain.error());
    TProjectionAfterTax out;
    out.Gain = std::move(gain.value());
    out.NetProceedsAfterTax = round4(ld(projection.Exit.NetProceeds) - ld(out.Gain.Tax));
    out.Flows = projection.Flows;
    if (!out.Flows.empty())
        out.Flows.back() = round4(ld(out.Flows.back()) - ld(out.Gain.Tax));
    std::vector<double> flows;
    for (const Currency flow : out.Flows)
        flows.push_back(flow.toDouble());
    out.Irr = InternalRateOfReturn(flows);
    return out;
}

} // namespace pl
