#include "qtcommon/file_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace pl::ui {

namespace {

QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

} // namespace

QString StartFolder(const QString& kind)
{
    if (const auto found = lastFolders().constFind(kind); found != lastFolders().constEnd())
        return found.value();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void RememberFolder(const QString& kind, const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolders().insert(kind, QFileInfo(chosenFile).absolutePath());
}

} // namespace pl::ui
