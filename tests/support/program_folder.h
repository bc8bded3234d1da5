#pragma once

#include "core/model/enumerations.h"
#include "core/store/properties_dao.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pl::test {

// A program folder in a fresh temporary folder, with its data folder made.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder();

    // The program folder and its data folder, each with a trailing "/".
    std::string root() const;
    std::string data() const;
    // The picture and document folders of a property (not made here).
    std::filesystem::path images(const std::string& id) const;
    std::filesystem::path docs(const std::string& id) const;

    // The store of a portfolio file of the data folder, made when missing.
    std::unique_ptr<TPropertiesDAO> store(const std::string& name) const;

    // Files below the folder by their relative names: written (with their folders),
    // read (empty when missing) and looked for.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Names of the files directly in a folder of the program folder, sorted.
    std::vector<std::string> files(const std::string& folder) const;
    // The portfolio files: the ".xml" names in data/, sorted.
    std::vector<std::string> portfolios() const;

    // conf/Config.xml with these "Options" values, e.g. {"DivMode", "12"}.
    void writeOptions(std::initializer_list<std::pair<const char*, const char*>> options) const;
    // A portfolio file in data/ with one property per (title, type), as another
    // program run left it (no ".bak").
    void writePortfolio(const std::string& fileName, const std::string& title,
        const std::vector<std::pair<std::string, TPropertyType>>& properties) const;
};

// Lays into folder what an installation of the built programs holds before their
// first start: Proplens, tools/ with PLBackup, PLUpdater and their .desktop files, and
// the shipped files (conf/ and help/, taken from the sources, since the build's own
// program folder may hold what a run there left; not the example portfolio of samples/,
// whose first-start question would hold the programs up). End-to-end tests start the
// programs from such a copy, never from the build's program folder. Throws when a
// file cannot be copied.
void installPrograms(const std::filesystem::path& folder);

} // namespace pl::test
