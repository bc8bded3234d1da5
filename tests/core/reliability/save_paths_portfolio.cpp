#include "core/archive/cabinet_reader.h"
#include "core/manage/property_manager.h"
#include "core/manage/property_package.h"
#include "core/manage/roll_over.h"
#include "core/store/contacts_dao.h"
#include "core/store/currency_dao.h"
#include "core/store/properties_dao.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "../store/store_test_support.h"
#include "file_state.h"
#include "save_path_makers.h"

namespace pl::test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPortfolioFile = "data/20240101093000.xml";

// The properties of a portfolio: 4 of them with 30 journal items and 2 history years
// each (about 150 KB), or 40 with 100 items and 3 years (about 6 MB) when large.
std::vector<std::unique_ptr<TCalculatorData>> makeProperties(int version, SaveSize size)
{
    const bool typical = size == SaveSize::Typical;
    std::vector<std::unique_ptr<TCalculatorData>> properties;
    for (int i = 0; i < (typical ? 4 : 40); ++i) {
        properties.push_back(richProperty(i + 1, typical ? 30 : 100, typical ? 2 : 3));
        properties.back()->SetTitle("Property " + std::to_string(i) + " of version " + std::to_string(version));
    }
    return properties;
}

void writePortfolio(const std::string& folder, int version, SaveSize size)
{
    TPropertiesDAO dao(pathIn(folder, kPortfolioFile));
    TPortfolioHeader header;
    header.ID = "{PORTFOLIO-1}";
    header.Title = "Version " + std::to_string(version);
    header.Version = 1;
    (void)dao.WritePortfolio(header, makeProperties(version, size));
}

// The portfolio file opened by its manager, as the program holds it.
struct OpenPortfolio {
    explicit OpenPortfolio(const std::string& folder)
        : dao(pathIn(folder, kPortfolioFile))
        , manager(dao, prompts)
    {
    }
    TPropertiesDAO dao;
    ScriptedPrompts prompts;
    TPropertyManager manager;
};

Status reopenPortfolio(const std::string& path)
{
    TPropertiesDAO dao(path);
    (void)dao.ReadHeader();
    (void)dao.ReadProperties();
    return dao.OpenStatus();
}

std::vector<std::unique_ptr<TCurrencyItem>> makeCurrencies(int version, SaveSize size)
{
    std::vector<std::unique_ptr<TCurrencyItem>> list;
    for (int i = 0; i < (size == SaveSize::Typical ? 6 : 8000); ++i) {
        auto item = std::make_unique<TCurrencyItem>();
        item->SetID("{CURRENCY-" + std::to_string(i) + "}");
        item->SetCurrencySymbol("C" + std::to_string(i));
        item->SetCountry("Country " + std::to_string(i) + " of version " + std::to_string(version));
        item->SetRate(Currency::fromRaw(10000 + 37 * i + version));
        list.push_back(std::move(item));
    }
    return list;
}

std::vector<std::unique_ptr<TCompany>> makeCompanies(int version, SaveSize size)
{
    std::vector<std::unique_ptr<TCompany>> list;
    for (int i = 0; i < (size == SaveSize::Typical ? 5 : 3000); ++i) {
        list.push_back(std::make_unique<TCompany>());
        fillCompany(*list.back(), std::to_string(i) + " v" + std::to_string(version));
    }
    return list;
}

// Bytes that do not compress, the same for the same seed.
std::string noise(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A property of the program folder with a document and a picture: 20 KB of them, or
// 3 MB when large.
std::unique_ptr<TCalculatorData> packagedProperty(const std::string& folder, int version, SaveSize size)
{
    auto property = std::make_unique<TCalculatorData>(fs::path(folder));
    property->SetID("{PROPERTY-7}");
    fillBudget(property->BudgetData(), version);
    property->SetTitle("Packaged property of version " + std::to_string(version));
    const size_t bytes = size == SaveSize::Typical ? 10000 : 1500000;
    std::ofstream(property->DocsFolder() / "lease.pdf", std::ios::binary) << noise(bytes, 1);
    std::ofstream(property->ImagesFolder() / "front.jpg", std::ios::binary) << noise(bytes, 2);
    return property;
}

// The entries of a package with their bytes, in name order; its file times differ
// from export to export.
std::string packageEntries(const std::string& path)
{
    const TempFolder temp;
    const fs::path target = temp.path();
    std::string out;
    if (const Status status = extractCabinet(path, target); !status)
        out = "unreadable: " + status.error();
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.is_regular_file())
            entries[fs::relative(entry.path(), target).string()] = readIfThere(entry.path()).value_or("");
    for (const auto& [name, bytes] : entries)
        out += name + "\n" + bytes + "\n";
    return out;
}

} // namespace

