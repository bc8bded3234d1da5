#pragma once

#include "core/platform/result.h"

#include <string>

namespace pl::backup {

// The data folder of a utility in ownFolder, by the data-folder rule: the program
// folder when the utility lives in the program's "tools" folder beside the main
// program "Proplens" and that folder is writable, the user's data folder for an
// installed copy or a read-only one. Anything else (a copy of the utility in some
// other folder) fails with a text naming the folder, so that no restore ever empties
// folders of a place that is no program folder.
Result<std::string> ProgramFolderOf(const std::string& ownFolder);

// The backup folder of the program folder appFolder: its stored setting, else
// appFolder + "/backup". Each program folder keeps its own, so a second copy of the
// program never lists (and restores) the first one's archives. The one setting kept
// for every program folder before is taken over by the first program folder that
// reads it.
std::string StoredBackupFolder(const std::string& appFolder);
// Stores the backup folder setting of appFolder.
void StoreBackupFolder(const std::string& appFolder, const std::string& folder);

} // namespace pl::backup
