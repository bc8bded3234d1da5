#pragma once

#include <QIcon>
#include <QStyle>

namespace pl::ui {

// The application style's standard icon, made once and shared: the style reads every
// size of the icon's pictures each time it is asked, which a page with a button per
// field would otherwise repeat for every field.
const QIcon& StandardIcon(QStyle::StandardPixmap icon);

} // namespace pl::ui