TSavePath portfolioSave(SaveSize size)
{
    TSavePath p;
    p.name = withSize("portfolio save", size);
    p.fileName = kPortfolioFile;
    p.keepsBackup = true;
    p.prepare = [size](const std::string& folder) {
        writePortfolio(folder, 1, size);
        writePortfolio(folder, 2, size);
    };
    p.open = [](const std::string& folder) {
        auto open = std::make_shared<OpenPortfolio>(folder);
        open->manager.Header().Title = "Version 3";
        for (const auto& property : open->manager.PropertyList())
            property->SetTitle(property->Title() + ", version 3");
        return std::function<Status()>([open] { return open->manager.SavePortfolio(); });
    };
    p.reopen = reopenPortfolio;
    return p;
}

TSavePath rollOverSave(SaveSize size)
{
    TSavePath p = portfolioSave(size);
    p.name = withSize("roll-over save", size);
    p.open = [](const std::string& folder) {
        auto open = std::make_shared<OpenPortfolio>(folder);
        std::vector<int32_t> tags;
        for (const auto& property : open->manager.PropertyList())
            tags.push_back(property->RuntimeTag());
        (void)RollOver(
            open->manager, tags, RollOverPeriod(7, 2024), { true, true, TRollOverReplace::Replace }, open->prompts);
        // The new years get fixed IDs, so that every trial writes the same file.
        int number = 0;
        for (const auto& property : open->manager.PropertyList())
            for (const auto& year : property->History().HistoryYears())
                if (year->Title() == "2024-2025")
                    year->SetID("{ROLLED-" + std::to_string(++number) + "}");
        return std::function<Status()>([open] { return open->manager.SavePortfolio(); });
    };
    return p;
}

TSavePath propertySave(SaveSize size)
{
    TSavePath p;
    p.name = withSize("property save", size);
    p.fileName = kPortfolioFile;
    p.prepare = [size](const std::string& folder) { writePortfolio(folder, 1, size); };
    p.open = [](const std::string& folder) {
        auto open = std::make_shared<OpenPortfolio>(folder);
        TCalculatorData& property = *open->manager.PropertyList().back();
        property.SetTitle("Renamed in version 2");
        return std::function<Status()>([open, id = property.ID()] { return open->manager.SaveProperty(id); });
    };
    p.reopen = reopenPortfolio;
    return p;
}

TSavePath currencySave(SaveSize size)
{
    using List = TCurrencyDAO::TCurrencyList;
    TSavePath p = storeWritePath<TCurrencyDAO, List>(
        withSize("currency list save", size), "conf/Currency.xml", 2,
        [size](int version) { return makeCurrencies(version, size); },
        [](TCurrencyDAO& dao, const List& list) { return dao.WriteCurrencies(list); });
    p.keepsBackup = true;
    p.reopen = [](const std::string& path) {
        TCurrencyDAO dao(path);
        List list;
        dao.ReadCurrencies(list);
        return dao.OpenStatus();
    };
    return p;
}

TSavePath contactsSave(SaveSize size)
{
    using List = TContactsDAO::TCompanyList;
    TSavePath p = storeWritePath<TContactsDAO, List>(
        withSize("address book save", size), "conf/Contacts.xml", 1,
        [size](int version) { return makeCompanies(version, size); },
        [](TContactsDAO& dao, const List& list) { return dao.WriteAgents(list); });
    p.reopen = [](const std::string& path) {
        TContactsDAO dao(path);
        List list;
        dao.ReadAgents(list);
        dao.ReadSolicitors(list);
        dao.ReadFinanciers(list);
        return dao.OpenStatus();
    };
    return p;
}

TSavePath packageExport(SaveSize size)
{
    TSavePath p;
    p.name = withSize("package export", size);
    p.fileName = "export/house.plp";
    p.startRemovesTemporaries = false;
    p.prepare = [size, p](const std::string& folder) {
        fs::create_directories(pathIn(folder, "export"));
        (void)ExportPropertyPackage(folder, *packagedProperty(folder, 1, size), pathIn(folder, p.fileName));
    };
    p.open = [size, p](const std::string& folder) {
        std::shared_ptr<TCalculatorData> property = packagedProperty(folder, 2, size);
        const std::string target = pathIn(folder, p.fileName);
        return std::function<Status()>([folder, property, target] {
            const auto made = ExportPropertyPackage(folder, *property, target);
            return made ? Status() : Status::failure(made.error());
        });
    };
    p.reopen = [](const std::string& path) { return testCabinet(path); };
    p.content = packageEntries;
    return p;
}

} // namespace pl::test
