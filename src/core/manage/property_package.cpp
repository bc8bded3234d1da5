#include "core/manage/property_package.h"

#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_writer.h"
#include "core/model/guid.h"
#include "core/model/model_text.h"
#include "core/platform/file_sys.h"
#include "core/platform/folder_lock.h"
#include "core/store/calculator_dao.h"

#include <memory>
#include <system_error>
#include <vector>

namespace pl {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPropertyDocument = "property.xml";
constexpr const char* kPropertyElement = "property";

// A fresh temp/{GUID} folder below the program folder, removed with its contents when
// the object goes away. Removal does not follow links. While it lives it holds the
// folder's lock, which tells the start-up clean-up that the folder is in use.
class TWorkFolder {
public:
    explicit TWorkFolder(const fs::path& appFolder)
        : m_path(appFolder / "temp" / NewGUIDString())
    {
        fs::create_directories(m_path, m_error);
        if (!m_error)
            m_lock = std::make_unique<TFolderLock>(m_path.string());
    }
    ~TWorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    const fs::path& path() const { return m_path; }
    // Empty when the folder was made.
    const std::error_code& error() const { return m_error; }

private:
    fs::path m_path;
    std::error_code m_error;
    std::unique_ptr<TFolderLock> m_lock;
};

// The files directly in folder (none when it is missing).
TStringList filesIn(const fs::path& folder)
{
    TStringList files;
    if (!folder.empty())
        ListFiles(folder.string(), "*", faAnyFile, true, files);
    return files;
}

// Which package entries import accepts: "property.xml", or a plain file name directly
// below "docs" or "images".
bool isPackageName(const std::string& name)
{
    if (name == kPropertyDocument)
        return true;
    for (const std::string prefix : { "docs\\", "images\\" }) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            const std::string file = name.substr(prefix.size());
            return file.find_first_of("\\/") == std::string::npos && file != "." && file != "..";
        }
    }
    return false;
}

// Copies the files of an unpacked folder ("docs" or "images") into the new
// property's folder of that kind.
Status copyAttachments(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(from, ec)))
        return {};
    if (to.empty())
        return Status::failure("The property has no folder for its attachments.");
    return CopyFolderFiles(from.string(), to.string(), "*");
}

} // namespace

std::string packageFileName(const std::string& chosenName)
{
    const std::string extension = fs::path(chosenName).extension().string();
    return compareTextNoCase(extension, ".plp") == 0 ? chosenName : chosenName + ".plp";
}

Result<fs::path> ExportPropertyPackage(
    const fs::path& appFolder, const TCalculatorData& property, const std::string& target, const TProgress& progress)
{
    TWorkFolder work(appFolder);
    if (work.error())
        return Result<fs::path>::failure(
            "Could not create the folder \"" + work.path().string() + "\": " + work.error().message());

    // A detached copy without a program folder, so clearing its ID touches no folders.
    TCalculatorData copy { fs::path() };
    copy.Assign(property);
    copy.SetID("");

    const fs::path document = work.path() / kPropertyDocument;
    {
        TCalculatorDAO dao(document.string());
        if (!dao.OpenStatus())
            return Result<fs::path>::failure(dao.OpenStatus().error());
        if (Status written = dao.WriteProperty(kPropertyElement, copy); !written)
            return Result<fs::path>::failure(written.error());
    }

    std::vector<TCabinetEntry> entries { { document, kPropertyDocument } };
    // An attachment the user linked in is sent with what it links to, under its own
    // name; the writer itself never follows a link.
    const auto attachment = [](const std::string& file, std::string_view folderPart) {
        TCabinetEntry entry = cabinetEntry(file, folderPart);
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(entry.source, ec))) {
            const fs::path linked = fs::canonical(entry.source, ec);
            if (!ec)
                entry.source = linked;
        }
        return entry;
    };
    for (const auto& file : filesIn(property.DocsFolder()))
        entries.push_back(attachment(file, "docs"));
    for (const auto& file : filesIn(property.ImagesFolder()))
        entries.push_back(attachment(file, "images"));

    const fs::path packagePath = packageFileName(target);
    if (Status made = createCabinet(packagePath, entries, progress); !made)
        return Result<fs::path>::failure(made.error());
    return packagePath;
}

Result<TCalculatorData*> ImportPropertyPackage(const fs::path& appFolder, const fs::path& package,
    const TPackagePropertyAdder& addProperty, const TProgress& progress, TImportFailure* failure)
{
    using R = Result<TCalculatorData*>;
    const std::string shown = "\"" + package.string() + "\"";
    TImportFailure ignored = TImportFailure::None;
    TImportFailure& why = failure ? *failure : ignored;
    why = TImportFailure::Package;

    // A name that is no readable file (a folder, a pipe, a device) is refused before
    // the cabinet reader opens it.
    if (Status readable = CheckReadableFile(package.string(), "a property package"); !readable)
        return R::failure(readable.error());

    // Look before unpacking anything: only the package's own names are accepted, and
    // every block must be sound.
    const auto items = listCabinet(package);
    if (!items)
        return R::failure(items.error());
    bool hasDocument = false;
    for (const auto& item : items.value()) {
        if (!isPackageName(item.name))
            return R::failure(shown + " is not a property package: it holds \"" + item.name + "\".");
        hasDocument = hasDocument || item.name == kPropertyDocument;
    }
    if (!hasDocument)
        return R::failure(shown + " is not a property package: it holds no property.xml.");
    if (Status sound = testCabinet(package); !sound)
        return R::failure(sound.error());

    why = TImportFailure::Write;
    TWorkFolder work(appFolder);
    if (work.error())
        return R::failure("Could not create the folder \"" + work.path().string() + "\": " + work.error().message());
    if (Status extracted = extractCabinet(package, work.path(), progress); !extracted)
        return R::failure(extracted.error());

    why = TImportFailure::Package;
    std::unique_ptr<TCalculatorData> packaged;
    {
        TCalculatorDAO dao((work.path() / kPropertyDocument).string());
        if (!dao.OpenStatus())
            return R::failure(dao.OpenStatus().error());
        packaged = dao.ReadProperty(kPropertyElement);
    }
    if (!packaged)
        return R::failure(shown + " is not a property package: its property.xml holds no property.");

    why = TImportFailure::Write;
    TCalculatorData* created = addProperty(*packaged);
    if (!created)
        return R::failure("The property of " + shown + " could not be added.");
    if (Status copied = copyAttachments(work.path() / "docs", created->DocsFolder()); !copied)
        return R::failure(copied.error());
    if (Status copied = copyAttachments(work.path() / "images", created->ImagesFolder()); !copied)
        return R::failure(copied.error());
    why = TImportFailure::None;
    return created;
}

} // namespace pl
