/*
 * Builds the flat, named figure lists that the JSON and CSV writers print. BudgetFigureRecord and
 * ActualFigureRecord walk their figure catalogues over a computed figures object and keep
 * catalogue order. JournalJson turns the live journal into a JSON array. PropertyFigures gathers
 * all three for the live year, then adds one budget and actual pair for each closed year. Field
 * order comes only from the catalogues, not from the data, so a header built from
 * default-constructed data lines up with every row the writers emit.
 */
#include "cli/figure_record.h"

#include "cli/json_text.h"
#include "core/calc/actual_figures.h"
#include "core/calc/figure_catalog.h"
#include "core/model/actual_data.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/model/date.h"
#include "core/model/history.h"
#include "core/reports/actual_summary.h"

namespace pl::cli {

// Two passes over the same catalogue. The first emits the non-variant rows, with each pair's
// adjusted twin right after it. The second emits every variant row once per variant.
TFigureRecord BudgetFigureRecord(const TBudgetData& budget, const TFigureOptions& options)
{
    const TBudgetFigures figures(budget, options);
    const auto catalog = BudgetFigureCatalog();
    TFigureRecord record;
    // Each row yields at most two fields: a pair gives Full and Adj, and a variant row gives one
    // field per variant. For example, one single, one pair and one variant row give 1 + 2 + 2 = 5
    // fields, within the reserved 6.
    record.reserve(2 * catalog.size());
    // The budget's values and the common figures (a pair's twins side by side), then
    // every per-variant figure of the full year, then those of the expected occupancy.
    for (const TBudgetFigureRow& row : catalog) {
        // Variant rows are left for the second pass, so they do not appear twice.
        if (row.Group == TFigureGroup::Variant)
            continue;
        record.push_back({ row.Name, row.Value(figures, bvFull) });
        // The twin goes directly after its partner, so the two stay side by side in the output.
        if (row.IsPair())
            record.push_back({ row.AdjName, row.Value(figures, bvAdj) });
    }
    // The outer loop runs over the variants, so every Full figure comes before any Adj figure.
    for (const TBudgetVariant variant : { bvFull, bvAdj }) {
        for (const TBudgetFigureRow& row : catalog)
            if (row.Group == TFigureGroup::Variant)
                record.push_back({ row.NameOf(variant), row.Value(figures, variant) });
    }
    return record;
}

// Catalogue rows hold member-function pointers that are called on the computed actual figures. The
// four risk figures are then appended, judged against the budget passed in.
TFigureRecord ActualFigureRecord(const TActualData& actuals, const TBudgetData& budget, const TFigureOptions& options)
{
    const TActualFigures figures(actuals, options);
    const auto catalog = ActualFigureCatalog();
    TFigureRecord record;
    // The extra four slots are for the four risk fields appended after the catalogue.
    record.reserve(catalog.size() + 4);
    for (const TActualFigureRow& row : catalog)
        record.push_back({ row.Name, (figures.*row.Value)() });
    const TActualRiskFigures risk = ActualRiskFigures(figures, budget, options);
    record.push_back({ "RiskFreeReturn", risk.RiskFreeReturn });
    record.push_back({ "DangerMoneyMultiple", risk.DangerMoneyMultiple });
    record.push_back({ "NPPv3I", risk.NPPv3I });
    record.push_back({ "ProfitRiskAssessment", risk.ProfitRiskAssessment });
    return record;
}

// An empty journal gives "[]". Items are joined with ", " in the order JournalItems returns them.
std::string JournalJson(const TActualData& actuals)
{
    std::string out = "[";
    for (const auto& item : actuals.JournalItems()) {
        // A length above one means at least one object already follows the opening bracket, so a
        // separator is needed.
        if (out.size() > 1)
            out += ", ";
        out += TJsonObject()
                   .text("ID", item->ID())
                   .text("Date", dateToText(item->Date()))
                   .number("ItemType", item->ItemType())
                   .amount("Amount", item->Amount())
                   .text("Description", item->Descritpion())
                   .text("Notes", item->Notes())
                   .str();
    }
    return out + "]";
}

// Only the live year and the closed years are filled in here. DisplayJson stays empty and is set
// by the caller when it is asked for.
TPropertyFigures PropertyFigures(const std::string& key, const TCalculatorData& property, const TFigureOptions& options)
{
    TPropertyFigures result;
    result.Key = key;
    result.ID = property.ID();
    result.Title = property.Title();
    result.PropertyType = property.PropertyType();
    result.Budget = BudgetFigureRecord(property.BudgetData(), options);
    // The live actuals are judged against the live budget, as each closed year's actuals are
    // against that year's own budget.
    result.Actual = ActualFigureRecord(property.ActualData(), property.BudgetData(), options);
    result.JournalJson = JournalJson(property.ActualData());
    for (const auto& year : property.History().HistoryYears()) {
        result.History.push_back({ year->ID(), year->Title(), BudgetFigureRecord(year->BudgetData(), options),
            ActualFigureRecord(year->ActualData(), year->BudgetData(), options) });
    }
    return result;
}

} // namespace pl::cli
