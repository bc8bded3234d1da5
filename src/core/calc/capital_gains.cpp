/*
 * Works out the capital gain and tax on selling a property. It gathers sale costs and cost-base
 * lines from the journal items through the tax settings' categories, uses the budget's purchase
 * price when no item of type 301 is found, subtracts the capital works claimed up to the sale,
 * then applies the owner's share and the discount. When a tax function is given, it prices the tax
 * against other income. A missing date, a sale before acquisition or a failing tax call returns a
 * failure; otherwise one TCapitalGain is filled.
 */
#include "core/calc/capital_gains.h"

#include "core/calc/depreciation.h"
#include "core/calc/tax_year.h"
#include "core/model/calculator_data.h"
#include "core/model/journal_item.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

Currency cents(long double value)
{
    // Rounds to 1/10000 first and then to cents.
    return Currency::round4(value).round2();
}

int wholeMonths(TDate from, TDate to)
{
    const CivilDateTime a = decodeDateTime(from);
    const CivilDateTime b = decodeDateTime(to);
    // Counts whole months: from day 15 of one month to day 14 two months later gives 1, to day 15
    // gives 2; never below 0.
    int months = (b.year - a.year) * 12 + (b.month - a.month);
    if (b.day < a.day)
        --months;
    return std::max(months, 0);
}

} // namespace

Result<TCapitalGain> CalculateCapitalGain(
    const TCalculatorData& property, const TTaxSettings& settings, const TSaleInput& input, const TTaxOfIncome& tax)
{
    using R = Result<TCapitalGain>;
    // A date of 0 or less counts as no date.
    if (input.SaleDate <= 0)
        return R::failure("The sale needs a date.");
    TCapitalGain g;
    // Dropping the fraction makes every later comparison one of whole days.
    g.SaleDate = std::floor(input.SaleDate);
    g.Acquired = AcquiredDate(property);
    bool purchaseFound = false;
    Currency saleCosts;
    for (const TJournalItem* item : AllJournalItems(property)) {
        const TTaxCategory* category = settings.CategoryOfType(item->ItemType());
        // Items whose type has no tax category are left out.
        if (!category)
            continue;
        if (category->Kind == TTaxLineKind::SaleCost) {
            saleCosts += item->Amount();
        } else if (category->Kind == TTaxLineKind::CostBase) {
            purchaseFound = purchaseFound || item->ItemType() == 301;
            // Lines are merged by label, so repeated items of one type add into a single line in
            // first-seen order.
            auto line = std::find_if(g.CostBaseLines.begin(), g.CostBaseLines.end(),
                [&](const TCostBaseLine& l) { return l.Label == JournalItemTypeText(item->ItemType()); });
            if (line == g.CostBaseLines.end())
                g.CostBaseLines.push_back({ JournalItemTypeText(item->ItemType()), item->Amount() });
            else
                line->Amount += item->Amount();
            // The first type-301 item's date is used only when AcquiredDate gave none.
            if (g.Acquired == 0 && item->ItemType() == 301)
                g.Acquired = item->Date();
        }
    }
    if (!purchaseFound) {
        g.CostBaseLines.insert(g.CostBaseLines.begin(),
            { "Purchase price (budget)", property.BudgetData().PropertyCosts().PurchasePrice() });
        g.Notes.push_back("The journal has no purchase price: the budget's is used.");
    }
    if (g.Acquired == 0)
        return R::failure("The property has no purchase date (contract or settlement) to hold the sale against.");
    g.Acquired = std::floor(g.Acquired);
    if (g.SaleDate < g.Acquired)
        return R::failure(
            "The sale (" + dateToText(g.SaleDate) + ") comes before the purchase (" + dateToText(g.Acquired) + ").");

    g.SalePrice = input.SalePrice;
    // Sale costs given with the input replace the journal total entirely.
    g.SaleCosts = input.SaleCosts.value_or(saleCosts);
    if (!g.SaleCosts.isZero())
        g.CostBaseLines.push_back({ "Costs of sale", g.SaleCosts });
    for (const TCostBaseLine& line : g.CostBaseLines)
        g.CostBase += line.Amount;
    const TDepreciationSchedule depreciation = BuildDepreciationSchedule(property, settings, 0, g.SaleDate);
    g.CapitalWorksClaimed = depreciation.CapitalWorksClaimed;
    g.ReducedCostBase = g.CostBase - g.CapitalWorksClaimed;
    g.Gain = g.SalePrice - g.ReducedCostBase;
    g.OwnerShare = property.TaxDetails().OwnerShare;
    // The owner's share is a percentage: a gain of 100000 at 50 gives 50000.
    g.OwnerGain = cents(ld(g.Gain) * ld(g.OwnerShare) / 100);
    g.MonthsHeld = wholeMonths(g.Acquired, g.SaleDate);
    g.DiscountMonths = settings.CgtDiscountMonths;
    g.OtherIncome = input.OtherIncome;
    if (g.OwnerGain < Currency()) {
        g.CapitalLoss = -g.OwnerGain;
        g.Notes.push_back("A capital loss is not taxed; it reduces capital gains of this or later years.");
    } else {
        // The discount applies only when the sale falls strictly after the acquisition plus the
        // discount months.
        g.Discounted = g.SaleDate > AddMonths(g.Acquired, settings.CgtDiscountMonths);
        if (g.Discounted)
            g.Discount = cents(ld(g.OwnerGain) * ld(settings.CgtDiscountPercent) / 100);
        g.TaxableGain = g.OwnerGain - g.Discount;
    }
    if (tax) {
        const Result<Currency> before = tax(g.OtherIncome);
        // Each tax call runs only when the one before succeeded, so the first failure is the one
        // returned.
        const Result<Currency> after = before ? tax(g.OtherIncome + g.TaxableGain) : before;
        const Result<Currency> next = after ? tax(g.OtherIncome + g.TaxableGain + Currency::fromUnits(100)) : after;
        if (!next)
            return R::failure(next.error());
        g.TaxBefore = before.value();
        g.TaxAfter = after.value();
        g.Tax = g.TaxAfter - g.TaxBefore;
        // The extra tax on 100 more of income, so 37 means 37 in each 100.
        g.MarginalRate = next.value() - g.TaxAfter;
    }
    // The owner's share of the price less sale costs, minus the extra tax the gain brings.
    g.AfterTaxProceeds = cents(ld(g.SalePrice - g.SaleCosts) * ld(g.OwnerShare) / 100) - g.Tax;
    return g;
}

} // namespace pl
