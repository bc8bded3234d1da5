#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace pl::test {

// The child of parent (at any depth) of type T with that object name; throws an
// exception naming it when there is none, which fails the test.
template <class T> T& child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no child named ") + name);
    return *found;
}

} // namespace pl::test
