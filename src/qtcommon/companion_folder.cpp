/*
 * Finds a companion program's data folders. ObserveFolderFacts inspects ownFolder,
 * ResolveDataFolders picks the folders by the data-folder rule, and PrepareDataFolder makes the
 * chosen data folder ready; the first failure ends it.
 */
#include "qtcommon/companion_folder.h"

namespace pl::ui {

Result<TDataFolders> ProgramDataFolders(
    const std::string& ownFolder, const std::string& companion, const std::string& purpose)
{
    const TFolderFacts facts = ObserveFolderFacts(ownFolder);
    if (facts.ProgramFolder.empty() && facts.InstalledShared.empty())
        return Result<TDataFolders>::failure(companion + " must be in the tools folder of Proplens; " + ownFolder
            + " is not, so it cannot tell " + purpose + ".");
    auto folders = ResolveDataFolders(facts);
    if (!folders)
        return folders;
    if (const Status prepared = PrepareDataFolder(folders.value()); !prepared)
        return Result<TDataFolders>::failure(prepared.error());
    return folders;
}

} // namespace pl::ui
