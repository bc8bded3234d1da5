// Portfolio files in data are outside input (copied in, restored from a backup, left
// by an older version). Any bytes must open as a portfolio or a damaged store that is
// never written over; reading the properties may make their picture and document
// folders below the program folder and nowhere else; and what is read must survive a
// save: saved into a new file, read back and saved into another new file, it gives the
// same bytes. The portfolio store holds its property elements as text until they are
// read: the document it gives is the one a store that parses everything at once gives,
// and so is the reason it refuses a file.
#include "core/store/properties_dao.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz_files.h"

namespace fs = std::filesystem;

namespace {

// The program folder may hold only images/NAME and docs/NAME folders, and the box
// around it nothing but the program folder.
void checkOnlyPropertyFolders(const fs::path& box, const fs::path& app)
{
    for (const auto& entry : fs::directory_iterator(box))
        if (entry.path() != app)
            std::abort();
    for (auto it = fs::recursive_directory_iterator(app); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), app);
        const std::string top = relative.begin()->string();
        const auto depth = std::distance(relative.begin(), relative.end());
        if (!it->is_directory() || it->is_symlink() || (top != "images" && top != "docs") || depth > 2)
            std::abort();
    }
}

std::string documentText(pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, " ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// The portfolio store opens the file as the plain store does.
void checkAsReadWhole(const std::string& path, const fs::path& app)
{
    pl::TAbstractDAO whole(path);
    pl::TPropertiesDAO held(path, app);
    if (held.IsDamaged() != whole.IsDamaged() || held.OpenStatus().ok() != whole.OpenStatus().ok())
        std::abort();
    if (!whole.OpenStatus().ok() && held.OpenStatus().error() != whole.OpenStatus().error())
        std::abort();
    if (documentText(held.Document()) != documentText(whole.Document()))
        std::abort();
}

} // namespace

// The bytes of the portfolio saved into a new file at path.
std::string savedAfresh(const std::string& path, const fs::path& app, const pl::TPortfolioHeader& header,
    const pl::TPropertiesDAO::TProperties& properties, const pl::TCalculatorDefaults& defaults)
{
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    pl::TPropertiesDAO store(path, app);
    if (!store.WritePortfolio(header, properties, &defaults).ok())
        std::abort();
    return pl::fuzz::fileBytes(path);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const pl::fuzz::ScratchCleanup input { pl::fuzz::scratchPath("portfolio.xml") };
    static const pl::fuzz::ScratchCleanup first { pl::fuzz::scratchPath("1-portfolio.xml") };
    static const pl::fuzz::ScratchCleanup second { pl::fuzz::scratchPath("2-portfolio.xml") };
    static const pl::fuzz::ScratchCleanup boxCleanup { pl::fuzz::scratchPath("box") };
    const fs::path box = boxCleanup.path;
    const fs::path app = box / "program";
    fs::remove_all(box);
    fs::create_directories(app);
    pl::fuzz::writeInput(input.path, data, size);
    checkAsReadWhole(input.path, app);

    pl::TPropertiesDAO dao(input.path, app);
    const pl::TPortfolioHeader header = dao.ReadHeader();
    const auto defaults = dao.ReadDefaults();
    const auto properties = dao.ReadProperties();
    checkOnlyPropertyFolders(box, app);
    const bool written = dao.WritePortfolio(header, properties, defaults.get()).ok();
    if (dao.IsDamaged()) {
        if (!properties.empty() || written
            || pl::fuzz::fileBytes(input.path) != std::string(reinterpret_cast<const char*>(data), size))
            std::abort();
        return 0;
    }
    if (!written)
        std::abort();

    const std::string saved = savedAfresh(first.path, app, header, properties, *defaults);
    pl::TPropertiesDAO again(first.path, app);
    if (savedAfresh(second.path, app, again.ReadHeader(), again.ReadProperties(), *again.ReadDefaults()) != saved)
        std::abort();
    checkOnlyPropertyFolders(box, app);
    return 0;
}
