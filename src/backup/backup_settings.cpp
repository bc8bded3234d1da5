#include "backup/backup_settings.h"

#include "qtcommon/companion_folder.h"
#include "qtcommon/qt_text.h"

#include <QSettings>

namespace pl::backup {

namespace {

constexpr const char* kOrganization = "CorvalenDesigns";
constexpr const char* kApplication = "Proplens";
constexpr const char* kKey = "backup/path";

} // namespace

Result<std::string> ProgramFolderOf(const std::string& ownFolder)
{
    return ui::CompanionProgramFolder(ownFolder, "The backup utility", "which data to back up");
}

std::string StoredBackupFolder(const std::string& appFolder)
{
    const QSettings settings(kOrganization, kApplication);
    const QString stored = settings.value(kKey).toString();
    if (!stored.isEmpty())
        return ui::fromQt(stored);
    return appFolder + "/backup";
}

void StoreBackupFolder(const std::string& folder)
{
    QSettings settings(kOrganization, kApplication);
    settings.setValue(kKey, ui::toQt(folder));
}

} // namespace pl::backup
