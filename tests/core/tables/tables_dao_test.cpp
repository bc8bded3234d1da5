/*
 * Tests that TTablesDAO turns the tables XML file into the country, calculator, region and table
 * tree and writes it back. Reading sorts bands, adds an open top, reads missing values as 0 and
 * keeps a broken formula as text, so the error only shows when the table is calculated. Writing
 * numbers each element by position, puts the step in an attribute and first saves the old file as
 * ".bak". A missing file is created with an empty root. A damaged file is reported, read as an
 * empty root and never written over. The helpers reach a table by its child positions and list its
 * bounds for comparison.
 */
#include "core/tables/calc_express.h"
#include "core/tables/calc_table.h"
#include "core/tables/tables_dao.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pl {
namespace {

using test::copyFixture;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// The table at the given child positions below the root.
const TCalcTable& tableAt(const TCalculatorTables& root, size_t country, size_t calculator, size_t region, size_t table)
{
    // at() throws on a position out of range and the dynamic_cast to a reference throws if the
    // node is not a table, so a wrong layout fails the test instead of reading stray memory.
    const TBaseTableObject& t = *root.List().at(country)->List().at(calculator)->List().at(region)->List().at(table);
    return dynamic_cast<const TCalcTable&>(t);
}

// Each band's upper bound in stored order, so one comparison checks both the sorting and the added
// open top.
std::vector<Currency> bounds(const TCalcTable& table)
{
    std::vector<Currency> out;
    for (const auto& band : table.Items())
        out.push_back(band->ToAmount());
    return out;
}

TEST(TablesDAO, ReadsTheHierarchyByPosition)
{
    TempFolder dir;
    copyFixture(dir, "tables", "Tables.xml");
    TTablesDAO dao(dir.file("Tables.xml"));
    // OpenStatus is checked before reading so a parse failure shows its message rather than a run
    // of empty-tree failures.
    ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
    const auto root = dao.ReadTables();

    EXPECT_EQ(root->DisplayName(), "Calculators");
    ASSERT_EQ(root->List().size(), 2u);
    const TBaseTableObject& australia = *root->List()[0];
    EXPECT_EQ(australia.DisplayName(), "Australia");
    ASSERT_EQ(australia.List().size(), 2u);
    EXPECT_EQ(australia.List()[0]->DisplayName(), "Stamp Duty");
    EXPECT_EQ(australia.List()[1]->DisplayName(), "Income Tax");
    EXPECT_EQ(australia.List()[0]->List()[0]->DisplayName(), "NSW");
    // A country without a name or calculators.
    EXPECT_EQ(root->List()[1]->DisplayName(), "");
    EXPECT_TRUE(root->List()[1]->List().empty());

    // Bands listed 30000, 14000, 30000 again (under another element name), 80000 and
    // the open top: sorted, the second 30000 replacing the first.
    const TCalcTable& nsw = tableAt(*root, 0, 0, 0, 0);
    EXPECT_EQ(nsw.DisplayName(), "Residential");
    // Four bounds from five listed bands: 14000, 30000 and 80000 sorted, the duplicate 30000
    // merged and the open top kept last.
    ASSERT_EQ(bounds(nsw), (std::vector<Currency> { 14000_cur, 30000_cur, 80000_cur, TTableItem::OpenTop }));
    EXPECT_EQ(nsw.Items()[1]->StaticAmount(), 175_cur);
    EXPECT_EQ(nsw.Items()[1]->Percent(), 1.5_cur);
    EXPECT_EQ(nsw.Items()[1]->Formula(), "");
    EXPECT_EQ(nsw.Items()[2]->Percent(), 1.75_cur); // written with a decimal comma
    // 20000 falls in the band up to 30000: its base of 175 plus 1.5 % of the 6000 above 14000 (90)
    // gives 265.
    EXPECT_EQ(nsw.Calculate(20000_cur).value(), 265_cur);
    // 50000 falls in the band up to 80000: 1.75 % of the 20000 above 30000 is 350, and 765 less
    // 350 leaves a base of 415 for that band.
    EXPECT_EQ(nsw.Calculate(50000_cur).value(), 765_cur);

    // Bands without an open top gain one; missing values read as 0.
    const TCalcTable& income = tableAt(*root, 0, 1, 0, 0);
    EXPECT_EQ(bounds(income), (std::vector<Currency> { 6000_cur, 34000_cur, 80000_cur, TTableItem::OpenTop }));
    EXPECT_EQ(income.Calculate(20000_cur).value(), 2100_cur);
    EXPECT_EQ(income.Calculate(50000_cur).value(), 9000_cur);

    // A band without a bound holds only amounts up to 0; formulas keep their text.
    const TCalcTable& surcharge = tableAt(*root, 0, 1, 0, 1);
    EXPECT_EQ(bounds(surcharge), (std::vector<Currency> { 0_cur, 50000_cur, TTableItem::OpenTop }));
    EXPECT_EQ(surcharge.Items()[1]->Formula(), "AMOUNT*2/100+100");
    EXPECT_EQ(surcharge.Calculate(10000_cur).value(), 350_cur);
    // An amount of 0 is held by the first band, whose bound is 0, and yields 0.
    EXPECT_EQ(surcharge.Calculate(0_cur).value(), 0_cur);
}

TEST(TablesDAO, DamagedFormulaIsReportedAndTheFileStays)
{
    TempFolder dir;
    copyFixture(dir, "tables", "Tables.xml");
    // Taken before anything else touches the file, to prove that reading a damaged formula does
    // not rewrite it.
    const std::string before = readFile(dir.file("Tables.xml"));
    TTablesDAO dao(dir.file("Tables.xml"));
    const auto root = dao.ReadTables();

    const TCalcTable& damaged = tableAt(*root, 0, 0, 0, 1);
    ASSERT_EQ(damaged.Items().size(), 2u);
    EXPECT_EQ(damaged.Items()[0]->Formula(), "amount*(2");
    const auto r = damaged.Calculate(100_cur);
    ASSERT_FALSE(r.ok());
    // The formula only fails when the band is used; the message is the expression evaluator's
    // shared constant.
    EXPECT_EQ(r.error(), TCalcExpress::ErrorInFormula);
    // Amounts in other bands are unaffected.
    EXPECT_EQ(damaged.Calculate(60000_cur).value(), 0_cur);
    EXPECT_EQ(readFile(dir.file("Tables.xml")), before);

    // Written back, the formula keeps its text.
    ASSERT_TRUE(dao.WriteTables(*root));
    TTablesDAO again(dir.file("Tables.xml"));
    EXPECT_EQ(tableAt(*again.ReadTables(), 0, 0, 0, 1).Items()[0]->Formula(), "amount*(2");
}

TEST(TablesDAO, WritesNumberedGroupsAndKeepsABackup)
{
    TempFolder dir;
    const std::string file = dir.file("conf/Tables.xml");
    // The folder "conf" does not exist yet; opening creates it and an initial file, whose text
    // becomes the expected backup after the first write.
    TTablesDAO dao(file);
    ASSERT_TRUE(dao.OpenStatus());
    const std::string emptyFile = readFile(file);

    TCalculatorTables root;
    TBaseTableObject* country = root.AddNamedChild("Australia");
    TBaseTableObject* table = country->AddNamedChild("Land Tax")->AddNamedChild("VIC")->AddNamedChild("General");
    auto band = std::make_unique<TTableItem>();
    band->SetToAmount(250000_cur);
    band->SetPercent(0.2_cur);
    band->SetFormula("amount/2");
    band->SetStep(100_cur);
    // The node four levels below the root is a table, as the dynamic_cast in tableAt also
    // requires.
    static_cast<TCalcTable*>(table)->AddItem(std::move(band));
    // A second calculator with no regions, written as an empty CalcRegions element.
    country->AddNamedChild("Empty");

    ASSERT_TRUE(dao.WriteTables(root));
    EXPECT_EQ(readFile(file + ".bak"), emptyFile);
    // The single band gains an open top written with its numeric bound and zero values. Step
    // appears as an attribute only on the band that has one.
    const std::string expected = R"(<root>
    <CalculatorTables>
        <Country0>
            <CountryName value="Australia" />
            <Calculators>
                <Calculator0>
                    <CalculatorName value="Land Tax" />
                    <CalcRegions>
                        <CalcRegion0>
                            <RegionName value="VIC" />
                            <CalcTables>
                                <CalcTable0>
                                    <CalcType value="General" />
                                    <TableItems>
                                        <TableItem0 Step="100">
                                            <ToAmount value="250000" />
                                            <StaticAmount value="0" />
                                            <Percent value="0.2" />
                                            <Formula value="amount/2" />
                                        </TableItem0>
                                        <TableItem1>
                                            <ToAmount value="2147483647" />
                                            <StaticAmount value="0" />
                                            <Percent value="0" />
                                            <Formula value="" />
                                        </TableItem1>
                                    </TableItems>
                                </CalcTable0>
                            </CalcTables>
                        </CalcRegion0>
                    </CalcRegions>
                </Calculator0>
                <Calculator1>
                    <CalculatorName value="Empty" />
                    <CalcRegions />
                </Calculator1>
            </Calculators>
        </Country0>
    </CalculatorTables>
</root>
)";
    EXPECT_EQ(readFile(file), expected);

