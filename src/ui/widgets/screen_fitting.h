#pragma once

#include <cstdint>

class QWidget;

namespace pl::ui {

// The screen-fitting values, in units of 1/10000 except the font size.
struct TScreenScale {
    int32_t AspectScale = 10000;
    int32_t HeightScale = 10000;
    int32_t ScaledFontSize = 8;
};

// The screen scale before the main window is laid out. Without "FullScreen" the
// start values stay; with it, a 1024 × 768 shaped area is fitted to the primary
// monitor (less 30 pixels of height) and the scales follow from it.
TScreenScale InitialScreenScale(int monitorWidth, int monitorHeight, bool fullScreen);

// The screen-fitting values every window of the program reads: AspectScale and
// HeightScale in units of 1/10000, ScaledFontSize the font size of grids.
TScreenScale& ScreenScale();

// What the dialogs need to know of the main window to scale themselves.
struct TDialogScaling {
    bool fullScreen = true;
    int mainWindowHeight = 0;
};
TDialogScaling& DialogScaling();

// The main window's size and place on a monitor of that size.
struct TWindowFit {
    int width = 0;
    int height = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    int left = 0;
    int top = 0;
    // Whether the window is scaled to the screen (RescaleForScreen runs).
    bool rescale = false;
};

// With fullScreen on a monitor taller than 768 pixels a 1024 × 768 shaped window fills
// the monitor's height (less 30 pixels); otherwise the window is at most 1024 × 738.
// The window is centred, at the top when it would reach into the bottom 30 pixels.
TWindowFit FitWindowToMonitor(int monitorWidth, int monitorHeight, bool fullScreen);

// The scale values of a window of that size: AspectScale from the width to height
// ratio against 1.3333, HeightScale from the height against 768, the grid font size
// from HeightScale. The font size stays as it was for a window of no height.
TScreenScale RescaleValues(int width, int height, int32_t currentFontSize);

// Whether dialogs are scaled: the preference "FullScreen" is on and the main window is
// taller than 768 pixels.
bool DialogsScaled();

// length × HeightScale / 10000, cut to whole pixels, while dialogs are scaled; length
// otherwise.
int ScaledByHeight(int length);

// Enlarges a dialog by HeightScale when the preference "FullScreen" is on and the main
// window is taller than 768 pixels, and fixes that as its maximum size.
void ScaleDialog(QWidget& dialog);

} // namespace pl::ui
