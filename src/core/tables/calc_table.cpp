#include "core/tables/calc_table.h"

#include "core/tables/calc_express.h"

#include <algorithm>

namespace pl {

namespace {

// Whether a computed value can be held as an amount (before rounding to 1/10000).
bool fitsAmount(long double value)
{
    const long double scaled = value * static_cast<long double>(Currency::Scale);
    return scaled > -9223372036854775808.0L && scaled < 9223372036854775807.0L;
}

} // namespace

Result<Currency> TCalcTable::Calculate(Currency amount) const
{
    Currency previous;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TTableItem& band = *m_items[i];
        if (amount > band.ToAmount()) {
            previous = band.ToAmount();
            continue;
        }

        // The excess over the previous bound, or the whole amount.
        Currency base = amount;
        const bool excess = band.StaticAmount() > Currency() || (i > 0 && m_items[i - 1]->Percent().isZero());
        if (excess) {
            int64_t raw = 0;
            // Bounds far below zero can only come from a hand-edited file.
            if (__builtin_sub_overflow(amount.raw(), previous.raw(), &raw))
                return Result<Currency>::failure(TCalcExpress::Overflow);
            base = Currency::fromRaw(raw);
        }
        if (band.Step() > Currency() && base > Currency()) {
            // "For every step or part of a step": whole steps, the last part counted whole.
            const int64_t step = band.Step().raw();
            const int64_t steps = base.raw() / step + (base.raw() % step != 0 ? 1 : 0);
            int64_t raw = 0;
            if (__builtin_mul_overflow(steps, step, &raw))
                return Result<Currency>::failure(TCalcExpress::Overflow);
            base = Currency::fromRaw(raw);
        }

        long double value = 0;
        if (band.Percent() > Currency()) {
            value = ld(band.StaticAmount()) + ld(base) * ld(band.Percent()) / 100;
        } else if (!band.Formula().empty()) {
            TCalcExpress express;
            // Parsed again, and judged, once "amount" is a variable.
            (void)express.SetFormula(band.Formula());
            if (!express.SetVariables({ "amount" }))
                return Result<Currency>::failure(TCalcExpress::ErrorInFormula);
            const Result<long double> f = express.Evaluate({ ld(base) });
            if (!f)
                return Result<Currency>::failure(f.error());
            value = ld(band.StaticAmount()) + f.value();
        } else if (band.StaticAmount() > Currency() && base > Currency()) {
            value = ld(band.StaticAmount());
        }
        if (!fitsAmount(value))
            return Result<Currency>::failure(TCalcExpress::Overflow);
        return Currency::round4(value).trunc2();
    }
    return Currency();
}

namespace {

bool boundBelow(const std::unique_ptr<TTableItem>& band, Currency bound)
{
    return band->ToAmount() < bound;
}
bool boundAbove(Currency bound, const std::unique_ptr<TTableItem>& band)
{
    return bound < band->ToAmount();
}

} // namespace

size_t TCalcTable::indexOf(const TTableItem* band) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [band](const auto& b) { return b.get() == band; });
    return static_cast<size_t>(it - m_items.begin());
}

// The bands are kept sorted, so "append, then sort" is an insertion after any equal
// bounds and "the first band with the same bound" is found by bisection; reading a
// long table stays fast.
TTableItem* TCalcTable::AddItem(std::unique_ptr<TTableItem> item)
{
    if (m_orderInDoubt) {
        auto byBound = [](const auto& a, const auto& b) { return a->ToAmount() < b->ToAmount(); };
        if (!std::is_sorted(m_items.begin(), m_items.end(), byBound))
            std::stable_sort(m_items.begin(), m_items.end(), byBound);
    }

    TTableItem* placed = nullptr;
    size_t position = 0;
    const auto same
        = item ? std::lower_bound(m_items.begin(), m_items.end(), item->ToAmount(), boundBelow) : m_items.end();
    if (same != m_items.end() && (*same)->ToAmount() == item->ToAmount()) {
        (*same)->Assign(*item);
        placed = same->get();
        position = static_cast<size_t>(same - m_items.begin());
    } else {
        if (!item)
            item = std::make_unique<TTableItem>();
        wireChild(*item);
        placed = item.get();
        const auto at = std::upper_bound(m_items.begin(), m_items.end(), item->ToAmount(), boundAbove);
        m_items.insert(at, std::move(item));
        // Appended and sorted, the position it was appended at now holds the last band.
        position = m_items.size() - 1;
    }

    // A table whose top is not open gains the open top, unless the band standing at
    // the insertion position is already above it.
    if (m_items.back()->ToAmount() != TTableItem::OpenTop && m_items[position]->ToAmount() < TTableItem::OpenTop) {
        auto top = std::make_unique<TTableItem>();
        wireChild(*top);
        const auto at = std::upper_bound(m_items.begin(), m_items.end(), TTableItem::OpenTop, boundAbove);
        m_items.insert(at, std::move(top));
    }
    m_orderInDoubt = false;
    Changed();
    return placed;
}

void TCalcTable::ChildChanged(TBaseObject* sender)
{
    m_orderInDoubt = true;
    TBaseTableObject::ChildChanged(sender);
}

TTableItem* TCalcTable::AddItem(TTableItem& band)
{
    const size_t position = indexOf(&band);
    if (position == m_items.size()) {
        // Not one of ours: insert a copy.
        auto copy = std::make_unique<TTableItem>();
        copy->Assign(band);
        return AddItem(std::move(copy));
    }
    // Taken out and inserted again: a band that now shares its bound with another
    // hands its values to that band and is freed.
    std::unique_ptr<TTableItem> edited = std::move(m_items[position]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    return AddItem(std::move(edited));
}

void TCalcTable::DeleteItem(TTableItem* band)
{
    const size_t position = indexOf(band);
    if (position == m_items.size())
        return;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    Changed();
}

void TCalcTable::AssignItems(const TCalcTable& source)
{
    if (&source == this)
        return;
    m_items.clear();
    for (const auto& band : source.m_items) {
        auto copy = std::make_unique<TTableItem>();
        copy->Assign(*band);
        wireChild(*copy);
        m_items.push_back(std::move(copy));
    }
    Changed();
}

} // namespace pl
