#pragma once

#include "core/platform/data_folder.h"
#include "core/platform/result.h"

#include <string>

namespace pl::ui {

// The folders of a program whose file is in ownFolder, by the data-folder rule
// (ResolveDataFolders), with the user's data folder made ready when the data lives
// there. A companion of a copy in a folder of its own must be in the "tools" folder
// beside the main program "Proplens"; one that is in no program folder and was not
// installed fails with a text naming its folder: companion names the program ("The
// backup utility") and purpose says what it could not tell ("which data to back up").
// A data folder that cannot be made fails with a text naming it.
Result<TDataFolders> ProgramDataFolders(
    const std::string& ownFolder, const std::string& companion, const std::string& purpose);

} // namespace pl::ui
