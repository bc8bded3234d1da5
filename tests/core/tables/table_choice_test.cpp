#include "core/tables/calc_table.h"
#include "core/tables/table_bands.h"
#include "core/tables/table_choice.h"
#include "core/tables/table_levels.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// Countries, calculators, regions and tables by name, each level's first child named
// as given.
TCalcTable& addTable(TCalculatorTables& root, std::initializer_list<const char*> names)
{
    TBaseTableObject* level = &root;
    for (const char* name : names) {
        TBaseTableObject* found = nullptr;
        for (const auto& child : level->List())
            if (child->DisplayName() == name)
                found = child.get();
        level = found ? found : level->AddNamedChild(name);
    }
    return dynamic_cast<TCalcTable&>(*level);
}

void addBand(TCalcTable& table, Currency to, Currency fixed, Currency percent, const std::string& formula = {})
{
    auto band = std::make_unique<TTableItem>();
    band->SetToAmount(to);
    band->SetStaticAmount(fixed);
    band->SetPercent(percent);
    band->SetFormula(formula);
    table.AddItem(std::move(band));
}

TEST(TableChoice, ParsesTheRememberedText)
{
    struct Case {
        const char* text;
        TTableChoice expected;
    } cases[] = {
        { "[AU][Stamp Duty][NSW][Residential]", { "AU", "Stamp Duty", "NSW", "Residential" } },
        { "", {} },
        { "[][][][]", {} },
        // Text around the brackets is dropped with them.
        { "x[AU]y[Land Tax] [VIC][General]", { "AU", "Land Tax", "VIC", "General" } },
        // A level missing at the end stays empty.
        { "[AU][Stamp Duty]", { "AU", "Stamp Duty", "", "" } },
        // A "]" before the "[" ends the level without a name.
        { "]AU][B][C][D]", { "", "", "B", "C" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTableChoice(c.text), c.expected) << c.text;
    }
    const TTableChoice choice { "AU", "Stamp Duty", "NSW", "Residential" };
    EXPECT_EQ(FormatTableChoice(choice), "[AU][Stamp Duty][NSW][Residential]");
    EXPECT_EQ(ParseTableChoice(FormatTableChoice(choice)), choice);
}

TEST(TableChoice, ResolvesExactlyOrIgnoringCase)
{
    TCalculatorTables root;
    TCalcTable& residential = addTable(root, { "AU", "Stamp Duty", "NSW", "Residential" });
    TCalcTable& other = addTable(root, { "AU", "Stamp Duty", "NSW", "Other" });
    addTable(root, { "AU", "Land Tax", "VIC", "General" });

    EXPECT_EQ(ResolveTableChoice(root, { "AU", "Stamp Duty", "NSW", "Residential" }, false), &residential);
    EXPECT_EQ(ResolveTableChoice(root, { "AU", "Stamp Duty", "NSW", "Other" }, false), &other);
    EXPECT_EQ(ResolveTableChoice(root, { "au", "stamp duty", "nsw", "RESIDENTIAL" }, false), nullptr);
    EXPECT_EQ(ResolveTableChoice(root, { "au", "stamp duty", "nsw", "RESIDENTIAL" }, true), &residential);
    // A missing level, or a choice that stops above a table, names nothing.
    EXPECT_EQ(ResolveTableChoice(root, { "AU", "Stamp Duty", "QLD", "Residential" }, true), nullptr);
    EXPECT_EQ(ResolveTableChoice(root, {}, true), nullptr);

    EXPECT_EQ(ChoiceOfTable(residential), (TTableChoice { "AU", "Stamp Duty", "NSW", "Residential" }));
}

TEST(TableBands, RowsShowFromToAndTheOpenTop)
{
    TCalcTable table;
    addBand(table, 14000_cur, 0_cur, 1.25_cur);
    addBand(table, 30000_cur, 175_cur, 1.5_cur);
    addBand(table, 30000.5_cur, 0_cur, 0_cur, "amount*2");
    const std::vector<TBandRow> rows = BandRows(table);
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* from;
        const char* to;
    } expected[] = { { "0", "14000" }, { "14001", "30000" }, { "30001", "30000.5" }, { "30001.5", "MAX" } };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(BandBoundText(rows[i].From, false), expected[i].from) << i;
        EXPECT_EQ(BandBoundText(rows[i].To, rows[i].OpenTop), expected[i].to) << i;
        EXPECT_EQ(rows[i].Band, table.Items()[i].get());
    }
    EXPECT_EQ(rows[1].Base, 175_cur);
    EXPECT_EQ(rows[2].Formula, "amount*2");
    EXPECT_TRUE(rows[3].OpenTop);
    EXPECT_EQ(BandBoundText(1250.5_cur, false, { ",", ".", "" }), "1250,5");
}

