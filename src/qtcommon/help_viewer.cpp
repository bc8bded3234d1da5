#include "qtcommon/help_viewer.h"

#include "qtcommon/qt_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace pl::ui {

namespace {

QString& helpIndex()
{
    static QString index;
    return index;
}

} // namespace

void SetHelpFolder(const std::string& appFolder)
{
    helpIndex() = QDir(toQt(appFolder)).filePath(QStringLiteral("help/index.html"));
}

QString HelpContextUrl(int context)
{
    if (helpIndex().isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(helpIndex());
    url.setFragment(QStringLiteral("context-%1").arg(context));
    return url.toString();
}

void ShowHelpContext(int context)
{
    if (context < 0 || helpIndex().isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(HelpContextUrl(context)));
}

} // namespace pl::ui
