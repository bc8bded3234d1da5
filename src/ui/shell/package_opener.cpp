#include "ui/shell/package_opener.h"

#include "ui/shell/main_window.h"
#include "ui/shell/property_commands.h"

#include <QApplication>

namespace pl::ui {

namespace {

// How often a waiting package looks again whether the window is free.
constexpr int kRetryMs = 250;

} // namespace

TPackageOpener::TPackageOpener(TFormPlensMain& window)
    : QObject(&window)
    , m_window(window)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &TPackageOpener::next);
}

void TPackageOpener::Open(const QString& path)
{
    m_waiting.append(path);
    // From the event loop, never inside whatever handed the package over.
    QTimer::singleShot(0, this, &TPackageOpener::next);
}

bool TPackageOpener::windowFree() const
{
    return m_window.isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void TPackageOpener::next()
{
    if (m_importing || m_waiting.isEmpty())
        return;
    if (!windowFree()) {
        m_retry.start();
        return;
    }
    m_importing = true;
    const QString package = m_waiting.takeFirst();
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    m_window.PropertyCommands().ImportPropertyFile(package);
    m_importing = false;
    if (!m_waiting.isEmpty())
        QTimer::singleShot(0, this, &TPackageOpener::next);
}

} // namespace pl::ui
