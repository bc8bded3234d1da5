#pragma once

#include "core/model/enumerations.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../settings/settings_test_support.h"

namespace pl::test {

// The one application object of the test program (offscreen).
void ensureApplication();

// The child of parent (at any depth) of type T with that object name; the test fails
// with an exception naming it when there is none.
template <class T> T& child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no child named ") + name);
    return *found;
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

// Runs check on root as shown (state ""), then again with each tab of each tab widget
// inside it that takes part brought to the front in turn (state " (NAME tab N)"); each
// tab widget shows its first tab again afterwards.
void withEveryTabInFront(QWidget& root, const std::function<bool(const QTabWidget&)>& takesPart,
    const std::function<void(const std::string& state)>& check);

// Runs action on the first visible top-level window of type T as soon as one shows
// (a modal dialog runs its own event loop, in which this gets its turn).
template <class T> void whenWindowShows(const std::function<void(T&)>& action)
{
    whenShown<T>(action);
}

} // namespace pl::test
