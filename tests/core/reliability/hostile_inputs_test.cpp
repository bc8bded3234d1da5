// Crafted files against every reader: each gives a clear error or the reader's
// default, never a crash, and nothing is ever written outside the program folder.
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_writer.h"
#include "core/calc/budget_figures.h"
#include "core/calc/calculations.h"
#include "core/manage/property_package.h"
#include "core/manage/startup_files.h"
#include "core/model/guid.h"
#include "core/store/config_dao.h"
#include "core/store/contacts_dao.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "core/tables/calc_table.h"
#include "core/tables/tables_dao.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_state.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Every file and folder below root with its size, so two equal listings mean nothing
// was written or removed.
std::map<std::string, uintmax_t> listTree(const fs::path& root)
{
    std::map<std::string, uintmax_t> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return tree;
}

// A sandbox: the program folder "app" and, beside it, a folder "outside" that crafted
// input must never reach.
class Sandbox {
public:
    Sandbox()
    {
        fs::create_directories(app() / "conf");
        fs::create_directories(app() / "data");
        fs::create_directories(outside());
        writeFile((outside() / "secret.txt").string(), "outside data");
        m_outside = outsideTree();
    }
    fs::path app() const { return fs::path(m_temp.path()) / "app"; }
    fs::path outside() const { return fs::path(m_temp.path()) / "outside"; }
    std::string file(const std::string& relative) const { return (app() / relative).string(); }
    // Everything below the sandbox but the program folder.
    std::map<std::string, uintmax_t> outsideTree() const
    {
        auto tree = listTree(m_temp.path());
        std::erase_if(tree, [](const auto& entry) { return entry.first.rfind("app", 0) == 0; });
        return tree;
    }
    bool outsideUntouched() const { return outsideTree() == m_outside; }

private:
    TempFolder m_temp;
    std::map<std::string, uintmax_t> m_outside;
};

// The stores of the program, opened on a file, with one write each and one read that
// shows the store's defaults.
struct StoreKind {
    const char* file;
    std::function<std::unique_ptr<TAbstractDAO>(const std::string& path)> open;
    std::function<Status(TAbstractDAO&)> write;
};

const StoreKind kStores[] = {
    { "conf/Config.xml", [](const std::string& p) { return std::make_unique<TConfigDAO>(p); },
        [](TAbstractDAO& s) { return static_cast<TConfigDAO&>(s).SetAutosave(60000); } },
    { "conf/Tables.xml", [](const std::string& p) { return std::make_unique<TTablesDAO>(p); },
        [](TAbstractDAO& s) { return static_cast<TTablesDAO&>(s).WriteTables(TCalculatorTables()); } },
    { "conf/Currency.xml", [](const std::string& p) { return std::make_unique<TCurrencyDAO>(p); },
        [](TAbstractDAO& s) { return static_cast<TCurrencyDAO&>(s).WriteCurrencies({}); } },
    { "conf/Contacts.xml", [](const std::string& p) { return std::make_unique<TContactsDAO>(p); },
        [](TAbstractDAO& s) { return static_cast<TContactsDAO&>(s).WriteAgents({}); } },
    { "data/20240101093000.xml", [](const std::string& p) { return std::make_unique<TPropertiesDAO>(p); },
        [](TAbstractDAO& s) { return static_cast<TPropertiesDAO&>(s).WritePortfolio({}, {}); } },
};