TEST(TableBands, BaseAmountsFollowTheBandsBefore)
{
    TCalcTable table;
    addBand(table, 14000_cur, 9_cur, 1.25_cur);
    addBand(table, 30000_cur, 0_cur, 1.5_cur);
    addBand(table, TTableItem::OpenTop, 0_cur, 2_cur);
    // The first band's base is 0; each later one is the table at the bound before it,
    // worked out with the bases already set (175, then 175 + 1.5 % of 16000).
    ASSERT_TRUE(CalculateAllBaseAmounts(table));
    EXPECT_EQ(table.Items()[0]->StaticAmount(), 0_cur);
    EXPECT_EQ(table.Items()[1]->StaticAmount(), 175_cur);
    EXPECT_EQ(table.Items()[2]->StaticAmount(), 415_cur);
    EXPECT_EQ(table.Calculate(20000_cur).value(), 265_cur);

    // A table already in that form keeps a band that charges on the whole amount: 5.5 %
    // of all of 1200000 is 66000 before and after, and the band above it still starts at
    // 5.5 % of 2000000.
    TCalcTable whole;
    addBand(whole, 130000_cur, 0_cur, 2.4_cur);
    addBand(whole, 960000_cur, 2870_cur, 6_cur);
    addBand(whole, 2000000_cur, 0_cur, 5.5_cur);
    addBand(whole, TTableItem::OpenTop, 1_cur, 6.5_cur);
    EXPECT_FALSE(ChargesWholeAmount(whole, 1));
    EXPECT_TRUE(ChargesWholeAmount(whole, 2));
    ASSERT_TRUE(CalculateAllBaseAmounts(whole));
    EXPECT_EQ(whole.Items()[1]->StaticAmount(), 3120_cur); // 2.4 % of 130000
    EXPECT_EQ(whole.Items()[2]->StaticAmount(), 0_cur);
    EXPECT_EQ(whole.Items()[3]->StaticAmount(), 110000_cur);
    EXPECT_EQ(whole.Calculate(1200000_cur).value(), 66000_cur);

    // One band alone; bases are cut to whole units, never rounded up.
    TCalcTable single;
    addBand(single, 1000_cur, 0_cur, 0.99_cur);
    addBand(single, TTableItem::OpenTop, 0_cur, 2_cur);
    ASSERT_TRUE(CalculateBaseAmount(single, 1));
    EXPECT_EQ(single.Items()[1]->StaticAmount(), 9_cur); // 9.90
    EXPECT_TRUE(CalculateBaseAmount(single, 7)); // no such band: nothing to do
}

TEST(TableBands, AFormulaFaultChangesNoBaseAmount)
{
    TCalcTable table;
    addBand(table, 1000_cur, 0_cur, 1_cur);
    addBand(table, 2000_cur, 0_cur, 0_cur, "amount/(amount-amount)");
    addBand(table, TTableItem::OpenTop, 0_cur, 2_cur);
    table.Items()[2]->SetStaticAmount(77_cur);
    const Status done = CalculateAllBaseAmounts(table);
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find("Division by zero"), std::string::npos) << done.error();
    EXPECT_EQ(table.Items()[1]->StaticAmount(), 0_cur);
    EXPECT_EQ(table.Items()[2]->StaticAmount(), 77_cur);

    TCalcTable broken;
    addBand(broken, 1000_cur, 0_cur, 0_cur, "amount*(2");
    addBand(broken, TTableItem::OpenTop, 0_cur, 2_cur);
    EXPECT_EQ(CalculateBaseAmount(broken, 1).error(), "Error in formula.");
    EXPECT_EQ(broken.Items()[1]->StaticAmount(), 0_cur);
}

} // namespace
} // namespace pl
