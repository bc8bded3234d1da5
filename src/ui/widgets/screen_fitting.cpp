#include "ui/widgets/screen_fitting.h"

#include "core/model/currency.h"

#include <QWidget>

#include <algorithm>

namespace pl::ui {

TScreenScale InitialScreenScale(int monitorWidth, int monitorHeight, bool fullScreen)
{
    TScreenScale scale;
    if (!fullScreen || monitorWidth <= 0 || monitorHeight <= 30)
        return scale;
    // Rounding is to the nearest integer with ties to even throughout.
    const int32_t width = std::min(roundInt32(monitorHeight / 768.0L * 1024), monitorWidth);
    const int32_t height = std::min(roundInt32(width / 1024.0L * 768) - 30, monitorHeight - 30);
    if (height <= 0)
        return scale;
    scale.AspectScale = roundInt32(static_cast<long double>(width) / height / 1.3333L * 10000);
    // 738 here: the later rescaling of the main window divides by 768.
    scale.HeightScale = roundInt32(static_cast<long double>(height) * scale.AspectScale / 738);
    scale.ScaledFontSize = scale.HeightScale < 10000 ? 7 : static_cast<int32_t>(8LL * scale.HeightScale / 10000);
    return scale;
}

TScreenScale& ScreenScale()
{
    static TScreenScale scale;
    return scale;
}

TDialogScaling& DialogScaling()
{
    static TDialogScaling scaling;
    return scaling;
}

TWindowFit FitWindowToMonitor(int monitorWidth, int monitorHeight, bool fullScreen)
{
    TWindowFit fit;
    if (fullScreen && monitorHeight > 768) {
        fit.width = std::min(roundInt32(monitorHeight / 768.0L * 1024), monitorWidth);
        fit.height = std::min(roundInt32(fit.width / 1024.0L * 768) - 30, monitorHeight - 30);
        fit.maxWidth = fit.width;
        fit.maxHeight = fit.height;
        fit.rescale = true;
    } else {
        fit.maxWidth = 1024;
        fit.maxHeight = 738;
        fit.width = std::min(monitorWidth, fit.maxWidth);
        fit.height = std::min(monitorHeight - 30, fit.maxHeight);
    }
    // Truncation of the halves, as the window's place is whole pixels.
    fit.top = static_cast<int>(monitorHeight / 2.0 - fit.height / 2.0);
    if (fit.top + fit.height > monitorHeight - 30)
        fit.top = 0;
    fit.left = static_cast<int>(monitorWidth / 2.0 - fit.width / 2.0);
    return fit;
}

TScreenScale RescaleValues(int width, int height, int32_t currentFontSize)
{
    TScreenScale scale;
    scale.ScaledFontSize = currentFontSize;
    if (width <= 0 || height <= 0)
        return scale;
    scale.AspectScale = roundInt32(static_cast<long double>(width) / height / 1.3333L * 10000);
    scale.HeightScale = roundInt32(static_cast<long double>(height) * scale.AspectScale / 768);
    scale.ScaledFontSize = static_cast<int32_t>(8LL * scale.HeightScale / 10000);
    return scale;
}

bool DialogsScaled()
{
    const TDialogScaling& scaling = DialogScaling();
    return scaling.fullScreen && scaling.mainWindowHeight > 768;
}

int ScaledByHeight(int length)
{
    if (!DialogsScaled())
        return length;
    return static_cast<int>(static_cast<int64_t>(length) * ScreenScale().HeightScale / 10000);
}

void ScaleDialog(QWidget& dialog)
{
    if (!DialogsScaled())
        return;
    const int32_t factor = ScreenScale().HeightScale;
    const QSize size = dialog.size();
    const QSize scaled(roundInt32(static_cast<long double>(size.width()) * factor / 10000),
        roundInt32(static_cast<long double>(size.height()) * factor / 10000));
    dialog.resize(scaled);
    dialog.setMaximumSize(scaled);
}

} // namespace pl::ui
