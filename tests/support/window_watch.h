#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pl::test {

// Runs action on the first visible top-level window of type T as soon as one shows (a
// modal dialog runs its own event loop, in which this gets its turn). T needs no
// meta-object of its own: the settings dialogs carry none.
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

// Answers the message boxes that open while it lives: each box's text is recorded and
// the box is answered with the given button (Yes/OK when accept is set, else No/Cancel).
class BoxAnswerer {
public:
    explicit BoxAnswerer(bool accept = true);
    ~BoxAnswerer();
    void setAccept(bool accept) { m_accept = accept; }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_timer;
    bool m_accept;
    QStringList m_texts;
};

} // namespace pl::test
