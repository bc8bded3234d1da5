#include "qtcommon/companion_folder.h"

#include "qtcommon/qt_text.h"

#include <QDir>
#include <QFileInfo>

namespace pl::ui {

Result<std::string> CompanionProgramFolder(
    const std::string& ownFolder, const std::string& companion, const std::string& purpose)
{
    const QDir own(toQt(ownFolder));
    QDir parent = own;
    const bool inTools = own.dirName() == QStringLiteral("tools") && parent.cdUp();
    if (!inTools || !QFileInfo(parent.filePath(QStringLiteral("Proplens"))).isFile())
        return Result<std::string>::failure(companion + " must be in the tools folder of Proplens; " + ownFolder
            + " is not, so it cannot tell " + purpose + ".");
    return fromQt(QDir::cleanPath(parent.absolutePath()));
}

} // namespace pl::ui
