#include "qtcommon/file_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace pl::ui {

namespace {

QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString settingsKey(const QString& kind)
{
    return QStringLiteral("fileFolders/") + kind;
}

} // namespace

QString StartFolder(const QString& kind)
{
    if (const auto found = lastFolders().constFind(kind); found != lastFolders().constEnd())
        return found.value();
    // An earlier run's folder may have gone since (a removed stick, a deleted folder).
    const QString earlier = QSettings().value(settingsKey(kind)).toString();
    if (!earlier.isEmpty() && QDir(earlier).exists())
        return earlier;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void RememberFolder(const QString& kind, const QString& chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    lastFolders().insert(kind, folder);
    QSettings().setValue(settingsKey(kind), folder);
}

void ForgetRunFolders()
{
    lastFolders().clear();
}

} // namespace pl::ui