TEST(HostileInputs, DamagedFilesAreReportedAndNeverWrittenOver)
{
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // Nesting deeper than any file of the program's: freeing such a tree node by node
    // (every full save empties the document first) would run out of stack.
    const auto nested = [](int levels, const std::string& before = "") {
        std::string text = before + "<root>";
        for (int i = 1; i < levels; ++i)
            text += "<Budget>";
        for (int i = 1; i < levels; ++i)
            text += "</Budget>";
        return text + "</root>";
    };
    const Case cases[] = {
        { "elements nested 257 deep", nested(257), "nested more than 256 levels deep" },
        { "elements nested 300000 deep", nested(300000), "nested more than 256 levels deep" },
        // A document type makes the store read the file the plain way.
        { "elements nested 300000 deep after a document type", nested(300000, "<!DOCTYPE root>"),
            "nested more than 256 levels deep" },
        { "empty file", "", "No document element found" },
        { "cut off in an attribute", "<root>\n    <Options>\n        <Autosave value=\"60", "line 3" },
        { "cut off after an element", "<root>\n    <Options>\n", "line 2" },
        { "tags that do not match", "<root><Options></Option></root>", "line 1" },
        { "binary bytes", std::string("\x00\x01\x02\xff\xfe garbage", 13), "Could not read" },
        { "a comment never closed", "<root><!-- </root>", "line 1" },
        { "a second document element cut off", "<root/><root", "line 1" },
    };
    for (const StoreKind& kind : kStores) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.file) + ": " + c.what);
            Sandbox sandbox;
            const std::string path = sandbox.file(kind.file);
            writeFile(path, c.content);
            const auto store = kind.open(path);
            EXPECT_TRUE(store->IsDamaged());
            EXPECT_THAT(store->OpenStatus().error(), HasSubstr("Could not read \"" + path + "\""));
            EXPECT_THAT(store->OpenStatus().error(), HasSubstr(c.reason));
            EXPECT_FALSE(kind.write(*store).ok());
            EXPECT_FALSE(store->Save().ok());
            EXPECT_EQ(readFile(path), c.content);
            EXPECT_FALSE(exists(path + ".bak"));
            EXPECT_EQ(temporaryFiles(fs::path(path).parent_path()), "");
        }
    }
}

