#include "core/tables/table_bands.h"

#include "core/tables/calc_table.h"
#include "core/tables/table_item.h"

#include <algorithm>

namespace pl {

std::vector<TBandRow> BandRows(const TCalcTable& table)
{
    std::vector<TBandRow> rows;
    rows.reserve(table.Items().size());
    for (const auto& band : table.Items()) {
        TBandRow row;
        row.From = rows.empty() ? Currency() : rows.back().To + Currency::fromUnits(1);
        row.To = band->ToAmount();
        row.OpenTop = band->IsOpenTop();
        row.Base = band->StaticAmount();
        row.Percent = band->Percent();
        row.Formula = band->Formula();
        row.Step = band->Step();
        row.Band = band.get();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string BandBoundText(Currency bound, bool openTop, const TNumberLocale& locale)
{
    return openTop ? std::string("MAX") : PlainNumberText(bound, locale);
}

namespace {

// The base amount of band index as the table stands now.
Result<Currency> baseAmountAt(const TCalcTable& table, size_t index)
{
    if (index == 0)
        return Currency();
    const Result<Currency> value = table.Calculate(table.Items()[index - 1]->ToAmount());
    if (!value)
        return value;
    return Currency::fromUnits(value.value().truncUnits());
}

} // namespace

Status CalculateBaseAmount(TCalcTable& table, size_t index)
{
    if (index >= table.Items().size())
        return Status();
    const Result<Currency> base = baseAmountAt(table, index);
    if (!base)
        return Status::failure(base.error());
    table.Items()[index]->SetStaticAmount(base.value());
    return Status();
}

bool ChargesWholeAmount(const TCalcTable& table, size_t index)
{
    const auto& items = table.Items();
    if (index == 0 || index >= items.size() || !items[index]->StaticAmount().isZero()
        || items[index - 1]->Percent().isZero())
        return false;
    // The first band's base is counted from 0, so only a later band's tells that the
    // table is already in the form "base amount plus percent of the excess".
    return std::any_of(
        items.begin() + 1, items.end(), [](const auto& band) { return band->StaticAmount() > Currency(); });
}

Status CalculateAllBaseAmounts(TCalcTable& table)
{
    std::vector<bool> whole;
    for (size_t i = 0; i < table.Items().size(); ++i)
        whole.push_back(ChargesWholeAmount(table, i));
    std::vector<Currency> before;
    for (const auto& band : table.Items())
        before.push_back(band->StaticAmount());
    for (size_t i = 0; i < table.Items().size(); ++i) {
        if (whole[i])
            continue;
        if (Status done = CalculateBaseAmount(table, i); !done) {
            for (size_t j = 0; j < before.size(); ++j)
                table.Items()[j]->SetStaticAmount(before[j]);
            return done;
        }
    }
    return Status();
}

} // namespace pl
