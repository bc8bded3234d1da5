#include "core/update/update_install.h"

#include "core/archive/cabinet_names.h"
#include "core/archive/extract_journal.h"
#include "core/model/model_text.h"
#include "core/platform/atomic_file.h"
#include "core/update/update_offer.h"
#include "core/update/zip_extract.h"

#include <filesystem>

namespace pl {

namespace fs = std::filesystem;

Result<TUpdateTarget> ResolveTarget(
    const std::string& appFolder, const std::string& targetFolder, const std::string& itemFile)
{
    using R = Result<TUpdateTarget>;
    std::string_view folder = targetFolder;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.remove_suffix(1);
    const auto folderParts = safeEntryParts(folder.empty() ? std::string_view("updates") : folder);
    if (!folderParts || (folder.empty() && !targetFolder.empty()))
        return R::failure("the target folder \"" + targetFolder + "\" is not a folder below the program folder");
    const auto fileParts = safeEntryParts(itemFile);
    if (!fileParts || fileParts->size() != 1 || fileParts->front() != itemFile)
        return R::failure("the file name \"" + itemFile + "\" is not a plain file name");
    TUpdateTarget target;
    fs::path path = appFolder;
    for (const std::string& part : *folderParts) {
        path /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(path, error)))
            return R::failure("the target folder " + path.string() + " is a symbolic link");
    }
    target.Folder = path.string();
    target.File = (path / itemFile).string();
    target.ToolsFolder = folderParts->size() == 1 && folderParts->front() == "tools";
    return target;
}

namespace {

Status saveFile(const TUpdateTarget& target, std::string_view bytes, bool executable)
{
    std::error_code error;
    fs::create_directories(target.Folder, error);
    if (error)
        return Status::failure(target.Folder + ": " + error.message());
    std::error_code missing; // a file that is not there yet is no folder
    if (fs::is_directory(fs::symlink_status(target.File, missing)))
        return Status::failure(target.File + " is a folder");
    if (Status written = writeFileAtomic(target.File, bytes); !written)
        return written;
    // Otherwise a replaced file keeps its permissions and a new one gets the usual ones.
    if (executable)
        fs::permissions(target.File, fs::perms(0755), error);
    if (error)
        return Status::failure(target.File + ": " + error.message());
    return {};
}

} // namespace

Result<TInstallOutcome> InstallItem(
    const std::string& appFolder, const TVersionRec& item, std::string_view bytes, const TProgress& progress)
{
    using R = Result<TInstallOutcome>;
    const auto target = ResolveTarget(appFolder, item.TargetFolder, item.ItemFile);
    if (!target)
        return R::failure(target.error());
    const TUpdateTarget& place = target.value();
    TInstallOutcome outcome;
    switch (EffectiveKind(item.ItemKind, item.ItemFile)) {
    case ukSaveFile:
    case ukReplaceFile:
        if (Status saved = saveFile(place, bytes, place.ToolsFolder); !saved)
            return R::failure(saved.error());
        break;
    case ukRunProgram:
        if (Status saved = saveFile(place, bytes, true); !saved)
            return R::failure(saved.error());
        outcome.ProgramToRun = place.File;
        break;
    case ukUnzip: {
        // Journalled: a kill during the moves leaves no program half old, half new.
        const auto unpacked = ExtractZip(bytes, place.Folder, place.ToolsFolder ? TZipExec::All : TZipExec::FromArchive,
            progress, TZipLimits {}, (fs::path(appFolder) / kExtractJournalName).string());
        if (!unpacked)
            return R::failure(unpacked.error());
        break;
    }
    default:
        break; // kind 4 with another extension, and unknown kinds: nothing to save
    }
    return outcome;
}

} // namespace pl
