#include "support/screenshots.h"

#include <QFile>
#include <QScreen>

namespace pl::test {

namespace {

// The folder PL_SCREENSHOTS names, or empty.
QString screenshotFolder()
{
    return qEnvironmentVariable("PL_SCREENSHOTS");
}

} // namespace

void screenshot(QWidget& widget, const char* name, TShotName naming)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        return;
    QString file = folder + QLatin1Char('/') + QLatin1String(name);
    if (naming == TShotName::WithScreenSize) {
        const QSize screen = widget.screen()->size();
        file += QStringLiteral("-%1x%2").arg(screen.width()).arg(screen.height());
    }
    widget.grab().save(file + QStringLiteral(".png"));
}

void keepWithScreenshots(const QString& file, const char* name)
{
    const QString folder = screenshotFolder();
    if (!folder.isEmpty())
        QFile::copy(file, folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace pl::test
