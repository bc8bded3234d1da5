#pragma once

#include "core/platform/progress.h"
#include "core/platform/result.h"
#include "core/update/update_manifest.h"

#include <string>
#include <string_view>

namespace pl {

// Where an item goes: its folder below the program folder and its file in it.
struct TUpdateTarget {
    std::string Folder; // the program folder + TargetFolder ("updates" when empty)
    std::string File; // Folder + "/" + ItemFile
    bool ToolsFolder = false; // the folder is the program's "tools": files there are programs
};

// The target of an item: TargetFolder must be a safe relative folder name ("\" or "/"
// separating its parts; no "..", no absolute or drive names) and ItemFile a bare file
// name. Anything else fails with the reason, so no item ever writes outside the
// program folder. A folder on the way that is a symbolic link is refused as well.
Result<TUpdateTarget> ResolveTarget(
    const std::string& appFolder, const std::string& targetFolder, const std::string& itemFile);

// What applying an item left to do.
struct TInstallOutcome {
    std::string ProgramToRun; // a program item: the saved program, offered to run
};

// Applies a downloaded item (already checked) to the program folder by its effective
// kind: 0 and 3 put the file in place, replacing an earlier one atomically (the old
// file stays until the new one is complete); 1 does the same and returns the program;
// 2 unpacks the zip into the target folder (the zip itself is never saved), with its
// moves into place journalled (kExtractJournalName in appFolder); 4 (another
// extension) saves nothing. Files placed in the "tools" folder and programs are made
// executable. progress hears the unpacking. On failure nothing of the item is in place
// and the text says why.
Result<TInstallOutcome> InstallItem(
    const std::string& appFolder, const TVersionRec& item, std::string_view bytes, const TProgress& progress = {});

} // namespace pl
