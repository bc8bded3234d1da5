#pragma once

#include <QString>
#include <QWidget>

namespace pl::test {

// How a picture's file is named: NAME.png, or NAME-WIDTHxHEIGHT.png with the size of
// the screen the window is on (for tests run on screens of several sizes).
enum class TShotName {
    AsGiven,
    WithScreenSize,
};

// Saves a picture of widget in the folder PL_SCREENSHOTS names; nothing when it names
// none.
void screenshot(QWidget& widget, const char* name, TShotName naming = TShotName::AsGiven);

// Copies the file (a PDF printed, say) as name into the folder PL_SCREENSHOTS names;
// nothing when it names none.
void keepWithScreenshots(const QString& file, const char* name);

} // namespace pl::test
