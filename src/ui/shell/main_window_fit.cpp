// Fitting the main window to the monitor.
#include "core/manage/program_session.h"
#include "ui/shell/main_window.h"
#include "ui/widgets/screen_fitting.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace pl::ui {

void TFormPlensMain::FitToScreen()
{
    TConfigDAO& config = m_session->Config();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect monitor = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The screen's own DPI: what Qt reports times the scaling it applies for it.
    const qreal dpi = screen ? screen->logicalDotsPerInch() * screen->devicePixelRatio() : 96.0;
    if (qRound(dpi) != 96 && config.DPIWarn()) {
        m_prompts->inform("Warning",
            "Screen DPI is set to a non standard value\rSome application elements may not display correctly",
            TUserPrompts::Kind::Warning);
        reportSettingsWrite(config.SetDPIWarn(false));
    }

    m_lastHeight = 738;
    ScreenScale().AspectScale = 10000;
    ScreenScale().HeightScale = 10000;
    const bool fullScreen = config.FullScreen();
    const TWindowFit fit = FitWindowToMonitor(monitor.width(), monitor.height(), fullScreen);
    setMinimumSize(0, 0);
    setMaximumSize(fit.maxWidth, fit.maxHeight);
    resize(fit.width, fit.height);
    if (fit.rescale)
        RescaleForScreen();
    // The window keeps its size: a single fixed border.
    setFixedSize(fit.width, fit.height);
    move(monitor.left() + fit.left, monitor.top() + fit.top);
    pbMain->setMinimumWidth(qMax(0, statusBar()->width() - 5));
    DialogScaling() = TDialogScaling { fullScreen, fit.height };
}

void TFormPlensMain::RescaleForScreen()
{
    const int windowHeight = height();
    if (m_lastHeight <= 0 || m_lastHeight == windowHeight)
        return;
    TScreenScale& scale = ScreenScale();
    scale = RescaleValues(width(), windowHeight, scale.ScaledFontSize);
    // Qt's layouts place the controls; the fonts and tool buttons grow with the window.
    const long double factor = roundInt32(static_cast<long double>(windowHeight) * scale.AspectScale / 10000) / 768.0L;
    QFont scaled = font();
    if (scaled.pointSizeF() > 0)
        scaled.setPointSizeF(static_cast<qreal>(scaled.pointSizeF() * factor));
    setFont(scaled);
    statusBar()->setFont(scaled);
    const int side = roundInt32(24 * static_cast<long double>(scale.HeightScale) / 10000);
    m_toolBar->setIconSize(QSize(side, side));
    m_lastHeight = windowHeight;
}

} // namespace pl::ui