    // A second write keeps the first as ".bak" and reads back the same.
    const std::string first = readFile(file);
    // Writing the same tree again gives the same text, and the backup now holds the first write's
    // output.
    ASSERT_TRUE(dao.WriteTables(root));
    EXPECT_EQ(readFile(file + ".bak"), first);
    EXPECT_EQ(readFile(file), first);

    // The step is read back; a band without one has none.
    const auto reread = TTablesDAO(file).ReadTables();
    const auto& items = static_cast<const TCalcTable&>(*reread->List()[0]->List()[0]->List()[0]->List()[0]).Items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->Step(), 100_cur);
    // A band written without the Step attribute reads back with a step of 0.
    EXPECT_EQ(items[1]->Step(), 0_cur);
}

TEST(TablesDAO, MissingFileGivesOnlyTheRoot)
{
    TempFolder dir;
    // TablesFileName places the file at "conf/Tables.xml" below the given folder, which opening
    // creates.
    TTablesDAO dao(TTablesDAO::TablesFileName(dir.path()));
    ASSERT_TRUE(dao.OpenStatus());
    EXPECT_TRUE(test::exists(dir.file("conf/Tables.xml")));
    const auto root = dao.ReadTables();
    EXPECT_EQ(root->DisplayName(), "Calculators");
    EXPECT_TRUE(root->List().empty());
}

TEST(TablesDAO, DamagedFileIsReportedAndNeverWrittenOver)
{
    TempFolder dir;
    const std::string file = dir.file("Tables.xml");
    // Unclosed XML, so parsing fails at open.
    const std::string damaged = "<root><CalculatorTables><Country0><CountryName value=\"A\"/>";
    writeFile(file, damaged);
    TTablesDAO dao(file);
    EXPECT_FALSE(dao.OpenStatus());
    // The error names the file so the user can find the damaged one.
    EXPECT_NE(dao.OpenStatus().error().find("Tables.xml"), std::string::npos);
    const auto root = dao.ReadTables();
    EXPECT_TRUE(root->List().empty());

    root->AddNamedChild("New");
    // Once opening has failed, writing is refused even for a new tree. The damaged text stays, and
    // no backup is made.
    EXPECT_FALSE(dao.WriteTables(*root));
    EXPECT_EQ(readFile(file), damaged);
    EXPECT_FALSE(test::exists(file + ".bak"));
}

} // namespace
} // namespace pl
