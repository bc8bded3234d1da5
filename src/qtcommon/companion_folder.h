#pragma once

#include "core/platform/result.h"

#include <string>

namespace pl::ui {

// The program folder of a companion in folder ownFolder: its parent, when the
// companion lives in the program's "tools" folder beside the main program
// "Proplens". Anything else (a copy in some other folder) fails with a text naming the
// folder: companion names the program ("The backup utility") and purpose says what it
// could not tell ("which data to back up").
Result<std::string> CompanionProgramFolder(
    const std::string& ownFolder, const std::string& companion, const std::string& purpose);

} // namespace pl::ui
