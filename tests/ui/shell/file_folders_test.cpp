// Where the file choosers open: never the folder the program was started from.
#include "qtcommon/file_folders.h"
#include "support/qt_application.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(FileFolders, AKindStartsInTheDocumentsFolderThenWhereItsLastFileWasChosen)
{
    pl::test::ensureApplication();
    // Started from elsewhere: the working folder plays no part.
    const QString started = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = pl::ui::StartFolder(QStringLiteral("test-package"));
    EXPECT_EQ(first, QDir(documents).exists() ? documents : QDir::homePath());

    pl::ui::RememberFolder(QStringLiteral("test-package"), QStringLiteral("/srv/exports/unit4.plp"));
    EXPECT_EQ(pl::ui::StartFolder(QStringLiteral("test-package")), QStringLiteral("/srv/exports"));
    // Each kind keeps its own folder; a cancelled choice changes nothing.
    EXPECT_EQ(pl::ui::StartFolder(QStringLiteral("test-chart")), first);
    pl::ui::RememberFolder(QStringLiteral("test-package"), QString());
    EXPECT_EQ(pl::ui::StartFolder(QStringLiteral("test-package")), QStringLiteral("/srv/exports"));
    QDir::setCurrent(started);
}

} // namespace
