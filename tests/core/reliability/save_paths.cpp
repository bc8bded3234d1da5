#include "save_paths.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/store/abstract_dao.h"
#include "core/tables/calc_table.h"
#include "core/tables/tables_dao.h"

namespace pl::test {

namespace {

// How much one save writes: about 10 KB and 4 MB of a document, 90 KB and 5 MB of
// tables.
struct Size {
    const char* name;
    int documentScale;
    int tablesScale;
};
constexpr Size kSizes[] = { { "typical", 1, 1 }, { "large", 400, 60 } };

std::string pathIn(const std::string& folder, const std::string& fileName)
{
    return folder + "/" + fileName;
}

// Documents shaped like the program's files: groups of value elements and a text
// element, 40 groups per unit of scale, every value marked with the version.
void fillDocument(TAbstractDAO& dao, int version, int scale)
{
    const std::string v = std::to_string(version);
    for (int g = 0; g < 40 * scale; ++g) {
        pugi::xml_node group = dao.GetRootChild("Group" + std::to_string(g), true);
        dao.WriteString(group, "Name", "Group " + std::to_string(g) + " of version " + v);
        dao.WriteCurrency(group, "Amount", Currency::fromUnits(g) + Currency::fromRaw(100 * version));
        dao.WriteInteger(group, "Version", version);
        dao.WriteBoolean(group, "Flag", (g + version) % 2 == 0);
        dao.WriteDate(group, "Date", 39448 + version);
        dao.WriteText(group, "Notes", "Notes of group " + std::to_string(g) + "\nwritten by version " + v);
    }
}

Status reopenDocument(const std::string& path)
{
    TAbstractDAO dao(path);
    return dao.OpenStatus();
}

TSavePath storeSave(const Size& size)
{
    TSavePath p;
    p.name = std::string("store save, ") + size.name;
    p.fileName = "conf/Store.xml";
    p.prepare = [&size, p](const std::string& folder) {
        TAbstractDAO dao(pathIn(folder, p.fileName));
        fillDocument(dao, 1, size.documentScale);
        (void)dao.Save();
    };
    p.open = [p](const std::string& folder) {
        auto dao = std::make_shared<TAbstractDAO>(pathIn(folder, p.fileName));
        return std::function<Status()>([dao] {
            // One value at each end of the file.
            dao->WriteString(dao->Root().first_child(), "Name", "renamed by version 2");
            dao->WriteInteger(dao->Root().last_child(), "Version", 2);
            return dao->Save();
        });
    };
    p.reopen = reopenDocument;
    return p;
}

TSavePath storeRewrite(const Size& size)
{
    TSavePath p;
    p.name = std::string("store clear and rewrite, ") + size.name;
    p.fileName = "conf/Store.xml";
    p.keepsBackup = true;
    const auto rewrite = [&size](TAbstractDAO& dao, int version) {
        Status status = dao.Clear();
        if (!status)
            return status;
        dao.SetDeferSave(true);
        fillDocument(dao, version, size.documentScale);
        dao.SetDeferSave(false);
        return dao.Save();
    };
    p.prepare = [p, rewrite](const std::string& folder) {
        TAbstractDAO dao(pathIn(folder, p.fileName));
        (void)rewrite(dao, 1);
        (void)rewrite(dao, 2);
    };
    p.open = [p, rewrite](const std::string& folder) {
        auto dao = std::make_shared<TAbstractDAO>(pathIn(folder, p.fileName));
        return std::function<Status()>([dao, rewrite] { return rewrite(*dao, 3); });
    };
    p.reopen = reopenDocument;
    return p;
}

// A hierarchy of 2 countries x 2 calculators x 3 regions x 2 tables per unit of
// scale, 8 bands a table, the amounts marked with the version.
std::unique_ptr<TCalculatorTables> makeTables(int version, int scale)
{
    auto root = std::make_unique<TCalculatorTables>();
    for (int c = 0; c < 2 * scale; ++c) {
        TBaseTableObject* country = root->AddNamedChild("Country " + std::to_string(c));
        for (int k = 0; k < 2; ++k) {
            TBaseTableObject* calculator = country->AddNamedChild(k == 0 ? "Stamp Duty" : "Land Tax");
            for (int r = 0; r < 3; ++r) {
                TBaseTableObject* region = calculator->AddNamedChild("Region " + std::to_string(r));
                for (int t = 0; t < 2; ++t) {
                    auto* table = static_cast<TCalcTable*>(region->AddNamedChild(t == 0 ? "Residential" : "Other"));
                    for (int b = 0; b < 8; ++b) {
                        auto band = std::make_unique<TTableItem>();
                        band->SetToAmount(Currency::fromUnits(10000 * (b + 1) + version));
                        band->SetStaticAmount(Currency::fromUnits(100 * b));
                        band->SetPercent(Currency::fromRaw(2500 * b));
                        if (b % 3 == 2)
                            band->SetFormula("(amount-" + std::to_string(10000 * b) + ")*0.05");
                        table->AddItem(std::move(band));
                    }
                }
            }
        }
    }
    return root;
}

TSavePath tablesSave(const Size& size)
{
    TSavePath p;
    p.name = std::string("tables save, ") + size.name;
    p.fileName = "conf/Tables.xml";
    p.keepsBackup = true;
    p.prepare = [&size, p](const std::string& folder) {
        TTablesDAO dao(pathIn(folder, p.fileName));
        (void)dao.WriteTables(*makeTables(1, size.tablesScale));
        (void)dao.WriteTables(*makeTables(2, size.tablesScale));
    };
    p.open = [&size, p](const std::string& folder) {
        auto dao = std::make_shared<TTablesDAO>(pathIn(folder, p.fileName));
        std::shared_ptr<TCalculatorTables> tables = makeTables(3, size.tablesScale);
        return std::function<Status()>([dao, tables] { return dao->WriteTables(*tables); });
    };
    p.reopen = [](const std::string& path) {
        TTablesDAO dao(path);
        (void)dao.ReadTables();
        return dao.OpenStatus();
    };
    return p;
}

} // namespace

const std::vector<TSavePath>& savePaths()
{
    static const std::vector<TSavePath> paths = [] {
        std::vector<TSavePath> all;
        for (const Size& size : kSizes) {
            all.push_back(tablesSave(size));
            all.push_back(storeSave(size));
            all.push_back(storeRewrite(size));
        }
        return all;
    }();
    return paths;
}

const TSavePath& savePath(const std::string& name)
{
    for (const TSavePath& p : savePaths())
        if (p.name == name)
            return p;
    std::cerr << "No save path \"" << name << "\"\n";
    std::abort();
}

} // namespace pl::test
