#pragma once

#include <QString>
#include <QStringList>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/model/enumerations.h"

namespace pl::test {

// The one application object of the test program (offscreen).
void ensureApplication();

// A fresh program folder below /tmp, removed at the end of the test.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Names of the files directly in a folder of the program folder, sorted.
    std::vector<std::string> files(const std::string& folder) const;
    // The portfolio files: the ".xml" names in data/, sorted.
    std::vector<std::string> portfolios() const;

    // conf/Config.xml with these "Options" values, e.g. {"DivMode", "12"}.
    void writeOptions(std::initializer_list<std::pair<const char*, const char*>> options) const;
    // A portfolio file in data/ with one property per (title, type).
    void writePortfolio(const std::string& fileName, const std::string& title,
                        const std::vector<std::pair<std::string, TPropertyType>>& properties) const;

private:
    std::string m_path;
};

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

// Runs action on the first visible top-level window of type T as soon as one shows
// (a modal dialog runs its own event loop, in which this gets its turn).
template <class T>
void whenWindowShows(const std::function<void(T&)>& action)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(*window);
                return;
            }
        }
    });
    timer->start();
}

} // namespace pl::test
