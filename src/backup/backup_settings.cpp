/*
 * Keeps one backup-folder setting per program folder in the user's QSettings store, and finds the
 * data folder a utility works on. StoredBackupFolder reads the per-folder key and otherwise falls
 * back to appFolder + "/backup". StoreBackupFolder writes the same key.
 */
#include "backup/backup_settings.h"

#include "core/backup/backup_archive.h"
#include "qtcommon/companion_folder.h"
#include "qtcommon/qt_text.h"

#include <QSettings>
#include <QUrl>

namespace pl::backup {

namespace {

constexpr const char* kOrganization = "CorvalenDesigns";
constexpr const char* kApplication = "Proplens";
// The setting once shared by every program folder.
constexpr const char* kSharedKey = "backup/path";

// The key of appFolder's setting: its resolved path, escaped so that it stays one key.
QString folderKey(const std::string& appFolder)
{
    // Percent-encoding turns each "/" into "%2F", so QSettings keeps the path as one key rather
    // than nested groups. For example, a resolved folder /opt/p gives "backupFolders/%2Fopt%2Fp".
    return QStringLiteral("backupFolders/")
        + QString::fromLatin1(QUrl::toPercentEncoding(ui::toQt(ResolvedFolder(appFolder))));
}

} // namespace

Result<std::string> ProgramFolderOf(const std::string& ownFolder)
{
    const auto folders = ui::ProgramDataFolders(ownFolder, "The backup utility", "which data to back up");
    if (!folders)
        return Result<std::string>::failure(folders.error());
    return folders.value().Data;
}

std::string StoredBackupFolder(const std::string& appFolder)
{
    QSettings settings(kOrganization, kApplication);
    const QString key = folderKey(appFolder);
    QString stored = settings.value(key).toString();
    if (stored.isEmpty() && settings.contains(kSharedKey)) {
        stored = settings.value(kSharedKey).toString();
        // The shared key is removed even when its value is empty, so only the first program folder
        // that reads it takes it over.
        settings.remove(kSharedKey);
        if (!stored.isEmpty())
            settings.setValue(key, stored);
    }
    if (!stored.isEmpty())
        return ui::fromQt(stored);
    return appFolder + "/backup";
}

void StoreBackupFolder(const std::string& appFolder, const std::string& folder)
{
    QSettings settings(kOrganization, kApplication);
    settings.setValue(folderKey(appFolder), ui::toQt(folder));
}

} // namespace pl::backup
