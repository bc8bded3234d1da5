#include "core/tables/calc_express.h"
#include "core/tables/calc_table.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace pl {
namespace {

struct Band {
    Currency to;
    Currency fixed;
    Currency percent;
    std::string formula;
    Currency step {};
};

std::unique_ptr<TTableItem> makeBand(const Band& b)
{
    auto item = std::make_unique<TTableItem>();
    item->SetToAmount(b.to);
    item->SetStaticAmount(b.fixed);
    item->SetPercent(b.percent);
    item->SetFormula(b.formula);
    item->SetStep(b.step);
    return item;
}

void fill(TCalcTable& table, std::initializer_list<Band> bands)
{
    for (const Band& b : bands)
        table.AddItem(makeBand(b));
}

// The bounds of a table, in order.
std::vector<Currency> bounds(const TCalcTable& table)
{
    std::vector<Currency> out;
    for (const auto& band : table.Items())
        out.push_back(band->ToAmount());
    return out;
}

const Currency kTop = TTableItem::OpenTop;

TEST(CalcTable, BandRules)
{
    // A: fixed amounts plus a rate on the excess over the previous bound.
    TCalcTable a;
    fill(a,
        { { 14000_cur, 0_cur, 1.25_cur, "" }, { 30000_cur, 175_cur, 1.5_cur, "" }, { 80000_cur, 415_cur, 1.75_cur, "" },
            { kTop, 1290_cur, 3.5_cur, "" } });
    // B: a tax-free threshold, a rate on the excess over it, then a fixed amount plus a rate.
    TCalcTable b;
    fill(b, { { 6000_cur, 0_cur, 0_cur, "" }, { 34000_cur, 0_cur, 15_cur, "" }, { 80000_cur, 4200_cur, 30_cur, "" } });
    // C: a rate without a fixed amount after a non-zero rate applies to the whole amount.
    TCalcTable c;
    fill(c, { { 100000_cur, 0_cur, 1_cur, "" }, { kTop, 0_cur, 2_cur, "" } });
    // D: a formula on the base, plus the fixed amount; then a fixed amount alone.
    TCalcTable d;
    fill(d, { { 50000_cur, 50_cur, 0_cur, "amount*2/100+100" }, { 60000_cur, 25_cur, 0_cur, "" } });
    // E: one rate over everything, for the truncation to cents.
    TCalcTable e;
    fill(e, { { kTop, 0_cur, 1_cur, "" } });
    // F: "for every 100 or part of 100": the base rounded up to whole hundreds.
    TCalcTable f;
    fill(f,
        { { 17000_cur, 0_cur, 1.25_cur, "", 100_cur }, { 37000_cur, 212_cur, 1.5_cur, "", 100_cur },
            { kTop, 512_cur, 1.75_cur, "", 100_cur } });

    struct Case {
        const char* name;
        const TCalcTable& table;
        Currency amount;
        Currency expected;
    };
    const Case cases[] = {
        { "A", a, 20000_cur, 265_cur }, // 175 + 1.5 % of 6000
        { "A", a, 50000_cur, 765_cur }, // 415 + 1.75 % of 20000
        { "A", a, 14000_cur, 175_cur }, // bounds are inclusive
        { "A", a, 14000.01_cur, 175_cur }, // 175.00015, never rounded up
        { "A", a, 100000_cur, 1990_cur }, // 1290 + 3.5 % of 20000
        { "A", a, 0_cur, 0_cur }, { "B", b, 20000_cur, 2100_cur }, // 15 % of the excess over 6000
        { "B", b, 50000_cur, 9000_cur }, // 4200 + 30 % of 16000
        { "B", b, 5000_cur, 0_cur }, // the tax-free band
        { "B", b, 90000_cur, 0_cur }, // the automatic open top has no rule
        { "C", c, 150000_cur, 3000_cur }, // 2 % of the whole 150000
        { "C", c, 100000_cur, 1000_cur }, { "D", d, 10000_cur, 350_cur }, // 50 + 2 % of 10000 + 100
        { "D", d, 55000_cur, 25_cur }, // the fixed amount alone
        { "D", d, 0_cur, 150_cur }, // 50 + 0 + 100: the formula runs on a zero base
        { "E", e, 123456.78_cur, 1234.56_cur }, // 1234.5678 truncated
        { "E", e, -1001.9_cur, -10.01_cur }, // -10.019 truncated toward zero
        { "E", e, 3000000000_cur, 0_cur }, // above every band
        { "F", f, 17001_cur, 213.5_cur }, // 212 + 1.50 for the part of 100 over 17000
        { "F", f, 17000_cur, 212.5_cur }, // whole hundreds stay as they are
        { "F", f, 16950_cur, 212.5_cur }, // 170 hundreds of the whole value
        { "F", f, 0.01_cur, 1.25_cur }, { "F", f, 0_cur, 0_cur }, // nothing to round
        { "F", f, 37000.5_cur, 513.75_cur }, // 512 + 1.75 for the first part of 100
    };
    for (const auto& t : cases) {
        const auto r = t.table.Calculate(t.amount);
        ASSERT_TRUE(r.ok()) << t.name << " " << t.amount.toString() << ": " << r.error();
        EXPECT_EQ(r.value(), t.expected) << t.name << " " << t.amount.toString() << " gave " << r.value().toString();
    }

    TCalcTable empty;
    EXPECT_EQ(empty.Calculate(1000_cur).value(), 0_cur);
}

TEST(CalcTable, FixedAmountNeedsAPositiveBase)
{
    // A band holding only amounts up to 0 (a bound missing in a file reads as 0).
    TCalcTable t;
    fill(t, { { 0_cur, 7_cur, 0_cur, "" }, { 1000_cur, 7_cur, 0_cur, "" } });
    EXPECT_EQ(t.Calculate(0_cur).value(), 0_cur);
    EXPECT_EQ(t.Calculate(-5_cur).value(), 0_cur);
    EXPECT_EQ(t.Calculate(500_cur).value(), 7_cur);
}

TEST(CalcTable, FormulaFaultsAreReportedAndChangeNothing)
{
    struct Case {
        Band band;
        Currency amount;
        const char* error;
    };
    const Case cases[] = {
        { { kTop, 0_cur, 0_cur, "amount*(2" }, 100_cur, TCalcExpress::ErrorInFormula },
        { { kTop, 0_cur, 0_cur, "amount*rate" }, 100_cur, TCalcExpress::ErrorInFormula },
        { { kTop, 0_cur, 0_cur, "   " }, 100_cur, TCalcExpress::ErrorInFormula },
        { { kTop, 0_cur, 0_cur, "amount/(amount-100)" }, 100_cur, TCalcExpress::DivisionByZero },
        { { kTop, 0_cur, 0_cur, "sqrt(0-amount)" }, 100_cur, TCalcExpress::InvalidOperation },
        { { kTop, 0_cur, 0_cur, "ln(amount)" }, -1_cur, TCalcExpress::InvalidOperation },
        { { kTop, 0_cur, 0_cur, "exp(amount)" }, 100000_cur, TCalcExpress::Overflow },
        // Finite, but far beyond any amount.
        { { kTop, 0_cur, 0_cur, "amount*1e30" }, 100_cur, TCalcExpress::Overflow },
        { { kTop, 0_cur, Currency::fromRaw(Currency::MaxRaw), "" }, 100000000_cur, TCalcExpress::Overflow },
    };
    for (const auto& c : cases) {
        TCalcTable t;
        t.AddItem(makeBand(c.band));
        const auto before = bounds(t);
        const auto r = t.Calculate(c.amount);
        ASSERT_FALSE(r.ok()) << c.band.formula << " gave " << r.value().toString();
        EXPECT_EQ(r.error(), c.error) << c.band.formula;
        EXPECT_EQ(bounds(t), before);
        EXPECT_EQ(t.Items().front()->Formula(), c.band.formula);
    }
}

TEST(CalcTable, AddItemKeepsBandsSortedWithAnOpenTop)
{
    // One band added to a new table: that band and the open top.
    TCalcTable t;
    t.AddItem(makeBand({ 50000_cur, 0_cur, 1_cur, "" }));
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 50000_cur, kTop }));

    // Out of order and a repeated bound: sorted, the repeat's values replace the first's.
    t.AddItem(makeBand({ 14000_cur, 0_cur, 1.25_cur, "" }));
    TTableItem* held = t.AddItem(makeBand({ 50000_cur, 175_cur, 1.5_cur, "x" }));
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 14000_cur, 50000_cur, kTop }));
    EXPECT_EQ(held, t.Items()[1].get());
    EXPECT_EQ(held->StaticAmount(), 175_cur);
    EXPECT_EQ(held->Percent(), 1.5_cur);
    EXPECT_EQ(held->Formula(), "x");

    // A band given for the open top takes its place.
    t.AddItem(makeBand({ kTop, 1290_cur, 3.5_cur, "" }));
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 14000_cur, 50000_cur, kTop }));
    EXPECT_EQ(t.Items().back()->StaticAmount(), 1290_cur);

    // With none given, an open-top band is appended.
    TCalcTable n;
    TTableItem* top = n.AddItem();
    EXPECT_EQ(bounds(n), (std::vector<Currency> { kTop }));
    EXPECT_TRUE(top->IsOpenTop());
    EXPECT_EQ(top->StaticAmount(), 0_cur);

    // A band above the open top is not closed by another one.
    TCalcTable high;
    high.AddItem(makeBand({ 3000000000_cur, 0_cur, 1_cur, "" }));
    EXPECT_EQ(bounds(high), (std::vector<Currency> { 3000000000_cur }));
}

