#include "support/program_folder.h"

#include "core/model/calculator_data.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace pl::test {

void installPrograms(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path built = PL_APP_DIR;
    fs::create_directories(folder / "tools");
    for (const char* file :
        { "Proplens", "tools/PLBackup", "tools/PLBackup.desktop", "tools/PLUpdater", "tools/PLUpdater.desktop" })
        fs::copy_file(built / file, folder / file, fs::copy_options::overwrite_existing);
    // The example portfolio is left out: the first start would stop at its question.
    // Its offer is tested on its own.
    for (const fs::directory_entry& shipped : fs::directory_iterator(PL_SHIPPED_DIR)) {
        if (shipped.path().filename() != "samples")
            fs::copy(shipped.path(), folder / shipped.path().filename(),
                fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
}

ProgramFolder::ProgramFolder()
{
    std::filesystem::create_directories(data());
}

std::string ProgramFolder::root() const
{
    return path() + "/";
}

std::string ProgramFolder::data() const
{
    return path() + "/data/";
}

std::filesystem::path ProgramFolder::images(const std::string& id) const
{
    return std::filesystem::path(path()) / "images" / id;
}

std::filesystem::path ProgramFolder::docs(const std::string& id) const
{
    return std::filesystem::path(path()) / "docs" / id;
}

std::unique_ptr<TPropertiesDAO> ProgramFolder::store(const std::string& name) const
{
    return std::make_unique<TPropertiesDAO>(data() + name, root());
}

void ProgramFolder::write(const std::string& relative, const std::string& content) const
{
    const std::filesystem::path target = file(relative);
    std::filesystem::create_directories(target.parent_path());
    writeFile(target.string(), content);
}

std::string ProgramFolder::read(const std::string& relative) const
{
    return readFile(file(relative));
}

bool ProgramFolder::exists(const std::string& relative) const
{
    return std::filesystem::exists(file(relative));
}

std::vector<std::string> ProgramFolder::files(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file(folder), ec))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ProgramFolder::portfolios() const
{
    std::vector<std::string> names = files("data");
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".xml"); });
    return names;
}

void ProgramFolder::writeOptions(std::initializer_list<std::pair<const char*, const char*>> options) const
{
    std::string xml = "<root>\n    <Options>\n";
    for (const auto& [name, value] : options)
        xml += std::string("        <") + name + " value=\"" + value + "\"/>\n";
    xml += "    </Options>\n</root>\n";
    write("conf/Config.xml", xml);
}

void ProgramFolder::writePortfolio(const std::string& fileName, const std::string& title,
    const std::vector<std::pair<std::string, TPropertyType>>& properties) const
{
    std::filesystem::create_directories(file("data"));
    TPropertiesDAO dao(file("data/" + fileName));
    TPortfolioHeader header;
    static int count = 0;
    char id[64];
    std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012d}", ++count);
    header.ID = id;
    header.Title = title;
    header.Version = 1;
    std::vector<std::unique_ptr<TCalculatorData>> list;
    for (const auto& [propertyTitle, type] : properties) {
        auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
        property->SetTitle(propertyTitle);
        property->SetPropertyType(type);
        list.push_back(std::move(property));
    }
    if (const Status written = dao.WritePortfolio(header, list); !written)
        throw std::runtime_error(written.error());
    // Only the program's own saves leave a backup copy.
    std::filesystem::remove(file("data/" + fileName + ".bak"));
}

} // namespace pl::test
