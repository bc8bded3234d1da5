// Where the file choosers open: never the folder the program was started from.
#include "qtcommon/file_folders.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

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

// The next start opens where the last file of a kind was chosen, while that folder is
// still there.
TEST(FileFolders, TheNextStartOpensWhereTheLastFileOfTheKindWasChosen)
{
    pl::test::ensureApplication();
    pl::test::TempFolder temp;
    const QString kept = QString::fromStdString(temp.file("kept"));
    const QString gone = QString::fromStdString(temp.file("gone"));
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_TRUE(QDir().mkpath(gone));
    pl::ui::RememberFolder(QStringLiteral("test-report"), kept + QStringLiteral("/budget.pdf"));
    pl::ui::RememberFolder(QStringLiteral("test-workbook"), gone + QStringLiteral("/history.xlsx"));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    pl::ui::ForgetRunFolders();
    EXPECT_EQ(pl::ui::StartFolder(QStringLiteral("test-report")), kept);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(
        pl::ui::StartFolder(QStringLiteral("test-workbook")), QDir(documents).exists() ? documents : QDir::homePath());
}

} // namespace
