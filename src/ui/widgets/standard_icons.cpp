#include "ui/widgets/standard_icons.h"

#include <QApplication>

#include <map>

namespace pl::ui {

const QIcon& StandardIcon(QStyle::StandardPixmap icon)
{
    static std::map<QStyle::StandardPixmap, QIcon> made;
    auto found = made.find(icon);
    if (found == made.end())
        found = made.emplace(icon, QApplication::style()->standardIcon(icon)).first;
    return found->second;
}

} // namespace pl::ui
