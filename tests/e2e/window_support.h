#pragma once

#include <QObject>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace pl::test {

// The child of parent (at any depth) of type T with that object name; throws naming
// it when there is none.
template <class T> T& child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no child named ") + name);
    return *found;
}

// Saves a picture of the window as NAME-WIDTHxHEIGHT.png (the screen's size) in the
// folder PL_SCREENSHOTS names; nothing without it.
inline void screenshot(QWidget& window, const char* name)
{
    if (const char* shots = std::getenv("PL_SCREENSHOTS")) {
        const QSize screen = window.screen()->size();
        window.grab().save(QStringLiteral("%1/%2-%3x%4.png")
                               .arg(QString::fromLocal8Bit(shots), QLatin1String(name))
                               .arg(screen.width())
                               .arg(screen.height()));
    }
}

} // namespace pl::test
