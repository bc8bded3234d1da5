#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>

namespace pl::test {

// Runs action on the first visible top-level window of type T as soon as one shows;
// for the settings dialogs, which carry no meta-object of their own.
template <class T> void whenShown(const std::function<void(T&)>& action)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(*window);
                return;
            }
        }
    });
    timer->start();
}

// Focuses the field, replaces its text by typing and leaves the focus there.
inline void typeInto(QLineEdit& field, const QString& text)
{
    field.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
    QApplication::processEvents();
}

// Saves a picture of the widget where PL_SCREENSHOTS names a folder.
inline void saveShot(QWidget& widget, const char* name)
{
    if (const char* shots = std::getenv("PL_SCREENSHOTS"))
        widget.grab().save(QString::fromLocal8Bit(shots) + QLatin1Char('/') + QLatin1String(name) + ".png");
}

} // namespace pl::test
