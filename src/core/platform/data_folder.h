#pragma once

#include "core/platform/result.h"

#include <string>

namespace pl {

// Where a program's files are: a copy in a folder of its own keeps its data beside the
// programs while it may write there; an installed copy (the programs in the system's
// program folder, the shipped files read-only in its share folder) and a copy in a
// folder the user cannot write keep the data in the user's own data folder, so that
// each user of a shared machine has their own data, lock and running instance.

// The shipped files of an installed copy, relative to the folder of its programs
// ("../share/proplens" for the usual layout) and to the folder of its companions
// ("../../../share/proplens" from "lib/proplens/tools"). The share folder links
// "tools" to the companions' folder, as a program folder of its own holds them.
const char* ShippedFolderFromPrograms();
const char* ShippedFolderFromTools();

// What a program sees around itself when it starts.
struct TFolderFacts {
    // The program folder of a copy in a folder of its own: the folder holding
    // "Proplens" (a companion in its "tools" folder looks one folder up). Empty when
    // the program is in no such folder.
    std::string ProgramFolder;
    // Whether the user may create files in ProgramFolder.
    bool ProgramFolderWritable = false;
    // The share folder of an installed copy, when the program runs from one; empty for
    // a copy in a folder of its own.
    std::string InstalledShared;
    // $XDG_DATA_HOME and $HOME as the environment gives them (empty when unset).
    std::string XdgDataHome;
    std::string Home;
};

// The folders one program works with.
struct TDataFolders {
    // conf/, data/, images/, docs/ and temp/, the single-instance lock and the backup
    // utility's default backup folder.
    std::string Data;
    // The shipped files: help/, lib/, samples/ and the starter conf/.
    std::string Shipped;
    // The data lives in the user's data folder rather than in the program folder.
    bool UserFolder = false;
    // The copy was installed from a package: the package manager updates it.
    bool Installed = false;
};

// The rule: an installed copy keeps its data in the user's data folder whoever runs it
// (root may write the system's folders, yet its data does not belong there); a copy in
// a folder of its own keeps its data there while that folder is writable, and in the
// user's data folder otherwise. The user's data folder is "$XDG_DATA_HOME/proplens",
// or "$HOME/.local/share/proplens" when XDG_DATA_HOME is unset, empty or relative.
// Fails, with a text for the user, when the program is in no program folder and was
// not installed, or when the data must go to the user's folder and neither variable
// names an absolute folder.
Result<TDataFolders> ResolveDataFolders(const TFolderFacts& facts);

// What the program whose file is in executableFolder sees: the facts that
// ResolveDataFolders takes, read from the file system and the environment.
TFolderFacts ObserveFolderFacts(const std::string& executableFolder);

// The folder holding the running program's own file ("/proc/self/exe"); empty when it
// cannot be read.
std::string OwnExecutableFolder();

// Makes a user data folder ready, when folders.UserFolder: creates it (private to the
// user) with its conf/, data/, images/, docs/ and temp/, copies in every shipped conf/
// file it lacks (the starter tables, currencies, the Help menu) and links help/, lib/,
// samples/ and tools/ to the shipped ones. Files already there are kept as they are;
// shipped tax tables that changed since the last start (a newer installation) are laid
// beside the user's as "conf/Tables.merge", which the next load merges. Does
// nothing for a copy whose data is in its own folder. Fails with a text naming the
// folder or file that could not be made.
Status PrepareDataFolder(const TDataFolders& folders);

} // namespace pl
