#include "support/tab_walk.h"

#include <QApplication>

namespace pl::test {

void withEveryTabInFront(QWidget& root, const std::function<bool(const QTabWidget&)>& takesPart,
    const std::function<void(const std::string& state)>& check)
{
    check({});
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        if (!takesPart(*tabs))
            continue;
        const int shown = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index) {
            if (index == shown)
                continue;
            tabs->setCurrentIndex(index);
            QApplication::processEvents();
            check(" (" + tabs->objectName().toStdString() + " tab " + std::to_string(index) + ")");
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
}

} // namespace pl::test