// Nesting up to the limit, long texts and entity tricks are read without harm: the file
// opens, reads give defaults where the shapes are wrong, and saving keeps working.
TEST(HostileInputs, DeepNestingLongTextsAndEntitiesAreHarmless)
{
    // With the root and the property, 256 levels in all.
    std::string nested;
    for (int i = 0; i < 254; ++i)
        nested += "<Budget>";
    for (int i = 0; i < 254; ++i)
        nested += "</Budget>";
    struct Case {
        const char* what;
        std::string content;
        size_t properties = 1;
    };
    const Case cases[] = {
        // Every root child but the header and the defaults is a property.
        { "elements nested 256 deep in a property and the root",
            "<root><P000 value=\"{A}\"><Title value=\"Deep\" />" + nested + "</P000>" + nested + "</root>", 2 },
        { "a title of 4 MB",
            "<root><P000 value=\"{A}\"><Title value=\"" + std::string(4 << 20, 'x') + "\" /></P000></root>" },
        { "an external entity",
            "<!DOCTYPE root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><root><P000 value=\"{A}\">"
            "<Title value=\"&x;\" /></P000></root>" },
        { "nested internal entities",
            "<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><root><P000 value=\"{A}\"><Title value=\"&c;\" "
            "/></P000></root>" },
        { "an element of 10000 attributes",
            [] {
                std::string s = "<root><P000 value=\"{A}\"><Title";
                for (int i = 0; i < 10000; ++i)
                    s += " a" + std::to_string(i) + "=\"x\"";
                return s + " value=\"Many\" /></P000></root>";
            }() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        const std::string path = sandbox.file("data/20240101093000.xml");
        writeFile(path, c.content);
        TPropertiesDAO dao(path, sandbox.app());
        ASSERT_TRUE(dao.OpenStatus().ok()) << dao.OpenStatus().error();
        const auto properties = dao.ReadProperties();
        ASSERT_EQ(properties.size(), c.properties);
        EXPECT_EQ(properties[0]->Title().find("root:"), std::string::npos);
        EXPECT_LT(properties[0]->Title().size(), size_t { 5 << 20 });
        EXPECT_TRUE(dao.WritePortfolio(dao.ReadHeader(), properties).ok());
        TPropertiesDAO again(path, sandbox.app());
        EXPECT_EQ(again.ReadProperties().size(), c.properties);
        EXPECT_TRUE(sandbox.outsideUntouched());
    }
}

// Values of the wrong type, or beyond the range of their type, read as the value's
// default.
TEST(HostileInputs, WrongTypesAndHugeNumbersGiveTheDefault)
{
    struct Case {
        const char* element;
        const char* value;
        std::function<std::string(const TConfigDAO&)> read;
        const char* expected;
    };
    const auto autosave = [](const TConfigDAO& c) { return std::to_string(c.Autosave()); };
    const auto divMode = [](const TConfigDAO& c) { return std::to_string(c.DivMode()); };
    const auto keypad = [](const TConfigDAO& c) { return std::string(c.UseKeypad() ? "on" : "off"); };
    const auto income = [](const TConfigDAO& c) { return c.TaxableIncome().toString(); };
    const Case cases[] = {
        { "Autosave", "fast", autosave, "900000" },
        { "Autosave", "12.5", autosave, "900000" },
        { "Autosave", "2147483648", autosave, "900000" },
        { "Autosave", "-99999999999999999999", autosave, "900000" },
        { "Autosave", "", autosave, "900000" },
        { "DivMode", "0", divMode, "52" },
        { "DivMode", "7", divMode, "52" },
        { "DivMode", "1e2", divMode, "52" },
        { "UseKeypad", "maybe", keypad, "off" },
        { "UseKeypad", "1e400", keypad, "on" },
        { "TaxableIncome", "1e400", income, "0" },
        { "TaxableIncome", "922337203685477.5808", income, "0" },
        { "TaxableIncome", "-922337203685477.5809", income, "0" },
        { "TaxableIncome", "NaN", income, "0" },
        { "TaxableIncome", "0x10", income, "0" },
        { "TaxableIncome", "1,5", income, "1.5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + "=\"" + c.value + "\"");
        Sandbox sandbox;
        const std::string path = sandbox.file("conf/Config.xml");
        writeFile(path, std::string("<root><Options><") + c.element + " value=\"" + c.value + "\" /></Options></root>");
        TConfigDAO config(path);
        ASSERT_TRUE(config.OpenStatus().ok());
        EXPECT_EQ(c.read(config), c.expected);
    }

    // An experience outside 0 to 2 reads as a novice: never an index past the table, and
    // never no threshold at all, which would pass every danger money test.
    Sandbox sandbox;
    writeFile(sandbox.file("conf/Config.xml"), "<root><Options><DMMExperience value=\"7\" /></Options></root>");
    TConfigDAO config(sandbox.file("conf/Config.xml"));
    EXPECT_EQ(config.DMMExperience(), 0);
    EXPECT_EQ(TCalculations::DMMThreshold(config.DMMExperience(), 80_cur), 8);

    writeFile(sandbox.file("conf/Currency.xml"),
        "<root><Currencies><A><CurrRate value=\"0\" /></A><B><CurrRate value=\"1e400\" /></B>"
        "<C><CurrRate value=\"-0\" /></C><D><CurrRate /></D></Currencies></root>");
    TCurrencyDAO currencies(sandbox.file("conf/Currency.xml"));
    TCurrencyDAO::TCurrencyList list;
    currencies.ReadCurrencies(list);
    ASSERT_EQ(list.size(), 4u);
    for (const auto& item : list)
        EXPECT_EQ(item->Rate(), 1_cur) << item->ID();
}

// A property whose amounts sit at the ends of the amount range: reading it and
// computing every figure of its budget neither traps nor overflows; sums beyond the
// range stop at its ends.
TEST(HostileInputs, AmountsAtTheEndsOfTheRangeComputeWithoutOverflow)
{
    const Currency max = Currency::fromRaw(Currency::MaxRaw);
    const Currency min = Currency::fromRaw(Currency::MinRaw);
    EXPECT_EQ(max + max, max);
    EXPECT_EQ(min + min, min);
    EXPECT_EQ(max - min, max);
    EXPECT_EQ(min - 1_cur, min);
    EXPECT_EQ(-min, max);
    EXPECT_EQ(max + min, Currency::fromRaw(-1));
    Currency sum = max;
    sum += 1_cur;
    sum -= max;
    EXPECT_EQ(sum, Currency());

    for (const char* huge : { "922337203685477.5807", "-922337203685477.5808", "900000000000000" }) {
        SCOPED_TRACE(huge);
        const std::string v = huge;
        std::string budget = "<Budget><Loan><LoanRate value=\"" + v
            + "\" /><LoanPeriod value=\"2147483647\" />"
              "<LoanFrequency value=\"255\" /></Loan><PurchaseCosts><PCPurchasePrice value=\""
            + v + "\" /><PCDepositPercent value=\"" + v + "\" /><PCEstMarketValue value=\"" + v
            + "\" /><PCEstCapitalAppreciation value=\"" + v + "\" /></PurchaseCosts><ClosingCosts>";
        for (const char* cost : { "CCLegalCosts", "CCStampDuty", "CCMortgageDuty", "CCFindersFee" })
            budget += std::string("<") + cost + " value=\"" + v + "\" /><" + cost + "CT value=\"1\" />";
        budget += "</ClosingCosts><Rent><RentWeeklyRent value=\"" + v + "\" /><RentOtherIncome value=\"" + v
            + "\" /><RentOccupancyPerAnum value=\"2147483647\" /></Rent><OngoingCosts><OCCouncilRates value=\"" + v
            + "\" /><OCPropertyManagementFeesPercent value=\"" + v + "\" /></OngoingCosts></Budget>";
        Sandbox sandbox;
        const std::string path = sandbox.file("data/20240101093000.xml");
        writeFile(path, "<root><P000 value=\"{A}\">" + budget + "</P000></root>");
        TPropertiesDAO dao(path);
        const auto properties = dao.ReadProperties();
        ASSERT_EQ(properties.size(), 1u);
        const TBudgetFigures figures(properties[0]->BudgetData());
        // Under the sanitizers any overflow on the way stops the test.
        for (const Currency value : { figures.TotalCost(), figures.LoanToValueRatio(), figures.InterestPaid(),
                 figures.NetCashFlowFull(), figures.NetProfitAdj(), figures.GrossReturnFull(), figures.ROIAdj(),
                 figures.CashOnCashFull(), figures.BERateLoanAdj(), figures.AfterAppreciationFull() })
            (void)value;
        (void)figures.PaybackPeriodAdj();
        (void)figures.BEOccupancyFull();
        (void)figures.DMMThreshold();
        (void)figures.DangerMoneyMultiple(bvFull);
        (void)figures.ProfitRiskAssessment(bvAdj);
        EXPECT_TRUE(dao.WritePortfolio(dao.ReadHeader(), properties).ok());
    }
}

// Property IDs name the property's picture and document folders; IDs that are no plain
// folder names make no folder at all, so no crafted ID reaches outside.
TEST(HostileInputs, PropertyIDsNeverMakeFoldersOutsideTheProgramFolder)
{
    Sandbox sandbox;
    const std::string ids[] = { "../outside/evil", "../../evil", "..", ".", "/tmp/evil-absolute", "a/b", "..\\..\\evil",
        "C:\\evil", "line&#10;break", "" };
    std::string file = "<root>";
    int key = 100;
    for (const std::string& id : ids) {
        const std::string element = "P" + std::to_string(key++);
        file += "<" + element + " value=\"" + id + "\"><Title value=\"x\" /></" + element + ">";
    }
    file += "<P999 value=\"{PLAIN}\"><Title value=\"plain\" /></P999></root>";
    writeFile(sandbox.file("data/20240101093000.xml"), file);
    TPropertiesDAO dao(sandbox.file("data/20240101093000.xml"), sandbox.app());
    const auto properties = dao.ReadProperties();
    EXPECT_EQ(properties.size(), std::size(ids) + 1);
    EXPECT_TRUE(sandbox.outsideUntouched());
    EXPECT_FALSE(fs::exists("/tmp/evil-absolute"));
    // Only the plain ID has its folders.
    std::map<std::string, uintmax_t> expected = { { "conf", 0 }, { "data", 0 },
        { "data/20240101093000.xml", fs::file_size(sandbox.file("data/20240101093000.xml")) }, { "docs", 0 },
        { "docs/{PLAIN}", 0 }, { "images", 0 }, { "images/{PLAIN}", 0 } };
    EXPECT_EQ(listTree(sandbox.app()), expected);
}

// A package holding a name that does not belong in a package (a way out of the
// folder, an absolute name, a drive, a folder below docs) adds no property and writes
// nothing: not outside, not in the program's folders, and its work folder goes.
TEST(HostileInputs, PackageEntryNamesThatEscapeAreRefused)
{
    const char* names[] = {
        "..\\outside\\evil.txt",
        "../outside/evil.txt",
        "docs\\..\\..\\outside\\evil.txt",
        "images\\..\\..\\evil.txt",
        "docs/../../outside/evil.txt",
        "\\outside\\evil.txt",
        "/tmp/evil-package.txt",
        "C:\\evil.txt",
        "C:evil.txt",
        "\\\\server\\share\\evil.txt",
        "docs\\a\\evil.txt",
        "images\\..",
        "docs\\.",
        "docs\\",
        "Property.XML",
        // The one accepted form, to show that the crafting itself works.
        "docs\\lease.pdf",
    };
    for (const std::string name : names) {
        const bool accepted = name == "docs\\lease.pdf";
        SCOPED_TRACE(name);
        Sandbox sandbox;
        const fs::path src = fs::path(sandbox.app()).parent_path() / "src";
        fs::create_directories(src);
        writeFile((src / "property.xml").string(),
            "<root><property value=\"\"><Title value=\"Crafted\" /></property></root>");
        writeFile((src / "payload").string(), "payload");
        // Stored under a harmless name of the same length, then renamed in the bytes.
        const fs::path package = src / "crafted.plp";
        const std::string placeholder(name.size(), 'Q');
        ASSERT_TRUE(
            createCabinet(package, { { src / "property.xml", "property.xml" }, { src / "payload", placeholder } })
                .ok());
        std::string bytes = readFile(package.string());
        bytes.replace(bytes.find(placeholder), name.size(), name);
        writeFile(package.string(), bytes);
        const auto before = sandbox.outsideTree();
        const auto appBefore = listTree(sandbox.app());

        std::vector<std::unique_ptr<TCalculatorData>> added;
        const auto imported = ImportPropertyPackage(sandbox.app(), package, [&](const TCalculatorData& packaged) {
            added.push_back(std::make_unique<TCalculatorData>(sandbox.app()));
            added.back()->Assign(packaged);
            added.back()->SetID(NewGUIDString());
            return added.back().get();
        });
        EXPECT_EQ(sandbox.outsideTree(), before);
        if (accepted) {
            ASSERT_TRUE(imported.ok()) << imported.error();
            EXPECT_EQ(readFile((added.at(0)->DocsFolder() / "lease.pdf").string()), "payload");
            continue;
        }
        EXPECT_FALSE(imported.ok());
        EXPECT_THAT(imported.error(), HasSubstr(package.string()));
        EXPECT_TRUE(added.empty());
        EXPECT_EQ(listTree(sandbox.app()), appBefore);
        EXPECT_FALSE(fs::exists("/tmp/evil-package.txt"));
    }
}

// Links planted where a write puts its temporary file, or where the start-up clean-up
// looks, never carry a write or a deletion outside: the package is written under a
// temporary name of its own, created exclusively, and the clean-up follows no link.
TEST(HostileInputs, PlantedLinksCarryNoWriteOrDeletionOutside)
{
    Sandbox sandbox;
    const fs::path secret = sandbox.outside() / "secret.txt";
    const fs::path out = sandbox.app() / "export" / "house.plp";
    fs::create_directories(out.parent_path());
    // The fixed name earlier versions wrote through, and names of the current shape.
    for (const char* suffix : { ".tmp", ".tmp-AAAAAA", ".tmp-zzzzzz" })
        fs::create_symlink(secret, out.string() + suffix);
    auto property = std::make_unique<TCalculatorData>(sandbox.app());
    property->SetID("{PLANTED}");
    property->SetTitle("Planted");
    const auto written = ExportPropertyPackage(sandbox.app(), *property, out);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_TRUE(isCabinet(out));
    EXPECT_TRUE(sandbox.outsideUntouched());
    // The old fixed name is somebody's file now: it stays, as a link.
    EXPECT_TRUE(fs::is_symlink(out.string() + ".tmp"));

    // A linked temp/ and images/ lose nothing of what they link to.
    fs::remove_all(sandbox.app() / "temp");
    fs::remove_all(sandbox.app() / "images");
    fs::create_directories(sandbox.outside() / "{0A1B2C3D-0000-4000-8000-000000000001}");
    writeFile((sandbox.outside() / "photo.jpg").string(), "mine");
    fs::create_directory_symlink(sandbox.outside(), sandbox.app() / "temp");
    fs::create_directory_symlink(sandbox.outside(), sandbox.app() / "images");
    const auto outsideBefore = sandbox.outsideTree();
    DeleteLooseImages(sandbox.app().string());
    DeleteWorkFolders(sandbox.app().string());
    EXPECT_EQ(sandbox.outsideTree(), outsideBefore);
}

// Tables with bands beyond the range of amounts, formulas that nest too deep, divide
// by zero or overflow: reading gives the band defaults, look-ups give a reported fault.
TEST(HostileInputs, CraftedTablesGiveDefaultsOrReportedFaults)
{
    Sandbox sandbox;
    const std::string deepFormula = std::string(100000, '(') + "amount" + std::string(100000, ')');
    writeFile(sandbox.file("conf/Tables.xml"),
        "<root><CalculatorTables><Country0><Calculators><Calculator0><CalcRegions><CalcRegion0><CalcTables>"
        "<CalcTable0><CalcType value=\"T\" /><TableItems>"
        "<TableItem0><ToAmount value=\"1e400\" /><Percent value=\"NaN\" /></TableItem0>"
        "<TableItem1><ToAmount value=\"100\" /><Formula value=\""
            + deepFormula
            + "\" /></TableItem1>"
              "<TableItem2><ToAmount value=\"200\" /><Formula value=\"amount/0\" /></TableItem2>"
              "<TableItem3><ToAmount value=\"300\" /><Formula value=\"amount^amount^amount\" /></TableItem3>"
              "<TableItem4><ToAmount value=\"1000\" /><Percent value=\"922337203685477\" /></TableItem4>"
              "</TableItems></CalcTable0></CalcTables></CalcRegion0></CalcRegions></Calculator0></Calculators>"
              "</Country0></CalculatorTables></root>");
    TTablesDAO dao(sandbox.file("conf/Tables.xml"));
    ASSERT_TRUE(dao.OpenStatus().ok());
    const auto tables = dao.ReadTables();
    const auto& table = static_cast<const TCalcTable&>(*tables->List().at(0)->List().at(0)->List().at(0)->List().at(0));
    // The unreadable bound reads as 0; the open top closes the table.
    EXPECT_EQ(table.Items().front()->ToAmount(), 0_cur);
    EXPECT_TRUE(table.Items().back()->IsOpenTop());
    EXPECT_EQ(table.Calculate(50_cur).error(), "Error in formula.");
    EXPECT_FALSE(table.Calculate(150_cur).ok());
    EXPECT_FALSE(table.Calculate(250_cur).ok());
    // A huge percentage gives a duty inside the range of amounts, or a reported fault
    // beyond it.
    EXPECT_EQ(table.Calculate(350_cur).value(), Currency::fromRaw(4611686018427385000));
    EXPECT_FALSE(table.Calculate(1000_cur).ok());
}

} // namespace
} // namespace pl::test