TEST(CalcTable, EditedBandIsReinserted)
{
    TCalcTable t;
    fill(t, { { 14000_cur, 0_cur, 1_cur, "" }, { 30000_cur, 0_cur, 2_cur, "" }, { 80000_cur, 0_cur, 3_cur, "" } });

    // Moved past another band: sorted again.
    TTableItem& first = *t.Items()[0];
    first.SetToAmount(50000_cur);
    EXPECT_EQ(t.AddItem(first), &first);
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 30000_cur, 50000_cur, 80000_cur, kTop }));

    // Moved onto another band's bound: one band keeps the edited values.
    TTableItem& moved = *t.Items()[1];
    moved.SetToAmount(80000_cur);
    moved.SetPercent(9_cur);
    TTableItem* keeper = t.AddItem(moved);
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 30000_cur, 80000_cur, kTop }));
    EXPECT_EQ(keeper, t.Items()[1].get());
    EXPECT_EQ(keeper->Percent(), 9_cur);

    // Deleting a band frees it and keeps the order.
    t.DeleteItem(t.Items()[0].get());
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 80000_cur, kTop }));

    // A band moved in place without being re-inserted is put in order by the next insertion.
    t.Items()[0]->SetToAmount(99000_cur);
    t.Items()[1]->SetToAmount(95000_cur);
    t.AddItem(makeBand({ 10000_cur, 0_cur, 1_cur, "" }));
    EXPECT_EQ(bounds(t), (std::vector<Currency> { 10000_cur, 95000_cur, 99000_cur, kTop }));
}

TEST(CalcTable, AssignItemsCopiesTheBands)
{
    auto source = std::make_unique<TCalcTable>();
    fill(*source, { { 1000_cur, 5_cur, 0_cur, "" }, { kTop, 0_cur, 0_cur, "amount/2" } });
    TCalcTable copy;
    copy.AddItem(makeBand({ 7_cur, 0_cur, 0_cur, "" }));
    copy.AssignItems(*source);
    source.reset();
    ASSERT_EQ(bounds(copy), (std::vector<Currency> { 1000_cur, kTop }));
    EXPECT_EQ(copy.Items()[0]->StaticAmount(), 5_cur);
    // Half the excess over 1000: the band before has no rate.
    EXPECT_EQ(copy.Calculate(3000_cur).value(), 1000_cur);
}

} // namespace
} // namespace pl
