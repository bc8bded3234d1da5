#include "save_paths.h"

#include <cstdlib>
#include <iostream>

#include "save_path_makers.h"

namespace pl::test {

const std::vector<TSavePath>& savePaths()
{
    static const std::vector<TSavePath> paths = [] {
        std::vector<TSavePath> all;
        for (const SaveSize size : { SaveSize::Typical, SaveSize::Large }) {
            all.push_back(portfolioSave(size));
            all.push_back(propertySave(size));
            all.push_back(rollOverSave(size));
            all.push_back(tablesSave(size));
            all.push_back(currencySave(size));
            all.push_back(contactsSave(size));
            all.push_back(storeSave(size));
            all.push_back(storeRewrite(size));
            all.push_back(packageExport(size));
        }
        all.push_back(configSetting());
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
