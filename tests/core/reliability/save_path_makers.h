#pragma once

#include <functional>
#include <memory>
#include <string>

#include "save_paths.h"

namespace pl::test {

// The write paths, each in two sizes.
enum class SaveSize { Typical, Large };

inline std::string withSize(const std::string& name, SaveSize size)
{
    return name + (size == SaveSize::Typical ? ", typical" : ", large");
}

inline std::string pathIn(const std::string& folder, const std::string& fileName)
{
    return folder + "/" + fileName;
}

// A path on which a store of class Store writes data made for each version: the
// folder is prepared by writing versions 1 to `prepared`, and the save writes the next.
template <class Store, class Data>
TSavePath storeWritePath(const std::string& name, const std::string& fileName, int prepared,
    std::function<Data(int version)> make, std::function<Status(Store&, const Data&)> write)
{
    TSavePath p;
    p.name = name;
    p.fileName = fileName;
    p.prepare = [=](const std::string& folder) {
        Store dao(pathIn(folder, fileName));
        for (int version = 1; version <= prepared; ++version)
            (void)write(dao, make(version));
    };
    p.open = [=](const std::string& folder) {
        auto dao = std::make_shared<Store>(pathIn(folder, fileName));
        auto data = std::make_shared<Data>(make(prepared + 1));
        return std::function<Status()>([dao, data, write] { return write(*dao, *data); });
    };
    return p;
}

// save_paths_store.cpp: the XML store itself, the tables and Config.xml.
TSavePath storeSave(SaveSize size);
TSavePath storeRewrite(SaveSize size);
TSavePath tablesSave(SaveSize size);
TSavePath configSetting();

// save_paths_portfolio.cpp: portfolio files (a roll-over among them), the currency list, the address book and
// property packages.
TSavePath portfolioSave(SaveSize size);
TSavePath propertySave(SaveSize size);
TSavePath rollOverSave(SaveSize size);
TSavePath currencySave(SaveSize size);
TSavePath contactsSave(SaveSize size);
TSavePath packageExport(SaveSize size);

} // namespace pl::test
